#include "platform/window/fonts.h"

#include <imgui.h>

#include <filesystem>

#include "platform/log.h"

namespace farm {
namespace {

constexpr float kInspectorSize = 16;
constexpr float kLabelsSize = 40;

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

GameFonts loadGameFonts(Log& log) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  const char* path = dejaVuSans();
  if (!path) {
    log.warning("DejaVu Sans is missing (install fonts-dejavu-core); labels are Latin only");
    ImFont* builtIn = atlas.AddFontDefault();
    return {builtIn, builtIn, 13};
  }
  ImFontConfig config;
  config.OversampleH = 2;
  ImFont* inspector = atlas.AddFontFromFileTTF(path, kInspectorSize, &config, glyphRanges());
  ImFont* labels = atlas.AddFontFromFileTTF(path, kLabelsSize, &config, glyphRanges());
  return {inspector, labels, kLabelsSize};
}

}  // namespace farm
