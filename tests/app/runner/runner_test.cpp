// The headless runner: scripts, expectations, restarts, reproducible dumps and its summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/runner.h"
#include "tests/support/save_folder.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

namespace fs = std::filesystem;

const char* kScene = R"({"name": "runner", "objects": [
  {"name": "Counter", "components": {"Probe": {"label": "c"}, "Text": {"text": "0"}}},
  {"name": "Box", "position": [1, 2, 3]}
]})";

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    std::ofstream(dir + "/scene.json") << kScene;
  }
  int run(const std::string& script, const std::string& save, std::string* errors = nullptr,
          const std::string& dump = "") {
    std::ofstream(dir + "/test.play") << script;
    RunOptions options;
    options.scene = dir + "/scene.json";
    options.saveDir = dir + "/" + save;
    options.script = dir + "/test.play";
    options.dump = dump;
    options.fresh = true;
    std::ostringstream out, err;
    const int status = Runner(options).run(out, err);
    if (errors) *errors = err.str();
    return status;
  }
  SaveFolder folder{"runner"};
  std::string dir = folder.path;
};

TEST_F(RunnerTest, ExpectationsPassAndAFailingOneNamesItsLine) {
  EXPECT_EQ(run("invoke Counter Probe Add 5\n"
                "frames 3\n"
                "expect position Box 1 2 3\n"
                "expect active Counter true\n"
                "expect found Counter\n"
                "expect file .farm-save exists\n"
                "expect text Counter \"0\"\n",
                "pass"),
            0);
  std::string errors;
  EXPECT_EQ(run("frames 1\n# a comment\nexpect text Counter \"7\"\n", "fail", &errors), 1);
  EXPECT_NE(errors.find("test.play:3: expected text of Counter: \"7\", got \"0\""),
            std::string::npos)
      << errors;
  EXPECT_EQ(run("jump 3\n", "unknown", &errors), 1);
  EXPECT_NE(errors.find("test.play:1: unknown command \"jump\""), std::string::npos);
}

TEST_F(RunnerTest, SetWritesOneFieldAsTheSceneFileWould) {
  std::string errors;
  EXPECT_EQ(run("set Counter Probe count 7\n"
                "invoke Counter Probe Add 1\n"
                "set Counter Probe label plain;words\n"
                "set Counter Probe target Box\n"
                "set Counter Text text \"\\\"12\\\"\"\n"
                "expect text Counter \"12\"\n",
                "set", &errors),
            0)
      << errors;
  struct Case {
    std::string line, error;
  };
  const Case refused[] = {
      {"set Counter Probe count 2.5", "Probe.count: expected an integer"},
      {"set Counter Probe colour 1", "Probe.colour: there is no such field"},
      {"set Counter Probe target Nowhere", "Probe.target: \"Nowhere\" names no object"},
      {"set Counter Plain value 1", "Counter has no component Plain"},
      {"set Counter Probe count", "usage: set OBJECT COMPONENT FIELD VALUE"},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(run(c.line + "\n", "set-refused", &errors), 1) << c.line;
    EXPECT_NE(errors.find("test.play:1: " + c.error), std::string::npos) << errors;
  }
}

TEST_F(RunnerTest, SetFieldsAreSeenByTheComponent) {
  Engine engine;
  SceneLoad load = loadSceneText(engine, kScene, "scene.json");
  ASSERT_TRUE(load.scene) << load.error;
  Probe& probe = *load.scene->findPath("Counter")->getComponent<Probe>();
  std::string error;
  ASSERT_TRUE(readSceneField(probe, "others", Json::array({"Box", "Counter"}), error)) << error;
  EXPECT_TRUE(readSceneField(probe, "label", "plain;words", error)) << error;
  EXPECT_EQ(probe.label, "plain;words");
  ASSERT_EQ(probe.others.size(), 2u);
  EXPECT_EQ(probe.others[0]->name(), "Box");
}

TEST_F(RunnerTest, TheSameSceneScriptSeedAndClockGiveTheSameDump) {
  const std::string script =
      "clock set 1798070400\nframes 10\ninvoke Counter Probe Mark\nrestart clean\nseconds 1\n";
  ASSERT_EQ(run(script, "same", nullptr, dir + "/one.json"), 0);
  ASSERT_EQ(run(script, "same", nullptr, dir + "/two.json"), 0);
  std::ifstream one(dir + "/one.json"), two(dir + "/two.json");
  std::stringstream a, b;
  a << one.rdbuf();
  b << two.rdbuf();
  EXPECT_GT(a.str().size(), 100u);
  EXPECT_EQ(a.str(), b.str());
}

TEST_F(RunnerTest, FreshRefusesToEmptyAFolderItDidNotMake) {
  fs::create_directories(dir + "/precious");
  std::ofstream(dir + "/precious/photo.jpg") << "x";
  std::string errors;
  EXPECT_EQ(run("frames 1\n", "precious", &errors), 2);
  EXPECT_TRUE(fs::exists(dir + "/precious/photo.jpg"));
  EXPECT_NE(errors.find("was not made by farm"), std::string::npos);
}

TEST(Runner, TheSummaryShowsTheCountsOfTheFarm) {
  registerTestTypes();
  const SaveFolder folder("runner-farm");
  RunOptions options;
  options.scene = FARM_SOURCE_DIR "/scenes/farm.json";
  options.saveDir = folder.path;
  options.fresh = true;
  std::ostringstream out, err;
  EXPECT_EQ(Runner(options).run(out, err), 0) << err.str();
  EXPECT_NE(out.str().find("\n  counts: money 100, Rybi 5, energy 10, exp 0, level 1"),
            std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace farm::testing
