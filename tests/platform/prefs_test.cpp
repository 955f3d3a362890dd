// The preferences file: entries of the wrong kind are dropped one by one, a broken file is kept
// aside whole, and a file that cannot be read is never written over.
#include "platform/prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/files.h"
#include "platform/log.h"
#include "tests/support/temp_dir.h"

namespace farm {
namespace {

namespace fs = std::filesystem;

class PrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    log.addSink(memory);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string read(const std::string& path) { return files.readText(path).value_or("(missing)"); }
  bool logged(std::string_view start) {
    return std::ranges::any_of(memory->lines,
                               [&](const std::string& l) { return l.starts_with(start); });
  }

  std::string dir = testing::tempDir("prefs-file");
  std::string file = dir + "/prefs.json";
  Log log;
  std::shared_ptr<MemorySink> memory = std::make_shared<MemorySink>();
  Files files{log};
};

TEST_F(PrefsFile, EntriesOfTheWrongKindAreDroppedAndTheRestKept) {
  ASSERT_TRUE(files.writeText(file, R"({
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
    EXPECT_TRUE(logged("warning: preference " + std::string(dropped) + " in ")) << dropped;
  }
  prefs.setInt("ShadowQuality", 1);  // the next write keeps the good entries
  Prefs again(files, log);
  again.open(file);
  EXPECT_EQ(again.getString("AddedEnergyTime"), "2026-12-23 10:00:00");
  EXPECT_EQ(again.getInt("ShadowQuality"), 1);
}

TEST_F(PrefsFile, ABrokenFileIsKeptAsideWholeAndAnEmptyOneIsNotCopied) {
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
    fs::remove(file + ".broken");
    ASSERT_TRUE(files.writeText(file, c.text));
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

TEST_F(PrefsFile, AFileThatCannotBeReadIsNeitherSetAsideNorWrittenOver) {
  const std::string good = R"({"ShadowQuality": {"type": "int", "value": 2}})";
  ASSERT_TRUE(files.writeText(file, good));
  for (const FileCall failing : {FileCall::Open, FileCall::Read}) {
    memory->lines.clear();
    files.fault = [&](FileCall call) { return call == failing ? EIO : 0; };
    Prefs prefs(files, log);
    prefs.open(file);
    files.fault = nullptr;
    EXPECT_TRUE(logged("error: cannot read " + file + ": Input/output error"));
    EXPECT_TRUE(logged("error: preferences in " + file + " cannot be read"));
    prefs.setInt("volume", 1);
    EXPECT_EQ(prefs.getInt("volume"), 1);  // kept for this run
    EXPECT_EQ(read(file), good);
    EXPECT_FALSE(fs::exists(file + ".broken"));
  }
}

TEST_F(PrefsFile, ABrokenFileThatCannotBeKeptAsideIsNotWrittenOver) {
  ASSERT_TRUE(files.writeText(file, "{ broken"));
  fs::create_directories(file + ".broken/in-the-way");
  Prefs prefs(files, log);
  prefs.open(file);
  prefs.setInt("volume", 1);
  EXPECT_EQ(read(file), "{ broken");
  EXPECT_TRUE(logged("error: preferences file " + file + " is broken"));
}

}  // namespace
}  // namespace farm
