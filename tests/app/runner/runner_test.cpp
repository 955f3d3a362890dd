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

// Plays short scripts on a small scene and checks the exit status, the error text and the files
// left behind. Most tests go through `run`, which writes the script to disk and starts a new
// runner on it. The status is 0 when every line passes, 1 when a line fails and 2 when the options
// or the save folder are refused before play. Tests that need the engine between lines call
// `startScene` first and then `runLine`. The scene has two objects named Box, one of them
// inactive, and a template and assets that are reached by name.
const char* kScene = R"({"name": "runner", "objects": [
  {"name": "Counter", "components": {"Probe": {"label": "c"}, "Text": {"text": "0"}}},
  {"name": "Box", "position": [1, 2, 3]},
  {"name": "Lamp", "rotation": [0, 90, 0], "components": {"Renderer": {"color": "#ff8000"}}},
  {"name": "Sign", "components": {"UIElement": {}, "Image": {"color": [0, 0, 1, 0.5]},
                                  "Text": {"color": [1, 0, 0, 1]}}},
  {"name": "Kitchen", "components": {"Cook": {}}},
  {"name": "Box", "active": false}],
 "templates": [{"name": "Crate"}],
 "assets": [{"name": "Soup", "type": "Recipe"}, {"name": "Lunch", "type": "Menu"}]})";

