// Files under faults: every failed call is logged with its reason and leaves the old file whole,
// and the temporaries of writes cut short are cleared at start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/log.h"
#include "tests/support/save_folder.h"

namespace farm {
namespace {

namespace fs = std::filesystem;

// Runs Files with its `fault` hook set, which is asked before a file call goes ahead and answers
// with an errno to fail it or 0 to let it through. After a faulted write the tests clear the hook
// and compare the text read back, the names left on disk and the lines caught by the memory sink.
// Each test gets a freshly emptied folder, deleted again when it ends. Members are initialized in
// the order they are declared, so `dir` must stay above `file`, and `log` above the `files` that
// is built on it.
class FilesFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir + "/streaming/Locations/Garden");
    log.addSink(memory);
    files.directories = {dir, dir + "/data", dir + "/streaming", PlatformKind::Desktop};
  }
  void TearDown() override { fs::remove_all(dir); }
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      if (entry.is_regular_file()) all.push_back(fs::relative(entry.path(), dir).string());
    // The directory iterator promises no order, so the names are sorted before they are compared
    // with a fixed list.
    std::ranges::sort(all);
    return all;
  }

  std::string dir = testing::tempDir("files-faults");
  std::string file = dir + "/Resources.json";
  Log log;
  std::shared_ptr<MemorySink> memory = std::make_shared<MemorySink>();
  Files files{log};
};

TEST_F(FilesFaults, EveryFailedCallOfAWriteIsLoggedWithItsReason) {
  const struct {
    FileCall call;
    int error;
    const char* line;
  } cases[] = {
      {FileCall::Open, ENOSPC, "error: cannot write {}: No space left on device"},
      {FileCall::Write, ENOSPC, "error: cannot write {}: No space left on device"},
      {FileCall::Sync, EIO, "error: cannot write {}: Input/output error"},
      {FileCall::Rename, EIO, "error: cannot write {}: Input/output error"},
  };
  for (const bool now : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.line) + (now ? ", written at once" : ", written behind"));
      // Written with no fault set, so that each of the eight rounds starts from "old" on disk; the
      // log is then cleared so that the count below sees only the failure.
      ASSERT_TRUE(files.writeNow(file, "old"));
      memory->lines.clear();
      files.fault = [&](FileCall call) { return call == c.call ? c.error : 0; };
      if (now) {
        EXPECT_FALSE(files.writeNow(file, "new"));
      } else {
        files.writeText(file, "new");
        // The hook must stay set until the write behind has finished; cleared sooner, the write
        // could succeed and leave "new".
        files.drain();
      }
      files.fault = nullptr;
      EXPECT_EQ(files.readText(file), "old");
      ASSERT_EQ(memory->lines.size(), 1u);
      std::string line = c.line;
      line.replace(line.find("{}"), 2, file);
      EXPECT_EQ(memory->lines[0], line);
      // Resources.json standing alone also shows that the failed write took its temporary away.
      EXPECT_EQ(names(), std::vector<std::string>{"Resources.json"});
    }
}

TEST_F(FilesFaults, AFailedFolderFlushNamesItsReasonAndKeepsTheNewText) {
  int syncs = 0;
  // The count goes up only for Sync calls. The first, for the file itself, passes; the second, for
  // the folder, fails when the new text is already in place, hence a warning and not an error.
  files.fault = [&](FileCall call) { return call == FileCall::Sync && ++syncs == 2 ? EIO : 0; };
  files.writeText(file, "new");
  files.drain();
  files.fault = nullptr;
  EXPECT_EQ(files.readText(file), "new");
  EXPECT_EQ(memory->lines, std::vector<std::string>{"warning: cannot flush the folder " + dir +
                                                    ": Input/output error"});
}

TEST_F(FilesFaults, AReadThatFailsIsAReadErrorNotAnEmptyText) {
  ASSERT_TRUE(files.writeNow(file, "{\"Items\":[]}"));
  files.fault = [](FileCall call) { return call == FileCall::Read ? EIO : 0; };
  EXPECT_EQ(files.readText(file), std::nullopt);
  files.fault = nullptr;
  // A folder under the file's name makes the read fail for real, without the hook.
  fs::create_directories(dir + "/Save.json");
  EXPECT_EQ(files.readText(dir + "/Save.json"), std::nullopt);
  EXPECT_EQ(memory->lines,
            (std::vector<std::string>{"error: cannot read " + file + ": Input/output error",
                                      "error: cannot read " + dir + "/Save.json: Is a directory"}));
}

TEST_F(FilesFaults, TheTemporariesOfWritesCutShortAreRemovedAndNothingElse) {
  const std::vector<std::string> stale = {
      ".Resources.json.a8Xk2Q", ".prefs.json.000000", "streaming/Locations/.Quests.json.Zz09aB",
      "streaming/Locations/Garden/.70000003.json.qwErty", ".Resources.json.prev.AbCdEf"};
  // Near misses, each wrong in one part: a8Xk is four characters where six are wanted, a8Xk2Q7 is
  // seven, a8-k2Q holds a dash, and .notes.txt is no JSON name.
  const std::vector<std::string> kept = {"Resources.json",
                                         ".farm-save",
                                         ".json",  // the bed without an id
                                         ".Resources.json.a8Xk",
                                         ".Resources.json.a8Xk2Q7",
                                         ".notes.txt.a8Xk2Q",
                                         ".Resources.json.a8-k2Q",
                                         "reports.jsonl",
                                         "streaming/Locations/Garden/.json"};
  for (const auto& name : stale) std::ofstream(dir + "/" + name) << "{\"Items\":[";
  for (const auto& name : kept) std::ofstream(dir + "/" + name) << "{}";
  files.removeStaleTemporaries();
  std::vector<std::string> left = kept;
  std::ranges::sort(left);
  EXPECT_EQ(names(), left);
  EXPECT_EQ(memory->lines.size(), stale.size());
  // Only the start of one line is compared, so the test doesn't depend on which file is removed
  // first.
  EXPECT_TRUE(memory->lines.at(0).starts_with("warning: removed " + dir + "/"));
}

}  // namespace
}  // namespace farm
