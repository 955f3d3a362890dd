#include "platform/window/fonts.h"

#include <imgui.h>

#include <filesystem>

#include "platform/log.h"

namespace farm {
namespace {

constexpr float kInspectorSize = 16;
constexpr float kLabelsSizes[] = {14, 20, 28, 40, 56};

const char* dejaVuSans() {
  for (const char* path :
       {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf"}) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return nullptr;
}

const ImWchar* glyphRanges() {
  static ImVector<ImWchar> ranges = [] {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesCyrillic());
    builder.AddText("↑→▲×—«»№…");
    ImVector<ImWchar> built;
    builder.BuildRanges(&built);
    return built;
  }();
  return ranges.Data;
}

}  // namespace

ImFont* GameFonts::labelsAt(float pixels) const {
  for (const auto& [size, font] : labels)
    if (size >= pixels) return font;
  return labels.back().second;
}

GameFonts loadGameFonts(Log& log) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  const char* path = dejaVuSans();
  if (!path) {
    log.warning("DejaVu Sans is missing (install fonts-dejavu-core); labels are Latin only");
    ImFont* builtIn = atlas.AddFontDefault();
    return {builtIn, {{13.0f, builtIn}}};
  }
  ImFontConfig config;
  config.OversampleH = 2;
  GameFonts fonts{atlas.AddFontFromFileTTF(path, kInspectorSize, &config, glyphRanges()), {}};
  for (const float size : kLabelsSizes)
    fonts.labels.emplace_back(size, atlas.AddFontFromFileTTF(path, size, &config, glyphRanges()));
  return fonts;
}

}  // namespace farm
