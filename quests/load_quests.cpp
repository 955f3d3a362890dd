/*
 * Keeps a stored list of quests matched by position to the board's slots, and builds a card in
 * each slot from the template with the quest's name. The record is read again before each
 * operation, changed in memory, written back, and then shown by Load. A replacement is requested
 * by setting `currentName`, with `after` asking for a waiting time; the next frame step handles
 * it. Both fields are cleared whether the request succeeds or is dropped.
 */
#include "quests/load_quests.h"

#include <algorithm>

#include "platform/engine.h"
#include "state/name_markers.h"
#include "state/record_file.h"

namespace farm {

void LoadQuests::operations(Operations<LoadQuests>& o) {
  o("Load", &LoadQuests::Load);
  o("InitQuestsFile", &LoadQuests::InitQuestsFile);
  o("UpdateQuest", &LoadQuests::UpdateQuest);
}

void LoadQuests::visit(FieldVisitor& v) {
  v("listQuests", listQuests);
  v("listParent", listParent);
  v("currentName", currentName);
  v("after", after);
  v("path", path);
  v("data", data);
}

void LoadQuests::frameStep() {
  if (!currentName.empty()) UpdateQuest();
}

void LoadQuests::Load() {
  if (!engine().files.exists(gameFilePath(engine(), GameFile::Quests))) InitQuestsFile();
  if (!read()) return;
  if (topUp()) write();
  const std::int64_t now = engine().clock.unixSeconds();
  for (std::size_t k = 0; k < listParent.size(); ++k) {
    GameObject* slot = listParent[k].get();
    if (!slot) continue;
    for (GameObject* card : slot->transform().children()) scene().destroy(*card);
    // Item k belongs to slot k. A slot beyond the end of the list is emptied and stays so.
    if (k < loadedData.items.size()) buildCard(*slot, loadedData.items[k], now);
  }
}

void LoadQuests::InitQuestsFile() {
  if (!read()) return;
  // Existing quests are discarded, so topUp draws a new one for every slot. Without templates the
  // list stays empty and is not written.
  loadedData.items.clear();
  if (topUp()) write();
}

void LoadQuests::UpdateQuest() {
  Log& log = engine().log;
  log.line("---------------*********************---------------------");
  log.line(gameObject().name());
  const std::int64_t now = engine().clock.unixSeconds();
  if (!read()) return dropRequest("Quests.json cannot be read");
  if (listQuests.empty()) return dropRequest("there are no quest templates to draw from");
  // Makes the list at least as long as the slots, which the iterator range and the indexing below
  // depend on. The check for templates above is what lets it fill up.
  topUp();
  const std::vector<Quest>& stored = loadedData.items;
  const auto slots = std::ptrdiff_t(listParent.size());
  if (std::none_of(stored.begin(), stored.begin() + slots,
                   [&](const Quest& q) { return q.name == currentName; }))
    return dropRequest("no slot holds it");
  std::vector<Quest> quests;
  for (std::ptrdiff_t i = 0; i < slots; ++i) {
    // Drawn for every slot, also for those that keep their quest, so each replacement uses the
    // same number of random draws.
    std::string drawn = randomQuest();
    if (currentName != stored[i].name) {
      quests.push_back(stored[i]);
      continue;
    }
    quests.push_back({std::move(drawn), after ? now + kDeletedQuestWait : now});
    // Ends the request, so a second slot holding the same quest keeps it and the next frame does
    // not start over.
    currentName.clear();
    after = false;
  }
  loadedData.items = std::move(quests);
  write();
  // Load reads the record back from storage, so the write has to come first.
  Load();
}

bool LoadQuests::read() {
  std::optional<Quests> quests =
      readRecord<Quests>(engine(), {GameFile::Quests, path, data},
                         {.consequence = "the quest cards stay as they are"});
  if (!quests) return false;
  // Replaced only after a successful read; a failed one leaves the quests in memory untouched.
  loadedData = std::move(*quests);
  return true;
}

bool LoadQuests::write() {
  engine().log.line(toJsonText(loadedData, false));
  return writeRecord(engine(), {GameFile::Quests, path, data}, loadedData);
}

bool LoadQuests::topUp() {
  if (listQuests.empty()) return false;
  bool added = false;
  while (loadedData.items.size() < listParent.size()) {
    loadedData.items.push_back({randomQuest(), 0});
    added = true;
  }
  // Tells callers whether the list grew, so that Load writes only when something was added.
  return added;
}

std::string LoadQuests::randomQuest() {
  // The list must not be empty; both callers check that first. An unset entry yields an empty
  // name.
  const ObjectRef& drawn =
      listQuests[std::size_t(engine().random.range(0, int(listQuests.size())))];
  return drawn ? drawn->name() : std::string();
}

void LoadQuests::buildCard(GameObject& slot, const Quest& quest, std::int64_t now) {
  const bool shown = available(quest, now);
  for (const ObjectRef& questTemplate : listQuests) {
    // A quest whose template is no longer in the list matches nothing, and its slot stays empty.
    if (!questTemplate || questTemplate->name() != quest.name) continue;
    GameObject& card = scene().instantiate(*questTemplate, &slot);
    // Without the suffix the card bears the same name as its template and the stored quest.
    card.setName(withoutCloneSuffix(card.name()));
    for (GameObject* part : card.transform().children()) {
      // Parts are only switched on here, never off, so a template should have both of them
      // inactive for just one to show.
      if (shown && part->name() == kQuestContent) {
        part->setActive(true);
      } else if (!shown && part->name() == kQuestPlaceholder) {
        part->setName(std::to_string(quest.time));  // where the countdown reads its end
        part->setActive(true);
      }
    }
  }
}

void LoadQuests::dropRequest(const std::string& why) {
  engine().log.warning("quest board \"" + gameObject().name() + "\": the request to replace \"" +
                       currentName + "\" is dropped: " + why);
  // Without this the frame step would repeat the failed request, and its warning, every frame.
  currentName.clear();
  after = false;
}

}  // namespace farm
