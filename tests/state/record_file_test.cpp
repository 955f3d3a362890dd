// The record-array files as every owner reads and writes them: a missing file is made, a file
// that cannot be used is read from its previous content or else logged in one line and kept byte
// for byte, and a file is never rewritten with the text it already holds.
#include "state/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/support/save_folder.h"

namespace farm::testing {
namespace {

namespace fs = std::filesystem;

// The strings given to v are the JSON member names, so renaming one changes what a file must hold.
// An array file of these keeps its list under "Items", with a capital.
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
    // Streaming an empty or a missing file adds no characters, so both come back as "". A test
    // that must tell them apart asks fs::exists.
    text << std::ifstream(file(), std::ios::binary).rdbuf();
    return text.str();
  }
  void put(const std::string& text) {
    // A save still waiting would otherwise land on top of the text put here.
    engine.files.drain();
    std::ofstream(file(), std::ios::binary) << text;
  }
  std::string file() const { return dir + "/Garden.json"; }
  std::string previous() const { return file() + ".prev"; }
  std::string textOf(const std::string& name) {
    engine.files.drain();
    std::ostringstream text;
    text << std::ifstream(name, std::ios::binary).rdbuf();
    return text.str();
  }
  std::vector<std::string> brokenCopies() {
    engine.files.drain();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename().string().starts_with("Garden.json.broken-"))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
  }

  std::string path, data;  // the owner's fields
  bool aside = false;      // a damaged file is being kept aside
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
  // No write() precedes these reads, so there is no previous content to fall back on. With
  // rewritten set the caller gets an empty list to go on with instead of nullopt, yet the read
  // itself still leaves the bad text on disk.
  const Case cases[] = {
      {{}, std::nullopt, "; the file is left as it is"},
      {{.consequence = "nothing is restored"},
       std::nullopt,
       "; nothing is restored, and the file is left as it is"},
      {{.rewritten = true}, Items{}, "; the file is written anew"},
  };
  for (const Case& c : cases) {
    // Cut short, empty, the list under a key of the wrong case, and a number where text is
    // expected. The last two are valid JSON and fail on their content.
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
  // Writing the same records again must replace the file just when it no longer holds the apple
  // text. Reading it back changes nothing, so no rewrite follows; a change by another program, an
  // appended empty line or a removal each call for one.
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
      {"read back, then removed in a later frame",
       [this] {
         read();
         engine.files.endFrame();
         fs::remove(file());
       },
       kApple, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(write(kApple));
    // The link below must name the file as the first write left it. A write still pending would
    // replace the file afterwards and look like a rewrite.
    engine.files.drain();
    // A rewrite puts a new file in its place, which the second name no longer shares.
    const std::string other = dir + "/same-file";
    // The link of the case before would make create_hard_link fail. While it exists, the link also
    // keeps the old file alive, so a new file cannot share its identity even when file() was
    // removed.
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
  // Cut short, a list in place of the record, and a record in place of its list. The file was made
  // by the read above and not replaced by a write, so no previous content can stand in.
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
  // write() returns true before the file has been put in place; the failure shows as a log line
  // once the files are drained.
  ASSERT_TRUE(write(kPear));
  engine.files.drain();
  ASSERT_FALSE(log->lines.empty());
  EXPECT_TRUE(log->lines.back().starts_with("error: cannot write " + file())) << "once met";
  fs::remove_all(file());
  put(apple);  // the file holds again what the game last wrote there
  // Were the failed pear remembered as the file's text, this write would be skipped as unchanged
  // and the apple would stay on disk.
  ASSERT_TRUE(write(kPear));
  EXPECT_EQ(onDisk(), JsonHelper<Item>::ToJson(kPear, true));
}

TEST_F(RecordFileTest, AWriteKeepsTheGoodTextTheFileHeldAsItsPreviousContent) {
  ASSERT_TRUE(write(kApple));
  EXPECT_FALSE(fs::exists(previous()));  // a new file has no previous content
  ASSERT_TRUE(write(kPear));
  EXPECT_EQ(textOf(previous()), JsonHelper<Item>::ToJson(kApple, true));
  ASSERT_TRUE(write(kPear));  // unchanged: neither file is written
  // Had the unchanged write gone through, the previous content would now be the pear.
  EXPECT_EQ(textOf(previous()), JsonHelper<Item>::ToJson(kApple, true));
  // Damaged behind the game's back: the damaged text never becomes the previous content, the
  // text the game last wrote there does.
  const Items* last = &kPear;
  for (const char* damaged : {"{\"Items\": [", "{\"Items\": 3}", ""}) {
    put(damaged);
    // The records alternate so that each write differs from the last good text. The first round
    // writes the apple and expects the pear as previous content, the second writes the pear and
    // expects the apple, the third is like the first.
    const Items* next = last == &kPear ? &kApple : &kPear;
    ASSERT_TRUE(write(*next));
    EXPECT_EQ(textOf(previous()), JsonHelper<Item>::ToJson(*last, true)) << damaged;
    last = next;
  }
  // Keeping a damaged file aside belongs to the read; writing over one makes no such copy.
  EXPECT_TRUE(brokenCopies().empty());
}

TEST_F(RecordFileTest, AFileMissingOrDamagedIsReadFromItsPreviousContentAndKeptAside) {
  engine.clock.setUnix(1798117445);  // 2026-12-24 13:04:05 UTC
  // The column is one past the last character there is: the cut-off text has 11 characters, so its
  // fault is at column 12, and the empty text's at column 1. 1e400 is well-formed JSON but too
  // large for a double. The index in Items[0] counts from zero.
  const struct {
    std::optional<std::string> text;  // nullopt: the file is missing
    const char* why;
  } cases[] = {
      {std::nullopt, "it is missing"},
      {"{\"Items\": [", "not valid JSON at line 1, column 12"},
      {"", "not valid JSON at line 1, column 1"},
      {"{\"Items\": [{\"count\": 1e400}]}", "number overflow parsing '1e400'"},
      {"{\"Items\": [{\"name\": 3}]}", "Items[0].name: expected text, found an integer"},
      {"{\"items\": []}", "no \"Items\" list"},
  };
  const std::string apple = JsonHelper<Item>::ToJson(kApple, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Every case runs in the same second, so a copy left from the case before would push the next
    // name on to "-2" and break the exact names expected below.
    for (const std::string& name : brokenCopies()) fs::remove(dir + "/" + name);
    ASSERT_TRUE(write(kApple));
    ASSERT_TRUE(write(kPear));  // the previous content is the apple
    engine.files.drain();
    if (c.text)
      put(*c.text);
    else
      fs::remove(file());
    log->lines.clear();
    EXPECT_EQ(read({.consequence = "nothing is restored"}), kApple);
    EXPECT_EQ(data, apple);
    // The read repairs the file as well: the previous content is put back in its place, not merely
    // returned.
    EXPECT_EQ(onDisk(), apple);
    ASSERT_EQ(log->lines.size(), 1u);
    const std::string& line = log->lines[0];
    EXPECT_TRUE(line.starts_with("warning: " + file() + ": " + c.why)) << line;
    if (c.text) {
      EXPECT_EQ(brokenCopies(), std::vector<std::string>{"Garden.json.broken-20261224-130405"});
      EXPECT_EQ(textOf(file() + ".broken-20261224-130405"), *c.text);  // byte for byte
      EXPECT_TRUE(line.ends_with("; it is read from " + previous() +
                                 ", and the damaged file is kept as " + file() +
                                 ".broken-20261224-130405"))
          << line;
    } else {
      EXPECT_TRUE(brokenCopies().empty());
      EXPECT_TRUE(line.ends_with("; it is read from " + previous())) << line;
    }
    ASSERT_TRUE(write(kPear));  // and saving goes on as before
    EXPECT_EQ(read(), kPear);
    EXPECT_EQ(textOf(previous()), apple);
  }
}

TEST_F(RecordFileTest, ASecondDamageInTheSameSecondIsKeptAsideBesideTheFirst) {
  ASSERT_TRUE(write(kApple));
  ASSERT_TRUE(write(kPear));
  // Each read restores the apple from the previous content, which stays usable, so the next put()
  // damages a good file again. The copies of one second get no suffix, then "-2", then "-3".
  for (const char* damaged : {"first", "second", "third"}) {
    put(damaged);
    EXPECT_EQ(read(), kApple);
  }
  const std::string stamp = "Garden.json.broken-20260101-000000";  // the clock's first moment
  EXPECT_EQ(brokenCopies(), (std::vector<std::string>{stamp, stamp + "-2", stamp + "-3"}));
  EXPECT_EQ(textOf(dir + "/" + stamp + "-3"), "third");
}

TEST_F(RecordFileTest, WhenThePreviousContentFailsTooTheFileIsLeftAsItIs) {
  const struct {
    const char* what;
    // Starts with the pear in the file and the apple as its previous content, as the two writes in
    // the loop leave them.
    std::function<void()> spoil;
    std::optional<Items> records;
    std::string onDisk;
  } cases[] = {
      {"both damaged",
       [this] {
         put("{\"Items\": [");
         std::ofstream(previous()) << "{\"Items\": 3}";
       },
       std::nullopt, "{\"Items\": ["},
      {"the file damaged, no previous content",
       [this] {
         put("{\"Items\": [");
         fs::remove(previous());
       },
       std::nullopt, "{\"Items\": ["},
      {"the file missing, the previous content damaged",
       [this] {
         // There is no put() here to drain first, and a save still waiting could bring the file
         // back after its removal.
         engine.files.drain();
         fs::remove(file());
         std::ofstream(previous()) << "[";
       },
       Items{}, "{\"Items\":[]}"},  // made with its default text, as a missing file is
      {"the damaged file cannot be kept aside",
       [this] {
         // The previous content is good here, but using it would replace the damaged text with no
         // copy kept, so the read gives up and returns nullopt.
         put("{\"Items\": [");
         // The two hooks work together: beforeReplace notes whether the file about to be replaced
         // is a ".broken-" copy, and fault then fails the Open with ENOSPC. In other cases fault
         // returns 0, so the failure hits the copy alone.
         engine.files.fault = [this](FileCall call) {
           return call == FileCall::Open && aside ? ENOSPC : 0;
         };
         engine.files.beforeReplace = [this](const std::string& path, std::string_view) {
           aside = path.find(".broken-") != std::string::npos;
         };
       },
       std::nullopt, "{\"Items\": ["},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(write(kApple));
    ASSERT_TRUE(write(kPear));
    c.spoil();
    EXPECT_EQ(read(), c.records);
    engine.files.fault = nullptr;
    engine.files.beforeReplace = nullptr;
    aside = false;
    EXPECT_EQ(onDisk(), c.onDisk);
    EXPECT_TRUE(brokenCopies().empty());
  }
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
  // The struct's own default is 0, so the 2 must come from the text the file was made with.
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

TEST_F(RecordFileTest, AFileOfOneRecordIsReadFromItsPreviousContentToo) {
  const RecordFile mine{IdFileName{IdFile::Location, "mine"}, path, data};
  ASSERT_TRUE(writeRecord(engine, mine, Place{3, 4102444800}));
  ASSERT_TRUE(writeRecord(engine, mine, Place{4, 4102444801}));
  engine.files.drain();
  // The first write's 3 slots are now the previous content, and the second's 4 are in the file.
  // Text where a number belongs makes the file unusable, so 3 comes back and not 4.
  std::ofstream(dir + "/mine.json") << "{\"numberOfSlots\": \"four\"}";
  const std::optional<Place> read = readRecord<Place>(engine, mine);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->numberOfSlots, 3);
  EXPECT_EQ(textOf(dir + "/mine.json.broken-20260101-000000"), "{\"numberOfSlots\": \"four\"}");
}

TEST_F(RecordFileTest, AnIdFileIsNotMadeForARefusedIdNorForABed) {
  // The first id would lead out of the save folder, and it is refused. The bed's id is accepted,
  // but its file is not made even under the default rules, unlike the location's file above.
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
  // The loop's last read was for the bed, so this shows that no path of an earlier file remains
  // after the refused write.
  EXPECT_EQ(path, "");
  EXPECT_FALSE(fs::exists(dir + "/../Resources.json"));
  EXPECT_FALSE(fs::exists(dir + "/1000001.json"));
}

// A file of one record read over one, as a crop bed takes its file over the scene's values.
struct Bed {
  bool planted = false;
  Vector3 scale{0.05f};
  std::string plant = "Морковь";
  template <class V>
  void fields(V& v) {
    v("planted", planted);
    v("scale", scale);
    v("plant", plant);
  }
};

TEST_F(RecordFileTest, AFileReadOverARecordIsTakenWholeOrNotAtAll) {
  const RecordFile bedFile{IdFileName{IdFile::Bed, "4711"}, path, data};
  const std::string at = dir + "/4711.json";
  // In the second text planted is usable and comes before the bad scale, so a read straight into
  // the record would have set it before failing.
  for (const char* damaged : {"[]", R"({"planted": true, "scale": {"x": "wide"}})", "{"}) {
    SCOPED_TRACE(damaged);
    std::ofstream(at, std::ios::binary) << damaged;
    log->lines.clear();
    Bed read;
    read.plant = "Пшеница";
    EXPECT_FALSE(readInto(engine, bedFile, read, {.create = false}));
    EXPECT_EQ(read.plant, "Пшеница");
    EXPECT_FALSE(read.planted) << "not even the usable member is taken";
    EXPECT_EQ(log->lines.size(), 1u);
  }
  std::ofstream(at, std::ios::binary) << R"({"planted": true})";
  Bed read;
  read.plant = "Пшеница";
  EXPECT_TRUE(readInto(engine, bedFile, read, {.create = false}));
  EXPECT_TRUE(read.planted);
  EXPECT_EQ(read.plant, "Пшеница") << "a member the file lacks keeps its field";
}

}  // namespace
}  // namespace farm::testing
