#include "services/analytics_init.h"

#include <string>

#include "platform/engine.h"

namespace farm {
namespace {

using Analytics = AnalyticsService;

// The single-precision values the start-up events carry, widened as the service takes them.
constexpr double kProgressPercent = double(0.4f);
constexpr double kHitAccuracy = double(3.14f);

void logDependencyError(Log& log, DependencyStatus status) {
  log.error("Could not resolve all analytics dependencies: " +
            std::string(dependencyStatusName(status)));
}

void joinGroup(Analytics& analytics) {
  analytics.logEvent(Analytics::kEventJoinGroup,
                     {std::string(Analytics::kParameterGroupId), "spoon_welders"});
}

}  // namespace

// The completions touch nothing of the game, only the service and the log: they may run after
// this scene has gone.
void AnalyticsInit::earlyStart() {
  Analytics& analytics = engine().analytics;
  Log& log = engine().log;
  analytics.checkDependencies([&analytics, &log](DependencyStatus status) {
    if (status == DependencyStatus::Available)
      analytics.initialiseApp();
    else
      logDependencyError(log, status);
  });
  analytics.checkDependencies(
      [&analytics](DependencyStatus) { analytics.setCollectionEnabled(true); });
  analytics.checkDependencies([&analytics, &log](DependencyStatus status) {
    if (status == DependencyStatus::Available) {
      joinGroup(analytics);
    } else {
      log.line(std::string(84, '!') + "1");
      logDependencyError(log, status);
    }
  });

  analytics.logEvent(Analytics::kEventLogin);
  analytics.logEvent("progress", {"percent", kProgressPercent});
  analytics.logEvent(Analytics::kEventPostScore,
                     {std::string(Analytics::kParameterScore), std::int64_t{42}});
  joinGroup(analytics);
  analytics.logEvent(Analytics::kEventLevelUp,
                     {{std::string(Analytics::kParameterLevel), std::int64_t{5}},
                      {std::string(Analytics::kParameterCharacter), "mrspoon"},
                      {"hit_accuracy", kHitAccuracy}});
}

}  // namespace farm
