#include "exchange/scene_objects.h"

#include <algorithm>

#include "platform/engine.h"
#include "state/game_paths.h"
#include "state/json_helper.h"

namespace farm {

namespace {
using Records = JsonHelper<SceneObjects::Player>;
}  // namespace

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

const std::string& SceneObjects::filePath() {
  // Always the game's own folders: a path written into the scene does not move the file.
  path = gameFilePath(engine(), GameFile::SceneObjects);
  return path;
}

void SceneObjects::Load() {
  Files& files = engine().files;
  if (!files.exists(filePath())) files.writeText(path, kEmptyRecordArray);
  const std::optional<std::string> text = files.readText(path);
  if (!text) return;
  data = *text;
  std::string error;
  const std::optional<std::vector<Player>> records = Records::FromJson(data, error);
  if (!records) {
    engine().log.warning(path + ": " + error + "; no producer is kept away and the file is kept");
    return;
  }
  for (const ObjectRef& producer : sceneObjects)
    if (producer && std::ranges::any_of(*records, [&](const Player& record) {
          return record.name == producer->name();
        }))
      producer->setActive(false);
}

void SceneObjects::Save() {
  std::vector<Player> records;
  for (const ObjectRef& producer : sceneObjects) {
    if (const auto known = startNames_.find(producer.id()); known != startNames_.end())
      records.push_back({known->second});
    else if (producer)
      records.push_back({producer->name()});
  }
  engine().files.writeText(filePath(), Records::ToJson(records, true));
}

void SceneObjects::Clear() {
  for (const ObjectRef& producer : sceneObjects)
    if (producer) producer->setActive(false);
}

}  // namespace farm
