// The scene loader reads hand-written scenes and refuses broken ones with one clear message.
#include "platform/ui/text.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// Loads small scenes written in place and checks either the objects that result or the exact text
// of the refusal. Good scenes go through the fixture's load; broken ones go to loadSceneText,
// which gives back a null scene and an error. The refusals are a table of pairs run by one
// parameterised test, so a new one needs only a scene and its message. Messages follow one
// pattern, the file's name, the path of the object, the component and field, then the fault, and
// rewording one in the loader means changing it here.
TEST_F(SceneTest, LoadsObjectsComponentsPlacementAndEventWiring) {
  // One scene covers several things at once: a reference to an object that comes later, the
  // largest 32-bit integer, a negative count, a colour with alpha, and a child whose parent is
  // inactive.
  Scene& scene = load(R"({"name": "demo", "objects": [
    {"name": "Ledger", "tag": "resourcesController", "layer": 5, "position": [1, 2, 3],
     "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": {"Probe": {"label": "ledger", "target": "HUD/Money", "count": -4}}},
    {"name": "Big", "components": {"Probe": {"count": 2147483647}}},
    {"name": "HUD", "active": false, "children": [
      {"name": "Money", "components": {"Text": {"text": "100", "color": "#ff000080"}}}]}
  ]})");
  EXPECT_EQ(scene.name(), "demo");
  // Found by its tag, so this line also checks that the tag was read; with no such object the test
  // would dereference null.
  GameObject& ledger = *scene.findWithTag("resourcesController");
  EXPECT_EQ(ledger.layer(), 5);
  EXPECT_EQ(ledger.transform().position(), Vector3(1, 2, 3));
  // Compared with a tolerance because the angle goes through a rotation and back, which need not
  // return exactly 90.
  EXPECT_NEAR(ledger.transform().eulerAngles().y, 90, 1e-4);
  const Probe& probe = *ledger.getComponent<Probe>();
  EXPECT_EQ(probe.count, -4);
  // The largest value a signed 32-bit field can hold must arrive unchanged, neither wrapped nor
  // rounded.
  EXPECT_EQ(scene.find("Big")->getComponent<Probe>()->count, 2147483647);
  // Ledger stands before HUD in the file, so its target does not exist yet when Ledger is read;
  // references can only be settled once all objects are there. It also shows that an inactive
  // branch can be a target.
  EXPECT_EQ(probe.target.get(), scene.findPath("HUD/Money"));
  const Text& money = *scene.findPath("HUD/Money")->getComponent<Text>();
  EXPECT_EQ(money.text, "100");
  // The last two digits of the colour are alpha: hexadecimal 80 is 128, and 128 / 255 is about
  // 0.502.
  EXPECT_NEAR(money.color.a, 128 / 255.0, 1e-6);
  // Money is not marked inactive itself; it is off because its parent HUD is.
  EXPECT_FALSE(scene.findPath("HUD/Money")->activeInHierarchy());
}

// Takes zero, a positive number and both ends of the signed 32-bit range. The lower end matters on
// its own, since 2147483648 without its sign would not fit.
TEST_F(SceneTest, ReadsIntegersOfEitherSignUpToTheirWidth) {
  for (const char* count : {"0", "7", "2147483647", "-2147483648"}) {
    // The number is pasted into the JSON as bare text, without quotes, as a quoted count is
    // refused as a string.
    Scene& scene = load(std::string(R"({"objects": [{"name": "A", "components": {"Probe": )") +
                        R"({"count": )" + count + "}}}]}");
    // Compared as text, so the digits in the list serve both as the input and as the expected
    // result.
    EXPECT_EQ(std::to_string(scene.findPath("A")->getComponent<Probe>()->count), count);
  }
}

// One broken scene and the complete message it must give; the scene should hold a single fault, as
// only one error comes back.
struct Refusal {
  const char* scene;
  const char* message;
};

// Joins the scene fixture, which supplies the engine, with a test parameter, so each refusal runs
// as a test of its own with a fresh fixture.
class SceneRefusal : public SceneTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SceneRefusal, NamesTheFileThePlaceAndTheFault) {
  // The file name is only a label for the messages here, since the scene is passed as text; every
  // expected message starts with it.
  const SceneLoad result = loadSceneText(engine, GetParam().scene, "farm.json");
  // A refused scene must not come back half built: the pointer is null whenever there is an error.
  EXPECT_EQ(result.scene, nullptr);
  // The whole message is compared, not a part of it, so the place is checked as strictly as the
  // fault.
  EXPECT_EQ(result.error, GetParam().message);
}

