/*
 * Records service events in memory, in the log and, once a file is opened, in a journal of one
 * JSON line each. The analytics service turns its typed parameters into such events, and holds
 * dependency checks in a queue until completeChecks answers them.
 */
#include "platform/services.h"

#include <array>
#include <utility>

#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/log.h"

namespace farm {
namespace {

// In the order of DependencyStatus, since both conversions below use the position as the enum's
// value.
constexpr std::array<std::string_view, 8> kStatusNames = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
    "UnavailableUpdating", "UnavailableOther",
};

}  // namespace

void EventJournal::record(const ServiceEvent& event) {
  events_.push_back(event);
  log_.line(kind_ + ": " + event.name + " " + dumpJson(event.params));
  if (!file_.empty()) {
    const nlohmann::ordered_json line = {{"event", event.name}, {"params", event.params}};
    files_.appendLine(file_, dumpJson(line));
  }
}

std::string_view dependencyStatusName(DependencyStatus status) {
  return kStatusNames[std::size_t(status)];
}

std::optional<DependencyStatus> parseDependencyStatus(std::string_view name) {
  for (std::size_t i = 0; i < kStatusNames.size(); ++i)
    if (kStatusNames[i] == name) return DependencyStatus(i);
  return std::nullopt;
}

void AnalyticsService::logEvent(std::string_view name,
                                const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // Each value keeps its own type in the JSON. Of two parameters with one name, the later value
  // wins.
  for (const AnalyticsParameter& p : parameters)
    std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
  record({std::string(name), std::move(params)});
}

void AnalyticsService::completeChecks() {
  // A completion may start another check; that one completes at the next frame.
  for (const Completion& then : std::exchange(checks_, {})) then(checkResult);
}

void AnalyticsService::initialiseApp() {
  appInitialised_ = true;
  log().line("analytics: the default app is ready");
}

void AnalyticsService::setCollectionEnabled(bool enabled) {
  // Only noted and logged: logEvent records events either way.
  collectionEnabled_ = enabled;
  log().line(enabled ? "analytics: collection on" : "analytics: collection off");
}

}  // namespace farm
