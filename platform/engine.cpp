#include "platform/engine.h"

#include "platform/camera.h"

namespace farm {

Engine::~Engine() { scene_.reset(); }

void Engine::useDirectories(const Directories& directories) {
  files.directories = directories;
  prefs.open(Files::join(directories.persistentData, "prefs.json"));
  reports.open(Files::join(directories.persistentData, "reports.jsonl"));
  analytics.open(Files::join(directories.persistentData, "analytics.jsonl"));
  store.open(Files::join(directories.persistentData, "store.jsonl"));
  store.openJournal(Files::join(directories.persistentData, "Purchases.json"));
}

void Engine::setScene(std::unique_ptr<Scene> scene) {
  scene_ = std::move(scene);
  physics.clear();
  pointerEvents_.clear();
  gui.clear(screenSize);
  physicsDue_ = 0;
}

Camera* Engine::mainCamera() const { return scene_ ? Camera::main(*scene_) : nullptr; }

std::optional<RaycastHit> Engine::screenRaycast(Vector2 screen, float maxDistance,
                                                LayerMask layers) {
  const Camera* camera = mainCamera();
  if (!camera) return std::nullopt;
  return physics.raycast(camera->screenPointToRay(screen), maxDistance, layers);
}

void Engine::startScene() {
  if (!scene_ || scene_->started()) return;
  store.recover();  // before the ledger reads its file
  scene_->start();
}

void Engine::frame(double seconds) {
  if (!scene_) return;
  analytics.completeChecks();
  startScene();
  store.deliver();
  physicsSteps(seconds);
  clock.advance(seconds);
  pointerEvents_.dispatch(*this);
  scene_->frameStep();
  scene_->resumeRoutines();
  drawUI();
  endFrame();
}

void Engine::physicsSteps(double seconds) {
  // Physics runs at its own fixed rate; a small tolerance keeps 0.02-second frames at exactly one
  // step each despite rounding.
  physicsDue_ += seconds;
  while (physicsDue_ + 1e-9 >= physicsStepSeconds) {
    physicsDue_ -= physicsStepSeconds;
    clock.setFrameTime(physicsStepSeconds);
    scene_->physicsStep();
    physics.step(float(physicsStepSeconds));
  }
}

void Engine::drawUI() {
  gui.clear(screenSize);
  scene_->drawUI();
}

void Engine::endFrame() {
  scene_->endFrame();
  input.endFrame();
}

void Engine::quit() {
  if (scene_ && scene_->started()) scene_->quit();
}

}  // namespace farm
