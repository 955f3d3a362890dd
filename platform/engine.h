#pragma once
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/audio.h"
#include "platform/camera.h"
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

// What the game asks of the window it plays in. The window carries a request out and clears it;
// headless, the play script's runner does as the window would.
struct WindowRequests {
  bool close = false;           // as the player closing the window: the game ends and saves
  std::optional<Vector2> size;  // the window's new size, in pixels
};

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
  // Two sequences from one seed: every draw of the game, and the draws of what is only looked at
  // (birds, swaying crowns). Scenery added to a scene thus never changes what the game draws.
  static constexpr std::uint64_t kSceneryStream = 0x9E3779B97F4A7C15;
  Random random;
  Random scenery{1 ^ kSceneryStream};
  void seedRandom(std::uint64_t seed);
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
  WindowRequests windowRequests;

  // Points files, preferences and the service journals at a save folder's directories.
  void useDirectories(const Directories& directories);
  // The game's own files: its scenes in `folder`, their textures and sounds in its folders
  // "textures" and "sounds".
  void useAssets(const std::string& folder);

  Scene* scene() const { return scene_.get(); }
  Camera* mainCamera() const;  // the scene's (Camera::main)
  // The main camera's ray through a screen point, cast into the physics world; nothing without a
  // main camera. The last answer is given again while the question, the scene, the camera's lens
  // and the screen stay the same: every crop bed asks for the ray through the pointer every frame.
  // The answer lasts until the next cast.
  const std::optional<RaycastHit>& screenRaycast(Vector2 screen, float maxDistance = kUnbounded,
                                                 LayerMask layers = kDefaultRaycastLayers) {
    const ScreenCast asked{screen, maxDistance, layers};
    if (lastScreenCast_ && lastScreenCast_->answers(asked, *this)) return lastScreenCast_->hit;
    return castFromScreen(asked);
  }
  // What the main camera's ray through the pointer meets first in this frame: cast at the first
  // ask after the frame's physics steps (or after the pointer moved) and kept for the rest of the
  // frame, so every component that asks shares one cast and nothing done in the frame's steps
  // changes the answer. Its pointers stay good until the frame ends; an object destroyed
  // meanwhile reads destroyed().
  const std::optional<RaycastHit>& pointerHit() {
    return pointerHit_.known && LastScreenCast::same(pointerHit_.pointer, input.pointer())
               ? pointerHit_.hit
               : castPointerHit();
  }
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
  // Closes the game as a player would: the scene writes what it must, and every write is on disk
  // when this returns.
  void quit();

 private:
  const std::optional<RaycastHit>& castPointerHit();
  void physicsSteps(double seconds);
  void drawUI();
  void endFrame();

  void switchLevel();
  struct ScreenCast {
    Vector2 screen;
    float maxDistance;
    LayerMask layers;
  };
  // The last screen cast, with all that its answer depends on.
  struct LastScreenCast {
    ScreenCast asked;
    std::uint64_t sceneChanges;
    const Camera* camera;  // there while the scene has not changed
    Vector2 screenSize;
    bool orthographic;
    float orthographicSize, fieldOfView, nearClip;
    std::optional<RaycastHit> hit;
    // Bit for bit, which compares quicker than as numbers.
    bool answers(const ScreenCast& a, const Engine& engine) const {
      return same(a.screen, asked.screen) && sceneChanges == engine.scene_->changes() &&
             same(a.maxDistance, asked.maxDistance) && a.layers == asked.layers &&
             same(engine.screenSize, screenSize) && camera->orthographic == orthographic &&
             same(camera->orthographicSize, orthographicSize) &&
             same(camera->fieldOfView, fieldOfView) && same(camera->nearClip, nearClip);
    }
    static bool same(float a, float b) {
      return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    }
    static bool same(Vector2 a, Vector2 b) {
      return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }
  };
  const std::optional<RaycastHit>& castFromScreen(const ScreenCast& asked);

  PointerEvents pointerEvents_;
  struct PointerHit {
    bool known = false;
    Vector2 pointer{0.0f};
    std::optional<RaycastHit> hit;
  } pointerHit_;
  std::unique_ptr<Scene> scene_;
  double physicsDue_ = 0;
  std::optional<LastScreenCast> lastScreenCast_;
  std::string scenesFolder_;
  std::optional<std::string> levelToLoad_;
};

}  // namespace farm
