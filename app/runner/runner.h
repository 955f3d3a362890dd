#pragma once
// The headless runner: loads a scene, plays a script against it and reports what happened.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/script.h"
#include "platform/engine.h"

namespace farm {

struct RunOptions {
  std::string scene;
  std::string saveDir;
  std::string script;  // empty: run one second of frames
  std::string replay;  // a recorded game to play instead of a script
  std::uint64_t seed = 1;
  std::optional<std::int64_t> utc;
  std::string zone = "UTC";
  std::string dump;
  std::string witness;  // a folder that gets a copy of every text the game writes, for crash tests
  PlatformKind platform = PlatformKind::Phone;
  bool fresh = false;                   // start from an empty save folder
  Vector2 screenSize{1280.0f, 720.0f};  // in pixels; the UI is laid out on it
  // Takes the picture of `screenshot FILE`; none in a build without a window. False with the
  // reason when it cannot.
  std::function<bool(Engine&, const std::string& file, std::string& error)> screenshot;
  // What the analytics service's dependency checks find.
  DependencyStatus analyticsCheck = DependencyStatus::Available;
};

class Runner {
 public:
  explicit Runner(RunOptions options);
  ~Runner();

  // The whole run: 0 when every line passed, 1 when an expectation failed, 2 when the scene, the
  // script or the options were refused.
  int run(std::ostream& out, std::ostream& err);

  // For tests: the same steps one at a time.
  bool startScene(std::string& error);
  bool runLine(const ScriptLine& line, std::string& error);
  Engine& engine() { return *engine_; }
  std::string dump() const;

 private:
  using Words = std::vector<std::string>;
  bool prepare(std::string& error);  // the first start's zone, wall clock and save folder
  bool load(std::string& error);     // the scene, started
  bool replay(std::string& error);   // replay.cpp
  std::optional<Script> loadScript(std::string& error) const;  // the script, or a second of frames
  void addCommands();
  void addInputCommands();  // input_commands.cpp
  // The screen point the words from w[at] on give: X Y, or an OBJECT seen through the main
  // camera (a UI element's own screen position).
  Vector2 screenPoint(const Words& w, std::size_t at) const;
  void movePointer(const Words& w, std::size_t at);  // to the point at w[at], when one is given
  void expectHit(const Words& w);
  void expectEvents(const Words& w, const EventJournal& journal);
  void expectColor(const Words& w);                            // expect_values.cpp
  void expectRotation(const Words& w);                         // expect_values.cpp
  void expectField(const Words& w);                            // expect_values.cpp
  Component& component(const Words& w, std::size_t at) const;  // COMPONENT w[at + 1] of w[at]
  const DataAsset& asset(const std::string& name, std::string_view type) const;
  void frames(int count);
  void carryOutWindowRequests();
  int framesFor(const std::string& seconds) const;  // at the frame time, at most a line's worth
  void restart(bool clean);
  GameObject& object(const std::string& path) const;
  void expect(const Words& w);
  void writeSaveFile(const Words& w);  // as another program would, between frames
  void invoke(const Words& w);
  void set(const Words& w);
  void keepWitness(const std::string& path, std::string_view text);

  RunOptions options_;
  std::unique_ptr<Engine> engine_;
  std::shared_ptr<MemorySink> memory_;
  std::map<std::string, std::function<void(const Words&)>> commands_;
  double frameSeconds_ = 0.02;
  std::uint64_t framesRun_ = 0;
  int starts_ = 0;
  int witnessed_ = 0;
  bool closed_ = false;  // the game asked to close and has ended; only a restart goes on
};

}  // namespace farm
