#include "snapshots/saver_base.h"

#include "platform/engine.h"
#include "platform/physics/body.h"
#include "state/game_paths.h"
#include "state/json_helper.h"

namespace farm {

void SaverBase::operations(Operations<SaverBase>& o) {
  o("CollectInfo", &SaverBase::CollectInfo);
  o("SetInfo", &SaverBase::SetInfo);
  o("Save", &SaverBase::Save);
  o("Load", &SaverBase::Load);
}

void SaverBase::visit(FieldVisitor& v) {
  fields(v);
  v("data", data);
  v("path", path);
}

void SaverBase::CollectInfo() {
  position = transform().position();
  rotation = transform().rotation();
  if (const Body* body = gameObject().getComponent<Body>()) {
    velocity = body->velocity;
    angularVelocity = body->angularVelocity;
  }
}

void SaverBase::SetInfo() {
  transform().setPosition(position);
  transform().setRotation(rotation);
  if (Body* body = gameObject().getComponent<Body>()) {
    body->velocity = velocity;
    body->angularVelocity = angularVelocity;
  }
}

void SaverBase::Save() {
  CollectInfo();
  path = poseFilePath(engine());
  data = toJsonText(static_cast<const Pose&>(*this), true);
  Files& files = engine().files;
  if (!files.holds(path, data)) files.writeText(path, data);
}

void SaverBase::Load() {
  path = poseFilePath(engine());
  Files& files = engine().files;
  if (!files.exists(path)) return;
  const std::optional<std::string> text = files.readText(path);
  if (!text) return;
  data = *text;
  Pose read = *this;
  std::string error;
  if (!fromJsonText(data, read, error)) {
    engine().log.warning(path + ": " + error + "; the pose is left as it was");
    return;
  }
  static_cast<Pose&>(*this) = read;
  SetInfo();
}

}  // namespace farm
