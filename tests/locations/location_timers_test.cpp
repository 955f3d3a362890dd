// A location's queue on the wall clock: items one after another, durations that cannot be
// queued, the countdown and the three panel states, the icon row, collection and the remaining
// time as the panel writes it.
#include <functional>

#include "tests/locations/locations_fixture.h"

namespace farm::testing {
namespace {

using LocationTimers = LocationsTest;

// Checks the remaining-time text on its own, then drives the location panel through a queue whose
// items are stored as absolute end times. An option goes to SetData, which saves the item to the
// location's file, and the frame after it lets the panel reload and choose between empty, running
// and ready. The clock starts at kT and moves only as a test sets it or steps frames, so each end
// time and countdown can be worked out exactly. Files are read after pending saves are drained.
TEST(LocationTime, GetResWritesDaysHoursMinutesAndSeconds) {
  const struct {
    std::int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "0 S"},
      {45, "45 S"},
      {60, "1 M : 0 S"},
      {3600, "1 H : 0 M : 0 S"},
      {3725, "1 H : 2 M : 5 S"},
      {86400, "1 D : 0 H : 0 M : 0 S"},
      {90061, "1 D : 1 H : 1 M : 1 S"},
      {-5, "-5 S"},
      {-65, "-5 S"},
  };
  // Once a unit is reached, the smaller ones follow even at zero: 90061 is 86400 + 3600 + 60 + 1.
  // A negative count keeps only its signed remainder of a minute, so -65 gives -5.
  for (const auto& c : cases) EXPECT_EQ(Locations::GetRes(c.seconds), c.text) << c.seconds;
}

TEST_F(LocationTimers, ItemsRunOneAfterAnotherAndALateOneStartsAtOnce) {
  start();
  open(kMine);
  queue("↑600↑→Морковь→", 2);
  EXPECT_EQ(endTimes("mine"), (std::vector<std::int64_t>{kT + 600, kT + 1200}));
  EXPECT_EQ(data("mine").lastTime, kT + 1200);
  // The last item ended at kT + 1200, before this moment, so the next one counts from now: 5000 +
  // 600 = 5600. Had the queue still been running, it would have followed the last end, as the
  // second carrot did.
  engine.clock.setUnix(kT + 5000);
  queue("↑600↑→Rybi→");
  EXPECT_EQ(endTimes("mine"), (std::vector<std::int64_t>{kT + 600, kT + 1200, kT + 5600}));
  const Locations::LocationsData queued = data("mine");
  EXPECT_EQ(queued.items.back().name, "Rybi");
  EXPECT_EQ(queued.lastTime, kT + 5600);
  EXPECT_EQ(queued.emptySlots, -1);  // free slots are not tested
  EXPECT_EQ(text("Panel/Free"), "-1");
}

// The two huge numbers fail at different steps: 9223372036854775808 is one more than a signed
// 64-bit integer holds and is not read at all, while 9223372036854775807 is read but cannot be
// added to the current time.
TEST_F(LocationTimers, AnOptionWithoutAUsableDurationQueuesNothing) {
  const struct {
    const char* option;
    const char* said;
  } cases[] = {
      {"↑abc↑→Морковь→", "holds no whole seconds"},
      {"→Морковь→", "holds no whole seconds"},
      {"↑9223372036854775808↑→Морковь→", "holds no whole seconds"},
      {"↑-5↑→Морковь→", "has a negative duration"},
      {"↑9223372036854775807↑→Морковь→", "would end past the clock's last moment"},
  };
  start();
  open(kMine);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    // Three cases expect the same message, so an earlier case's line must not satisfy a later one.
    log->lines.clear();
    queue(c.option);
    EXPECT_EQ(file("mine"), kNewLocationText);
    EXPECT_TRUE(logged(c.said));
  }
}

TEST_F(LocationTimers, WithNoLocationOpenAnOptionIsOnlyLogged) {
  start();
  queue("↑30↑→Морковь→");
  EXPECT_TRUE(logged("30"));
  EXPECT_TRUE(logged("****************************************"));
  // An empty id would give a file called just .json; none may appear.
  EXPECT_EQ(file(""), "(missing)");
  EXPECT_EQ(labels(), "2/2/90/1");
}

TEST_F(LocationTimers, TheCountdownReachesOneSecondAndThePanelTurnsReady) {
  start();
  open(kMine);
  queue("↑30↑→Морковь→");
  EXPECT_TRUE(shown("Panel/Time"));
  EXPECT_FALSE(shown("Panel/Harvest"));
  EXPECT_FALSE(shown("Panel/Null"));
  EXPECT_EQ(text("Panel/Time/End"), "30 S");
  frames(1, 28);
  EXPECT_EQ(text("Panel/Time/End"), "2 S");
  frames(1, 1);
  EXPECT_EQ(text("Panel/Time/End"), "1 S");
  EXPECT_FALSE(panel().checkData);  // the panel now reloads every frame until it is finished
  // This is 29.5 seconds in, still short of the end time; the next half second reaches it exactly.
  frames(1, 0.5);
  EXPECT_TRUE(shown("Panel/Time"));
  frames(1, 0.5);
  EXPECT_TRUE(panel().harvest);
  EXPECT_TRUE(shown("Panel/Harvest"));
  EXPECT_FALSE(shown("Panel/Time"));
}

