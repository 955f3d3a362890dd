// The layout file: restoring the placed objects at start, adding a bought object, recording a
// move, and leaving a file that cannot be read exactly as it is.
#include "field/layout_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "field/load_objects.h"
#include "field/save_objects.h"
#include "state/json_helper.h"
#include "state/resources_controller.h"
#include "tests/support/save_folder.h"
#include "ui/update_scale_ui.h"

namespace farm {
namespace {

namespace fs = std::filesystem;

// The word in braces is the key that picks a template, and the number in brackets is the id that
// ties an object to its record. The id here differs from the 1000001 of the bed template in
// kScene, so a name taken from the record can be told from the template's own.
constexpr const char* kBed = "=moving=Грядка{Грядка}[1000007]↑↑";

// Each template has a scale of its own, so that a clone tells which one it came from.
constexpr const char* kScene = R"({"name": "layout", "objects": [
  {"name": "Ledger", "tag": "resourcesController", "components": {"ResourcesController": {}}},
  {"name": "Placed", "position": [0, 0, 10]},
  {"name": "MoveUI"},
  {"name": "Hints", "children": [
    {"name": "Квесты", "components": {"UpdateScaleUI": {"list": ["Hints/Квесты"], "on": false}}},
    {"name": "Магазин", "components": {"UpdateScaleUI": {"list": ["Hints/Магазин"], "on": false}}},
    {"name": "Стрелка"}]},
  {"name": "Layout", "components": {
    "LoadObjects": {"PrefabsParent": "Placed", "moveUI": "MoveUI",
                    "listHelp": ["Hints/Квесты", "Hints/Магазин", "Hints/Стрелка"],
                    "all": ["template:=moving=Грядка{Грядка}[1000001]", "template:Камень[5]",
                            "template:=moving=Сарай{Сарай}", "template:Куст"]},
    "SaveObjects": {}}}],
 "templates": [
  {"name": "=moving=Грядка{Грядка}[1000001]", "rotation": [0, 90, 0], "scale": [1, 1, 1]},
  {"name": "Камень[5]", "scale": [2, 2, 2]},
  {"name": "=moving=Сарай{Сарай}", "scale": [3, 3, 3]},
  {"name": "Куст", "scale": [4, 4, 4]}]})";

// Writes through the same JsonHelper that records() reads with, so the tests depend on the
// helper's format and not on hand-written JSON.
std::string layoutText(const LayoutRecords& records) {
  return JsonHelper<LayoutRecord>::ToJson(records, true);
}

// Each test prepares the file with write() or leaves it missing, calls start() to load the scene
// and run LoadObjects, and then drives SaveObjects or recordMove. Results are read back from the
// file, the scene, the reports and the log. The helpers look the scene up on each call, so they
// stay usable when one test starts several times.
class LayoutTest : public testing::SaveFolderTest {
 protected:
  LayoutTest() : SaveFolderTest("layout") {}

