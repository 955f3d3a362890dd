// Every write replaces the file whole: a crash leaves the old or the new content, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/files.h"
#include "platform/log.h"
#include "tests/support/save_folder.h"

namespace farm {
namespace {

namespace fs = std::filesystem;

// Runs Files on a real folder and follows a text from the call that asks for it to the disk. A
// written text can be read back through Files at once, endFrame hands the frame's writes on, and
// drain returns when they are done and their failures logged. Because Files answers with text
// still waiting, the tests look at the disk through plain streams where that matters. Each member
// is built from those above it, so their order counts.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { log.addSink(memory); }
  std::size_t entries() const {
    // A default-made iterator is the end of the walk. Only the top level is counted, folders
    // included.
    return std::size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }
  testing::SaveFolder folder{"files"};
  std::string dir = folder.path;
  std::string file = dir + "/Resources.json";
  Log log;
  std::shared_ptr<MemorySink> memory = std::make_shared<MemorySink>();
  Files files{log};
};

TEST_F(FilesTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  files.writeText(file, "{\"Items\":[]}");
  files.endFrame();
  files.writeText(file, "Рыбы ↑ 5");
  files.drain();
  EXPECT_EQ(files.readText(file), "Рыбы ↑ 5");
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Рыбы ↑ 5") << "on disk";
  EXPECT_EQ(entries(), 1u);
  EXPECT_EQ(files.written().count(file), 1u);
}

TEST_F(FilesTest, AFailedWriteKeepsTheOldFileAndSaysSoLater) {
  const std::string blocked = dir + "/Save.json";
  fs::create_directories(blocked + "/in-the-way");  // a folder where the file should go
  files.writeText(blocked, "new");
  files.writeText(dir + "/missing/Garden.json", "new");
  files.endFrame();
  EXPECT_TRUE(memory->lines.empty()) << "the frame that asked does not wait to hear";
  files.drain();
  EXPECT_TRUE(fs::is_directory(blocked));
  // Save.json is the one entry: the write into the missing folder did not create it.
  EXPECT_EQ(entries(), 1u);  // no temporary left over
  ASSERT_EQ(memory->lines.size(), 2u);
  EXPECT_TRUE(memory->lines[0].starts_with("error: cannot write " + blocked));
  EXPECT_TRUE(files.written().empty());
  EXPECT_FALSE(files.readText(dir + "/nothing.json").has_value());
}

TEST_F(FilesTest, AWriteThatMayWaitGoesWithTheNextFrameThatWritesOrWithTheClose) {
  const std::string prefs = dir + "/prefs.json";
  // Reads past Files, whose readText would also give a text that is still waiting.
  const auto onDisk = [&] {
    std::ifstream in(prefs);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  files.writeLater(prefs, "1");
  EXPECT_EQ(files.readText(prefs), "1");
  EXPECT_TRUE(files.holds(prefs, "1"));
  files.endFrame();
  // The frame held nothing but the waiting text, so endFrame did not hand it on and it is lost
  // here.
  files.abandon();
  EXPECT_FALSE(fs::exists(prefs)) << "a frame that writes nothing, then a kill";
  files.writeLater(prefs, "2");
  // A write to another file is enough to take the waiting "2" along, and abandon no longer loses
  // it.
  files.writeText(file, "{}");
  files.endFrame();
  files.abandon();
  EXPECT_EQ(onDisk(), "2");
  files.writeLater(prefs, "3");
  files.drain();
  EXPECT_EQ(onDisk(), "3");
  files.writeLater(prefs, "4");
  // Both texts are for one path, so the waiting "4" must not land after the "5".
  files.writeText(prefs, "5");
  files.drain();
  EXPECT_EQ(onDisk(), "5") << "the write that came after it";
}

TEST_F(FilesTest, AFileThatMayNotBeThereIsReadWholeOrNotAtAll) {
  // 200000 bytes and five letters of two bytes each, 200010 in all, so a read that stops early
  // shows.
  const std::string big = std::string(200000, 'x') + "конец";
  std::ofstream(file, std::ios::binary) << big;
  EXPECT_EQ(files.readIfThere(file), big);
  EXPECT_EQ(files.readIfThere(dir), std::nullopt) << "a folder";
  EXPECT_EQ(files.readIfThere(dir + "/none.json"), std::nullopt);
  EXPECT_TRUE(memory->lines.empty());
}

TEST(FilesJoin, PutsOneSeparatorBetweenAndKeepsAnAbsoluteName) {
  // A separator is added only after a folder that is not empty and does not end in one. Nothing is
  // tidied: "save//" keeps both of its separators and ".." stays.
  const std::string cases[][3] = {
      {"save", "Грядка.json", "save/Грядка.json"},
      {"save/", "a.json", "save/a.json"},
      {"/", "a.json", "/a.json"},
      {"save//", "a", "save//a"},
      {"", "a.json", "a.json"},
      {"save", "/tmp/a", "/tmp/a"},
      {"save", "", "save/"},
      {"", "", ""},
      {"save", "../a", "save/../a"},
  };
  for (const auto& [folder, name, path] : cases)
    EXPECT_EQ(Files::join(folder, name), path) << folder << " + " << name;
}

TEST_F(FilesTest, AKilledWriterLeavesEitherTheOldOrTheNewContent) {
  const std::string a(1 << 20, 'a'), b(1 << 20, 'b');
  // The file is whole before the fork, so a child killed before its first write still leaves valid
  // content.
  files.writeText(file, a);
  files.drain();
  const pid_t child = fork();
  if (child == 0) {
    // Only the forking thread lives on in a child, so it makes a Files of its own instead of using
    // the fixture's.
    Log quiet;
    Files writer(quiet);
    for (int i = 0;; ++i) {
      writer.writeText(file, i % 2 ? a : b);
      writer.drain();
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  kill(child, SIGKILL);
  // Waits until the child is really gone, so that it can't change the file during the read.
  waitpid(child, nullptr, 0);
  const std::string content = files.readText(file).value_or("");
  EXPECT_TRUE(content == a || content == b) << "a torn file of " << content.size() << " bytes";
}

}  // namespace
}  // namespace farm
