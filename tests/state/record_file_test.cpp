// The record-array files as every owner reads and writes them: a missing file is made, a file
// that cannot be used is logged in one line and kept byte for byte, and a file is never rewritten
// with the text it already holds.
#include "state/record_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/support/save_folder.h"

namespace farm::testing {
namespace {

namespace fs = std::filesystem;

struct Item {
  std::string name;
  std::int32_t count = 0;
  template <class V>
  void fields(V& v) {
    v("name", name);
    v("count", count);
  }
  bool operator==(const Item&) const = default;
};
using Items = std::vector<Item>;

// A file of one record of its own, holding the list as Quests.json does.
struct Shelf {
  Items items;
  template <class V>
  void fields(V& v) {
    v("items", items);
  }
  bool operator==(const Shelf&) const = default;
};

const Items kApple{{"apple", 1}};
const Items kPear{{"pear", 2}};

class RecordFileTest : public SaveFolderTest {
 protected:
  RecordFileTest() : SaveFolderTest("records") {}

  std::optional<Items> read(const ReadRules& rules = {}) {
    return readRecords<Item>(engine, {GameFile::Garden, path, data}, rules);
  }
  bool write(const Items& items) {
    return writeRecords(engine, {GameFile::Garden, path, data}, items);
  }
  // The file as another program sees and changes it, behind the game's back, once the game's
  // saves so far are on disk.
  std::string onDisk() {
    engine.files.drain();
    std::ostringstream text;
    text << std::ifstream(file(), std::ios::binary).rdbuf();
    return text.str();
  }
  void put(const std::string& text) {
    engine.files.drain();
    std::ofstream(file(), std::ios::binary) << text;
  }
  std::string file() const { return dir + "/Garden.json"; }

  std::string path, data;  // the owner's fields
};

TEST_F(RecordFileTest, AMissingFileIsMadeWithItsDefaultTextAndRead) {
  const ReadRules rules{.found = "есть файл", .missing = "нет файла"};
  EXPECT_EQ(read(rules), Items{});
  EXPECT_EQ(path, file());
  EXPECT_EQ(data, "{\"Items\":[]}");
  EXPECT_EQ(onDisk(), "{\"Items\":[]}");
  ASSERT_TRUE(write(kApple));
  EXPECT_EQ(read(rules), kApple);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"нет файла", "есть файл"}));
}

TEST_F(RecordFileTest, AReadThatDoesNotMakeTheFileFailsWithoutIt) {
  EXPECT_EQ(read({.create = false}), std::nullopt);
  EXPECT_FALSE(fs::exists(file()));
  ASSERT_EQ(log->lines.size(), 1u);
  EXPECT_TRUE(log->lines[0].starts_with("error: cannot read " + file())) << log->lines[0];
}

TEST_F(RecordFileTest, AFileThatCannotBeParsedIsLoggedInOneLineAndKeptByteForByte) {
  struct Case {
    ReadRules rules;
    std::optional<Items> records;
    const char* ending;
  };
  const Case cases[] = {
      {{}, std::nullopt, "; the file is left as it is"},
      {{.consequence = "nothing is restored"},
       std::nullopt,
       "; nothing is restored, and the file is left as it is"},
      {{.rewritten = true}, Items{}, "; the file is written anew"},
  };
  for (const Case& c : cases) {
    for (const char* text :
         {"{\"Items\": [", "", "{\"items\": []}", "{\"Items\": [{\"name\": 3}]}"}) {
      SCOPED_TRACE(std::string(text) + c.ending);
      put(text);
      log->lines.clear();
      EXPECT_EQ(read(c.rules), c.records);
      EXPECT_EQ(data, text);
      EXPECT_EQ(onDisk(), text);
      ASSERT_EQ(log->lines.size(), 1u);
      EXPECT_TRUE(log->lines[0].starts_with("warning: " + file() + ": ")) << log->lines[0];
      EXPECT_TRUE(log->lines[0].ends_with(c.ending)) << log->lines[0];
    }
  }
}

