// The quest board: the first file, the cards by stored time, replacements, and files that hold
// too few quests or cannot be read.
#include "quests/load_quests.h"

#include "tests/quests/quest_fixture.h"

namespace farm::testing {
namespace {

using QuestBoard = QuestTest;

// The board draws its quests at random, so the tests can only ask whether a name is one of the
// three templates, not which one it is.
bool isQuest(const std::string& name) {
  return name == kCarrots || name == kPurchase || name == kGift;
}

TEST_F(QuestBoard, TheFirstLoadWritesARandomQuestPerSlotEachShownAtOnce) {
  start();
  board().Load();
  const std::vector<Quest> quests = stored();
  ASSERT_EQ(quests.size(), 2u);
  for (std::size_t k = 0; k < quests.size(); ++k) {
    const std::string slot = "Slot" + std::to_string(k + 1);
    SCOPED_TRACE(slot);
    EXPECT_TRUE(isQuest(quests[k].name)) << quests[k].name;
    // Time 0 lies in the past for the test clock, so a quest stored with it counts as due and its
    // card opens without a countdown.
    EXPECT_EQ(quests[k].time, 0);
    EXPECT_EQ(card(slot)->name(), quests[k].name) << "without the clone suffix";
    EXPECT_TRUE(part(slot, "Quests").activeSelf());
    EXPECT_FALSE(part(slot, "Empty").activeSelf());
  }
  EXPECT_EQ(board().loadedData.items, quests);
  // The loaded list is also logged as JSON, in the form the helper gives with its flag off.
  EXPECT_TRUE(log->contains(toJsonText(board().loadedData, false)));
}

TEST_F(QuestBoard, AQuestDueWithinASecondIsShownAndOneDueLaterCountsDown) {
  start();
  // The clock stands at kStart, so the two moments lie on either side of the limit: one second
  // ahead is shown, two seconds ahead waits.
  put({{kCarrots, kStart + 1}, {kPurchase, kStart + 2}});
  board().Load();
  EXPECT_TRUE(part("Slot1", "Quests").activeSelf());
  EXPECT_FALSE(part("Slot1", "Empty").activeSelf());
  // The card's Empty part is renamed to the due moment in Unix seconds, so from here on it has to
  // be looked up by that number.
  const std::string due = std::to_string(kStart + 2);
  EXPECT_FALSE(part("Slot2", "Quests").activeSelf());
  EXPECT_TRUE(part("Slot2", due).activeSelf()) << "the placeholder is named after the moment";
  // The countdown writes its text only once the scene runs a frame, so the label is read after it.
  frames(1);
  EXPECT_EQ(part("Slot2", due + "/time").getComponent<Text>()->text, "2 S");
}

TEST_F(QuestBoard, AFulfilledQuestIsReplacedAtOnceADeletedOneIn30Seconds) {
  struct Case {
    bool after;
    std::int64_t time;
    bool shown;
  };
  // With after unset the new quest is stored as due now and opens; with it set the due moment is
  // 30 seconds on and the card waits.
  for (const Case& c : {Case{false, kStart, true}, Case{true, kStart + 30, false}}) {
    SCOPED_TRACE(c.after);
    start();
    put({{kCarrots, 0}, {kPurchase, 0}});
    board().Load();
    board().currentName = kCarrots;
    board().after = c.after;
    // The board takes up the request in its frame: it writes the new quest to the file and clears
    // both fields, so the request is not served again.
    frames(1);
    const std::vector<Quest> quests = stored();
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_TRUE(isQuest(quests[0].name));
    EXPECT_EQ(quests[0].time, c.time);
    EXPECT_EQ(quests[1], (Quest{kPurchase, 0}));
    EXPECT_EQ(board().currentName, "");
    EXPECT_FALSE(board().after);
    EXPECT_TRUE(log->contains("---------------*********************---------------------"));
    // One more frame lets the new card start, so that its countdown has text when it is read.
    frames(1);
    EXPECT_EQ(card("Slot1")->name(), quests[0].name);
    EXPECT_EQ(part("Slot1", "Quests").activeSelf(), c.shown);
    if (!c.shown) {
      EXPECT_EQ(part("Slot1", std::to_string(c.time) + "/time").getComponent<Text>()->text, "30 S");
    }
  }
}

TEST_F(QuestBoard, OfTwoSlotsHoldingOneQuestOnlyTheFirstIsReplaced) {
  start();
  put({{kGift, 0}, {kGift, 0}});
  board().currentName = kGift;
  frames(1);
  const std::vector<Quest> quests = stored();
  ASSERT_EQ(quests.size(), 2u);
  // The time tells the replaced slot apart, not the name: the random draw may give the same quest
  // again, but the new entry has kStart where the old one had 0.
  EXPECT_EQ(quests[0].time, kStart);
  EXPECT_EQ(quests[1], (Quest{kGift, 0}));
}

TEST_F(QuestBoard, QuestsBeyondTheSlotsAreDroppedAtTheNextReplacement) {
  start();
  put({{kCarrots, 0}, {kPurchase, 0}, {kGift, 0}});
  board().Load();
  EXPECT_EQ(stored().size(), 3u) << "a build leaves them";
  board().currentName = kPurchase;
  frames(1);
  // A replacement writes back one quest per slot, so the third entry is lost there, whereas Load
  // alone left the file as it was.
  EXPECT_EQ(stored().size(), 2u);
}

TEST_F(QuestBoard, ARequestThatNoSlotHoldsIsDroppedOnceAndChangesNothing) {
  start();
  put({{kCarrots, 0}, {kPurchase, 0}});
  board().Load();
  frames(1);
  const std::string before = file();
  // The reference turns false once its object is destroyed, so it shows later whether the card
  // survived or was rebuilt under the same name.
  const ObjectRef first = card("Slot1");
  board().currentName = "Пшеница-1;";
  board().after = true;
  // Three frames with one warning show that the request is cleared when it is refused, not tried
  // again in each frame.
  frames(3);
  EXPECT_EQ(board().currentName, "");
  EXPECT_FALSE(board().after);
  EXPECT_EQ(file(), before);
  EXPECT_TRUE(first) << "the cards are not built anew";
  EXPECT_EQ(warnings(), 1);
}

TEST_F(QuestBoard, AFileWithFewerQuestsThanSlotsIsToppedUpKeepingItsQuests) {
  struct Case {
    const char* text;
    std::vector<Quest> kept;
  };
  // A missing items list counts as an empty one. The quest already stored keeps its place and its
  // time 5, and only the slots after it are filled with drawn quests of time 0.
  const Case cases[] = {
      {R"({"items":[]})", {}},
      {R"({})", {}},
      {R"({"items":[{"name":"exp1;","time":5}]})", {{kGift, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    start();
    put(c.text);
    board().Load();
    const std::vector<Quest> quests = stored();
    ASSERT_EQ(quests.size(), 2u);
    for (std::size_t k = 0; k < quests.size(); ++k) {
      if (k < c.kept.size()) {
        EXPECT_EQ(quests[k], c.kept[k]);
      } else {
        EXPECT_TRUE(isQuest(quests[k].name));
        EXPECT_EQ(quests[k].time, 0);
      }
      EXPECT_EQ(card("Slot" + std::to_string(k + 1))->name(), quests[k].name);
    }
  }
}

TEST_F(QuestBoard, AFileThatCannotBeReadIsKeptWithTheCardsAndTheRequestIsDropped) {
  for (const char* text :
       {R"({"items": [)", R"({"items": 3})", "[]", R"({"items":[{"name":5}]})"}) {
    SCOPED_TRACE(text);
    start();
    put({{kCarrots, 0}, {kPurchase, 0}});
    board().Load();
    frames(1);
    const ObjectRef first = card("Slot1");
    put(text);
    // Cleared after the good load, so the count below covers only what the unreadable file causes.
    log->lines.clear();
    board().Load();
    board().currentName = kCarrots;
    frames(2);
    // The file must stay the same to the byte, since topping it up or replacing a quest would
    // overwrite data that could not be read.
    EXPECT_EQ(file(), text);
    EXPECT_TRUE(first);
    EXPECT_EQ(board().currentName, "");
    EXPECT_EQ(warnings(), 3) << "the build's read, the replacement's read, the dropped request";
  }
}

TEST_F(QuestBoard, WithoutQuestTemplatesNothingIsDrawnOrWritten) {
  // The card templates are still in the scene, but the board's own list is empty, so there is
  // nothing to draw for a slot. The file then holds an empty list and a request is dropped.
  start(questScene("[]"));
  board().Load();
  EXPECT_EQ(file(), R"({"items":[]})");
  EXPECT_EQ(card("Slot1"), nullptr);
  board().currentName = kGift;
  frames(1);
  EXPECT_EQ(board().currentName, "");
  EXPECT_EQ(file(), R"({"items":[]})");
}

}  // namespace
}  // namespace farm::testing
