/*
 * Reads the records and, for each, clones the first template in `all` that bears the record's
 * name, then logs that name.
 */
#include "crops/load_garden.h"

#include <algorithm>

#include "platform/engine.h"
#include "state/record_file.h"

namespace farm {

void LoadGarden::visit(FieldVisitor& v) {
  v("PrefabsParent", PrefabsParent);
  v("all", all);
  v("data", data);
}

void LoadGarden::Load() {
  const auto records = readRecords<Player>(
      engine(), {GameFile::Garden, path, data},
      {.found = "есть файл", .missing = "нет файла", .consequence = "nothing is restored"});
  // A failed read gives no list, and the empty one in its place restores nothing.
  for (const Player& record : records.value_or(std::vector<Player>{})) restore(record);
}

void LoadGarden::restore(const Player& record) {
  const auto found = std::ranges::find_if(
      all, [&](const ObjectRef& original) { return original && original->name() == record.name; });
  // A record whose name matches no template is passed over.
  if (found == all.end()) return;
  scene().instantiate(**found, {.parent = PrefabsParent.get(), .position = record.position});
  engine().log.line((*found)->name());
}

}  // namespace farm