// Many cases sit right on a limit: a field of view of 180 and a far clip equal to the near one are
// both refused. 1e39 is a good double but too large for a float, so the error names the field;
// 1e400 is too large even for a double, so parsing fails and no object is named. List places count
// from 0, so others[1] is the second entry, while event calls count from 1. The column in the
// first case is 16 because the stray brace is the sixteenth character of its line, two spaces
// included.
INSTANTIATE_TEST_SUITE_P(
    BrokenScenes, SceneRefusal,
    ::testing::Values(
        Refusal{"{\"objects\": [\n  {\"name\": \"A\",}\n]}",
                "farm.json: not valid JSON at line 2, column 16 (syntax error while parsing object "
                "key - unexpected '}'; expected string literal)"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Tractor": {}}}]})",
                "farm.json: A: unknown component \"Tractor\""},
        Refusal{R"({"objects": [{"name": "A", "components": {"Probe": {"lable": "x"}}}]})",
                "farm.json: A: Probe.lable: there is no such field"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Probe": {"count": "3"}}}]})",
                "farm.json: A: Probe.count: expected an integer, got a string"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Probe": {"count": 3000000000}}}]})",
                "farm.json: A: Probe.count: the integer does not fit in 32 bits"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Plain": {"value": 1e39}}}]})",
                "farm.json: A: Plain.value: the number does not fit in a float"},
        Refusal{
            R"({"objects": [{"name": "A", "components": {"Body": {"velocity": [0, 1e39, 0]}}}]})",
            "farm.json: A: Body.velocity: expected a vector [x, y, z]"},
        Refusal{R"({"objects": [{"name": "A", "children": [
                  {"name": "B", "components": {"Probe": {"target": "A/Nobody"}}}]}]})",
                "farm.json: A/B: Probe.target: \"A/Nobody\" names no object"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Probe": {"others": ["A", 4]}}}]})",
                "farm.json: A: Probe.others[1]: expected a path to an object, like \"HUD/Money\" "
                "or \"template:Name\""},
        Refusal{R"({"objects": [{"name": "A", "posiiton": [0, 0, 0]}]})",
                "farm.json: A: unknown member \"posiiton\""},
        Refusal{R"({"objects": [{"name": "A", "position": [0, 0]}]})",
                "farm.json: A: \"position\" must be [x, y, z]"},
        Refusal{R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
                "farm.json: number overflow parsing '1e400'"},
        Refusal{R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
                "farm.json: A: \"position\" must be [x, y, z]"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Plain": {"value": -1e39}}}]})",
                "farm.json: A: Plain.value: the number does not fit in a float"},
        Refusal{R"({"name": ["farm"], "objects": []})",
                "farm.json: the file: \"name\" must be text"},
        Refusal{R"({"objects": [{"tag": "x"}]})",
                "farm.json: objects[0]: expected an object with a \"name\""},
        Refusal{R"({"objects": [{"name": "A", "components": {"Button": {}}}], "extra": 1})",
                "farm.json: the file: unknown member \"extra\""},
        // The engine's own components.
        Refusal{R"({"objects": [{"name": "A", "components": {"Collider": {"shape": "cone"}}}]})",
                "farm.json: A: Collider.shape: expected \"box\" or \"sphere\""},
        Refusal{R"({"objects": [{"name": "A", "components": {"Collider": {"size": [1, -1, 1]}}}]})",
                "farm.json: A: Collider.size: must not be negative"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Collider": {"radius": -0.5}}}]})",
                "farm.json: A: Collider.radius: must not be negative"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Body": {"velocity": [1, 2]}}}]})",
                "farm.json: A: Body.velocity: expected a vector [x, y, z]"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Camera": {"fieldOfView": 180}}}]})",
                "farm.json: A: Camera.fieldOfView: must be more than 0 and less than 180 degrees"},
        Refusal{
            R"({"objects": [{"name": "A", "components": {"Camera": {"orthographic": true, "orthographicSize": 0}}}]})",
            "farm.json: A: Camera.orthographicSize: must be more than 0"},
        Refusal{
            R"({"objects": [{"name": "A", "components": {"Camera": {"nearClip": 5, "farClip": 5}}}]})",
            "farm.json: A: Camera.farClip: must be more than nearClip"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Renderer": {"shape": "torus"}}}]})",
                "farm.json: A: Renderer.shape: expected \"box\", \"sphere\", \"cylinder\" or "
                "\"plane\""},
        Refusal{R"({"objects": [{"name": "A", "components": {"UIElement": {"size": [-1, 10]}}}]})",
                "farm.json: A: UIElement.size: must not be negative"},
        Refusal{
            R"({"objects": [{"name": "A", "components": {"UIElement": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [-20, -1]}}}]})",
            "farm.json: A: UIElement.size: must not be negative"},
        Refusal{
            R"({"objects": [{"name": "A", "components": {"UIElement": {"anchorMin": [-0.5, 0]}}}]})",
            "farm.json: A: UIElement.anchorMin: each part must be from 0 to 1"},
        Refusal{
            R"({"objects": [{"name": "A", "components": {"UIElement": {"anchorMax": [0.5, 1.5]}}}]})",
            "farm.json: A: UIElement.anchorMax: each part must be from 0 to 1"},
        Refusal{
            R"({"objects": [{"name": "A", "components": {"UIElement": {"anchorMin": [0.6, 0], "anchorMax": [0.4, 1]}}}]})",
            "farm.json: A: UIElement.anchorMax: must not lie below or left of anchorMin"},
        Refusal{
            R"({"objects": [{"name": "A", "components": {"CanvasScaler": {"referenceResolution": [1280, 0]}}}]})",
            "farm.json: A: CanvasScaler.referenceResolution: must be more than 0 on both sides"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Text": {"alignment": "middle"}}}]})",
                "farm.json: A: Text.alignment: expected \"left\", \"center\" or \"right\""},
        Refusal{R"({"objects": [{"name": "A", "components": {"Text": {"fontSize": 0}}}]})",
                "farm.json: A: Text.fontSize: must be more than 0"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Image": {"color": [2, 0]}}}]})",
                "farm.json: A: Image.color: expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, "
                "b(, a)]"},
        Refusal{
            R"({"objects": [{"name": "A", "components": {"Button": {"onClick": [{"target": "A", "call": "Button.Fly"}]}}}]})",
            "farm.json: A: Button.onClick: call 1: Button has no operation Fly"},
        Refusal{
            R"({"objects": [{"name": "A", "components": {"Button": {"onClick": [{"target": "Nobody", "call": "Probe.Mark"}]}}}]})",
            "farm.json: A: Button.onClick: call 1: \"Nobody\" names no object"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Probe": {}, "Button": {"onClick": [
                  {"target": "A", "call": "Probe.Mark"}, {"target": "A", "call": "Probe.Add", "arg": "x"}]}}}]})",
                "farm.json: A: Button.onClick: call 2: the argument must be an integer, not a "
                "string"},
        // Data assets, by field and by argument, are of the type asked for.
        Refusal{R"({"objects": [{"name": "A", "components": {"Cook": {"recipe": "Lunch"}}}],
                  "assets": [{"name": "Lunch", "type": "Menu"}]})",
                "farm.json: A: Cook.recipe: \"Lunch\" is a Menu asset, not a Recipe"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Cook": {"recipe": "Soup"}}}]})",
                "farm.json: A: Cook.recipe: expected the name of a Recipe asset"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Cook": {}, "Button": {"onClick": [
                  {"target": "A", "call": "Cook.Cook", "arg": "Lunch"}]}}}],
                  "assets": [{"name": "Lunch", "type": "Menu"}]})",
                "farm.json: A: Button.onClick: call 1: \"Lunch\" is a Menu asset, not a Recipe"},
        Refusal{R"({"objects": [{"name": "A", "components": {"Cook": {}, "Button": {"onClick": [
                  {"target": "A", "call": "Cook.Cook"}]}}}]})",
                "farm.json: A: Button.onClick: call 1: the argument must be the name of a Recipe "
                "asset"}));

}  // namespace
}  // namespace farm::testing
