#pragma once
// The quest board: one quest card per slot, each a clone of the quest template whose name
// Quests.json stores for that slot. A stored quest waits until its time (the card shows its
// "Empty" placeholder, which counts down) and is then available (the card shows its "Quests"
// content). A card that is fulfilled or deleted asks for a replacement through `currentName`; the
// board then draws a random quest for that slot, stores it and builds every card anew.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace farm {

inline constexpr std::string_view kQuestContent = "Quests";
inline constexpr std::string_view kQuestPlaceholder = "Empty";
inline constexpr std::int64_t kDeletedQuestWait = 30;  // seconds until a deleted quest's successor

class LoadQuests : public Component {
 public:
  static constexpr std::string_view typeName = "LoadQuests";
  static void operations(Operations<LoadQuests>& o);
  void visit(FieldVisitor& v) override;
  void frameStep() override;

  // Quests.json: {"items": [one quest per slot, in slot order]}.
  struct Quest {
    std::string name;       // a quest template's name
    std::int64_t time = 0;  // Unix seconds from which the quest is available
    template <class V>
    void fields(V& v) {
      v("name", name);
      v("time", time);
    }
    bool operator==(const Quest&) const = default;
  };
  // A stored quest is available from its time on, or within the second before it; until then its
  // card counts down.
  static bool available(const Quest& quest, std::int64_t at) { return quest.time < at + 2; }
  struct Quests {
    std::vector<Quest> items;
    template <class V>
    void fields(V& v) {
      v("items", items);
    }
  };

  // Builds the cards from Quests.json, making the file first when it is missing. A file with
  // fewer quests than slots is topped up with random quests, available at once; one that cannot
  // be read is left as it is, and so are the cards.
  void Load();
  void InitQuestsFile();  // a new file: a random quest per slot, each available at once
  // Serves the request in `currentName`: the first slot holding that quest gets a random one,
  // available now or, after a delete, 30 seconds later; then the board is built anew.
  void UpdateQuest();

  std::vector<ObjectRef> listQuests;  // the quest templates; a template's name is its quest's
  std::vector<ObjectRef> listParent;  // the slots: a card is cloned under each
  std::string currentName;            // the quest to replace; empty: no request
  bool after = false;                 // the replacement waits 30 seconds
  Quests loadedData;                  // Quests.json as last read or written

 private:
  bool read();
  bool write();
  bool topUp();  // adds random quests at time 0 until every slot has one; false when none added
  std::string randomQuest();
  void buildCard(GameObject& slot, const Quest& quest, std::int64_t now);
  void dropRequest(const std::string& why);

  std::string path;
  std::string data;  // the text of Quests.json as last read
};

}  // namespace farm
