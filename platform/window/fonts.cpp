#include "platform/window/fonts.h"

#include <imgui.h>
#include <imgui_freetype.h>

#include <cmath>
#include <filesystem>

#include "platform/log.h"

namespace farm {
namespace {

constexpr float kInspectorSize = 16;
// Every pixel size of the common labels (the captions at 16 on a small window are 13), then
// steps that grow with the size, where a pixel more or less shows less.
constexpr float kLabelsSizes[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                  26, 28, 30, 32, 34, 36, 39, 42, 45, 48, 54, 60, 66, 72};

const char* dejaVuSans() {
  for (const char* path :
       {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf"}) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return nullptr;
}

// Latin with its supplement, the Russian letters, and the signs the labels use: the atlas holds
// only what is drawn, so that many sizes fit in it.
const ImWchar* glyphRanges() {
  static ImVector<ImWchar> ranges = [] {
    ImFontGlyphRangesBuilder builder;
    static const ImWchar kLetters[] = {0x0020, 0x00FF, 0x0400, 0x045F, 0};
    builder.AddRanges(kLetters);
    builder.AddText("↑→▲×—«»№…−✓·");
    ImVector<ImWchar> built;
    builder.BuildRanges(&built);
    return built;
  }();
  return ranges.Data;
}

}  // namespace

std::pair<ImFont*, float> GameFonts::labelsAt(float pixels) const {
  const auto* nearest = &labels.front();
  for (const auto& entry : labels)
    if (std::abs(entry.first - pixels) < std::abs(nearest->first - pixels)) nearest = &entry;
  return {nearest->second, nearest->first};
}

std::optional<std::pair<ImFont*, float>> GameFonts::below(float pixels) const {
  std::optional<std::pair<ImFont*, float>> next;
  for (const auto& [size, font] : labels)
    if (size < pixels) next = {font, size};
  return next;
}

GameFonts loadGameFonts(Log& log) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  const char* path = dejaVuSans();
  if (!path) {
    log.warning("DejaVu Sans is missing (install fonts-dejavu-core); labels are Latin only");
    ImFont* builtIn = atlas.AddFontDefault();
    return {builtIn, {{13.0f, builtIn}}};
  }
  // FreeType's light hinting puts the horizontal strokes on whole rows of pixels, so that the bar
  // of a "т" or a "г" is one sharp line, not two faint ones.
  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  ImFontConfig config;
  config.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
  GameFonts fonts{atlas.AddFontFromFileTTF(path, kInspectorSize, &config, glyphRanges()), {}};
  // Whole pixels for the labels too: drawn at whole-pixel positions, the glyphs stay on the grid.
  config.PixelSnapH = true;
  for (const float size : kLabelsSizes)
    fonts.labels.emplace_back(size, atlas.AddFontFromFileTTF(path, size, &config, glyphRanges()));
  return fonts;
}

}  // namespace farm
