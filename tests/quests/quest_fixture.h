/*
 * Builds the text of a small quest scene and gives tests short ways to drive it and read it back.
 * A test usually starts the scene, puts quests into the save file, and has the board load them
 * into cards, which it then finds by slot and clicks. Clicks change the ledger and leave a request
 * on the board, which the board serves in a later frame. The file on disk, the cards in the slots
 * and the counts in the ledger are separate states, so the helpers read each one afresh.
 */
#pragma once
// A small quest board for the quests' tests: the ledger with three counts, a board of two slots
// and three quest cards. Each card needs some of one resource, shown beside the stock, and has a
// fulfil, a delete and a skip button and a countdown placeholder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/button.h"
#include "quests/load_quests.h"
#include "quests/quests.h"
#include "state/game_paths.h"
#include "state/json_helper.h"
#include "state/resources_controller.h"
#include "tests/support/save_folder.h"

namespace farm::testing {

// The name of a quest is also its list of entries, each a resource, a signed amount and a
// semicolon: this one takes 3 carrots and gives 50 money. The same text names the template and the
// card.
inline constexpr const char* kCarrots = "Морковь-3;money50;";
inline constexpr const char* kPurchase = "money-20;exp5;";
inline constexpr const char* kGift = "exp1;";
// Midnight UTC at the start of 2026, in Unix seconds; due times are written as offsets from it.
inline constexpr std::int64_t kStart = 1767225600;  // the test clock's first reading

// A card template for a quest that needs `needed` of `resource`.
inline std::string questCard(const std::string& quest, const std::string& resource, int needed) {
  // Every reference in the card starts from its own template. The tests rely on a clone's
  // references leading to the clone's parts, since they click and read the card in the slot.
  const std::string at = "template:" + quest;
  // The call is pasted in as raw JSON members, so it has to bring its own quotes; the fulfil
  // button passes an argument this way and the other two do not.
  const auto button = [&](const std::string& name, const std::string& call) {
    return R"({"name": ")" + name + R"(", "components": {"Button": {"onClick": [{"target": ")" +
           at + "\", " + call + "}]}}}";
  };
  // The stock label is named after the resource and is the first of the pair to compare, the
  // needed amount the second. Both parts start inactive, and the board opens one of them depending
  // on the quest's time.
  return R"({"name": ")" + quest + R"(", "components": {
    "Quests": {"list": [")" +
         at + "/Quests/" + resource + R"("], "questsButton": "Board"},
    "CheckResources": {"A1": ")" +
         at + "/Quests/" + resource + R"(", "A2": ")" + at +
         R"(/Quests/needed", "isQuest": true, "questBtn": ")" + at + R"(/Quests/fulfil",
      "questBtnDelete": ")" +
         at + R"(/Quests/delete", "button": ")" + at + R"(/Quests/skip"}},
   "children": [
    {"name": "Quests", "active": false, "children": [
      {"name": ")" +
         resource + R"(", "components": {"Text": {}}},
      {"name": "needed", "components": {"Text": {"text": ")" +
         std::to_string(needed) + R"("}}},
      )" +
         button("fulfil", R"("call": "Quests.Execute", "arg": ")" + quest + "\"") + ",\n" +
         button("delete", R"("call": "Quests.Delete")") + ",\n" +
         button("skip", R"("call": "Quests.Delete")") + R"(]},
    {"name": "Empty", "active": false, "components": {"TimeNewQuest": {
      "timeText": ")" +
         at + R"(/Empty/time", "guest": ")" + at + R"(/Quests"}},
     "children": [{"name": "time", "components": {"Text": {}}}]}]})";
}

// Stocks are chosen so that the carrot quest is short at first, 2 of 3, while the purchase has 100
// of the 20 it needs and the gift needs 0. Another list changes what the board may draw, not which
// templates the scene has.
inline std::string questScene(const std::string& listQuests = R"(["template:Морковь-3;money50;",
    "template:money-20;exp5;", "template:exp1;"])") {
  return R"({"name": "quests", "objects": [
    {"name": "HUD", "children": [
      {"name": "money", "components": {"Text": {"text": "100"}}},
      {"name": "Морковь", "components": {"Text": {"text": "2"}}},
      {"name": "exp", "components": {"Text": {"text": "0"}}}]},
    {"name": "Ledger", "tag": "resourcesController", "components": {"ResourcesController": {
      "resourcesTextList": ["HUD/money", "HUD/Морковь", "HUD/exp"]}}},
    {"name": "Board", "components": {"LoadQuests": {"listQuests": )" +
         listQuests + R"(, "listParent": ["Slot1", "Slot2"]}}},
    {"name": "Slot1"}, {"name": "Slot2"}],
   "templates": [)" +
         questCard(kCarrots, "Морковь", 3) + ",\n" + questCard(kPurchase, "money", 20) + ",\n" +
         questCard(kGift, "exp", 0) + "]}";
}

class QuestTest : public SaveFolderTest {
 protected:
  using Quest = LoadQuests::Quest;
  QuestTest() : SaveFolderTest("quests") {}

  void start(const std::string& text = questScene()) { loadAndStart(text); }
  Scene& scene() { return *engine.scene(); }
  LoadQuests& board() { return *scene().findPath("Board")->getComponent<LoadQuests>(); }
  ResourcesController& ledger() { return *findLedger(scene()); }
  std::string counts() { return ledger().countsText(); }
  // The card in a slot, once the cards of the last build are gone.
  GameObject* card(const std::string& slot) {
    // Destroyed cards can still be among the children right after a rebuild, so they are skipped;
    // a slot without a live card gives null.
    const auto& cards = scene().findPath(slot)->transform().children();
    const auto built = std::ranges::find_if(cards, [](GameObject* c) { return !c->destroyed(); });
    return built == cards.end() ? nullptr : *built;
  }
  GameObject& part(const std::string& slot, const std::string& path) {
    // The path goes through the card's name, so the slot must hold a live card and the part must
    // exist under its present name.
    return *scene().findPath(slot + "/" + card(slot)->name() + "/" + path);
  }
  Quests& quest(const std::string& slot) { return *card(slot)->getComponent<Quests>(); }
  void click(const std::string& slot, const std::string& button) {
    part(slot, "Quests/" + button).getComponent<Button>()->click();
  }

  std::string path() { return gameFilePath(engine, GameFile::Quests); }
  // A missing file gives a text that no JSON comparison matches, so the test fails with a readable
  // message.
  std::string file() { return engine.files.readText(path()).value_or("(missing)"); }
  void put(const std::string& text) { engine.files.writeText(path(), text); }
  void put(const std::vector<Quest>& quests) { put(toJsonText(LoadQuests::Quests{quests}, true)); }
  std::vector<Quest> stored() {
    LoadQuests::Quests quests;
    std::string error;
    // An unreadable file fails the test here but does not end it; the caller gets whatever was
    // read.
    EXPECT_TRUE(fromJsonText(file(), quests, error)) << error;
    return quests.items;
  }
  long warnings() {
    // Counts from the last time the log was cleared, so a test clears it first when only later
    // warnings matter.
    return std::ranges::count_if(log->lines,
                                 [](const std::string& l) { return l.starts_with("warning: "); });
  }
};

}  // namespace farm::testing

namespace farm {
// GoogleTest finds this through the namespace of the printed type, so it has to stand in farm and
// not in farm::testing.
inline void PrintTo(const LoadQuests::Quest& q, std::ostream* out) {
  *out << "{" << q.name << ", " << q.time << "}";
}
}  // namespace farm
