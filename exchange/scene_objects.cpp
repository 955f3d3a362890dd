#include "exchange/scene_objects.h"

#include <algorithm>

#include "platform/engine.h"
#include "state/game_paths.h"
#include "state/json_helper.h"

namespace farm {

using Records = JsonHelper<SceneObjects::Player>;

void SceneObjects::operations(Operations<SceneObjects>& o) {
  o("Save", &SceneObjects::Save);
  o("Clear", &SceneObjects::Clear);
}

void SceneObjects::start() {
  startNames_ = listedNames();
  started_ = true;
  Load();
}

const std::string& SceneObjects::filePath() {
  if (path.empty()) path = gameFilePath(engine(), GameFile::SceneObjects);
  return path;
}

std::vector<std::string> SceneObjects::listedNames() const {
  if (started_) return startNames_;
  std::vector<std::string> names;
  for (const ObjectRef& producer : sceneObjects)
    if (producer) names.push_back(producer->name());
  return names;
}

void SceneObjects::Load() {
  Files& files = engine().files;
  if (!files.exists(filePath()) && !files.writeText(path, kEmptyRecordArray)) return;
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
  for (std::string& name : listedNames()) records.push_back({std::move(name)});
  engine().files.writeText(filePath(), Records::ToJson(records, true));
}

void SceneObjects::Clear() {
  for (const ObjectRef& producer : sceneObjects)
    if (producer) producer->setActive(false);
}

}  // namespace farm
