#pragma once
#include <memory>
#include <optional>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/textures.h"
#include "platform/ui/gui.h"
#include "platform/ui/pointer_events.h"

namespace farm {

class Camera;

// Everything the game reaches outside its own components, and the loop that runs one frame.
// Components reach it through Component::engine().
class Engine {
 public:
  explicit Engine(Clock::Wall wall = Clock::Wall::Manual) : clock(wall) {}
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  Log log;
  Clock clock;
  Random random;
  Files files{log};
  Prefs prefs{files, log};
  ReportService reports{files, log};
  AnalyticsService analytics{files, log};
  StoreService store{files, log};
  double physicsStepSeconds = 0.02;
  Input input;  // fed by the window or the play script, read by the game
  PhysicsWorld physics{*this};
  Gui gui;                              // what the components' UI pass drew this frame
  Vector2 screenSize{1280.0f, 720.0f};  // in pixels
  Display display;
  Audio audio;
  Textures textures{files, log};

  // Points files, preferences and the service journals at a save folder's directories.
  void useDirectories(const Directories& directories);
  // The game's own files: its scenes in `folder`, their textures and sounds in its folders
  // "textures" and "sounds".
  void useAssets(const std::string& folder);

  Scene* scene() const { return scene_.get(); }
  Camera* mainCamera() const;  // the scene's (Camera::main)
  // The main camera's ray through a screen point, cast into the physics world; nothing without a
  // main camera.
  std::optional<RaycastHit> screenRaycast(Vector2 screen, float maxDistance = kUnbounded,
                                          LayerMask layers = kDefaultRaycastLayers);
  // Whether this frame's primary press went to the UI: a button or any shown UI element was
  // under the pointer when it went down. False in a frame without a press.
  bool uiTookPress() const { return pointerEvents_.uiTookPress(); }
  void setScene(std::unique_ptr<Scene> scene);  // the old scene ends without quitting
  void startScene();
  // At the end of this frame, ends the scene as closing the game does (its components write what
  // they must) and loads and starts the scene of that name from the scenes' folder in its place.
  // A scene that cannot be loaded is logged, and the game stays in the current one.
  void loadLevel(const std::string& name) { levelToLoad_ = name; }
  // One frame of `seconds`, and the one place that orders a frame: the services' answers, the
  // physics steps that are due, the pointer, the scene's frame steps, its routines, its UI pass
  // and its removals.
  void frame(double seconds);
  void quit();  // closes the game as a player would: the scene writes what it must

 private:
  void physicsSteps(double seconds);
  void drawUI();
  void endFrame();

  void switchLevel();

  PointerEvents pointerEvents_;
  std::unique_ptr<Scene> scene_;
  double physicsDue_ = 0;
  std::string scenesFolder_;
  std::optional<std::string> levelToLoad_;
};

}  // namespace farm
