// Fulfilling and deleting quests, the requirement check of a card, and the countdown of a
// waiting card.
#include "quests/quests.h"

#include "quests/check_resources.h"
#include "quests/time_new_quest.h"
#include "tests/quests/quest_fixture.h"

namespace farm::testing {
namespace {

// Notes the counts at the moment each report goes out.
class CountsAtReport : public LogSink {
 public:
  // Only a reference is kept, so the ledger's scene has to stay loaded for as long as reports can
  // still reach this sink.
  explicit CountsAtReport(ResourcesController& ledger) : ledger_(ledger) {}
  void write(std::string_view line) override {
    // The log line of a report is written while the report is being sent, which makes it the
    // moment to look at the ledger.
    if (line.starts_with("report: ")) seen.push_back(ledger_.countsText());
  }
  std::vector<std::string> seen;

 private:
  ResourcesController& ledger_;
};

class QuestCard : public QuestTest {
 protected:
  // The carrot quest in the first slot, the purchase in the second, both shown and started.
  void startCards() {
    start();
    put({{kCarrots, 0}, {kPurchase, 0}});
    board().Load();
    // The board builds the cards in Load, but their components need a frame to start and make
    // their first check.
    frames(1);
  }
  Text& label(const std::string& path) { return *scene().findPath(path)->getComponent<Text>(); }
  Text& carrots() { return label("HUD/Морковь"); }
  bool buttonsShown() {
    // True only when both buttons are active, so a false result does not say that both are hidden.
    return part("Slot1", "Quests/fulfil").activeSelf() &&
           part("Slot1", "Quests/delete").activeSelf();
  }
};

TEST_F(QuestCard, FulfillingReportsFirstAppliesTheEntriesAndAsksForAQuestAtOnce) {
  startCards();
  carrots().text = "5";
  frames(1);
  auto atReport = std::make_shared<CountsAtReport>(ledger());
  engine.log.addSink(atReport);
  click("Slot1", "fulfil");
  ASSERT_EQ(engine.reports.events().size(), 1u);
  EXPECT_EQ(engine.reports.events()[0].name, "QuestsQuests");
  EXPECT_EQ(engine.reports.events()[0].params.dump(), R"({"Морковь-3;money50;":"Good"})");
  // The sink saw 100 money and 5 carrots, the counts from before the quest, so the report went out
  // first. Afterwards they are 100 + 50 and 5 - 3.
  EXPECT_EQ(atReport->seen, std::vector<std::string>{"money 100, Морковь 5, exp 0"});
  EXPECT_EQ(counts(), "money 150, Морковь 2, exp 0");
  // The card's own stock label already reads 2 without another frame, so it does not wait for the
  // next regular check.
  EXPECT_EQ(part("Slot1", "Quests/Морковь").getComponent<Text>()->text, "2");
  // The card only leaves its name on the board. No frame has run since the click, so the request
  // is still there to be read.
  EXPECT_EQ(board().currentName, kCarrots);
  EXPECT_FALSE(board().after);
}

TEST_F(QuestCard, AFulfilmentThatCannotBeAppliedChangesNoCountAndAsksForNothing) {
  struct Case {
    const char* entries;
    const char* money;
  };
  // An amount with a stray letter, a last entry without its semicolon, and a target label that
  // holds no number. The carrot entry ahead of the fault is sound in each case, yet it is not
  // applied either: the entries take effect together or not at all.
  const Case cases[] = {
      {"Морковь-3;money5x;", "100"},
      {"Морковь-3;money50", "100"},
      {kCarrots, "сто"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries + std::string(" with money ") + c.money);
    startCards();
    label("HUD/money").text = c.money;
    engine.reports.clear();
    log->lines.clear();
    // Called directly, because the button would pass the template's own entries and not the broken
    // ones.
    quest("Slot1").Execute(c.entries);
    EXPECT_EQ(engine.reports.events().size(), 1u) << "the report is still sent";
    // The money label still shows the text it was given, so an unreadable count is not replaced by
    // a number.
    EXPECT_EQ(counts(), "money " + std::string(c.money) + ", Морковь 2, exp 0");
    EXPECT_EQ(board().currentName, "");
    EXPECT_GE(warnings(), 1);
  }
}

TEST_F(QuestCard, DeletingAsksForAQuestIn30SecondsAndReportsNothing) {
  for (const char* button : {"delete", "skip"}) {
    SCOPED_TRACE(button);
    startCards();
    board().currentName.clear();
    click("Slot1", button);
    EXPECT_EQ(board().currentName, kCarrots);
    // Set, this makes the board store the next quest as due in 30 seconds and not at once.
    EXPECT_TRUE(board().after);
    EXPECT_TRUE(engine.reports.events().empty());
    EXPECT_EQ(counts(), "money 100, Морковь 2, exp 0");
  }
}

TEST_F(QuestCard, TheButtonsShowWhileEveryRequirementIsMetAndTheSkipWhileOneIsNot) {
  struct Case {
    const char* carrots;
    Color colour;
    bool met;
  };
  // The need is 3, so 2 is one short and 3 is just enough; a negative stock counts as short and is
  // still shown with its sign.
  const Case cases[] = {
      {"2", kRequirementShort, false},
      {"3", kRequirementMet, true},
      {"-7", kRequirementShort, false},
      {"40", kRequirementMet, true},
  };
  startCards();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carrots);
    carrots().text = c.carrots;
    // Fifty frames are one second, the longest the card may take to follow a change made straight
    // in the ledger's label.
    frames(50);  // the stock follows within the second
    EXPECT_EQ(part("Slot1", "Quests/Морковь").getComponent<Text>()->text, c.carrots);
    EXPECT_EQ(part("Slot1", "Quests/Морковь").getComponent<Text>()->color, c.colour);
    EXPECT_EQ(buttonsShown(), c.met);
    // The skip button is hidden by a scale of zero and not by being made inactive, so its scale
    // has to be checked where the other two are asked for activeSelf.
    EXPECT_EQ(part("Slot1", "Quests/skip").transform().localScale(), Vector3(c.met ? 0.0f : 1.0f));
    EXPECT_EQ(card("Slot1")->getComponent<CheckResources>()->check, c.met);
  }
}

