/*
 * Passes a pose between the object, the inherited `Pose` fields and the file. `Save` goes from
 * object to fields to text; `Load` goes the other way and ends in `SetInfo`.
 */
#include "snapshots/saver_base.h"

#include "platform/engine.h"
#include "platform/physics/body.h"
#include "state/record_file.h"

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
  // Without a body the two velocity fields keep their earlier values, and `Save` writes them all
  // the same.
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
  const Pose& pose = *this;
  data = toJsonText(pose, true);
  writeRecord(engine(), {GameFile::Pose, path, data}, pose);
}

void SaverBase::Load() {
  path = gameFilePath(engine(), GameFile::Pose);
  Files& files = engine().files;
  // The previous file counts too: the load gives up here just when both are absent.
  if (!files.exists(path) && !files.exists(previousPath(path))) return;  // nothing saved yet
  Pose& pose = *this;
  if (!readInto(engine(), {GameFile::Pose, path, data}, pose,
                {.create = false, .consequence = "the pose is left as it was"}))
    return;
  // Applied after a successful read, so a failed one does not move the object.
  SetInfo();
}

}  // namespace farm
