// The catalogue of report events: each goes out under its own name, with no parameters or with
// the one entry subject → "Good".
#include "services/report_events.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

struct Sent {
  ReportEvent event;
  std::string subject;  // empty: the event has none
  std::string expected;
};

TEST(ReportEvents, EachIsSentUnderItsNameWithItsMap) {
  const Sent table[] = {
      {ReportEvent::FirstOpen, "", "FirstOpen {}"},
      {ReportEvent::GameOpen, "", "GameOpen {}"},
      {ReportEvent::LevelUp, "1", "LevelUp {\"1\":\"Good\"}"},
      {ReportEvent::QuestsQuests, "Морковь-2;exp5;", "QuestsQuests {\"Морковь-2;exp5;\":\"Good\"}"},
      {ReportEvent::ResourceClickExchange, "exp1;money2;",
       "ResourceClickExchange {\"exp1;money2;\":\"Good\"}"},
      {ReportEvent::Purchase, "rubies_100", "Purchase {\"rubies_100\":\"Good\"}"},
      {ReportEvent::Test, "", "Test {}"},
  };
  Engine engine;
  for (const Sent& row : table) {
    engine.reports.clear();
    EXPECT_EQ(hasSubject(row.event), !row.subject.empty()) << row.expected;
    if (row.subject.empty())
      sendReport(engine, row.event);
    else
      sendReport(engine, row.event, row.subject);
    ASSERT_EQ(engine.reports.events().size(), 1u);
    const ServiceEvent& sent = engine.reports.events()[0];
    EXPECT_EQ(sent.name + " " + sent.params.dump(), row.expected);
  }
}

}  // namespace
}  // namespace farm::testing
