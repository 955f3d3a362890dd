// Experience into levels: the threshold, the rewards, the panel and the report, one level a frame,
// and labels that hold no count.
#include "quests/level_up.h"

#include "field/garden.h"
#include "platform/ui/text.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// The panel has its own money and Rybi labels, which show the reward, while those under HUD hold
// the totals. The Field object is there for its Garden, whose active screen changes with a level.
constexpr const char* kLevels = R"({"name": "levels", "objects": [
  {"name": "HUD", "children": [
    {"name": "level", "components": {"Text": {"text": "1"}}},
    {"name": "exp", "components": {"Text": {"text": "0"}}},
    {"name": "energy", "components": {"Text": {"text": "100"}}},
    {"name": "money", "components": {"Text": {"text": "10"}}},
    {"name": "Rybi", "components": {"Text": {"text": "5"}}},
    {"name": "ProgressUI", "components": {"Text": {}}}]},
  {"name": "NextLevel", "active": false, "children": [
    {"name": "money", "components": {"Text": {}}},
    {"name": "Rybi", "components": {"Text": {}}}]},
  {"name": "Field", "tag": "Plant", "components": {"Garden": {}}},
  {"name": "Progression", "components": {"LevelUp": {
    "level": "HUD/level", "xp": "HUD/exp", "progress": "HUD/ProgressUI", "energy": "HUD/energy",
    "money": "HUD/money", "rybi": "HUD/Rybi", "moneyUI": "NextLevel/money",
    "rybiUI": "NextLevel/Rybi", "nextLevel": "NextLevel"}}}]})";

class LevelUpTest : public SceneTest {
 protected:
  // The scene is loaded but not yet run, so a test can still write the labels before the first
  // frame looks at them.
  LevelUpTest() { load(kLevels); }
  Text& label(const std::string& path) {
    return *engine.scene()->findPath(path)->getComponent<Text>();
  }
  void set(const std::string& level, const std::string& exp) {
    label("HUD/level").text = level;
    label("HUD/exp").text = exp;
  }
  // Joins the eight labels in a fixed order, so one comparison also catches a change to a label
  // that should have stayed as it was. An empty label leaves nothing between its commas, as at the
  // end of "5, , ".
  std::string labels() {
    std::string all;
    for (const char* path : {"HUD/level", "HUD/exp", "HUD/ProgressUI", "HUD/energy", "HUD/money",
                             "HUD/Rybi", "NextLevel/money", "NextLevel/Rybi"})
      all += (all.empty() ? "" : ", ") + label(path).text;
    return all;
  }
  bool panelOpen() { return engine.scene()->findPath("NextLevel")->activeSelf(); }
  int screen() { return findGarden(*engine.scene())->indexActiveScreen; }
};

TEST_F(LevelUpTest, BelowTheThresholdOnlyTheProgressIsShown) {
  set("1", "599");
  frames(1);
  // Level 1 needs 600, so 599 is one short. The last two places are empty because the reward
  // labels are written only when a level is gained.
  EXPECT_EQ(labels(), "1, 599, 599 / 600, 100, 10, 5, , ");
  EXPECT_FALSE(panelOpen());
  EXPECT_TRUE(engine.reports.events().empty());
}

TEST_F(LevelUpTest, AtTheThresholdTheLevelRisesWithItsRewardsItsPanelAndItsReport) {
  set("1", "600");
  frames(1);
  // An assertion that ends the test, as the next lines index the first event.
  ASSERT_EQ(engine.reports.events().size(), 1u);
  EXPECT_EQ(engine.reports.events()[0].name, "LevelUp");
  EXPECT_EQ(engine.reports.events()[0].params.dump(), R"({"1":"Good"})");
  // Reaching level 2 takes 600 from the experience and adds 50 energy, 200 money and 2 Rybi: 100 +
  // 50, 10 + 200, 5 + 2. The threshold moves up to 700.
  EXPECT_EQ(labels(), "2, 0, 0 / 700, 150, 210, 7, 200, 2") << "energy past any maximum";
  EXPECT_TRUE(panelOpen());
  EXPECT_EQ(screen(), 1);
}

TEST_F(LevelUpTest, OneLevelAFrameTheSurplusCarriedOver) {
  set("1", "1400");
  frames(1);
  // 1400 - 600 leaves 800, which is already enough for the 700 of level 2, yet the second rise
  // waits for the next frame. There 800 - 700 leaves 100, short of 800, so the third frame adds no
  // report.
  EXPECT_EQ(labels(), "2, 800, 800 / 700, 150, 210, 7, 200, 2");
  frames(1);
  EXPECT_EQ(labels(), "3, 100, 100 / 800, 200, 510, 10, 300, 3");
  frames(1);
  EXPECT_EQ(engine.reports.events().size(), 2u);
}

TEST_F(LevelUpTest, ALevelUpJustAfterTheStartKeepsItsScreenOpen) {
  set("1", "600");
  // The level is gained in the first frames, while the field is still starting up; twenty frames
  // give its reset time to run.
  frames(20);
  EXPECT_EQ(screen(), 1) << "the field's start-up reset does not undo it";
}

TEST_F(LevelUpTest, ALabelWithoutACountChangesNothingAndSendsNothing) {
  // All five counts must be readable before anything is written. A broken reward label therefore
  // also leaves the progress empty and the 600 experience unspent, although level and experience
  // could be read.
  const std::pair<const char*, const char*> cases[] = {
      {"HUD/level", "много, 600, , 100, 10, 5, , "}, {"HUD/exp", "1, много, , 100, 10, 5, , "},
      {"HUD/energy", "1, 600, , много, 10, 5, , "},  {"HUD/money", "1, 600, , 100, много, 5, , "},
      {"HUD/Rybi", "1, 600, , 100, 10, много, , "},
  };
  for (const auto& [broken, after] : cases) {
    SCOPED_TRACE(broken);
    // A fresh scene for each case, so that the broken label of the case before is whole again.
    load(kLevels);
    set("1", "600");
    label(broken).text = "много";
    log->lines.clear();
    // A second frame meets the same fault again and must not log it a second time.
    frames(2);
    EXPECT_EQ(labels(), after);
    EXPECT_TRUE(engine.reports.events().empty());
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(log->lines.size(), 1u) << "logged once";
  }
}

TEST_F(LevelUpTest, RewardsPastTheLimitsOfACountStayAtTheLimit) {
  set("1", "600");
  // Adding 200 to 2147483600, or 50 to 2147483640, would pass the largest int, 2147483647. The
  // sums stop there instead of wrapping to a negative count, and the level still rises.
  label("HUD/money").text = "2147483600";
  label("HUD/energy").text = "2147483640";
  frames(1);
  EXPECT_EQ(label("HUD/money").text, "2147483647");
  EXPECT_EQ(label("HUD/energy").text, "2147483647");
  EXPECT_EQ(label("HUD/level").text, "2");
}

}  // namespace
}  // namespace farm::testing
