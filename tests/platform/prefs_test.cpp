// The preferences store: typed values across restarts; entries of the wrong kind dropped one by
// one, a broken file kept aside whole, and a file that cannot be read never written over.
#include "platform/prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/files.h"
#include "platform/log.h"
#include "tests/support/save_folder.h"

namespace farm {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder, a file path in it, and a log whose lines stay in memory for logged()
// to search. The order of the members matters: file is built from folder, and files is built on
// log.
class PrefsTest : public ::testing::Test {
 protected:
  // The body runs once all members are built, so memory is ready although it is declared further
  // down.
  PrefsTest() { log.addSink(memory); }
  // A failed read gives "(missing)", which keeps an absent file apart from an empty one.
  std::string read(const std::string& path) { return files.readText(path).value_or("(missing)"); }
  // Matches the start of a line only, so a test need not repeat the rest of the message.
  bool logged(std::string_view start) {
    return std::ranges::any_of(memory->lines,
                               [&](const std::string& l) { return l.starts_with(start); });
  }

  testing::SaveFolder folder{"prefs"};
  std::string file = folder.path + "/prefs.json";
  Log log;
  std::shared_ptr<MemorySink> memory = std::make_shared<MemorySink>();
  Files files{log};
};

TEST_F(PrefsTest, KeepsTypedValuesAcrossARestartWithoutAnExplicitSave) {
  {
    // The block ends this store's life before the next one opens the file, as a restart would.
    // Nothing in it asks for a save.
    Prefs prefs(files, log);
    prefs.open(file);
    prefs.setInt("ShadowQuality", 2);
    prefs.setFloat("volume", 0.5f);
    prefs.setString("AddedEnergyTime", "2026-12-23 10:00:00");
    prefs.setString("gone", "x");
    prefs.deleteKey("gone");
  }
  Prefs again(files, log);
  again.open(file);
  EXPECT_EQ(again.getInt("ShadowQuality"), 2);
  EXPECT_EQ(again.getFloat("volume"), 0.5f);
  EXPECT_EQ(again.getString("AddedEnergyTime"), "2026-12-23 10:00:00");
  EXPECT_FALSE(again.hasKey("gone"));
  EXPECT_EQ(again.getInt("volume", 7), 7);  // a float is not an int
}

// Opening still succeeds and gives an empty store, while the unreadable text stays available under
// the same name with .broken added.
TEST_F(PrefsTest, ABrokenFileIsKeptAsideNotLost) {
  files.writeText(file, "{ broken");
  Prefs prefs(files, log);
  prefs.open(file);
  EXPECT_FALSE(prefs.hasKey("anything"));
  EXPECT_EQ(files.readText(file + ".broken").value_or(""), "{ broken");
}

// The file as a whole is valid JSON, so faults count entry by entry. 3000000000 is beyond a 32-bit
// int, whose largest value is 2147483647, and 1e39 is beyond a float, which ends near 3.4e38. A
// whole number is accepted as a float, so volume reads 1.0, but 1.5 is not accepted as an int.
TEST_F(PrefsTest, EntriesOfTheWrongKindAreDroppedAndTheRestKept) {
  ASSERT_TRUE(files.writeNow(file, R"({
    "ShadowQuality": {"type": "int", "value": 2},
    "plain": 5,
    "list": [1],
    "typeless": {"value": 3},
    "valueless": {"type": "int"},
    "typeNumber": {"type": 5, "value": 3},
    "typeList": {"type": ["int"], "value": 3},
    "intText": {"type": "int", "value": "3"},
    "intFraction": {"type": "int", "value": 1.5},
    "intHuge": {"type": "int", "value": 3000000000},
    "intHugeNegative": {"type": "int", "value": -3000000000},
    "floatHuge": {"type": "float", "value": 1e39},
    "floatText": {"type": "float", "value": "0.5"},
    "stringNumber": {"type": "string", "value": 5},
    "unknownType": {"type": "bool", "value": true},
    "AddedEnergyTime": {"type": "string", "value": "2026-12-23 10:00:00"},
    "volume": {"type": "float", "value": 1}
  })"));
  Prefs prefs(files, log);
  prefs.open(file);
  EXPECT_EQ(prefs.getInt("ShadowQuality"), 2);
  EXPECT_EQ(prefs.getString("AddedEnergyTime"), "2026-12-23 10:00:00");
  EXPECT_EQ(prefs.getFloat("volume"), 1.0f);
  for (const char* dropped : {"plain", "list", "typeless", "valueless", "typeNumber", "typeList",
                              "intText", "intFraction", "intHuge", "intHugeNegative", "floatHuge",
                              "floatText", "stringNumber", "unknownType"}) {
    EXPECT_FALSE(prefs.hasKey(dropped)) << dropped;
    // Each dropped entry has to be named in a warning of its own.
    EXPECT_TRUE(logged("warning: preference " + std::string(dropped) + " in ")) << dropped;
  }
  prefs.setInt("ShadowQuality", 1);  // the next write keeps the good entries
  Prefs again(files, log);
  again.open(file);
  EXPECT_EQ(again.getString("AddedEnergyTime"), "2026-12-23 10:00:00");
  EXPECT_EQ(again.getInt("ShadowQuality"), 1);
}

// Here the text fails as a whole. 1e400 does not fit even a double, so parsing stops, unlike 1e39
// above, which costs one entry. [1, 2] parses but is not an object. An empty file has nothing
// worth keeping.
TEST_F(PrefsTest, ABrokenFileIsKeptAsideWholeAndAnEmptyOneIsNotCopied) {
  const struct {
    std::string text;
    bool keptAside;
  } cases[] = {
      {"{ broken", true},      {R"({"volume": {"type": "float", "value": 1e400}})", true},
      {"[1, 2]", true},        {std::string(200, '[') + std::string(200, ']'), true},
      {"{\"\xff\": 1}", true}, {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    // Removes the copy left by the case before, which would otherwise be read as this one's.
    fs::remove(file + ".broken");
    ASSERT_TRUE(files.writeNow(file, c.text));
    Prefs prefs(files, log);
    prefs.open(file);
    EXPECT_FALSE(prefs.hasKey("volume"));
    EXPECT_EQ(read(file + ".broken"), c.keptAside ? c.text : "(missing)");
    prefs.setInt("ShadowQuality", 2);  // the store starts afresh
    Prefs again(files, log);
    again.open(file);
    EXPECT_EQ(again.getInt("ShadowQuality"), 2);
  }
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsNeitherSetAsideNorWrittenOver) {
  const std::string good = R"({"ShadowQuality": {"type": "int", "value": 2}})";
  ASSERT_TRUE(files.writeNow(file, good));
  for (const FileCall failing : {FileCall::Open, FileCall::Read}) {
    // The second round expects the same messages, so those of the first must not be there to
    // match.
    memory->lines.clear();
    // A returned error number makes that call fail; 0 lets it go ahead.
    files.fault = [&](FileCall call) { return call == failing ? EIO : 0; };
    Prefs prefs(files, log);
    prefs.open(file);
    // Writing works again from here, so the file stays unchanged only if the store itself holds
    // back.
    files.fault = nullptr;
    EXPECT_TRUE(logged("error: cannot read " + file + ": Input/output error"));
    EXPECT_TRUE(logged("error: preferences in " + file + " cannot be read"));
    prefs.setInt("volume", 1);
    EXPECT_EQ(prefs.getInt("volume"), 1);  // kept for this run
    // Waits for queued writes, so that one wrongly sent would have landed before the file is
    // compared.
    files.drain();
    EXPECT_EQ(read(file), good);
    EXPECT_FALSE(fs::exists(file + ".broken"));
  }
}

TEST_F(PrefsTest, ABrokenFileThatCannotBeKeptAsideIsNotWrittenOver) {
  ASSERT_TRUE(files.writeNow(file, "{ broken"));
  // A folder with something in it takes the copy's name, so the broken text cannot be put there.
  // The store must then leave the original alone.
  fs::create_directories(file + ".broken/in-the-way");
  Prefs prefs(files, log);
  prefs.open(file);
  prefs.setInt("volume", 1);
  files.drain();
  EXPECT_EQ(read(file), "{ broken");
  EXPECT_TRUE(logged("error: preferences file " + file + " is broken"));
}

}  // namespace
}  // namespace farm
