/*
 * Binds the shared record reader and writer to the used-up producers' file.
 */
#include "exchange/used_up_file.h"

namespace farm {

std::optional<UsedUpRecords> readUsedUp(Engine& engine, std::string& path, std::string& data,
                                        const ReadRules& rules) {
  return readRecords<UsedUpRecord>(engine, {GameFile::SceneObjects, path, data}, rules);
}

bool writeUsedUp(Engine& engine, std::string& path, std::string& data,
                 const UsedUpRecords& records) {
  return writeRecords(engine, {GameFile::SceneObjects, path, data}, records);
}

// Reads the whole file and writes it back one record longer; a failed read returns before the
// write. Names are not compared, so appending one twice gives two records.
bool appendUsedUp(Engine& engine, const std::string& name, std::string& data) {
  std::string path;
  std::optional<UsedUpRecords> records = readUsedUp(engine, path, data);
  if (!records) return false;
  records->push_back({name});
  return writeUsedUp(engine, path, data, *records);
}

}  // namespace farm
