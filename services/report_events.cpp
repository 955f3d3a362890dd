/*
 * Sends the game's report events under the names in one table, which also says whether an event is
 * about a subject. That decides which sendReport a caller has to use.
 */
#include "services/report_events.h"

#include <array>
#include <cassert>

#include "platform/engine.h"

namespace farm {
namespace {

struct Shape {
  std::string_view name;
  bool subject;
};

// Indexed by the value of ReportEvent, so the rows have to follow the order of its enumerators.
constexpr std::array<Shape, 7> kCatalogue = {{
    {"FirstOpen", false},
    {"GameOpen", false},
    {"LevelUp", true},
    {"QuestsQuests", true},
    {"ResourceClickExchange", true},
    {"Purchase", true},
    {"Test", false},
}};

const Shape& shape(ReportEvent event) { return kCatalogue[std::size_t(event)]; }

}  // namespace

std::string_view reportName(ReportEvent event) { return shape(event).name; }

bool hasSubject(ReportEvent event) { return shape(event).subject; }

void sendReport(Engine& engine, ReportEvent event) {
  assert(!hasSubject(event) && "this report event is about a subject: pass it");
  engine.reports.report(std::string(reportName(event)));
}

void sendReport(Engine& engine, ReportEvent event, const std::string& subject) {
  assert(hasSubject(event) && "this report event has no parameters: send it without a subject");
  // The subject is the parameter's name, not its value: a purchase of money_1000 sends
  // {money_1000: "Good"}.
  engine.reports.report(std::string(reportName(event)), {{subject, "Good"}});
}

}  // namespace farm
