/*
 * Orders the work of a frame and the replacing of one scene by another. frame() starts the scene
 * if needed, runs the physics steps that are due, then the pointer events, frame steps, routines
 * and UI pass. A level asked for during the frame is only noted, and is switched to once the rest
 * of the frame's work is done. Answers to screen casts are kept between calls and dropped with the
 * scene they came from.
 */
#include "platform/engine.h"

#include "platform/camera.h"
#include "platform/scene_loader.h"

namespace farm {

Engine::~Engine() {
  physics.clear();  // at once, rather than volume by volume as the scene goes
  scene_.reset();
}

void Engine::seedRandom(std::uint64_t seed) {
  random.seed(seed);
  scenery.seed(seed ^ kSceneryStream);
}

void Engine::useDirectories(const Directories& directories) {
  files.directories = directories;
  files.removeStaleTemporaries();
  prefs.open(Files::join(directories.persistentData, "prefs.json"));
  reports.open(Files::join(directories.persistentData, "reports.jsonl"));
  analytics.open(Files::join(directories.persistentData, "analytics.jsonl"));
  store.open(Files::join(directories.persistentData, "store.jsonl"));
  store.openJournal(Files::join(directories.persistentData, "Purchases.json"));
}

void Engine::useAssets(const std::string& folder) {
  scenesFolder_ = folder;
  textures.folder = Files::join(folder, "textures");
  audio.folder = Files::join(folder, "sounds");
}

void Engine::setScene(std::unique_ptr<Scene> scene) {
  levelToLoad_.reset();
  physics.clear();  // before the old scene goes, so its volumes leave at once
  scene_ = std::move(scene);
  // The kept cast points to the old scene's camera. Were the new scene's change count the same,
  // answers() would read through that pointer.
  lastScreenCast_.reset();
  pointerEvents_.clear();
  pointerHit_ = {};
  gui.clear(screenSize);
  physicsDue_ = 0;
  windowRequests = {};
}

Camera* Engine::mainCamera() const { return scene_ ? Camera::main(*scene_) : nullptr; }

const std::optional<RaycastHit>& Engine::castFromScreen(const ScreenCast& asked) {
  // The result is returned by reference, so "no camera" needs an empty answer that outlives the
  // call.
  static const std::optional<RaycastHit> nothing;
  const Camera* camera = mainCamera();
  if (!camera) return nothing;
  auto hit =
      physics.raycast(camera->screenPointToRay(asked.screen), asked.maxDistance, asked.layers);
  lastScreenCast_ = {asked,
                     scene_->changes(),
                     camera,
                     screenSize,
                     camera->orthographic,
                     camera->orthographicSize,
                     camera->fieldOfView,
                     camera->nearClip,
                     hit};
  return lastScreenCast_->hit;
}

const std::optional<RaycastHit>& Engine::castPointerHit() {
  // Keeps a copy of the hit, so a later screenRaycast() with another question does not alter it.
  pointerHit_ = {true, input.pointer(), screenRaycast(input.pointer())};
  return pointerHit_.hit;
}

void Engine::startScene() {
  // Does nothing for a started scene, so frame() can call it every time.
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
  // Forgets what was asked during the physics steps, which may have moved things since.
  pointerHit_ = {};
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
  // Time left over carries to the next frame: with 0.02-second steps, a frame of 0.05 runs two and
  // leaves 0.01, so the next 0.05 runs three.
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
  files.endFrame();
  if (levelToLoad_) switchLevel();
}

void Engine::switchLevel() {
  // Clears the request first, so a scene that fails to load is not tried again every frame.
  const std::string name = *std::exchange(levelToLoad_, std::nullopt);
  const std::string file = Files::join(scenesFolder_, name + ".json");
  const std::string stays = "; the game stays in \"" + scene_->name() + "\"";
  if (!files.exists(file)) {
    log.warning("there is no scene \"" + name + "\" among the scenes" + stays);
    return;
  }
  SceneLoad level = loadScene(*this, file);
  if (!level.scene) {
    log.warning(level.error + stays);
    return;
  }
  // Only after the load succeeded, and before setScene(), which ends the old scene without
  // quitting. The new scene starts last, when the old one's writes are done.
  quit();
  setScene(std::move(level.scene));
  startScene();
}

void Engine::quit() {
  // A scene that never started is not told to quit, but pending writes are still finished.
  if (scene_ && scene_->started()) scene_->quit();
  files.drain();
}

}  // namespace farm
