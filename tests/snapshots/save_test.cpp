// The contact logger: its marker in the preferences, the shop closed by a press, and the log lines
// of contacts and overlaps.
#include "snapshots/save.h"

#include <algorithm>

#include "tests/support/save_folder.h"

namespace farm::testing {
namespace {

// The sails' body sweeps one volume through the bell, and a trigger after it.
constexpr const char* kBell = R"({"objects": [
  {"name": "Shop"},
  {"name": "bell", "components": {"Collider": {"shape": "sphere"}, "Save": {"shopPanel": "Shop"}}},
  {"name": "sails", "position": [-2, 0, 0], "components": {"Body": {"velocity": [10, 0, 0]}},
   "children": [
    {"name": "sail", "components": {"Collider": {}}},
    {"name": "pennant", "position": [-3, 0, 0], "components": {"Collider": {"isTrigger": true}}}]}
]})";

class ContactLogger : public SaveFolderTest {
 protected:
  ContactLogger() : SaveFolderTest("contact-logger") { loadAndStart(kBell); }
  Save& logger() { return *engine.scene()->findPath("bell")->getComponent<Save>(); }
  int lines(const std::string& line) const { return int(std::ranges::count(log->lines, line)); }
  int linesStarting(std::string_view start) const {
    return int(std::ranges::count_if(log->lines,
                                     [&](const std::string& l) { return l.starts_with(start); }));
  }
};

TEST_F(ContactLogger, MarksThePreferencesWhenTheSceneStarts) {
  EXPECT_EQ(engine.prefs.getInt("MySave"), 777);
}

TEST_F(ContactLogger, APressClosesTheShopAndLogsAsterisks) {
  logger().onPointerDown();
  EXPECT_FALSE(engine.scene()->findPath("Shop")->activeSelf());
  EXPECT_EQ(lines("**********************"), 1);
}

TEST_F(ContactLogger, AContactLogsEveryStepAndItsEndNamesTheOtherBody) {
  frames(60);  // the sail and then the pennant pass through the bell
  EXPECT_EQ(lines("----------contact begins----------"), 1);
  EXPECT_GE(lines("----------contact stays----------"), 1);
  EXPECT_EQ(lines("#############################No longer in contact with sails"), 1);
  EXPECT_EQ(linesStarting("#############################"), 1);
  EXPECT_EQ(lines("----------overlap begins----------pennant"), 1);
  EXPECT_GE(lines("----------overlap stays----------pennant"), 1);
}

}  // namespace
}  // namespace farm::testing
