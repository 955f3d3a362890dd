#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, the 3D scene drawn from the
// main camera, the UI over it, and the designer's inspector (F1) over everything. The window feeds
// the player's mouse, touch and keys to the engine's input and runs the engine's frames.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/math.h"

namespace farm {

class Engine;

struct WindowOptions {
  std::string title = "Ферма";
  int width = 1280;
  int height = 720;
  bool vsync = true;
  // Draws into an invisible surface instead of a window on the screen, for screenshots on a
  // machine without a display.
  bool offscreen = false;
};

class GameWindow {
 public:
  explicit GameWindow(Engine& engine);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Opens the window; false with the reason when there is no display or no OpenGL 3.3.
  bool open(const WindowOptions& options, std::string& error);
  // Runs frames until the player closes the window or, when `frames` > 0, that many have run.
  // With a `screenshot` path the last frame's picture is written there as a PNG. False when the
  // screenshot could not be written.
  bool run(std::uint64_t frames = 0, const std::string& screenshot = {});
  // Draws the engine's scene and UI as they are now, without running a frame, and writes the
  // picture to a PNG file; false when it could not be written.
  bool screenshot(const std::string& file);
  bool closed() const;      // the player asked to close the window
  bool fullScreen() const;  // F11 switches
  // The window's size out of full screen, in SDL's units (pixels but on a high-density display).
  Vector2 windowedSize() const;
  std::uint64_t framesRun() const;  // since the window opened
  bool inspectorVisible() const;
  void setInspectorVisible(bool visible);
  // Called every frame once the window has fed the engine what it reads from outside (the input,
  // the screen's size, the wall clock), just before the engine runs the frame of that many
  // seconds.
  void onFrame(std::function<void(double seconds)> fed);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace farm