TEST_F(LocationTimers, TheIconRowShowsOneLargeAndFiveSmallIconsAndCountsTheRest) {
  const struct {
    int items;
    const char* rest;
  } cases[] = {{8, "+2"}, {7, "+1"}, {6, ""}, {2, ""}, {1, ""}};
  start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    // The scene is started once, so each case opens its own id and begins with an empty queue.
    open("Шахта↑Шахта↑[row" + std::to_string(c.items) + "]");
    // Alternating the two names lets the row's order be checked along with its length.
    for (int i = 0; i < c.items; ++i) panel().SetData(i % 2 ? "↑60↑→Rybi→" : "↑60↑→Морковь→");
    frames(1);
    const auto& icons = object("Panel/Row").transform().children();
    ASSERT_EQ(icons.size(), std::size_t(std::min(c.items, 6)));
    for (std::size_t k = 0; k < icons.size(); ++k) {
      const GameObject& icon = *icons[k];
      EXPECT_EQ(icon.name(), k % 2 ? "Rybi(Clone)" : "Морковь(Clone)");
      const bool large = k == 0;
      EXPECT_EQ(icon.getComponent<UIElement>()->size, Vector2(large ? 56.0f : 40.0f));
      // The row's parent stands at 500 - 100 = 400, where the large icon goes. The small ones
      // start 220 further right and step by 45, so the sixth icon is at 800.
      const float x = large ? 400.0f : 620.0f + 45.0f * float(k - 1);
      EXPECT_EQ(icon.getComponent<UIElement>()->position(), Vector2(x, 300)) << k;
    }
    EXPECT_EQ(text("Panel/Rest"), c.rest);
  }
}

TEST_F(LocationTimers, CollectingTheOnlyItemEmptiesTheQueueAndGivesOneUnit) {
  start();
  open(kMine);
  // A zero duration ends at kT itself, so the item is ready without moving the clock.
  queue("↑0↑→Морковь→");
  EXPECT_TRUE(panel().harvest);
  panel().ResourceCollection();
  frames(1);
  const Locations::LocationsData collected = data("mine");
  EXPECT_TRUE(collected.items.empty());
  EXPECT_EQ(collected.emptySlots, 2);
  EXPECT_EQ(collected.lastTime, kT);
  EXPECT_EQ(counts(), "Rybi 100, Морковь 1");
  EXPECT_FALSE(panel().harvest);
  EXPECT_TRUE(shown("Panel/Null"));
  EXPECT_EQ(labels(), "2/2/90/1");
  // An empty queue has nothing to collect.
  const std::string empty = file("mine");
  panel().ResourceCollection();
  frames(1);
  EXPECT_EQ(file("mine"), empty);
  EXPECT_EQ(counts(), "Rybi 100, Морковь 1");
}

// Both items end at kT, so no time has to pass between them: the frame after the first collection
// must find the second one ready again.
TEST_F(LocationTimers, AfterOneCollectionTheNextFinishedItemIsReadyAtOnce) {
  start();
  open(kMine);
  queue("↑0↑→Морковь→", 2);
  panel().ResourceCollection();
  frames(1);
  EXPECT_TRUE(panel().harvest);
  EXPECT_TRUE(shown("Panel/Harvest"));
  EXPECT_EQ(object("Panel/Row").transform().children().size(), 1u);
}

// Each reload decides the state from what it finds, so neither a finished item seen before nor
// a clock set back stops a running countdown.
TEST_F(LocationTimers, AReloadDecidesReadyOrRunningAfresh) {
  const struct {
    const char* what;
    std::function<void()> after;
    const char* countdown;
  } cases[] = {
      {"another location opened, then queued",
       [this] {
         open(kForest);
         queue("↑600↑→Rybi→");
       },
       "10 M : 0 S"},
      {"the clock set back and the panel opened again",
       [this] {
         engine.clock.setUnix(kT - 100);
         open(kMine);
       },
       "1 M : 40 S"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Pending saves are finished before the folder goes, so none lands in the next case's files.
    // The clock is put back too, since the case before has moved it.
    engine.files.drain();
    std::filesystem::remove_all(dir);
    folder.use(engine);
    engine.clock.setUnix(kT);
    start();
    open(kMine);
    queue("↑0↑→Морковь→");
    ASSERT_TRUE(panel().harvest);
    // In the first case the new item ends 600 seconds ahead. In the second the old item, finished
    // at kT, is again 100 seconds ahead, which reads as 1 minute 40.
    c.after();
    EXPECT_FALSE(panel().harvest);
    EXPECT_TRUE(shown("Panel/Time"));
    EXPECT_EQ(text("Panel/Time/End"), c.countdown);
    // A changed label shows the countdown is really running, not just written once by the reload.
    frames(1, 5);
    EXPECT_NE(text("Panel/Time/End"), c.countdown);
  }
}

}  // namespace
}  // namespace farm::testing
