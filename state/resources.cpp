#include "state/resources.h"

#include <map>
#include <optional>
#include <vector>

#include "platform/engine.h"
#include "state/counts.h"
#include "state/game_paths.h"
#include "state/json_helper.h"

namespace farm {
namespace {

using Records = JsonHelper<Resources::Player>;

// The `nth` record of `resource` (counting from 0), if the file held that many.
const Resources::Player* nthRecord(const std::optional<std::vector<Resources::Player>>& records,
                                   const std::string& resource, std::size_t nth) {
  if (!records) return nullptr;
  for (const Resources::Player& record : *records)
    if (record.name == resource && nth-- == 0) return &record;
  return nullptr;
}

}  // namespace

void Resources::operations(Operations<Resources>& o) {
  o("Load", &Resources::Load);
  o("Save", &Resources::Save);
  o("UpdateValue", &Resources::UpdateValue);
  o("Pay", &Resources::Pay);
}

void Resources::visit(FieldVisitor& v) {
  v("path", path);
  v("data", data);
  v("resources", resources);
  v("shop", shop);
}

void Resources::earlyStart() {
  resources = scene().findWithTag(kLedgerTag);
  if (Load()) startRoutine(SaveResources());
}

void Resources::onQuit() {
  if (loaded_) Save();
}

ResourcesController* Resources::ledger() {
  ResourcesController* found = resources ? resources->getComponent<ResourcesController>() : nullptr;
  if (!found)
    engine().log.warning("Resources: no ResourcesController on an object tagged \"" +
                         std::string(kLedgerTag) + "\"");
  return found;
}

bool Resources::Load() {
  ResourcesController* controller = ledger();
  if (!controller) return false;
  Log& log = engine().log;
  Files& files = engine().files;
  path = gameFilePath(engine(), GameFile::Resources);
  if (files.exists(path)) {
    log.line("есть файл");
  } else {
    log.line("нет файла");
    files.writeText(path, kEmptyRecordArray);
  }
  const std::optional<std::string> text = files.readText(path);
  if (!text) return false;
  data = *text;
  std::string error;
  const std::optional<std::vector<Player>> records = Records::FromJson(data, error);
  if (!records) {
    log.warning(path + ": " + error + "; the counts keep the scene's texts and the file is kept");
    return false;
  }
  for (const Player& record : *records)
    for (Text* label : controller->labelsNamed(record.name))
      label->text = std::to_string(record.count);
  loaded_ = true;
  return true;
}

void Resources::Save() {
  ResourcesController* controller = ledger();
  if (!controller) return;
  Log& log = engine().log;
  if (!loaded_) {
    log.warning("Resources: the counts were not read from Resources.json, so it is not written");
    return;
  }
  Files& files = engine().files;
  path = gameFilePath(engine(), GameFile::Resources);
  if (!files.exists(path)) files.writeText(path, kEmptyRecordArray);
  const std::optional<std::string> text = files.readText(path);
  if (!text) return;
  data = *text;
  // The old records only stand in for labels that do not hold a count.
  std::string error;
  const std::optional<std::vector<Player>> previous = Records::FromJson(data, error);
  std::vector<Player> records;
  std::map<std::string, std::size_t, std::less<>> seen;  // labels of each name so far
  for (Text* label : controller->labels()) {
    const std::string& resource = label->gameObject().name();
    const std::size_t nth = seen[resource]++;
    if (const std::optional<std::int32_t> count = labelCount(*label, log)) {
      records.push_back({resource, *count, 1});
    } else if (const Player* kept = nthRecord(previous, resource, nth)) {
      log.warning("\"" + resource + "\" keeps its saved count " + std::to_string(kept->count));
      records.push_back({resource, kept->count, 1});
    } else {
      log.warning("\"" + resource + "\" has no saved count to keep and is not saved");
    }
  }
  files.writeText(path, Records::ToJson(records, true));
}

void Resources::UpdateValue(const std::string& jsonString) {
  ResourcesController* controller = ledger();
  if (!controller) return;
  Log& log = engine().log;
  Resource request;
  std::string error;
  if (!fromJsonText(jsonString, request, error)) {
    log.warning("pay request " + jsonString + " is skipped: " + error);
    return;
  }
  for (Text* label : controller->labelsNamed(request.name)) addToLabel(*label, request.count, log);
  log.line(jsonString);
  log.line(request.name);
  log.line(std::to_string(request.count));
}

void Resources::Pay() {
  ResourcesController* controller = ledger();
  if (!controller) return;
  for (const std::string* slot :
       {&controller->PayA, &controller->PayB, &controller->PayC, &controller->PayD})
    if (!slot->empty()) UpdateValue(*slot);
  controller->Clear();
}

Routine Resources::SaveResources() {
  for (;;) {
    engine().log.line("---------------------Save----------------------------");
    Save();
    co_await seconds(10);
  }
}

}  // namespace farm
