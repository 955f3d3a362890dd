#pragma once
// The game's fonts in the ImGui atlas: DejaVu Sans with Latin, Cyrillic and the arrows, signs and
// the triangle that the game's labels use.
#include <optional>
#include <utility>
#include <vector>

struct ImFont;

namespace farm {

class Log;

struct GameFonts {
  ImFont* inspector = nullptr;  // small, for the designer's tools
  // The labels' font rasterised at every pixel size a label commonly takes, smallest first, each
  // glyph on whole pixels. A label is drawn at the nearest of these sizes, at its own size, so
  // that thin strokes stay sharp instead of being scaled between sizes.
  std::vector<std::pair<float, ImFont*>> labels;
  std::pair<ImFont*, float> labelsAt(float pixels) const;  // the font and the size to draw at
  // The next smaller of the labels' sizes; none below the smallest.
  std::optional<std::pair<ImFont*, float>> below(float pixels) const;
};

// Adds both fonts to the current ImGui context's atlas. Without DejaVu the built-in font (Latin
// only) stands in, and the log says so.
GameFonts loadGameFonts(Log& log);

}  // namespace farm
