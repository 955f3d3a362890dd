#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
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

// The analytics service: the start-up events and anything the analytics package is sent.
class AnalyticsService : public EventJournal {
 public:
  AnalyticsService(Files& files, Log& log) : EventJournal(files, log, "analytics") {}
  void logEvent(const std::string& name,
                nlohmann::ordered_json params = nlohmann::ordered_json::object()) {
    record({name, std::move(params)});
  }
};

// The in-app store: a purchase request is journalled; its outcome reaches the game through the
// handlers, which the local store calls when a script or the inspector completes or fails it.
class StoreService : public EventJournal {
 public:
  StoreService(Files& files, Log& log) : EventJournal(files, log, "store") {}
  std::function<void(const std::string& product)> onComplete;
  std::function<void(const std::string& product, const std::string& reason)> onFailure;

  void purchase(const std::string& product) { record({"purchase", {{"product", product}}}); }
  void complete(const std::string& product);
  void fail(const std::string& product, const std::string& reason);
};

}  // namespace farm
