/*
 * Both operations read the same records and differ in the messages they pass and in what they do
 * with the result.
 */
#include "exchange/resource_production.h"

#include "platform/engine.h"
#include "state/record_file.h"

namespace farm {

void ResourceProduction::operations(Operations<ResourceProduction>& o) {
  o("Load", &ResourceProduction::Load);
  o("Save", &ResourceProduction::Save);
}

// A file with no records logs "0", while a failed read logs no count at all.
void ResourceProduction::Load() {
  if (const auto records = readRecords<Player>(
          engine(), {GameFile::ResourceProduction, path, data},
          {.found = "есть файл ResourceProduction", .missing = "нет файла ResourceProduction"}))
    engine().log.line(std::to_string(records->size()));
}

// The records are dropped.
void ResourceProduction::Save() {
  readRecords<Player>(engine(), {GameFile::ResourceProduction, path, data},
                      {.found = "есть файл", .missing = "нет файла"});
}

}  // namespace farm