  Scene& start() {
    // Without this a second start in the same test would still carry the events of the first, and
    // reports() is compared as a whole list.
    engine.reports.clear();
    return loadAndStart(kScene);
  }
  // Goes straight to disk, past engine.files. Opening truncates the old text, and the temporary
  // stream closes at the end of the statement, so the text is complete before start() reads it.
  void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // What the game would read there: a save on its way counts.
  std::string saved() {
    // A missing file and an unreadable one both come back as empty text.
    return engine.files.exists(path) ? engine.files.readText(path).value_or("") : "";
  }
  LayoutRecords records() {
    std::string error;
    auto read = JsonHelper<LayoutRecord>::FromJson(saved(), error);
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a failed
    // parse the caller gets an empty list, so a size check there fails too.
    EXPECT_TRUE(read) << error;
    return read.value_or(LayoutRecords{});
  }
  std::vector<std::string> reports() const {
    std::vector<std::string> names;
    for (const ServiceEvent& e : engine.reports.events()) names.push_back(e.name);
    return names;
  }
  const std::vector<GameObject*>& placed() const {
    return engine.scene()->findPath("Placed")->transform().children();
  }
  // Asks only about hints that carry an UpdateScaleUI. "Стрелка" has none in kScene, so passing it
  // would dereference a missing component.
  bool pulses(const std::string& hint) const {
    return engine.scene()->findPath("Hints/" + hint)->getComponent<UpdateScaleUI>()->on;
  }
  LoadObjects& loader() const {
    return *engine.scene()->findPath("Layout")->getComponent<LoadObjects>();
  }
  ResourcesController& ledger() const { return *findLedger(*engine.scene()); }
  // An object on the field, as the player has placed or moved it.
  GameObject& placeObject(const std::string& name, Vector3 position, Vector3 degrees) {
    GameObject& object = engine.scene()->createObject(name);
    object.transform().setPosition(position);
    object.transform().setEulerAngles(degrees);
    return object;
  }
  // The last two arguments are outputs: recordMove fills them with the path and the text it worked
  // from, and the first-move test checks both.
  void move(const std::string& name) {
    recordMove(engine, name, loader().listHelp, gardenPath, gardenData);
  }
  // Matches any part of a line, over everything logged so far. A test that starts repeatedly has
  // to clear the lines in between.
  bool logged(const std::string& part) const {
    for (const std::string& line : log->lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  std::string path = dir + "/Save.json";
  std::string gardenPath, gardenData;
};

// Restoring.

TEST_F(LayoutTest, FirstStartMakesTheEmptyFileAndLetsTheHintsPulse) {
  // No file was written, so this start counts as the first. Both hints are "on": false in kScene,
  // so finding them pulsing shows that the start switched them.
  start();
  EXPECT_EQ(reports(), std::vector<std::string>{"FirstOpen"});
  EXPECT_EQ(saved(), "{\"Items\":[]}");
  EXPECT_EQ(loader().path, path);
  EXPECT_EQ(loader().data, "{\"Items\":[]}");
  EXPECT_FALSE(engine.scene()->findPath("MoveUI")->activeSelf());
  EXPECT_TRUE(pulses("Квесты"));
  EXPECT_TRUE(pulses("Магазин"));
  EXPECT_TRUE(placed().empty());
}

TEST_F(LayoutTest, SecondStartClonesTheRecordAtItsPlaceButNotItsRotation) {
  // The record's turn of 45 degrees differs from the template's 90, so the angle of the clone
  // shows which of the two was used.
  write(layoutText({{kBed, {2, 0, 3}, fromEulerDegrees({0, 45, 0})}}));
  Scene& scene = start();
  EXPECT_EQ(reports(), std::vector<std::string>{"GameOpen"});
  ASSERT_EQ(placed().size(), 1u);
  const GameObject& clone = *placed()[0];
  // The clone carries the record's name plus the suffix, since the template is renamed after the
  // record before it is cloned.
  EXPECT_EQ(clone.name(), std::string(kBed) + "(Clone)");
  EXPECT_EQ(clone.transform().position(), Vector3(2, 0, 3));
  EXPECT_NEAR(clone.transform().eulerAngles().y, 90, 1e-3);  // the template's turn
  EXPECT_TRUE(scene.findPath("MoveUI")->activeSelf());
  EXPECT_FALSE(pulses("Квесты"));
  EXPECT_FALSE(pulses("Магазин"));
  // The template keeps the record's name, and with it its key.
  EXPECT_EQ(loader().all[0]->name(), kBed);
}

TEST_F(LayoutTest, EachRecordTakesTheFirstTemplateOfItsKey) {
  struct Case {
    const char* record;
    float templateScale;  // 0: no template matches
  };
  const Case cases[] = {
      {kBed, 1},
      {"=moving=Сарай{Сарай}[1000003]↑↑", 3},
      {"Камень[9]", 2},
      {"Куст[12]", 2},  // no key: the first template without one
      {"{Мельница}[8]", 0},
  };
  // Each round replaces the file and starts afresh. "Куст[12]" shows that matching goes by the key
  // in braces and not by the plain name: it gets scale 2 from "Камень[5]", the first template
  // without a key, and not 4 from "Куст".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    write(layoutText({{c.record, {1, 0, 1}, kIdentityRotation}}));
    start();
    ASSERT_EQ(placed().size(), c.templateScale == 0 ? 0u : 1u);
    // Nothing was placed for this record, so indexing placed() below would run past its end.
    if (c.templateScale == 0) continue;
    EXPECT_EQ(placed()[0]->name(), std::string(c.record) + "(Clone)");
    EXPECT_EQ(placed()[0]->transform().localScale(), Vector3(c.templateScale));
  }
}

TEST_F(LayoutTest, RecordsAreRestoredInFileOrderAndATemplateServesSeveral) {
  // The middle record has a key that no template has. It is skipped without ending the restore, so
  // ids 11 and 12 become children 0 and 1.
  write(layoutText({{"=moving=Грядка{Грядка}[11]↑↑", {1, 0, 0}, kIdentityRotation},
                    {"{Мельница}[8]", {5, 0, 0}, kIdentityRotation},
                    {"=moving=Грядка{Грядка}[12]↑↑", {2, 0, 0}, kIdentityRotation}}));
  start();
  ASSERT_EQ(placed().size(), 2u);
  EXPECT_EQ(placed()[0]->name(), "=moving=Грядка{Грядка}[11]↑↑(Clone)");
  EXPECT_EQ(placed()[1]->name(), "=moving=Грядка{Грядка}[12]↑↑(Clone)");
  EXPECT_EQ(placed()[1]->transform().position(), Vector3(2, 0, 0));
  // The shared template was renamed once per record, so it ends up with the name of the last one,
  // id 12.
  EXPECT_EQ(loader().all[0]->name(), "=moving=Грядка{Грядка}[12]↑↑");
}

// Recording a move.

TEST_F(LayoutTest, TheFirstMoveLeavesOnlyTheQuestsHintPulsing) {
  start();
  // A save may still be on its way after the start. Draining first keeps it from bringing the file
  // back after the removal.
  engine.files.drain();
  fs::remove(path);  // the move makes the file when it is missing
  placeObject(kBed, {4, 0, 5}, {0, 30, 0});
  move(kBed);
  EXPECT_EQ(gardenPath, path);
  // This is the text from before the move was added, so it is still the empty list although the
  // file now holds one record.
  EXPECT_EQ(gardenData, "{\"Items\":[]}");
  EXPECT_TRUE(pulses("Квесты"));
  // Both hints pulsed after the first start, so the move itself must have switched this one off.
  EXPECT_FALSE(pulses("Магазин"));
  const LayoutRecords stored = records();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].name, kBed);
  EXPECT_EQ(stored[0].position, Vector3(4, 0, 5));
  EXPECT_EQ(stored[0].rotation, fromEulerDegrees({0, 30, 0}));
}

