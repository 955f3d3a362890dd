// SceneObjects.json keeps used-up producers away: loading when the scene starts, saving the list
// and clearing it.
#include "tests/exchange/exchange_fixture.h"

namespace farm::testing {
namespace {

using UsedUp = FieldTest;

TEST_F(UsedUp, AMissingFileIsMadeEmptyAndNothingIsKeptAway) {
  start();
  EXPECT_EQ(file(), "{\"Items\":[]}");
  EXPECT_EQ(usedUp().data, "{\"Items\":[]}");
  EXPECT_EQ(usedUp().path, path());
  EXPECT_EQ(active(kStone), 2);
}

// Starting the scene overwrites both fields, so values stored in a scene cannot redirect a later
// Save.
TEST_F(UsedUp, APathWrittenIntoTheSceneDoesNotMoveTheFile) {
  start(R"({"objects": [{"name": "UsedUp", "components": {"SceneObjects": {
    "path": "elsewhere/SceneObjects.json", "data": "old"}}}]})");
  EXPECT_EQ(usedUp().path, path());
  EXPECT_EQ(usedUp().data, "{\"Items\":[]}");
  usedUp().Save();
  EXPECT_EQ(usedUp().path, path());
  EXPECT_FALSE(engine.files.exists("elsewhere/SceneObjects.json"));
}

// One entry for the stone keeps both stones away, because matching is by name. The mushroom shows
// that being in the file is not enough: a producer must also be on the component's list.
TEST_F(UsedUp, LoadKeepsAwayEveryListedProducerNamedInTheFile) {
  const std::string text = written({kStone, "Куст", kWell, kMushroom});
  engine.files.writeText(path(), text);
  start();
  EXPECT_EQ(usedUp().data, text);
  EXPECT_EQ(active(kStone), 0);
  EXPECT_EQ(active(kWell), 0);
  EXPECT_EQ(active(kMushroom), 1);  // not listed
  EXPECT_EQ(active(kShrinking), 1);
  EXPECT_EQ(file(), text);
}

// Besides cut-off text, a lower-case "items" key, a name that is a number, and a number too large
// for a double each make the whole file unreadable, even when the bad value sits in a field other
// than the name.
TEST_F(UsedUp, AFileThatCannotBeReadKeepsNothingAwayAndIsKept) {
  for (const char* text : {"{\"Items\": [", "{\"items\": []}", "{\"Items\": [{\"name\": 3}]}",
                           "{\"Items\": [{\"name\": \"a\", \"x\": -1e400}]}"}) {
    SCOPED_TRACE(text);
    engine.files.writeText(path(), text);
    // Warnings of the previous text would otherwise be counted again.
    log->lines.clear();
    start();
    EXPECT_EQ(active(kStone), 2);
    EXPECT_EQ(file(), text);
    EXPECT_EQ(warnings(), 1);
  }
}

TEST_F(UsedUp, SaveWritesEveryListedNameInOrderActiveOrNot) {
  start();
  tap(kShrinking);
  exchange().Exchange();  // it shrinks away under the name "Destroy"
  tap(kStump);
  exchange().Exchange();
  scene().findPath(kWell)->setActive(false);
  frames(20);
  usedUp().Save();
  // Save goes by the component's list and not by the state of the scene: the first two producers
  // are already destroyed, the stones are still active and the well is switched off, yet all are
  // written. So after the restart even the unused stones stay away.
  EXPECT_EQ(file(), written({kShrinking, kStump, kStone, kStone, kWell}));
  restart();
  for (const char* producer : {kShrinking, kStump, kStone, kWell}) EXPECT_EQ(active(producer), 0);
  EXPECT_EQ(active(kMushroom), 1);
}

// Clear acts on the running scene alone. Nothing is recorded, so a restart brings the producers
// back.
TEST_F(UsedUp, ClearKeepsEveryListedProducerAwayAndLeavesTheFile) {
  start();
  const std::string before = file();
  usedUp().Clear();
  for (const char* producer : {kShrinking, kStump, kStone, kWell}) EXPECT_EQ(active(producer), 0);
  EXPECT_EQ(active(kMushroom), 1);
  EXPECT_EQ(file(), before);
  restart();
  EXPECT_EQ(active(kStone), 2);
}

}  // namespace
}  // namespace farm::testing
