/*
 * Compares the scene with the ids noted at construction and keeps the difference as a JSON
 * preference. `Save` walks the scene afresh and replaces the former record. `Recreate` works from
 * the preference and not from the noted ids, so it can follow a `Save` made in an earlier run.
 */
#include "snapshots/scene_diff_serializer.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "snapshots/extensions.h"
#include "state/json_helper.h"

namespace farm {
namespace {

std::vector<GameObject*> everyObject(const Engine& engine) {
  // With no scene the list is empty: a tool made then notes nothing, and a later `Save` records
  // every object.
  if (!engine.scene()) return {};
  return Extensions::GetJaggedArrayItems(Extensions::GetAllSceneObjects(*engine.scene()));
}

}  // namespace

NewObjectsData NewObjectsData::Create(const GameObject& obj) {
  const Transform& t = obj.transform();
  return {obj.name(), t.parent() ? t.parent()->name() : "", t.position(), t.rotation()};
}

SceneDiffSerializer::SceneDiffSerializer(Engine& engine, std::vector<ObjectId> dump)
    : engine_(&engine), _dump(std::move(dump)) {
  // The binary search in `noted` needs ascending ids, while `Dump` gives them in the order of the
  // walk.
  std::ranges::sort(_dump);
}

SceneDiffSerializer SceneDiffSerializer::GetSerializer(Engine& engine) {
  return {engine, Dump(everyObject(engine))};
}

std::vector<ObjectId> SceneDiffSerializer::Dump(const std::vector<GameObject*>& objects) {
  std::vector<ObjectId> ids;
  ids.reserve(objects.size());
  for (const GameObject* object : objects) ids.push_back(object->id());
  return ids;
}

bool SceneDiffSerializer::noted(const GameObject& object) const {
  return std::ranges::binary_search(_dump, object.id());
}

void SceneDiffSerializer::Save() const {
  SceneDiffWrapper wrapper;
  for (const GameObject* object : everyObject(*engine_)) {
    // With 3, 5 and 9 noted and 3, 5, 9 and 12 in the scene, just 12 is recorded.
    if (noted(*object)) continue;
    engine_->log.line(object->name());
    wrapper.Objects.push_back(NewObjectsData::Create(*object));
  }
  // Written even when nothing is new: `{"Objects":[]}` then replaces an older record.
  engine_->prefs.setString(std::string(kKey), toJsonText(wrapper, false));
}

void SceneDiffSerializer::Recreate() const {
  const std::string key(kKey);
  if (!engine_->scene() || !engine_->prefs.hasKey(key)) return;
  SceneDiffWrapper wrapper;
  std::string error;
  if (!fromJsonText(engine_->prefs.getString(key), wrapper, error)) {
    engine_->log.warning("the preference " + key + " cannot be read (" + error +
                         "); no boxes are made");
    return;
  }
  // `Save` recorded parents before their children, so a recorded parent's box is already in the
  // scene when its child's box looks for it by name.
  for (const NewObjectsData& record : wrapper.Objects) makeBox(record);
}

// The parent is looked up before the box is made, so a box is never its own parent. Under a parent
// the box keeps its unit size in the world.
void SceneDiffSerializer::makeBox(const NewObjectsData& record) const {
  Scene& scene = *engine_->scene();
  GameObject* parent = record.Parent.empty() ? nullptr : scene.find(record.Parent);
  GameObject& box = scene.createObject(record.Name);
  box.setLayer(kIgnoreRaycastLayer);
  box.addComponent<Renderer>().color = kBoxColor;
  box.addComponent<Collider>();
  if (parent) box.transform().setParent(parent);
  box.transform().setPosition(record.Position);
  box.transform().setRotation(record.Rotation);
}

void SceneDiffSerializer::Flush() const { engine_->prefs.deleteKey(std::string(kKey)); }

}  // namespace farm
