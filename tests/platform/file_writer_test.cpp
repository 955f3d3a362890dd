// Saving behind the frame: what a frame hands over is written by the writer thread, each file
// once however often it was asked for, each folder flushed once; reads see writes on their way;
// closing the game waits for them and a kill loses only the last frame's. Idle play flushes only
// what changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/runner/runner.h"
#include "platform/files.h"
#include "platform/log.h"
#include "tests/support/save_folder.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

namespace fs = std::filesystem;

std::string onDisk(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class WriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir + "/beds");
  }
  void TearDown() override {
    files.drain();
    fs::remove_all(dir);
  }
  std::string dir = tempDir("writer");
  Log log;
  Files files{log};
};

TEST_F(WriterTest, AReadSeesTheLastTextOnItsWayBeforeItIsOnDisk) {
  const std::string path = dir + "/Resources.json";
  files.writeText(path, "first");
  files.writeText(path, "second");
  EXPECT_TRUE(files.exists(path));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(files.readText(path), "second");
  files.endFrame();  // with the writer now, perhaps written already
  EXPECT_EQ(files.readText(path), "second");
  files.writeText(path, "third");
  EXPECT_EQ(files.readText(path), "third");
  files.drain();
  EXPECT_EQ(onDisk(path), "third");
}

TEST_F(WriterTest, EachFileIsReplacedOnceAFrameAndEachFolderFlushedOnce) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> writes;  // path within the folder, text
    std::uint64_t flushes;
  } cases[] = {
      {"one file", {{"a.json", "1"}}, 2},
      {"one file three times", {{"a.json", "1"}, {"a.json", "2"}, {"a.json", "3"}}, 2},
      {"three files of one folder", {{"a.json", "1"}, {"b.json", "1"}, {"c.json", "1"}}, 4},
      {"two folders", {{"a.json", "1"}, {"beds/a.json", "1"}}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t before = files.flushes();
    for (const auto& [path, text] : c.writes) files.writeText(dir + "/" + path, text);
    files.drain();
    EXPECT_EQ(files.flushes() - before, c.flushes);
    for (const auto& [path, text] : c.writes)
      EXPECT_EQ(onDisk(dir + "/" + path), c.writes.back().second);
    fs::remove(dir + "/a.json");
  }
}

// The default farm, saving a placed bed just before the game ends one way or another.
struct Ending {
  const char* what;
  const char* script;
  int firstOpens;  // starts that found no layout
};

class EndingTest : public ::testing::TestWithParam<Ending> {};

TEST_P(EndingTest, QuittingWaitsForTheWritesAndAKillLosesTheLastFramesOnly) {
  registerTestTypes();
  const std::string dir = tempDir("ending");
  std::ofstream(dir + ".play")
      << "set Ledger ResourcesController name \"=moving=Грядка{Грядка}[1000007]↑↑\"\n"
      << "invoke Layout SaveObjects Save\n"
      << GetParam().script << "\nexpect reports FirstOpen " << GetParam().firstOpens << "\n";
  RunOptions options;
  options.scene = std::string(FARM_SOURCE_DIR) + "/scenes/farm.json";
  options.saveDir = dir;
  options.script = dir + ".play";
  options.fresh = true;
  std::ostringstream out, err;
  EXPECT_EQ(Runner(options).run(out, err), 0) << err.str();
  fs::remove_all(dir);
  fs::remove(dir + ".play");
}

INSTANTIATE_TEST_SUITE_P(Saves, EndingTest,
                         ::testing::Values(Ending{"a clean restart", "restart clean", 1},
                                           Ending{"a kill in the same frame", "restart killed", 2},
                                           Ending{"a kill a frame later",
                                                  "frames 1\nrestart killed", 1}),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// Idle play at full energy: the counts stand still, and only the energy's time stamp, kept to the
// minute in the preferences, changes when a minute turns.
TEST(IdlePlay, FlushesNothingToDiskUntilTheMinuteOfTheEnergyStampTurns) {
  registerTestTypes();
  RunOptions options;
  options.scene = std::string(FARM_SOURCE_DIR) + "/scenes/farm.json";
  options.saveDir = tempDir("idle");
  options.fresh = true;
  options.utc = 1798070400;  // a minute begins
  Runner runner(options);
  std::string error;
  ASSERT_TRUE(runner.startScene(error)) << error;
  const auto run = [&](std::vector<std::string> words) {
    ASSERT_TRUE(runner.runLine({1, std::move(words)}, error)) << error;
  };
  run({"set", "HUD/energy", "Text", "text", "\"100\""});
  run({"seconds", "11"});  // the ledger's first save after the start
  Files& files = runner.engine().files;
  files.drain();
  const std::uint64_t before = files.flushes();
  run({"seconds", "48"});
  files.drain();
  EXPECT_EQ(files.flushes(), before);
  run({"seconds", "2"});
  files.drain();
  EXPECT_EQ(files.flushes(), before + 2) << "prefs.json and its folder";
  fs::remove_all(options.saveDir);
}

}  // namespace
}  // namespace farm::testing
