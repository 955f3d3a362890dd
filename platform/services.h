#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace farm {

class Files;
class Log;

// An event sent to one of the analytics packages: a name and an ordered parameter map.
struct ServiceEvent {
  std::string name;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
};

// The local stand-in of an outside service: each event goes to the log and, as one JSON line, to
// a journal file in the persistent-data folder, and is kept for the run's summary and dump.
class EventJournal {
 public:
  EventJournal(Files& files, Log& log, std::string kind) : files_(files), log_(log), kind_(kind) {}
  void open(const std::string& file) { file_ = file; }
  void record(const ServiceEvent& event);
  const std::vector<ServiceEvent>& events() const { return events_; }
  void clear() { events_.clear(); }

 protected:
  Log& log() const { return log_; }

 private:
  Files& files_;
  Log& log_;
  std::string kind_;
  std::string file_;
  std::vector<ServiceEvent> events_;
};

// The report service: the game's own event catalogue.
class ReportService : public EventJournal {
 public:
  ReportService(Files& files, Log& log) : EventJournal(files, log, "report") {}
  void report(const std::string& name,
              nlohmann::ordered_json params = nlohmann::ordered_json::object()) {
    record({name, std::move(params)});
  }
};

// What the analytics service's dependency check finds: they are available, or why not.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
std::string_view dependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> parseDependencyStatus(std::string_view name);

// A parameter of an analytics event: a floating-point number, a 64-bit integer or a text.
struct AnalyticsParameter {
  std::string name;
  std::variant<double, std::int64_t, std::string> value;
};

// The analytics service: the start-up events and anything the analytics package is sent.
class AnalyticsService : public EventJournal {
 public:
  // The service's own names of the events and parameters it knows.
  static constexpr std::string_view kEventLogin = "login";
  static constexpr std::string_view kEventPostScore = "post_score";
  static constexpr std::string_view kEventJoinGroup = "join_group";
  static constexpr std::string_view kEventLevelUp = "level_up";
  static constexpr std::string_view kParameterScore = "score";
  static constexpr std::string_view kParameterGroupId = "group_id";
  static constexpr std::string_view kParameterLevel = "level";
  static constexpr std::string_view kParameterCharacter = "character";

  using Completion = std::function<void(DependencyStatus)>;

  AnalyticsService(Files& files, Log& log) : EventJournal(files, log, "analytics") {}
  void logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {});
  void logEvent(std::string_view name, const AnalyticsParameter& parameter) {
    logEvent(name, std::vector{parameter});
  }

  // Starts a dependency check. The local one finds `checkResult`; it completes on the game
  // thread at the start of the next frame, since the log that completions write to is not
  // thread-safe.
  void checkDependencies(Completion then) { checks_.push_back(std::move(then)); }
  void completeChecks();  // the engine's, at the start of a frame: the checks started before it
  DependencyStatus checkResult = DependencyStatus::Available;

  void initialiseApp();  // obtains the default application object
  void setCollectionEnabled(bool enabled);
  bool appInitialised() const { return appInitialised_; }
  bool collectionEnabled() const { return collectionEnabled_; }

 private:
  std::vector<Completion> checks_;
  bool appInitialised_ = false;
  bool collectionEnabled_ = false;
};

}  // namespace farm