TEST_F(QuestCard, APairIsLeftOutWithoutItsFirstLabelAndUnmetWithoutCounts) {
  struct Case {
    const char* pairs;
    bool met;
    bool logged;
  };
  // A pair counts once its first label is set. B2 or C2 alone is ignored, even when its label is
  // empty, but A1 without A2, or with a text that is no number, is unmet and logged. In the last
  // case A holds, 5 against 3, and D fails, 3 against 5: one short pair is enough, and being short
  // is no fault.
  const Case cases[] = {
      {R"("A1": "a1", "A2": "a2", "B2": "b2")", true, false},
      {R"("B1": "a1", "B2": "a2", "C2": "empty")", true, false},
      {R"("A1": "a1")", false, true},
      {R"("A1": "a1", "A2": "empty")", false, true},
      {R"("A1": "empty", "A2": "a2")", false, true},
      {R"("A1": "a1", "A2": "a2", "D1": "a2", "D2": "a1")", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pairs);
    // A bare scene without board or cards; the fulfil and delete buttons are left out too, so the
    // check has to work with the skip object alone.
    start(std::string(R"({"name": "check", "objects": [
      {"name": "a1", "components": {"Text": {"text": "5"}}},
      {"name": "a2", "components": {"Text": {"text": "3"}}},
      {"name": "b2", "components": {"Text": {"text": "100"}}},
      {"name": "empty", "components": {"Text": {"text": ""}}},
      {"name": "skip"},
      {"name": "Check", "components": {"CheckResources": {)") +
          c.pairs + R"(, "button": "skip"}}}]})");
    log->lines.clear();
    frames(3);
    EXPECT_EQ(scene().findPath("Check")->getComponent<CheckResources>()->check, c.met);
    EXPECT_EQ(scene().findPath("skip")->transform().localScale(), Vector3(c.met ? 0.0f : 1.0f));
    EXPECT_EQ(warnings(), c.logged ? 1 : 0) << "a fault is logged once";
  }
}

TEST_F(QuestCard, TheCountdownTextKeepsTheSignOfItsSeconds) {
  // Units start at the largest one that is not zero and then run down without gaps, so 3600 shows
  // its 0 minutes and 0 seconds. A past moment keeps only the seconds: -75 % 60 is -15 in C++,
  // where the remainder takes the sign of the left side.
  const std::pair<std::int64_t, const char*> cases[] = {
      {30, "30 S"},
      {90, "1 M : 30 S"},
      {3600, "1 H : 0 M : 0 S"},
      {86400, "1 D : 0 H : 0 M : 0 S"},
      {86400 + 3600 + 60 + 1, "1 D : 1 H : 1 M : 1 S"},
      {0, "0 S"},
      {-75, "-15 S"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeNewQuest::GetRes(seconds), text);
}

TEST_F(QuestCard, AWaitingCardCountsDownToItsQuest) {
  start();
  put({{kCarrots, kStart + 2}, {kPurchase, 0}});
  board().Load();
  const std::string due = std::to_string(kStart + 2);
  // Both references are taken before the countdown runs and stay good to the end, because the
  // waiting card opens its own quest and is not rebuilt.
  GameObject& placeholder = part("Slot1", due);
  Text& time = *part("Slot1", due + "/time").getComponent<Text>();
  frames(1);
  EXPECT_EQ(time.text, "2 S");
  // The clock is then 51 frames on, 1.02 seconds, so one whole second is left; after 101 frames
  // the moment has come, the quest part opens and the placeholder closes.
  frames(50);
  EXPECT_EQ(time.text, "1 S");
  EXPECT_FALSE(part("Slot1", "Quests").activeSelf());
  frames(50);
  EXPECT_EQ(time.text, "0 S");
  EXPECT_TRUE(part("Slot1", "Quests").activeSelf());
  EXPECT_FALSE(placeholder.activeSelf());
}

TEST_F(QuestCard, APlaceholderNamedWithoutAMomentEndsItsCountdown) {
  start();
  put({{kCarrots, kStart + 100}, {kPurchase, 0}});
  board().Load();
  GameObject& placeholder = part("Slot1", std::to_string(kStart + 100));
  // The due moment is read from the object's name. Renaming it before the first frame leaves the
  // countdown without a number, so it stops with one warning and never writes its text.
  placeholder.setName("soon");
  frames(200);
  EXPECT_EQ(part("Slot1", "soon/time").getComponent<Text>()->text, "");
  EXPECT_FALSE(part("Slot1", "Quests").activeSelf());
  EXPECT_EQ(warnings(), 1);
}

}  // namespace
}  // namespace farm::testing
