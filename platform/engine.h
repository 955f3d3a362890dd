#pragma once
#include <memory>

#include "platform/clock.h"
#include "platform/component.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace farm {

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

  // Points files, preferences and the service journals at a save folder's directories.
  void useDirectories(const Directories& directories);

  Scene* scene() const { return scene_.get(); }
  void setScene(std::unique_ptr<Scene> scene);  // the old scene ends without quitting
  void startScene();
  // One frame of `seconds`: the physics steps that are due, then the scene's frame steps.
  void frame(double seconds);
  void quit();  // closes the game as a player would: the scene writes what it must

 private:
  std::unique_ptr<Scene> scene_;
  double physicsDue_ = 0;
};

}  // namespace farm
