// Scene files past the loader's limits are refused with a clear error, quickly, instead of
// overflowing the stack or growing without end.
#include <gtest/gtest.h>

#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

std::string repeat(std::string_view text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// An object with children `depth` levels deep.
std::string childrenDeep(int depth) {
  return R"({"objects": [)" + repeat(R"({"name": "C", "children": [)", depth) +
         repeat("]}", depth) + "]}";
}

// Templates T1...Tn, each holding two copies of the one before: 2^n leaves.
std::string doublingTemplates(int n) {
  std::string templates = R"({"name": "T0"})";
  for (int i = 1; i <= n; ++i) {
    const std::string before = "\"T" + std::to_string(i - 1) + "\"";
    templates += R"(, {"name": "T)" + std::to_string(i) +
                 R"(", "children": [{"name": "a", "from": )" + before +
                 R"(}, {"name": "b", "from": )" + before + "}]}";
  }
  return R"({"objects": [{"name": "A", "from": "T)" + std::to_string(n) + R"("}], "templates": [)" +
         templates + "]}";
}

class SceneLimits : public SceneTest {};

TEST_F(SceneLimits, RefusesWhatGoesPastTheStatedLimits) {
  const struct {
    std::string scene, message;
  } cases[] = {
      // The place of the last one depends on the order of building.
      {R"({"objects": [{"name": "A", "components": {"Plain": {"value": )" +
           repeat("[", kDeepestJson) + repeat("]", kDeepestJson) + "}}}]}",
       "farm.json: nested deeper than 100 levels"},
      {std::string(100000, '[') + std::string(100000, ']'),
       "farm.json: nested deeper than 100 levels"},
      {childrenDeep(10000), "farm.json: nested deeper than 100 levels"},
      {R"({"objects": [{"name": "A", "from": "T"}],
           "templates": [{"name": "T", "children": [{"name": "C", "from": "T"}]}]})",
       "farm.json: A" + repeat("/C", 63) +
           ": children[0]: objects nested more than 64 deep (a template that holds itself?)"},
      {doublingTemplates(17), ": more than 100000 objects and templates"},
  };
  for (const auto& c : cases) {
    const SceneLoad result = loadSceneText(engine, c.scene, "farm.json");
    EXPECT_EQ(result.scene, nullptr);
    EXPECT_TRUE(result.error.ends_with(c.message)) << result.error.substr(0, 200);
  }
}

TEST_F(SceneLimits, LoadsWhatStaysWithinThem) {
  Scene& deep = load(childrenDeep(45));
  EXPECT_NE(deep.findPath("C" + repeat("/C", 44)), nullptr);
  Scene& wide = load(doublingTemplates(10));
  EXPECT_EQ(wide.allObjects().size(), 2047u);  // A, and 2 + 4 + ... + 1024 below it
}

}  // namespace
}  // namespace farm::testing