TEST_F(LayoutTest, AMoveUpdatesTheRecordOfItsIdOrAddsOneAndDropsEveryCloneSuffix) {
  // Ids 5, 1000007 and 1000007: one record that the move must not relocate and two that share the
  // moved id, one of them under another name and key.
  write(layoutText({{"Камень[5](Clone)", {1, 0, 0}, kIdentityRotation},
                    {"=moving=Грядка{Грядка}[1000007]↑↑(Clone)", {2, 0, 0}, kIdentityRotation},
                    {"Куст[1000007]", {3, 0, 0}, kIdentityRotation}}));
  start();
  // Starting with an existing file leaves the hints off. They are switched on here so that a move
  // that wrongly touched them would show.
  switchHints(loader().listHelp, [](const GameObject&) { return true; });
  const Quaternion turned = fromEulerDegrees({0, 60, 0});
  placeObject(std::string(kBed) + "(Clone)", {7, 0, 8}, {0, 60, 0});
  move(std::string(kBed) + "(Clone)");
  LayoutRecords stored = records();
  ASSERT_EQ(stored.size(), 3u);  // updated: both records of the id take the new place
  // This record was not moved, yet it loses its suffix, because the move cleans the names of the
  // whole list while its place stays.
  EXPECT_EQ(stored[0].name, "Камень[5]");
  EXPECT_EQ(stored[0].position, Vector3(1, 0, 0));
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(stored[i].name, kBed);
    EXPECT_EQ(stored[i].position, Vector3(7, 0, 8));
    EXPECT_EQ(stored[i].rotation, turned);
  }
  EXPECT_TRUE(pulses("Магазин"));  // a file with records leaves the hints alone

  placeObject("=moving=Сарай{Сарай}[1000008]↑↑", {9, 0, 9}, {0, 0, 0});
  // No record has id 1000008, so the list grows from 3 to 4. The second move below finds that id
  // and rewrites record 3 instead of adding a fifth.
  move("=moving=Сарай{Сарай}[1000008]↑↑");
  stored = records();
  ASSERT_EQ(stored.size(), 4u);  // added at the end
  EXPECT_EQ(stored[3].name, "=moving=Сарай{Сарай}[1000008]↑↑");
  engine.scene()->find("=moving=Сарай{Сарай}[1000008]↑↑")->transform().setPosition({6, 0, 6});
  move("=moving=Сарай{Сарай}[1000008]↑↑");
  stored = records();
  ASSERT_EQ(stored.size(), 4u);  // moved again: the same record
  EXPECT_EQ(stored[3].position, Vector3(6, 0, 6));
}

