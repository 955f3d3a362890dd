#pragma once
// `farm play`: the game in its window on the default farm scene, saving in the player's folder.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/recording_file.h"
#include "platform/window/game_window.h"

namespace farm {

struct PlayOptions {
  std::string scene;
  std::string saveDir;
  std::optional<std::uint64_t> seed;  // none: a new seed every start
  PlatformKind platform = PlatformKind::Phone;
  std::optional<Vector2> size;  // the window's, in pixels; none: the size it had last time
  std::uint64_t frames = 0;     // 0: until the player closes the window
  std::string screenshot;       // written after the last of `frames`
  std::string record;           // a recording of the game, for `farm run --replay`
  std::string dump;             // the state the game closes in (app/state_dump.h)
  bool verbose = false;         // every log line on the terminal too, not only the errors
};

// Whether a display server is there to open a window on.
bool hasDisplay();
// A picture of an engine's scene as the window shows it, taken in a window of the engine's screen
// size opened for it (off the screen when there is no display). False with the reason when the
// window cannot open or the file cannot be written.
bool screenshot(Engine& engine, const std::string& file, std::string& error);

class Play {
 public:
  // `terminal`: where the log's errors, or every line of it when verbose, are shown.
  Play(PlayOptions options, std::ostream& terminal);
  ~Play();

  // Makes the save folder, loads and starts the scene and opens the window.
  bool open(std::string& error);
  // Plays until the window is closed or the frames have run, then ends the scene as the game
  // does on closing, so that everything the periodic saves would write is written. False when
  // the screenshot, the recording or the dump could not be written.
  bool play(std::string& error);
  Engine& engine() { return *engine_; }
  GameWindow& window() { return *window_; }

 private:
  Vector2 windowSize() const;  // asked for, else remembered, else 1280 x 720
  bool startRecording(std::string& error);
  bool close(std::string& error);

  PlayOptions options_;
  std::uint64_t seed_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<GameWindow> window_;
  std::shared_ptr<MemorySink> log_;  // for the dump
  RecordingWriter recording_;
};

// The log file of a save folder.
std::string logFile(const std::string& saveDir);

// The whole command: 0 when the game ran and closed, 2 when it could not start. The log goes to
// the save folder's log file, and its errors (with `verbose` every line) to `err`.
int play(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace farm
