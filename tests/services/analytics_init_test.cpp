// The analytics start-up: the events every scene start logs, and the dependency checks that
// complete at the next frame.
#include <algorithm>

#include "services/analytics_init.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// Starts a scene with a single AnalyticsInit and reads what it leaves in the engine's analytics
// service and log. The start-up events are there as soon as start() returns, while the dependency
// checks are answered only in the next frame, so the tests look on both sides of frames(). A test
// that wants a failed check sets checkResult before start(). Events are compared as text and in
// order, log lines by how often the whole line occurs.
class AnalyticsStart : public SceneTest {
 protected:
  void start() {
    load(R"({"objects": [{"name": "Analytics", "components": {"AnalyticsInit": {}}}]})");
    engine.startScene();
  }
  std::vector<std::string> events() const {
    std::vector<std::string> seen;
    for (const ServiceEvent& e : engine.analytics.events())
      seen.push_back(e.name + " " + e.params.dump());
    return seen;
  }
  int lines(const std::string& text) const {
    return int(std::count(log->lines.begin(), log->lines.end(), text));
  }
};

// The long fractions are the floats 0.4 and 3.14 widened to double before they are printed.
const std::vector<std::string> kStartUpEvents = {
    "login {}",
    "progress {\"percent\":0.4000000059604645}",
    "post_score {\"score\":42}",
    "join_group {\"group_id\":\"spoon_welders\"}",
    "level_up {\"level\":5,\"character\":\"mrspoon\",\"hit_accuracy\":3.140000104904175}",
};
const std::string kBangs = std::string(84, '!') + "1";
const std::string kMissing =
    "error: Could not resolve all analytics dependencies: UnavailableMissing";

TEST_F(AnalyticsStart, TheStartUpEventsGoOutAtOnceAndTheChecksCompleteAtTheNextFrame) {
  start();
  EXPECT_EQ(events(), kStartUpEvents);
  EXPECT_FALSE(engine.analytics.collectionEnabled());
  frames(1);
  std::vector<std::string> expected = kStartUpEvents;
  // A check that succeeds sends join_group a second time; a failed one, in the next test, adds no
  // event.
  expected.push_back("join_group {\"group_id\":\"spoon_welders\"}");
  EXPECT_EQ(events(), expected);
  EXPECT_TRUE(engine.analytics.appInitialised());
  EXPECT_TRUE(engine.analytics.collectionEnabled());
  EXPECT_EQ(lines(kBangs), 0);
  frames(1);
  EXPECT_EQ(events().size(), expected.size());  // each completion runs once
}

TEST_F(AnalyticsStart, AFailedCheckLogsTwoErrorsAndOneRowOfBangsAndStillEnablesCollection) {
  engine.analytics.checkResult = DependencyStatus::UnavailableMissing;
  start();
  frames(2);
  EXPECT_EQ(events(), kStartUpEvents);
  EXPECT_EQ(lines(kMissing), 2);
  EXPECT_EQ(lines(kBangs), 1);
  // A failed check leaves the app uninitialised, yet collection is switched on all the same.
  EXPECT_FALSE(engine.analytics.appInitialised());
  EXPECT_TRUE(engine.analytics.collectionEnabled());
}

TEST_F(AnalyticsStart, ChecksCompleteAfterTheirSceneHasGone) {
  engine.analytics.checkResult = DependencyStatus::UnavailableOther;
  start();
  // The scene is replaced before any frame has run, so the checks complete with their component
  // gone and must not depend on it.
  load(R"({"objects": []})");
  frames(1);
  EXPECT_EQ(lines(kBangs), 1);
  EXPECT_TRUE(engine.analytics.collectionEnabled());
}

TEST(DependencyStatusNames, ReadBackAsTheyAreWritten) {
  // Relies on the values running from 0 without gaps and on UnavailableOther being the last; a
  // status added after it would not be tried.
  for (int i = 0; i <= int(DependencyStatus::UnavailableOther); ++i) {
    const auto status = DependencyStatus(i);
    EXPECT_EQ(parseDependencyStatus(dependencyStatusName(status)), status);
  }
  // Names are matched by case, and an unknown one gives no value instead of a default.
  EXPECT_EQ(parseDependencyStatus("available"), std::nullopt);
}

}  // namespace
}  // namespace farm::testing
