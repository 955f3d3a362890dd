/*
 * Moves counts between Resources.json and the ledger's labels, which hold the live values as text.
 * A successful load at start sets `loaded_` and starts the save loop; without it no save writes
 * the file, so counts that were never read cannot replace saved ones. Each save is first worked
 * out by nextSave from the labels and the old records, then handed to record_file::write. Pay
 * requests change only the labels and reach the file with the next save.
 */
#include "state/resources.h"

#include <map>
#include <optional>
#include <vector>

#include "platform/engine.h"
#include "state/counts.h"
#include "state/record_file.h"

namespace farm {
namespace {

// The `nth` record of `resource` (counting from 0), if the file held that many.
const Resources::Player* nthRecord(const std::vector<Resources::Player>& records,
                                   const std::string& resource, std::size_t nth) {
  // `nth` goes down only on a record whose name matches. With `nth` 1, the first match lowers it
  // to 0 and the second is returned. The pointer is into `records` and lasts as long as that
  // vector.
  for (const Resources::Player& record : records)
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
  // `resources` has to be set first, since Load finds the ledger through it.
  if (Load()) startRoutine(SaveResources());
}

void Resources::onQuit() {
  if (loaded_) Save();
}

ResourcesController* Resources::ledger() {
  ResourcesController* found = findLedger(resources);
  if (!found)
    engine().log.warning("Resources: no ResourcesController on an object tagged \"" +
                         std::string(kLedgerTag) + "\"");
  return found;
}

bool Resources::Load() {
  ResourcesController* controller = ledger();
  if (!controller) return false;
  const std::optional<std::vector<Player>> records =
      readRecords<Player>(engine(), {GameFile::Resources, path, data},
                          {.found = "есть файл",
                           .missing = "нет файла",
                           .consequence = "the counts keep the scene's texts and are not saved"});
  if (!records) return false;
  // A label without a record keeps its text, and a record without a label is passed over here. If
  // a name has several records, the last one sets all labels of that name.
  for (const Player& record : *records)
    for (Text* label : controller->labelsNamed(record.name))
      label->text = std::to_string(record.count);
  loaded_ = true;
  return true;
}

void Resources::Save() {
  if (const std::optional<Change> change = nextSave())
    record_file::write(engine(), {GameFile::Resources, path, data}, change->after,
                       record_file::parsing(JsonHelper<Player>::FromJson));
}

// Changes no label and does not write the new text itself, though its read can create a missing
// file or restore a damaged one.
std::optional<Resources::Change> Resources::nextSave() {
  ResourcesController* controller = ledger();
  if (!controller) return std::nullopt;
  Log& log = engine().log;
  if (!loaded_) {
    log.warning("Resources: the counts were not read from Resources.json, so it is not written");
    return std::nullopt;
  }
  const RecordFile file{GameFile::Resources, path, data};
  // The old records only stand in for labels that do not hold a count.
  const std::optional<std::vector<Player>> previous =
      readRecords<Player>(engine(), file, {.rewritten = true});
  // Because of `rewritten`, a damaged file gives an empty list here and the save goes on; only a
  // failed read ends it.
  if (!previous) return std::nullopt;
  std::vector<Player> records;
  std::map<std::string, std::size_t, std::less<>> seen;  // labels of each name so far
  for (Text* label : controller->labels()) {
    const std::string& resource = label->gameObject().name();
    // Labels that share a name are told apart by their order: for labels A, B, A the numbers are
    // 0, 0, 1, so the second A falls back on the second saved A.
    const std::size_t nth = seen[resource]++;
    if (const std::optional<std::int32_t> count = labelCount(*label, log)) {
      records.push_back({resource, *count, 1});
    } else if (const Player* kept = nthRecord(*previous, resource, nth)) {
      log.warning("\"" + resource + "\" keeps its saved count " + std::to_string(kept->count));
      records.push_back({resource, kept->count, 1});
    } else {
      log.warning("\"" + resource + "\" has no saved count to keep and is not saved");
    }
  }
  // `data` was refreshed by the read above, so it is the text from before this save.
  return Change{path, data, JsonHelper<Player>::ToJson(records, true)};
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
  // The name must match in full; a request that matches no label changes nothing but is still
  // logged.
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
  // Emptied so that the next Pay does not apply the same requests again, including those that were
  // skipped as unreadable.
  controller->Clear();
}

Routine Resources::SaveResources() {
  for (;;) {
    engine().log.line("---------------------Save----------------------------");
    // Saving comes before the wait, so the first save does not wait 10 seconds.
    Save();
    co_await seconds(10);
  }
}

void saveLedger(const Scene& scene) { saveLedger(scene.findWithTag(kLedgerTag)); }

void saveLedger(const ObjectRef& resources) {
  // Does nothing when the reference is empty or its object has no Resources component.
  if (Resources* keeper = resources ? resources->getComponent<Resources>() : nullptr)
    keeper->Save();
}

}  // namespace farm
