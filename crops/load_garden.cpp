#include "crops/load_garden.h"

#include <algorithm>

#include "platform/engine.h"
#include "state/game_paths.h"
#include "state/json_helper.h"

namespace farm {

void LoadGarden::visit(FieldVisitor& v) {
  v("PrefabsParent", PrefabsParent);
  v("all", all);
  v("data", data);
}

void LoadGarden::Load() {
  Files& files = engine().files;
  Log& log = engine().log;
  path = gameFilePath(engine(), GameFile::Garden);
  if (files.exists(path)) {
    log.line("есть файл");
  } else {
    log.line("нет файла");
    if (!files.writeText(path, kEmptyRecordArray)) return;
  }
  const std::optional<std::string> text = files.readText(path);
  if (!text) return;
  data = *text;
  std::string error;
  const auto records = JsonHelper<Player>::FromJson(data, error);
  if (!records) {
    log.warning(path + ": " + error + "; nothing is restored and the file is left as it is");
    return;
  }
  for (const Player& record : *records) restore(record);
}

void LoadGarden::restore(const Player& record) {
  const auto found = std::ranges::find_if(
      all, [&](const ObjectRef& original) { return original && original->name() == record.name; });
  if (found == all.end()) return;
  GameObject& clone = scene().instantiate(**found, PrefabsParent.get());
  clone.transform().setPosition(record.position);
  engine().log.line((*found)->name());
}

}  // namespace farm
