#pragma once
// The game's fonts in the ImGui atlas: DejaVu Sans with Latin, Cyrillic and the arrows and the
// triangle that the game's labels use.
#include <utility>
#include <vector>

struct ImFont;

namespace farm {

class Log;

struct GameFonts {
  ImFont* inspector = nullptr;  // small, for the designer's tools
  // The labels' font rasterised at a few pixel sizes, smallest first. A label is drawn from the
  // smallest one at least its size, so that thin strokes are not lost in scaling it down.
  std::vector<std::pair<float, ImFont*>> labels;
  ImFont* labelsAt(float pixels) const;
};

// Adds both fonts to the current ImGui context's atlas. Without DejaVu the built-in font (Latin
// only) stands in, and the log says so.
GameFonts loadGameFonts(Log& log);

}  // namespace farm
