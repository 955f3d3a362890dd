#include "exchange/resource_production.h"

#include "platform/engine.h"
#include "state/game_paths.h"
#include "state/json_helper.h"

namespace farm {

void ResourceProduction::operations(Operations<ResourceProduction>& o) {
  o("Load", &ResourceProduction::Load);
  o("Save", &ResourceProduction::Save);
}

std::optional<std::size_t> ResourceProduction::readRecords(std::string_view found,
                                                           std::string_view missing) {
  Log& log = engine().log;
  Files& files = engine().files;
  path = gameFilePath(engine(), GameFile::ResourceProduction);
  if (files.exists(path)) {
    log.line(found);
  } else {
    log.line(missing);
    files.writeText(path, kEmptyRecordArray);
  }
  const std::optional<std::string> text = files.readText(path);
  if (!text) return std::nullopt;
  data = *text;
  std::string error;
  const std::optional<std::vector<Player>> records = JsonHelper<Player>::FromJson(data, error);
  if (!records) {
    log.warning(path + ": " + error);
    return std::nullopt;
  }
  return records->size();
}

void ResourceProduction::Load() {
  if (const std::optional<std::size_t> count =
          readRecords("есть файл ResourceProduction", "нет файла ResourceProduction"))
    engine().log.line(std::to_string(*count));
}

void ResourceProduction::Save() { readRecords("есть файл", "нет файла"); }

}  // namespace farm