// The scene and script files lie directly in `dir`, and each run saves to a subfolder of it. `dir`
// is copied from `folder`, so it has to stay declared after it.
class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    std::ofstream(dir + "/scene.json") << kScene;
  }
  // Plays `script` from the start in the subfolder `save` and returns the exit status. `errors`,
  // when given, is overwritten on each call, so it holds the last run's messages only. An empty
  // `dump` is the default for runs whose dump no test reads.
  int run(const std::string& script, const std::string& save, std::string* errors = nullptr,
          const std::string& dump = "") {
    std::ofstream(dir + "/test.play") << script;
    RunOptions options;
    options.scene = dir + "/scene.json";
    options.saveDir = dir + "/" + save;
    options.script = dir + "/test.play";
    options.dump = dump;
    // Several tests use one subfolder name again and again; with this set, a run doesn't start
    // from the saves of the one before.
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
  // Add changes the probe's count and not the label beside it, so the text is still "0". The
  // marker .farm-save is there because the runner made the folder.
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

TEST(Script, AQuotedWordHoldsQuotesBackslashesAndLineBreaks) {
  std::string error;
  // With C++'s own escapes taken off, the last word reads "a \"b\" c\\n\nd\x" in the script.
  const auto script = parseScript("expect text X \"a \\\"b\\\" c\\\\n\\nd\\x\"\n", "t.play", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->lines.size(), 1u);
  // An escaped quote gives a quote, a doubled backslash gives one backslash and leaves the n after
  // it a plain letter, and \n gives a line break. An escape the parser doesn't know, \x, keeps
  // both its characters. The spaces inside the quotes don't split the word.
  EXPECT_EQ(script->lines[0].words.back(), "a \"b\" c\\n\nd\\x");
}

TEST_F(RunnerTest, CountsObjectsNamesTemplatesAndPassesAssetsByName) {
  std::string errors;
  // A name that no object has counts as 0 and is not an error. The "template:" prefix reaches the
  // template Crate, which is not among the scene's objects.
  EXPECT_EQ(run("expect count Box 1\n"  // the inactive one does not count
                "expect count Nobody 0\n"
                "invoke Kitchen Cook Cook Soup\n"
                "set Counter Probe target template:Crate\n"
                "expect name template:Crate \"Crate\"\n",
                "count", &errors),
            0)
      << errors;
  struct Case {
    std::string line, error;
  };
  // An asset has to exist and also be of the type the method takes: Lunch is found, but it is a
  // Menu. The texts are the beginnings of the messages, so "a count" matches whatever follows it.
  const Case failing[] = {
      {"expect count Box 2", "expected count of Box: \"2\", got 1"},
      {"expect count Box -1", "a count"},
      {"invoke Kitchen Cook Cook Lunch", "Lunch is a Menu asset, not a Recipe"},
      {"invoke Kitchen Cook Cook Pie", "no asset Pie"},
  };
  for (const Case& c : failing) {
    EXPECT_EQ(run(c.line + "\n", "count-failing", &errors), 1) << c.line;
    EXPECT_NE(errors.find("test.play:1: " + c.error), std::string::npos) << errors;
  }
}

TEST_F(RunnerTest, SetWritesOneFieldAsTheSceneFileWould) {
  std::string errors;
  // A plain string needs no quotes, as plain;words shows. For the label's text the script's own
  // quoting is taken off first, which leaves "12" with its quotes: a JSON string and not a number.
  // The label then shows 12.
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
  // The value is checked against the field's type, so 2.5 is refused for an integer and not
  // rounded. A reference has to name an object that exists.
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

TEST_F(RunnerTest, WriteReplacesAFileUnderTheSaveFolderOnly) {
  std::string errors;
  // The text is written as it stands, without a check that it is valid JSON, so a script can plant
  // a damaged or empty save file.
  EXPECT_EQ(run("write mine.json \"{\\\"items\\\": [\"\n"
                "expect file mine.json equals \"{\\\"items\\\": [\"\n"
                "write mine.json \"\"\n"
                "expect file mine.json equals \"\"\n",
                "write", &errors),
            0)
      << errors;
  // The three ways out of the folder are a step up, an absolute path, and a step down followed by
  // two up, which comes to the same place as the first.
  for (const char* path : {"../outside.json", "/tmp/outside.json", "a/../../outside.json"}) {
    EXPECT_EQ(run(std::string("write ") + path + " \"x\"\n", "write-refused", &errors), 1);
    EXPECT_NE(errors.find("is not a file under the save folder"), std::string::npos) << errors;
  }
  // The save folder is dir/write-refused, so both relative paths would have landed here.
  EXPECT_FALSE(fs::exists(dir + "/outside.json"));
}

TEST_F(RunnerTest, ColoursRotationsAndFieldsAreExpectedAsTheyAreShownAndHeld) {
  std::string errors;
  EXPECT_EQ(run("expect color Lamp 1 0.502 0 1\n"
                "expect color Sign 0 0 1 0.5\n"  // the image's, over the label's
                "expect color Counter 0.1 0.1 0.1 1\n"
                "expect color Lamp 1 0.5 0 1 0.01\n"
                "expect rotation Lamp 0 90 0\n"
                "expect rotation Lamp 360 450 0\n"
                "expect rotation Box 0 0 0\n"
                "set Counter Probe target Box\n"
                "invoke Counter Probe Add 3\n"
                "expect field Counter Probe count 3\n"
                "expect field Counter Probe label c\n"
                "expect field Counter Probe target Box\n"
                "expect field Counter Probe others []\n"
                "expect field Counter Text color [0.1,0.1,0.1,1]\n"
                "expect field Lamp Renderer shape box\n"
                "expect field Box Probe count 1\n",
                "values", &errors),
            1);
  EXPECT_NE(errors.find("test.play:16: Box has no component Probe"), std::string::npos) << errors;
  struct Case {
    std::string line, error;
  };
  // Each case starts the scene anew, so the probe's count is back at 0 and not the 3 of the script
  // above. A turn of 90.1 against 90 is refused, so the default tolerance for angles is below 0.1
  // degrees. The rotation message is matched only up to the y value.
  const Case failing[] = {
      {"expect color Lamp 1 0.4 0 1",
       "expected color of Lamp [1.0,0.4,0.0,1.0], got [1.0,0.5019608,0.0,1.0]"},
      {"expect color Box 1 1 1 1", "Box has no image, label or renderer"},
      {"expect rotation Lamp 0 90.1 0",
       "expected rotation of Lamp {\"x\":0.0,\"y\":90.1,\"z\":0.0}, got {\"x\":-0.0,\"y\":90.0"},
      {"expect rotation Lamp 0 90 0 -1", "a tolerance is 0 or more"},
      {"expect field Counter Probe count 3", "expected field Probe.count of Counter 3, got 0"},
      {"expect field Counter Probe label \"\\\"d\\\"\"",
       "expected field Probe.label of Counter \"d\", got \"c\""},
      {"expect field Counter Probe count 2.5", "Probe.count: expected an integer"},
      {"expect field Counter Probe colour 1", "Probe.colour: there is no such field"},
      {"expect field Counter Probe target Nowhere", "Probe.target: \"Nowhere\" names no object"},
      {"expect field Counter Probe count", "usage: expect field OBJECT COMPONENT FIELD VALUE"},
  };
  for (const Case& c : failing) {
    EXPECT_EQ(run(c.line + "\n", "values-failing", &errors), 1) << c.line;
    EXPECT_NE(errors.find("test.play:1: " + c.error), std::string::npos) << errors;
  }
}

TEST_F(RunnerTest, NumbersOutOfRangeAndShortLinesAreRefusedWithTheLineNumber) {
  struct Case {
    std::string line, error;
  };
  const std::string wall = "Unix seconds from -62135596800 to 253402300799 (years 1 to 9999)";
  // A line runs at most 1000000 frames, which is 20000 s at 0.02 s each. Numbers fail at different
  // stages: 99999999999999999999 doesn't fit 64 bits and 1e400 doesn't fit a double, so neither is
  // read as a number at all, while 1e300 is read and then found too long. 1e39 fits a double but
  // not a float, whose largest value is about 3.4e38. 253402300800 is one second past the last one
  // allowed.
  const Case refused[] = {
      {"frames 3000000000", "a frame count is from 0 to 1000000"},
      {"frames 99999999999999", "a frame count is from 0 to 1000000"},
      {"frames -5", "a frame count is from 0 to 1000000"},
      {"frames 99999999999999999999", "\"99999999999999999999\" is not an integer"},
      {"seconds 50000000",
       "50000000 s are more than 1000000 frames of 0.02 s, the most a line runs"},
      {"seconds 1e300", "1e300 s are more than 1000000 frames"},
      {"seconds -3", "a span of seconds is 0 or more"},
      {"seconds 1e400", "\"1e400\" is not a number"},
      {"seconds nan", "\"nan\" is not a number"},
      {"hold -1", "a span of seconds is 0 or more"},
      {"hold 1e300 Box", "1e300 s are more than 1000000 frames"},
      {"invoke Counter Probe Add 99999999999",
       "an integer argument is from -2147483648 to 2147483647"},
      {"expect position Box 1 2 3 -1", "a tolerance is 0 or more"},
      {"expect position Box 1e39 2 3", "\"1e39\" is beyond the range of a 32-bit float"},
      {"place Box 0 -1e39 0", "\"-1e39\" is beyond the range of a 32-bit float"},
      {"pointer 1e300 0", "\"1e300\" is beyond the range of a 32-bit float"},
      {"clock set 9223372036854775807", "the wall clock is set in " + wall},
      {"clock set -9223372036854775808", "the wall clock is set in " + wall},
      {"clock set 253402300800", "the wall clock is set in " + wall},
      {"clock shift 1e300", "the shift takes the wall clock out of " + wall},
      {"clock shift -1e17", "the shift takes the wall clock out of " + wall},
      {"clock zone Europe/" + std::string(100'000, 'x'), "unknown time zone \"Europe/xxx"},
      {"expect reports Box", "usage: expect reports NAME COUNT"},
      {"expect text Counter", "usage: expect text OBJECT \"TEXT\""},
      {"screenshot", "usage: screenshot FILE"},
      {"screenshot x.png", "screenshot: this build of farm has no window to draw with"},
  };
  std::string errors;
  for (const Case& c : refused) {
    EXPECT_EQ(run("frames 1\n" + c.line + "\n", "refused", &errors), 1) << c.line;
    EXPECT_NE(errors.find("test.play:2: " + c.error), std::string::npos) << errors;
  }
  // Both ends of the range are allowed, and so are spans of zero. The 60 frames, 1.2 s of play,
  // start from the last second that can be set, so running on from there must not fail the script.
  EXPECT_EQ(run("clock set 253402300799\nframes 60\nclock set -62135596800\nhold 0\n"
                "frames 0\n",
                "at-the-ends", &errors),
            0)
      << errors;
}

TEST_F(RunnerTest, AWallClockOptionOutOfRangeIsRefusedBeforeTheScenePlays) {
  RunOptions options;
  options.scene = dir + "/scene.json";
  options.saveDir = dir + "/utc";
  // The option is checked before any script line runs, so the status is 2 and the message starts
  // with "farm:" instead of a script's name and line.
  for (const std::int64_t utc : {INT64_MAX, INT64_MIN, Clock::kLatestUnix + 1}) {
    options.utc = utc;
    std::ostringstream out, err;
    EXPECT_EQ(Runner(options).run(out, err), 2) << utc;
    EXPECT_NE(err.str().find("farm: the wall clock is set in Unix seconds from"), std::string::npos)
        << err.str();
  }
  // Without the bad time the same options start normally.
  options.utc.reset();
  Runner runner(options);
  std::string error;
  ASSERT_TRUE(runner.startScene(error)) << error;
  // The line is built by hand with no words. `runLine` has to refuse it before it looks for a
  // command, and its message carries no line number.
  EXPECT_FALSE(runner.runLine({7, {}}, error));
  EXPECT_EQ(error, "a line without a command");
}

TEST_F(RunnerTest, TheGamesWindowRequestsAreCarriedOutAfterTheirFrame) {
  RunOptions options;
  options.scene = dir + "/scene.json";
  options.saveDir = dir + "/requests";
  Runner runner(options);
  std::string error;
  ASSERT_TRUE(runner.startScene(error)) << error;
  // Takes a line already split into words. The error is emptied first, so what a test reads
  // belongs to this call.
  const auto line = [&](std::vector<std::string> words) {
    error.clear();
    return runner.runLine({1, std::move(words)}, error);
  };
  Engine& engine = runner.engine();
  // The test leaves the request where the game would. It is carried out once the frame has run and
  // is then emptied, so it can't be applied again on the next frame.
  engine.windowRequests.size = Vector2(900, 600);
  ASSERT_TRUE(line({"frames", "1"})) << error;
  EXPECT_EQ(engine.screenSize, Vector2(900, 600));
  EXPECT_FALSE(engine.windowRequests.size);

  engine.windowRequests.close = true;
  // The journal is not emptied again in this test, so the count of "c:quit" further down covers
  // both the closing and the restart.
  Probe::journal().clear();
  ASSERT_TRUE(line({"frames", "1"})) << error;
  EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"c:physics", "c:frame", "c:quit"}))
      << "the frame ran, then the game ended as closing it does";
  // A closed game runs no more frames, but its scene is kept: expectations can still read it until
  // `restart` starts it again.
  EXPECT_FALSE(line({"seconds", "1"}));
  EXPECT_EQ(error, "the game has closed (it asked to); `restart` starts it again");
  EXPECT_TRUE(line({"expect", "text", "Counter", "0"})) << error;
  ASSERT_TRUE(line({"restart", "clean"})) << error;
  EXPECT_EQ(std::count(Probe::journal().begin(), Probe::journal().end(), "c:quit"), 1)
      << "it is not ended twice";
  EXPECT_TRUE(line({"frames", "1"})) << error;
}

TEST_F(RunnerTest, SetFieldsAreSeenByTheComponent) {
  Engine engine;
  // The scene is loaded without a runner, so the fields can be read directly from the component.
  // `probe` refers into the scene that `load` holds.
  SceneLoad load = loadSceneText(engine, kScene, "scene.json");
  ASSERT_TRUE(load.scene) << load.error;
  Probe& probe = *load.scene->findPath("Counter")->getComponent<Probe>();
  std::string error;
  // The names become references to the objects, in the order of the list.
  ASSERT_TRUE(readSceneField(probe, "others", Json::array({"Box", "Counter"}), error)) << error;
  EXPECT_TRUE(readSceneField(probe, "label", "plain;words", error)) << error;
  EXPECT_EQ(probe.label, "plain;words");
  ASSERT_EQ(probe.others.size(), 2u);
  EXPECT_EQ(probe.others[0]->name(), "Box");
}

TEST_F(RunnerTest, TheSameSceneScriptSeedAndClockGiveTheSameDump) {
  // The script sets the wall clock itself, so the time of day of the test doesn't enter the dump.
  // The clean restart brings saving and loading again into the comparison.
  const std::string script =
      "clock set 1798070400\nframes 10\ninvoke Counter Probe Mark\nrestart clean\nseconds 1\n";
  // Both runs use the subfolder "same", which is started afresh each time, and the dumps go
  // outside it so that the second run can't remove the first one's.
  ASSERT_EQ(run(script, "same", nullptr, dir + "/one.json"), 0);
  ASSERT_EQ(run(script, "same", nullptr, dir + "/two.json"), 0);
  std::ifstream one(dir + "/one.json"), two(dir + "/two.json");
  std::stringstream a, b;
  a << one.rdbuf();
  b << two.rdbuf();
  // Two missing or empty files would also be equal; the size rules that out.
  EXPECT_GT(a.str().size(), 100u);
  EXPECT_EQ(a.str(), b.str());
}

TEST_F(RunnerTest, FreshRefusesToEmptyAFolderItDidNotMake) {
  // The folder holds a file but no .farm-save marker, so the runner refuses it with status 2 and
  // leaves the photo in place.
  fs::create_directories(dir + "/precious");
  std::ofstream(dir + "/precious/photo.jpg") << "x";
  std::string errors;
  EXPECT_EQ(run("frames 1\n", "precious", &errors), 2);
  EXPECT_TRUE(fs::exists(dir + "/precious/photo.jpg"));
  EXPECT_NE(errors.find("was not made by farm"), std::string::npos);
}

// This one and the Script test use plain TEST because they need no fixture; gtest doesn't let TEST
// and TEST_F share a suite name, so the suite can't be called RunnerTest.
TEST(Runner, TheSummaryShowsTheCountsOfTheFarm) {
  registerTestTypes();
  const SaveFolder folder("runner-farm");
  RunOptions options;
  options.scene = FARM_SOURCE_DIR "/scenes/farm.json";
  options.saveDir = folder.path;
  options.fresh = true;
  std::ostringstream out, err;
  EXPECT_EQ(Runner(options).run(out, err), 0) << err.str();
  // The line break and the two spaces fix where the line begins; more may follow the level. With
  // no script given, these are the farm's starting values.
  EXPECT_NE(out.str().find("\n  counts: money 100, Rybi 5, energy 10, exp 0, level 1"),
            std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace farm::testing
