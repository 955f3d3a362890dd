#include "field/instantiate.h"

#include <string>

#include "field/garden.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "state/name_markers.h"

namespace farm {
namespace {

constexpr int kFirstId = 1000000;  // seven digits, always
constexpr int kLastId = 9999999;
constexpr std::string_view kRule =
    "*********************************************************************";

bool idInUse(const Scene& scene, const std::string& id) {
  for (const GameObject* object : scene.allObjects())
    if (objectId(object->name()) == id) return true;
  return false;
}

}  // namespace

int drawPlacedId(Engine& engine) {
  for (;;) {
    const int id = engine.random.range(kFirstId, kLastId + 1);
    if (!engine.scene() || !idInUse(*engine.scene(), std::to_string(id))) return id;
  }
}

void Instantiate::operations(Operations<Instantiate>& o) { o("SetBuild", &Instantiate::SetBuild); }

void Instantiate::visit(FieldVisitor& v) {
  v("PrefabsParent", PrefabsParent);
  v("fireworks", fireworks);
  v("plant", plant);
}

void Instantiate::start() { plant = scene().findWithTag(kGardenTag); }

// Each step that lacks what it needs is skipped with a line in the log; once the clone exists,
// the rest still runs, so the player always gets the object they paid for.
void Instantiate::SetBuild(GameObject* original) {
  Log& log = engine().log;
  if (!original) {
    log.warning("SetBuild: no template to place");
    return;
  }
  // The clone is named and placed before it wakes: a crop bed reads its file by its new id.
  const std::string cloneName = original->name() + std::string(kCloneSuffix);
  const std::string newName = placedName(cloneName, drawPlacedId(engine()));
  GameObject& clone = scene().instantiate(
      *original, {.parent = PrefabsParent.get(), .name = newName, .position = kSpot});
  showFireworks();
  log.line(cloneName);
  frameSpot();
  log.line(newName);
  log.line(kRule);
  handOver(clone);
}

void Instantiate::showFireworks() const {
  if (!fireworks) {
    engine().log.warning("SetBuild: no fireworks to show");
    return;
  }
  scene().destroyAfter(scene().instantiate(*fireworks), kFireworksSeconds);
}

void Instantiate::frameSpot() const {
  Camera* camera = engine().mainCamera();
  if (!camera) {
    engine().log.warning("SetBuild: no main camera to frame the new object");
    return;
  }
  camera->transform().setPosition(kCameraAt);
  camera->transform().setEulerAngles({kCameraTilt, 0.0f, 0.0f});
  camera->orthographicSize = kCameraSize;
}

void Instantiate::handOver(const GameObject& placed) {
  plant = scene().findWithTag(kGardenTag);
  Garden* garden = plant ? plant->getComponent<Garden>() : nullptr;
  if (!garden) {
    engine().log.warning("SetBuild: no field controller takes the new object");
    return;
  }
  garden->newBuildingName = placed.name();
  garden->moveName = placed.name();
  garden->movePosition = placed.transform().position();
}

void Instantiate::squashConfirm(bool squashed) const {
  if (GameObject* confirm = scene().find(kConfirmControl))
    confirm->transform().setLocalScale(squashed ? Vector3(0.0f, 1.0f, 1.0f) : Vector3(1.0f));
}

}  // namespace farm