TEST_F(RecordFileTest, AFileIsNotRewrittenWithTheTextItHolds) {
  struct Case {
    const char* what;
    std::function<void()> before;
    Items records;
    bool rewritten;
  };
  const Case cases[] = {
      {"written just before", [] {}, kApple, false},
      {"read back", [this] { read(); }, kApple, false},
      {"other records", [] {}, kPear, true},
      {"changed by another program, then read",
       [this] {
         put("{\"Items\":[]}");
         read();
       },
       kApple, true},
      {"appended to", [this] { engine.files.appendLine(file(), ""); }, kApple, true},
      {"removed", [this] { fs::remove(file()); }, kApple, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(write(kApple));
    engine.files.drain();
    // A rewrite puts a new file in its place, which the second name no longer shares.
    const std::string other = dir + "/same-file";
    fs::remove(other);
    fs::create_hard_link(file(), other);
    c.before();
    ASSERT_TRUE(write(c.records));
    engine.files.drain();
    EXPECT_EQ(!fs::equivalent(file(), other), c.rewritten);
    EXPECT_EQ(read(), c.records);
  }
}

// Quests.json holds one record too: made with its own default text, and kept when it cannot be
// read.
TEST_F(RecordFileTest, AFileOfOneRecordIsMadeWithItsTextAndKeptWhenItCannotBeRead) {
  const RecordFile shelf{GameFile::Quests, path, data};
  const std::string quests = dir + "/Quests.json";
  EXPECT_EQ(readRecord<Shelf>(engine, shelf), Shelf{});
  EXPECT_EQ(path, quests);
  EXPECT_EQ(data, "{\"items\":[]}");
  for (const char* text : {"{\"items\": [", "[]", "{\"items\": {}}"}) {
    SCOPED_TRACE(text);
    engine.files.drain();
    std::ofstream(quests, std::ios::binary) << text;
    log->lines.clear();
    EXPECT_EQ(readRecord<Shelf>(engine, shelf), std::nullopt);
    EXPECT_EQ(data, text);
    std::ostringstream kept;
    kept << std::ifstream(quests, std::ios::binary).rdbuf();
    EXPECT_EQ(kept.str(), text);
    EXPECT_EQ(log->lines.size(), 1u);
  }
}

TEST_F(RecordFileTest, AFailedWriteIsNotTakenForTheFilesText) {
  ASSERT_TRUE(write(kApple));
  const std::string apple = onDisk();
  fs::remove(file());
  fs::create_directories(file() + "/in-the-way");  // the write cannot put its file there
  ASSERT_TRUE(write(kPear));
  engine.files.drain();
  ASSERT_FALSE(log->lines.empty());
  EXPECT_TRUE(log->lines.back().starts_with("error: cannot write " + file())) << "once met";
  fs::remove_all(file());
  put(apple);  // the file holds again what the game last wrote there
  ASSERT_TRUE(write(kPear));
  EXPECT_EQ(onDisk(), JsonHelper<Item>::ToJson(kPear, true));
}

struct Place {
  std::int32_t numberOfSlots = 0;
  std::int64_t lastTime = 0;
  template <class V>
  void fields(V& v) {
    v("numberOfSlots", numberOfSlots);
    v("lastTime", lastTime);
  }
};

// A location's file holds one record rather than a record array, and is named after an id.
TEST_F(RecordFileTest, AFileNamedAfterAnIdHoldsOneRecord) {
  const RecordFile mine{IdFileName{IdFile::Location, "mine"}, path, data};
  std::optional<Place> read = readRecord<Place>(engine, mine);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->numberOfSlots, 2);
  EXPECT_EQ(read->lastTime, 0);
  EXPECT_EQ(path, dir + "/mine.json");
  EXPECT_EQ(data, kNewLocationText);
  ASSERT_TRUE(writeRecord(engine, mine, Place{3, 4102444800}));
  read = readRecord<Place>(engine, mine);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->lastTime, 4102444800);
  EXPECT_EQ(data, "{\n    \"numberOfSlots\": 3,\n    \"lastTime\": 4102444800\n}");
}

TEST_F(RecordFileTest, AnIdFileIsNotMadeForARefusedIdNorForABed) {
  const struct {
    IdFileName file;
    const char* logged;
  } cases[] = {
      {{IdFile::Location, "../Resources"}, "warning: no file for the object id \"../Resources\""},
      {{IdFile::Bed, "1000001"}, "error: cannot read "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.id);
    log->lines.clear();
    EXPECT_EQ(readRecord<Item>(engine, {c.file, path, data}), std::nullopt);
    ASSERT_FALSE(log->lines.empty());
    EXPECT_TRUE(log->lines[0].starts_with(c.logged)) << log->lines[0];
  }
  EXPECT_FALSE(writeRecord(engine, {cases[0].file, path, data}, Item{}));
  EXPECT_EQ(path, "");
  EXPECT_FALSE(fs::exists(dir + "/../Resources.json"));
  EXPECT_FALSE(fs::exists(dir + "/1000001.json"));
}

}  // namespace
}  // namespace farm::testing
