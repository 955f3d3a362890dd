// Crop beds: the bed file, planting and harvesting under the pointer, growth, the overlap guard,
// and the mends for damaged files, unreadable labels and moments past the 64-bit range.
#include "crops/harvest.h"

#include <limits>

#include "state/json_helper.h"
#include "tests/crops/bed_fixture.h"

namespace farm::testing {
namespace {

namespace fs = std::filesystem;

// Compared with the file byte for byte, so key order, indentation and number format all count. The
// scale comes from the "Bed" template; the template sets nothing else, so the other values are the
// component's own starting ones.
constexpr const char* kEmptyBedFile = R"({
    "planted": false,
    "DelayTimer": 0.0,
    "Delay": 5.0,
    "needSeconds": 60,
    "startTime": 0,
    "localScale": {
        "x": 0.05,
        "y": 0.05,
        "z": 0.05
    },
    "plantName": "",
    "data": ""
})";

// The extra braces around the single object make "objects" an array of one. Harvest gets an empty
// settings object, so the bed runs on its own starting values.
std::string oneBed(const std::string& name) {
  return Json{{"objects", {{{"name", name}, {"components", {{"Harvest", Json::object()}}}}}}}
      .dump();
}

// A bracket inside the id stays in the file name, as in "47[11].json", and a name with no brackets
// gives an empty id and the file ".json".
TEST_F(BedTest, ABedsFileIsNamedAfterTheObjectIdInItsName) {
  struct Case {
    const char* name;
    PlatformKind platform;
    const char* file;  // under the save folder
  } cases[] = {{"=moving=Грядка{Грядка}[4711]", PlatformKind::Phone, "4711.json"},
               {"Грядка[47[11]]", PlatformKind::Phone, "47[11].json"},
               {"=moving=Грядка{Грядка}", PlatformKind::Phone, ".json"},
               {"Грядка[4711]", PlatformKind::Desktop, "streaming/Locations/Garden/4711.json"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's files, which could otherwise satisfy the check below.
    remove(dir);
    folder.use(engine, c.platform);
    load(oneBed(c.name));
    frames(1);
    // Writes are handed to a writer, so the file may not be on disk until the queue is drained.
    engine.files.drain();
    EXPECT_TRUE(fs::is_regular_file(dir + "/" + c.file));
    // The path is a static member shared by all beds; with one bed in the scene it can only be
    // that bed's.
    EXPECT_EQ(Harvest::path, dir + "/" + c.file);
  }
}

TEST_F(BedTest, AMissingBedFileIsMadeFromTheScenesValuesInThePartsOrder) {
  start();
  EXPECT_EQ(read(bedFile()), kEmptyBedFile);
}

TEST_F(BedTest, ABedFileReplacesTheFieldsItHoldsAndLeavesTheOthers) {
  // 5000000000 does not fit in 32 bits, so needSeconds has to be read as a 64-bit number. The
  // unknown key "extra" must not spoil the rest.
  write(bedFile(), R"({"Delay": 2.5, "needSeconds": 5000000000, "data": "kept", "extra": 1})");
  start();
  EXPECT_EQ(bed().Delay, 2.5f);
  EXPECT_EQ(bed().needSeconds, 5000000000);
  EXPECT_EQ(bed().data, "kept");
  EXPECT_EQ(bed().localScale, Vector3(0.05f)) << "the scene's value, absent from the file";
  // The scene's settings changed later are no match for the file.
  std::string changed = kBeds;
  // The 12 characters replaced are exactly "Harvest": { with its quotes and brace, so the new keys
  // land ahead of the template's localScale.
  changed.replace(changed.find("\"Harvest\": {"), 12,
                  R"("Harvest": {"Delay": 9, "needSeconds": 10, )");
  engine.setScene(nullptr);
  start(changed);
  EXPECT_EQ(bed().Delay, 2.5f);
  EXPECT_EQ(bed().needSeconds, 5000000000);
}

TEST_F(BedTest, ADamagedBedFileIsLeftAsItIsAndTheBedKeepsTheScenesValues) {
  // Broken syntax, a root that is no object, fields of the wrong type, and a number beyond 64
  // bits. In the fourth, a readable Delay stands beside the bad scale, which shows whether a file
  // is taken in part.
  const char* damaged[] = {"not json", "[]", R"({"planted": "yes"})",
                           R"({"Delay": 1, "localScale": {"x": "wide"}})",
                           R"({"needSeconds": 1e30})"};
  for (const char* file : damaged) {
    SCOPED_TRACE(file);
    write(bedFile(), file);
    // The warning count below is for this file alone.
    log->lines.clear();
    start();
    EXPECT_EQ(bed().Delay, 5.0f) << "not even the readable part is taken";
    EXPECT_FALSE(bed().planted);
    EXPECT_EQ(loggedStartingWith("warning: " + bedFile()), 1);
    // Planting, two growth steps, the 10-second save and the quit would each give the bed
    // something new to write, yet the file has to survive them all.
    plant();
    pointAt({0, 0, 3});
    frames(600);  // grown for 12 seconds
    engine.quit();
    EXPECT_EQ(read(bedFile()), file);
    EXPECT_EQ(loggedStartingWith("warning: " + bedFile()), 1);
  }
}

TEST_F(BedTest, ABedWritesOnlyWhenItsTextChanged) {
  struct Case {
    const char* what;
    bool planted;
    bool rewritten;  // within the next save's 10 seconds
  } cases[] = {{"an empty bed", false, false}, {"a planted bed, its timer moving", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    remove(bedFile());
    start();
    if (c.planted) {
      plant();
      // A pointer left on the bed would hold its timer, and the text would stop changing.
      pointAt({0, 0, 3});
    }
    frames(1);
    write(bedFile(), "someone else's");  // what the bed would write again is not written
    // 510 frames of 0.02 s are 10.2 s, just past the next save. The empty bed leaves the foreign
    // text alone because it compares with what it last wrote, not with what is on disk.
    frames(510);
    EXPECT_EQ(read(bedFile()) != "someone else's", c.rewritten);
  }
}

TEST_F(BedTest, AFailedWriteIsTriedAgainWithTheSameText) {
  // Nothing can be written as a file while a folder has its name. The bed's text stays the same
  // afterwards, so the retry happens only if the failed text does not count as written.
  fs::create_directories(bedFile());  // a folder where the file would go
  start();
  remove(bedFile());
  frames(510);
  EXPECT_EQ(read(bedFile()), kEmptyBedFile);
}

TEST_F(BedTest, ASeedOverAnEmptyBedPlantsItAndShowsItsModel) {
  start();
  garden().selectedPlant = "Морковь";
  pointAt({-4, 0, 0});
  frames(1);
  EXPECT_FALSE(bed().planted) << "the pointer is over another volume";
  pointAtBed();
  frames(1);
  EXPECT_TRUE(bed().planted);
  EXPECT_EQ(bed().plantName, "Морковь");
  EXPECT_EQ(bed().startTime, kNow);
  GameObject* model = bed().plantModel();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->name(), "Морковь(Clone)");
  EXPECT_EQ(model->transform().parent(), &object(kBed));
  // The place comes from the template, but the scale comes from the bed's own localScale.
  EXPECT_EQ(model->transform().localPosition(), Vector3(0, 0.1f, 0));
  EXPECT_EQ(model->transform().localScale(), Vector3(0.05f));
  EXPECT_FALSE(bed("=moving=Грядка{Грядка}[4712]").planted);
}

TEST_F(BedTest, ASeedWithoutATemplatePlantsABedWithoutAModel) {
  start();
  // No template in the scene has this name; the bed is planted all the same.
  garden().selectedPlant = "Репа";
  pointAtBed();
  frames(1);
  EXPECT_TRUE(bed().planted);
  EXPECT_FALSE(bed().plantModel());
}

TEST_F(BedTest, AHarvestTakesOneUnitOnEveryLabelOfTheSeedOnceTheTimeHasCome) {
  struct Case {
    std::int64_t after;  // seconds after the planting
    bool harvested;
  } cases[] = {{59, false}, {60, true}, {3600, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    remove(bedFile());
    engine.clock.setUnix(kNow);
    start();
    plant();
    pointAt({0, 0, 3});
    // Four growth steps of 0.05 on top of 0.05 give the 0.25 expected below for a bed that is not
    // harvested.
    frames(1100);  // 22 s: the model grows on
    // Growth follows frame time, ripeness the clock. Setting the clock here overrides the 22
    // seconds that the frames added, so the case alone decides: 59 is too early, 60 is just
    // enough.
    engine.clock.setUnix(kNow + c.after);
    garden().harvesting = true;
    pointAtBed();
    frames(1);
    EXPECT_EQ(text("HUD/Морковь"), c.harvested ? "4" : "3");
    EXPECT_EQ(text("Store/Морковь"), c.harvested ? "11" : "10");
    EXPECT_EQ(text("HUD/Пшеница"), "0");
    EXPECT_EQ(bed().planted, !c.harvested);
    EXPECT_EQ(bed().startTime, kNow) << "kept";
    EXPECT_EQ(bed().localScale, c.harvested ? Vector3(0.05f) : Vector3(0.25f));
    // The pointer and harvest mode stay as they were, so this frame would show a second harvest of
    // the same bed.
    frames(1);
    EXPECT_EQ(object(kBed).transform().children().empty(), c.harvested) << "the model is gone";
    EXPECT_EQ(text("HUD/Морковь"), c.harvested ? "4" : "3") << "one unit per harvest";
  }
}

TEST_F(BedTest, AHarvestIsAllOrNothingWhenALabelHoldsNoCount) {
  start();
  plant();
  // The HUD label comes first in the ledger's list. Adding to labels one by one would raise it to
  // 4 before reaching this unreadable one.
  object("Store/Морковь").getComponent<Text>()->text = "много";
  engine.clock.setUnix(kNow + 60);
  garden().harvesting = true;
  const float timer = bed().DelayTimer;
  // The pointer still rests on the bed after planting, so every one of these frames tries the
  // harvest, yet the warning is logged once.
  frames(50);
  EXPECT_EQ(text("HUD/Морковь"), "3");
  EXPECT_TRUE(bed().planted);
  EXPECT_TRUE(bed().plantModel());
  EXPECT_EQ(bed().DelayTimer, timer) << "the frame step ends there";
  EXPECT_EQ(loggedStartingWith("warning: \"" + std::string(kBed) + "\" is not harvested"), 1);
  // The next frame harvests without a new gesture, and the count of 4 shows that the failed tries
  // added nothing.
  object("Store/Морковь").getComponent<Text>()->text = "10";
  frames(1);
  EXPECT_EQ(text("HUD/Морковь"), "4");
  EXPECT_FALSE(bed().planted);
}

// The timer drives growth, so a bed under the pointer does not grow until the pointer leaves or
// the harvest succeeds.
TEST_F(BedTest, ThePointerRestingOnAPlantedBedThatItCannotHarvestHoldsItsTimer) {
  struct Case {
    const char* what;
    bool harvesting;
    Vector3 pointer;
    bool advances;
  } cases[] = {{"harvest mode off", false, {0, 0, 0}, false},
               {"unripe in harvest mode", true, {0, 0, 0}, false},
               {"elsewhere", true, {0, 0, 3}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    remove(bedFile());
    start();
    plant();
    garden().harvesting = c.harvesting;
    pointAt(c.pointer);
    const float timer = bed().DelayTimer;
    frames(10);
    EXPECT_EQ(bed().DelayTimer > timer, c.advances);
  }
}

TEST_F(BedTest, NineGrowthStepsBringTheModelJustPastHalfAndItStops) {
  start();
  plant();
  pointAt({0, 0, 3});
  for (int step = 1; step <= 9; ++step) {
    // Each step adds 0.05 to every axis: 0.05 becomes 0.1 after the first and about 0.5 after the
    // ninth.
    frames(250);  // 5 s
    if (step == 1) {
      EXPECT_NEAR(bed().localScale.y, 0.1f, 1e-6);
      // Only 5 s have passed, so the 10-second save is not due and the growth step itself must
      // have saved. The comma in the pattern rules out a longer number such as 0.10000000149.
      EXPECT_NE(read(bedFile()).find("\"y\": 0.1,"), std::string::npos) << "saved at once";
    }
  }
  // Summing frames of 0.02 s is not exact, so two more give the ninth step room to land.
  frames(2);
  // Adding 0.05f nine times to 0.05f rounds to this value instead of 0.5.
  EXPECT_EQ(bed().localScale, Vector3(0.50000006f));
  EXPECT_EQ(bed().plantModel()->transform().localScale(), Vector3(0.50000006f));
  // 50 s, enough for ten more steps if growth had not stopped.
  frames(2500);
  EXPECT_EQ(bed().localScale, Vector3(0.50000006f));
  EXPECT_LT(bed().DelayTimer, bed().Delay) << "the remainder carries over, the timer goes on";
}

TEST_F(BedTest, APlantedBedComesBackWithItsModelAtTheSavedScale) {
  start();
  plant("Пшеница");
  pointAt({0, 0, 3});
  // 15.2 s, so the scale is 0.05 + 3 * 0.05 = 0.2 when the game closes.
  frames(760);  // three growth steps
  restart(true);
  EXPECT_TRUE(bed().planted);
  EXPECT_EQ(bed().plantName, "Пшеница");
  ASSERT_TRUE(bed().plantModel());
  EXPECT_EQ(bed().plantModel()->name(), "Пшеница(Clone)");
  EXPECT_NEAR(bed().plantModel()->transform().localScale().x, 0.2f, 1e-6);
}

TEST_F(BedTest, ABedHarvestedJustBeforeTheGameIsKilledComesBackPlanted) {
  start();
  plant();
  // 12 s pass the first 10-second save. The pointer stays on the bed, so it does not grow
  // meanwhile.
  frames(600);  // saved planted
  engine.clock.setUnix(kNow + 60);
  garden().harvesting = true;
  frames(1);
  ASSERT_FALSE(bed().planted);
  frames(100);  // 2 s: no save yet
  // Without a quit the harvest never reaches the file, and the bed returns as last saved.
  restart(false);
  EXPECT_TRUE(bed().planted);
  EXPECT_TRUE(bed().plantModel());
}

TEST_F(BedTest, TheRipeMomentPastTheRangeOfSecondsNeverComes) {
  using Limits = std::numeric_limits<std::int64_t>;
  // A bed is ripe once startTime + needSeconds is not after now. A sum above the range must count
  // as the far future: Limits::max() - 10 + 60 would wrap to a negative moment and look ripe. A
  // sum below the range is long past, hence ripe.
  struct Case {
    std::int64_t startTime, needSeconds;
    bool ripe;
  } cases[] = {{kNow, 60, false},
               {kNow - 60, 60, true},
               {Limits::max() - 10, 60, false},
               {Limits::max(), Limits::max(), false},
               {kNow, Limits::max(), false},
               {Limits::min() + 5, -60, true},
               {Limits::min(), Limits::min(), true}};
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.startTime) + " + " + std::to_string(c.needSeconds));
    // The fields are set directly and no frame runs, so only the comparison in ripe() is tested.
    bed().planted = true;
    bed().startTime = c.startTime;
    bed().needSeconds = c.needSeconds;
    EXPECT_EQ(bed().ripe(), c.ripe);
  }
}

TEST_F(BedTest, AnythingOverlappingABedHidesTheMoveControlUntilItLeaves) {
  start();
  GameObject& done = object("Готово");
  // The bed's volume reaches from -1 to 1 on x, so the box now stands inside it.
  object("Box").transform().setPosition({0.5f, 0, 0});
  frames(2);
  EXPECT_EQ(done.transform().localScale(), Vector3(0, 1, 1));
  // Undoes the hiding by hand; the next frame has to hide the control again.
  done.transform().setLocalScale(Vector3(1));
  frames(1);
  EXPECT_EQ(done.transform().localScale(), Vector3(0, 1, 1)) << "on every step of the overlap";
  object("Box").transform().setPosition({-4, 0, 0});
  frames(1);
  EXPECT_EQ(done.transform().localScale(), Vector3(1));
}

}  // namespace
}  // namespace farm::testing
