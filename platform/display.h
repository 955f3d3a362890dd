#pragma once
// What the window shows beyond the scene's objects, as game code sets it: the system's pointer,
// the shadows and the environment's lighting. Headless, the settings are only kept.
namespace farm {

enum class ShadowQuality { Disable, HardOnly, All };  // All: hard and soft shadows

struct Display {
  bool pointerVisible = true;  // hidden by a game that draws its own cursor
  ShadowQuality shadows = ShadowQuality::All;
  // Counts the requests to compute the ambient light anew from the sky; the window does so
  // whenever it changes.
  int environmentUpdates = 0;
  void updateEnvironment() { ++environmentUpdates; }
};

}  // namespace farm
