#include "field/load_objects.h"

#include <algorithm>

#include "platform/engine.h"
#include "services/report_events.h"
#include "state/name_markers.h"

namespace farm {

void LoadObjects::visit(FieldVisitor& v) {
  v("PrefabsParent", PrefabsParent);
  v("moveUI", moveUI);
  v("listHelp", listHelp);
  v("all", all);
  v("path", path);
  v("data", data);
}

void LoadObjects::Load() {
  path = gameFilePath(engine(), GameFile::Save);
  sendReport(engine(),
             engine().files.exists(path) ? ReportEvent::GameOpen : ReportEvent::FirstOpen);
  const std::optional<LayoutRecords> records =
      readLayout(engine(), path, data, {.consequence = "no placed objects are restored"});
  if (!records) return;
  if (moveUI) moveUI->setActive(!records->empty());
  if (records->empty()) switchHints(listHelp, [](const GameObject&) { return true; });
  // A template keeps its key when it takes a record's name: the record's key is the same.
  std::vector<std::string> keys;
  for (const ObjectRef& original : all)
    keys.push_back(original ? templateKey(original->name()) : "");
  for (const LayoutRecord& record : *records) restore(record, keys);
}

// The first template of the same key (two names without a key have the same, empty one) takes
// the record's name, so that its clone bears it too.
void LoadObjects::restore(const LayoutRecord& record, const std::vector<std::string>& keys) {
  const std::string key = templateKey(record.name);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!all[i] || keys[i] != key) continue;
    all[i]->setName(record.name);
    scene().instantiate(*all[i], {.parent = PrefabsParent.get(), .position = record.position});
    return;
  }
}

}  // namespace farm
