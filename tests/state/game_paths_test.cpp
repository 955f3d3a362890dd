// Where the game's files live on the phone and on the desktop, and the ids that cannot name one.
#include "state/game_paths.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace farm {
namespace {

// Checks the paths built for fixed game files and for files named after object ids. Both layouts
// share the same three short folder names and differ only in platform, so an expected path shows
// at once which folder was picked. The last test goes through an Engine, whose current folders are
// read at each call and whose log receives the refusals.
const Directories kPhone{"/p", "/d", "/s", PlatformKind::Phone};
const Directories kDesktop{"/p", "/d", "/s", PlatformKind::Desktop};

TEST(GamePaths, TheCatalogueOnBothLayouts) {
  // On the phone everything lies in one folder; on the desktop the files spread over three. Quests
  // alone has a default with a lower-case "items", and key case matters, since the record-array
  // reader refuses that spelling.
  const struct {
    GameFile file;
    const char* phone;
    const char* desktop;
    std::string_view whenMissing;
  } cases[] = {
      {GameFile::Resources, "/p/Resources.json", "/d/Resources.json", "{\"Items\":[]}"},
      {GameFile::Save, "/p/Save.json", "/d/Save.json", "{\"Items\":[]}"},
      {GameFile::Garden, "/p/Garden.json", "/d/Garden.json", "{\"Items\":[]}"},
      {GameFile::ResourceProduction, "/p/ResourceProduction.json", "/p/ResourceProduction.json",
       "{\"Items\":[]}"},
      {GameFile::SceneObjects, "/p/SceneObjects.json", "/s/Locations/SceneObjects.json",
       "{\"Items\":[]}"},
      {GameFile::Quests, "/p/Quests.json", "/s/Locations/Quests.json", "{\"items\":[]}"},
      {GameFile::Buildings, "/p/Buildings.json", "/d/Buildings.json", "{\"Items\":[]}"},
      {GameFile::Pose, "/p/Pose.json", "/d/Pose.json", ""},  // beside Save.json, never made empty
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gameFilePath(kPhone, c.file), c.phone);
    EXPECT_EQ(gameFilePath(kDesktop, c.file), c.desktop);
    EXPECT_EQ(defaultText(c.file), c.whenMissing) << c.phone;
  }
  EXPECT_EQ(kNewLocationText,
            "{\"items\":[], \"numberOfSlots\": 2, \"emptySlots\": 2, \"level\": 1 }");
}

TEST(GamePaths, FilesNamedAfterObjectIds) {
  // Only a whole name is reserved, so "Resources1" is accepted although "Resources" is not.
  // Letters outside ASCII and inner spaces pass unchanged into the file name.
  const struct {
    IdFile file;
    std::string id;
    const char* phone;
    const char* desktop;
  } cases[] = {
      {IdFile::Location, "1000000", "/p/1000000.json", "/s/Locations/1000000.json"},
      {IdFile::Bed, "70000003", "/p/70000003.json", "/s/Locations/Garden/70000003.json"},
      {IdFile::Bed, "Грядка7", "/p/Грядка7.json", "/s/Locations/Garden/Грядка7.json"},
      {IdFile::Bed, "", "/p/.json", "/s/Locations/Garden/.json"},  // a bed without an id
      {IdFile::Location, "Лес 2", "/p/Лес 2.json", "/s/Locations/Лес 2.json"},
      {IdFile::Location, "Resources1", "/p/Resources1.json", "/s/Locations/Resources1.json"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(idFilePath(kPhone, c.file, c.id), c.phone);
    EXPECT_EQ(idFilePath(kDesktop, c.file, c.id), c.desktop);
  }
}

TEST(GamePaths, RefusesIdsThatWouldLeaveTheFolderOrTakeAGameFile) {
  // Game file names are refused in lower case too, because on a file system that ignores case
  // quests.json and Quests.json are one file. The id with a zero byte is built with its length, 8,
  // since a plain literal would be cut to "12".
  const std::string refused[] = {
      "../Resources",
      "..",
      "a/b",
      "a\\b",
      "/etc/passwd",
      ".hidden",
      "1..2",
      "C:x",
      "a\nb",
      "tab\there",
      "\x7f",
      "Resources",
      "Save",
      "Garden",
      "ResourceProduction",
      "SceneObjects",
      "Quests",
      "quests",
      "Buildings",
      "Pose",
      "pose",
      "prefs",
      "Prefs",
      std::string("12\0.json", 8),
      "\xff",
      "7\xd0",             // cut short
      "\xc0\xaf",          // an overlong "/"
      "\xed\xa0\x80",      // a surrogate
      "\xf4\x90\x80\x80",  // past U+10FFFF
  };
  for (const std::string& id : refused) {
    // The reason and the two path lookups must agree: an id with a reason gets no path on either
    // layout, for locations or for beds.
    EXPECT_NE(idFileRefusal(id), "") << id;
    EXPECT_EQ(idFilePath(kPhone, IdFile::Location, id), std::nullopt) << id;
    EXPECT_EQ(idFilePath(kDesktop, IdFile::Bed, id), std::nullopt) << id;
  }
}

TEST(GamePaths, TheEngineFollowsItsFoldersAndLogsARefusal) {
  Engine engine;
  auto log = std::make_shared<MemorySink>();
  engine.log.addSink(log);
  engine.files.directories = kDesktop;
  EXPECT_EQ(gameFilePath(engine, GameFile::Resources), "/d/Resources.json");
  engine.files.directories.platform = PlatformKind::Phone;  // computed anew each time
  EXPECT_EQ(gameFilePath(engine, GameFile::Resources), "/p/Resources.json");
  EXPECT_EQ(idFilePath(engine, IdFile::Bed, "7"), "/p/7.json");
  // Successful lookups leave the log empty, so the single line expected below comes from the
  // refused id.
  EXPECT_TRUE(log->lines.empty());
  // This id starts with a dot and also holds a separator; the log gives one reason, the separator.
  EXPECT_EQ(idFilePath(engine, IdFile::Bed, "../Save"), std::nullopt);
  EXPECT_EQ(log->lines,
            std::vector<std::string>{
                "warning: no file for the object id \"../Save\": it holds a path separator"});
}

}  // namespace
}  // namespace farm
