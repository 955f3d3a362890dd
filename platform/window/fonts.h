#pragma once
// The game's fonts in the ImGui atlas: DejaVu Sans with Latin, Cyrillic and the arrows and the
// triangle that the game's labels use.
struct ImFont;

namespace farm {

class Log;

struct GameFonts {
  ImFont* inspector = nullptr;  // small, for the designer's tools
  ImFont* labels = nullptr;     // large, scaled down to each label's size
  float labelsSize = 0;         // the pixel size `labels` was rasterised at
};

// Adds both fonts to the current ImGui context's atlas. Without DejaVu the built-in font (Latin
// only) stands in, and the log says so.
GameFonts loadGameFonts(Log& log);

}  // namespace farm
