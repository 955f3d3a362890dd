// Saving behind the frame: what a frame hands over is written by the writer thread, each file
// once however often it was asked for, each folder flushed once; reads see writes on their way;
// closing the game waits for them and a kill loses only the last frame's. Idle play flushes only
// what changed.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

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

// A text handed over whole goes to disk as it was, and its string comes back empty for the next
// one, while the writer, behind the frames, keeps their last texts of each path.
TEST_F(WriterTest, AMovedTextIsWrittenAsItWasAndItsStringComesBackEmpty) {
  std::string text;
  for (int frame = 0; frame < 20; ++frame) {
    for (const char* name : {"a", frame % 3 == 1 ? "c" : "b"}) {
      text.append(name) += std::to_string(frame);
      files.writeMoved(dir + "/" + name, std::move(text));
      EXPECT_TRUE(text.empty());
      EXPECT_EQ(files.readText(dir + "/" + name), name + std::to_string(frame));
    }
    files.endFrame();
  }
  files.drain();
  EXPECT_EQ(onDisk(dir + "/a"), "a19");
  EXPECT_EQ(onDisk(dir + "/b"), "b18");
  EXPECT_EQ(onDisk(dir + "/c"), "c19");
}

// Frames handed while the writer is busy wait as few batches, each path with its last text, and
// every write comes back to be filled again.
TEST_F(WriterTest, FramesHandedWhileTheWriterIsBusyKeepOnlyTheirLastTexts) {
  std::promise<void> open;
  const std::shared_future<void> gate = open.get_future().share();
  const FaultSeam held = [gate](FileCall) {
    gate.wait();
    return 0;
  };
  FileWriter writer;
  std::size_t back = 0;  // writes to be filled again
  const auto hand = [&](std::vector<std::pair<std::string, std::string>> writes) {
    std::vector<FileWriter::Write> batch;
    for (auto& [name, text] : writes) batch.push_back({dir + "/" + name, text});
    writer.hand(batch, held);
    back += batch.size();
  };
  hand({{"a", "1"}});  // taken, and held at its first call
  hand({{"a", "2"}, {"b", "2"}});
  hand({{"a", "3"}, {"b", "3"}, {"c", "3"}});  // in the place of the one before
  hand({{"b", "4"}});
  EXPECT_EQ(writer.pending(dir + "/a"), "3");
  EXPECT_EQ(writer.pending(dir + "/b"), "4");
  open.set_value();
  writer.wait();
  EXPECT_EQ(onDisk(dir + "/a"), "3");
  EXPECT_EQ(onDisk(dir + "/b"), "4");
  EXPECT_EQ(onDisk(dir + "/c"), "3");
  EXPECT_EQ(back + writer.takeSpent().size(), 7u);
}

// A path asked for while its first write is spent and its second still waits: the writer still
// finds the second, whatever became of the first one's strings.
TEST_F(WriterTest, AWriteWaitingBehindASpentOneOfItsPathIsStillFound) {
  std::promise<void> first, second;
  const std::shared_future<void> gates[] = {first.get_future().share(),
                                            second.get_future().share()};
  std::atomic<int> calls = 0;
  const FaultSeam held = [&](FileCall) {
    const int call = ++calls;
    if (call == 1 || call == 7) gates[call == 7].wait();  // each round's first call
    return 0;
  };
  FileWriter writer;
  const std::string path = dir + "/beds/Грядка-with-a-long-name-7.json";
  std::vector<FileWriter::Write> batch{{path, "1"}};
  writer.hand(batch, held);                      // six calls for the file and its folder
  while (calls == 0) std::this_thread::yield();  // taken
  EXPECT_EQ(writer.pending(path), "1");
  batch = {{path, "2"}};
  writer.hand(batch, held);
  EXPECT_EQ(writer.pending(path), "2");
  first.set_value();
  while (writer.takeSpent().empty()) std::this_thread::yield();  // the first, gone
  EXPECT_EQ(writer.pending(path), "2");
  second.set_value();
  writer.wait();
  EXPECT_EQ(onDisk(path), "2");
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

// Idle play at full energy: the counts stand still, and the energy's time stamp, kept to the
// minute in the preferences, reaches the disk only when the game closes.
TEST(IdlePlay, FlushesNothingToDiskUntilTheGameCloses) {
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
  run({"seconds", "130"});  // two minutes turn
  EXPECT_EQ(files.flushes(), before);
  files.drain();
  EXPECT_EQ(files.flushes(), before + 2) << "prefs.json and its folder";
  std::ifstream prefs(options.saveDir + "/prefs.json");
  const std::string stamp = runner.engine().prefs.getString("AddedEnergyTime");
  EXPECT_TRUE(stamp.ends_with(" 0:2")) << stamp;
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(prefs), {}).find(stamp), std::string::npos);
  fs::remove_all(options.saveDir);
}

}  // namespace
}  // namespace farm::testing
