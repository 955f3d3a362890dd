// Scene objects built from templates ("from"): the template's description with the object's own
// members, component fields and children laid over it.
#include "platform/ui/text.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// Loads scenes whose objects name a template in "from" and checks which values win. The layering
// goes from the deepest template up to the object: a member or component field given higher up
// replaces the one below, what is not given shows through, and children add up. The refusal cases
// at the end call loadSceneText directly, since they need its error text instead of a loaded
// scene.
TEST_F(SceneTest, AnObjectFromATemplateTakesItsDescriptionAndOverridesParts) {
  Scene& scene = load(R"({"objects": [
    {"name": "Oak", "from": "Tree", "position": [4, 0, 2],
     "components": {"Probe": {"count": 7}}, "children": [{"name": "Nest"}]},
    {"name": "Birch", "from": "Tree"}
  ], "templates": [
    {"name": "Tree", "scale": [2, 2, 2], "position": [1, 1, 1],
     "components": {"Probe": {"label": "tree", "count": 1}, "Text": {"text": "leaf"}},
     "children": [{"name": "Crown", "components": {"Probe": {"target": "Oak"}}}]}
  ]})");
  GameObject& oak = *scene.findPath("Oak");
  // The object's position replaces the template's, while the scale it does not mention comes from
  // the template.
  EXPECT_EQ(oak.transform().localPosition(), Vector3(4, 0, 2));
  EXPECT_EQ(oak.transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(oak.getComponent<Probe>()->label, "tree");
  // Components merge field by field: Oak gives only a count, so 7 replaces 1 and the label "tree"
  // stays.
  EXPECT_EQ(oak.getComponent<Probe>()->count, 7);
  EXPECT_EQ(oak.getComponent<Text>()->text, "leaf");
  // Children are not replaced by name or place here; the template's come first and the object's
  // own follow.
  ASSERT_EQ(oak.transform().children().size(), 2u);
  EXPECT_EQ(oak.transform().children()[0]->name(), "Crown");
  EXPECT_EQ(oak.transform().children()[1]->name(), "Nest");
  GameObject& birch = *scene.findPath("Birch");
  // Birch is built from the same template after Oak, so this also shows that Oak's changes did not
  // reach the template.
  EXPECT_EQ(birch.transform().localPosition(), Vector3(1, 1, 1));
  EXPECT_EQ(birch.getComponent<Probe>()->count, 1);
  // The template's child names its target by a scene path, so Birch's copy of Crown points to the
  // Oak in the scene too.
  EXPECT_EQ(scene.findPath("Birch/Crown")->getComponent<Probe>()->target.get(), &oak);
  EXPECT_NE(scene.findTemplate("Tree"), nullptr);  // still there to be cloned
}

TEST_F(SceneTest, TemplatesMayBeBuiltOnTemplates) {
  Scene& scene = load(R"({"objects": [{"name": "Gate", "from": "Wide fence"}], "templates": [
    {"name": "Fence", "components": {"Probe": {"label": "fence", "count": 1}}},
    {"name": "Wide fence", "from": "Fence", "components": {"Probe": {"count": 2}}}
  ]})");
  // Count goes from 1 in Fence to 2 in Wide fence, and Gate adds nothing. The label is two
  // templates down and still arrives.
  const Probe& gate = *scene.findPath("Gate")->getComponent<Probe>();
  EXPECT_EQ(gate.label, "fence");
  EXPECT_EQ(gate.count, 2);
}

struct FromRefusal {
  const char* scene;
  const char* message;
};

class SceneFromRefusal : public SceneTest, public ::testing::WithParamInterface<FromRefusal> {};

TEST_P(SceneFromRefusal, NamesThePlace) {
  const SceneLoad result = loadSceneText(engine, GetParam().scene, "farm.json");
  EXPECT_EQ(result.scene, nullptr);
  EXPECT_EQ(result.error, GetParam().message);
}

// A template built on itself is stopped by the depth of the chain, and the message names the
// template. A bad field laid over a good template is reported at the object that gave it.
INSTANTIATE_TEST_SUITE_P(
    BrokenTemplates, SceneFromRefusal,
    ::testing::Values(
        FromRefusal{R"({"objects": [{"name": "A", "from": "Tree"}]})",
                    "farm.json: A: \"from\": there is no template \"Tree\""},
        FromRefusal{R"({"objects": [{"name": "A", "from": 3}]})",
                    "farm.json: A: \"from\" must name a template"},
        FromRefusal{R"({"objects": [{"name": "A", "from": "B"}],
                        "templates": [{"name": "B", "from": "B"}]})",
                    "farm.json: template:B: templates built on each other too deep (a loop?)"},
        FromRefusal{R"({"objects": [{"name": "A", "from": "B",
                                     "components": {"Probe": {"lable": 1}}}],
                        "templates": [{"name": "B", "components": {"Probe": {}}}]})",
                    "farm.json: A: Probe.lable: there is no such field"},
        FromRefusal{R"({"objects": [{"name": "A", "from": "B"}], "templates": [{"name": 5}]})",
                    "farm.json: A: \"from\": there is no template \"B\""}));

}  // namespace
}  // namespace farm::testing
