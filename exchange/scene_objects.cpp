/*
 * Applies the used-up record to the listed producers and can write it anew from the list. `start`
 * takes down the names before `Load` deactivates anything, and `Save` prefers those names to the
 * current ones.
 */
#include "exchange/scene_objects.h"

#include <algorithm>

#include "platform/engine.h"

namespace farm {

void SceneObjects::operations(Operations<SceneObjects>& o) {
  o("Save", &SceneObjects::Save);
  o("Clear", &SceneObjects::Clear);
}

void SceneObjects::visit(FieldVisitor& v) {
  v("sceneObjects", sceneObjects);
  v("path", path);
  v("data", data);
}

void SceneObjects::start() {
  for (const ObjectRef& producer : sceneObjects)
    if (producer) startNames_[producer.id()] = producer->name();
  Load();
}

// Only ever deactivates: a producer whose name is not in the file keeps the state it has.
void SceneObjects::Load() {
  const std::optional<UsedUpRecords> records =
      readUsedUp(engine(), path, data, {.consequence = "no producer is kept away"});
  if (!records) return;
  for (const ObjectRef& producer : sceneObjects)
    if (producer && std::ranges::any_of(*records, [&](const Player& record) {
          return record.name == producer->name();
        }))
      producer->setActive(false);
}

void SceneObjects::Save() {
  UsedUpRecords records;
  for (const ObjectRef& producer : sceneObjects) {
    // The lookup goes by id and comes before the null test, so a removed producer still yields its
    // name. One listed after the start is saved under its current name, or skipped if it is gone.
    if (const auto known = startNames_.find(producer.id()); known != startNames_.end())
      records.push_back({known->second});
    else if (producer)
      records.push_back({producer->name()});
  }
  writeUsedUp(engine(), path, data, records);
}

void SceneObjects::Clear() {
  for (const ObjectRef& producer : sceneObjects)
    if (producer) producer->setActive(false);
}

}  // namespace farm