TEST_F(LayoutTest, AnAppendedObjectThatIsMovedGetsItsRealPlaceAndLosesItsSuffix) {
  start();
  const std::string bought = "=moving=Сарай{Сарай}[1000003]↑↑(Clone)";
  // These ledger fields stage the purchase: Save() takes the name and place from them and not from
  // an object in the scene.
  ledger().name = bought;
  ledger().position = {1, 0, 1};
  ledger().rotation = kIdentityRotation;
  SaveObjects& append = *engine.scene()->findPath("Layout")->getComponent<SaveObjects>();
  append.Save();
  // Set once the staged object has been written; the refused appends in the tests below leave it
  // false.
  EXPECT_TRUE(ledger().clear);
  EXPECT_EQ(append.path, path);
  EXPECT_EQ(append.data, "{\"Items\":[]}");
  ASSERT_EQ(records().size(), 1u);
  EXPECT_EQ(records()[0].name, bought);  // stored as staged

  placeObject(bought, {5, 0, 2}, {0, 45, 0});
  move(bought);
  // The staged name and the moved object share id 1000003, so the move overwrites the appended
  // record, place (1, 0, 1) included.
  const LayoutRecords stored = records();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].name, "=moving=Сарай{Сарай}[1000003]↑↑");
  EXPECT_EQ(stored[0].position, Vector3(5, 0, 2));
  EXPECT_EQ(stored[0].rotation, fromEulerDegrees({0, 45, 0}));
}

TEST_F(LayoutTest, TheSameStagedObjectAppendedTwiceIsStoredTwice) {
  start();
  ledger().name = kBed;
  SaveObjects& append = *engine.scene()->findPath("Layout")->getComponent<SaveObjects>();
  append.Save();
  // The name is still staged after the first Save(), and appending does not look for an existing
  // id, unlike a move.
  append.Save();
  EXPECT_EQ(records().size(), 2u);
}

// What is never written.

TEST_F(LayoutTest, WithNothingStagedTheAppendAddsNothingAndLeavesClearAlone) {
  // No name is put on the ledger, which is what Save() takes as nothing staged.
  start();
  engine.scene()->findPath("Layout")->getComponent<SaveObjects>()->Save();
  EXPECT_EQ(saved(), "{\"Items\":[]}");
  EXPECT_FALSE(ledger().clear);
  EXPECT_TRUE(logged("nothing is staged"));
}

TEST_F(LayoutTest, TheAppendDoesNotMakeAMissingFile) {
  // Unlike a move, which makes the missing file, the append gives up and leaves clear false, so
  // the staged object does not count as stored.
  start();
  engine.files.drain();
  fs::remove(path);
  ledger().name = kBed;
  engine.scene()->findPath("Layout")->getComponent<SaveObjects>()->Save();
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(ledger().clear);
}

TEST_F(LayoutTest, AMoveOfAnObjectNotOnTheFieldWritesNothing) {
  start();
  // The bed was never created in the scene, so there is no place to read. The move stops before
  // touching either the file or the hints.
  move(kBed);
  EXPECT_EQ(saved(), "{\"Items\":[]}");
  EXPECT_TRUE(pulses("Магазин"));
  EXPECT_TRUE(logged("its place is not recorded"));
}

TEST_F(LayoutTest, AFileThatCannotBeParsedIsLeftExactlyAsItIs) {
  const char* texts[] = {
      "{\"Items\": [{\"name\": \"=moving=Грядка{Грядка}[1000007]↑↑\"",   // cut off
      "{\"items\": []}",                                                 // no "Items"
      "{\"Items\": [{\"name\": 5}]}",                                    // a name that is no text
      "{\"position\": {\"x\": 1, \"y\": 2, \"z\": 3}}",                  // some other content
      "{\"Items\": [{\"name\": \"a\", \"position\": {\"x\": 1e400}}]}",  // past a double
  };
  // For every text the start, the append and the move are tried in turn, and the file must come
  // through all three byte for byte.
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    write(text);
    // Messages from the previous text would otherwise satisfy the logged() checks of this one.
    log->lines.clear();
    Scene& scene = start();
    EXPECT_EQ(reports(), std::vector<std::string>{"GameOpen"});  // reported before reading
    EXPECT_TRUE(placed().empty());
    // The file exists, so this does not count as a first start, even though nothing could be
    // restored from it.
    EXPECT_TRUE(scene.findPath("MoveUI")->activeSelf());
    EXPECT_FALSE(pulses("Квесты"));
    EXPECT_TRUE(logged("the file is left as it is"));
    EXPECT_TRUE(logged("no placed objects are restored"));

    ledger().name = kBed;
    scene.findPath("Layout")->getComponent<SaveObjects>()->Save();
    EXPECT_FALSE(ledger().clear);
    placeObject(kBed, {1, 0, 1}, {0, 0, 0});
    move(kBed);
    EXPECT_FALSE(pulses("Квесты"));
    EXPECT_EQ(saved(), text);
  }
}

}  // namespace
}  // namespace farm
