/*
 * Shows the store's pending purchase as a centred ImGui window and passes the player's answer back
 * to the store. It keeps no state of its own: the store is asked on every call whether a purchase
 * waits, so the window stays up just as long as the store reports one.
 */
#include "platform/window/store_dialog.h"

#include <imgui.h>

#include <iterator>
#include <utility>

#include "platform/store.h"

namespace farm {

bool StoreDialog::open() const { return store_.dialog().has_value(); }

void StoreDialog::draw(ImFont* font) {
  if (!open()) return;
  const ImGuiIO& io = ImGui::GetIO();
  // The pivot of one half puts the window's middle on the centre of the display. Set again each
  // frame, it stays centred when the display or the fitted window changes size.
  ImGui::SetNextWindowPos({io.DisplaySize.x / 2, io.DisplaySize.y / 2}, ImGuiCond_Always,
                          {0.5f, 0.5f});
  ImGui::PushFont(font);
  // In the colours of the game's own panels.
  const std::pair<ImGuiCol, ImU32> colours[] = {
      {ImGuiCol_WindowBg, IM_COL32(0xff, 0xf6, 0xe0, 0xff)},
      {ImGuiCol_TitleBg, IM_COL32(0xf2, 0xb2, 0x33, 0xff)},
      {ImGuiCol_TitleBgActive, IM_COL32(0xf2, 0xb2, 0x33, 0xff)},
      {ImGuiCol_Text, IM_COL32(0x3b, 0x2f, 0x22, 0xff)},
      {ImGuiCol_TextDisabled, IM_COL32(0x8a, 0x5a, 0x2b, 0xff)},
      {ImGuiCol_Button, IM_COL32(0x4e, 0x7d, 0x2f, 0xff)},
      {ImGuiCol_ButtonHovered, IM_COL32(0x62, 0x9a, 0x3c, 0xff)},
      {ImGuiCol_ButtonActive, IM_COL32(0x3d, 0x63, 0x25, 0xff)},
  };
  for (const auto& [part, colour] : colours) ImGui::PushStyleColor(part, colour);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {18, 14});
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {10, 6});
  const ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse |
                                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
  if (ImGui::Begin("Тестовый магазин", nullptr, flags)) {
    // The name goes in as an argument, not as the format, so a percent sign in it prints as it is.
    ImGui::Text("Купить «%s»?", store_.dialog()->c_str());
    ImGui::TextDisabled("Это тестовый магазин: настоящей оплаты нет.");
    ImGui::Spacing();
    const float width = ImGui::GetFontSize() * 6;
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32_WHITE);
    // The pending purchase is not read again after this point, so either answer may clear it in
    // the middle of the frame.
    if (ImGui::Button("Купить", {width, 0})) store_.buy();
    ImGui::SameLine();
    if (ImGui::Button("Отмена", {width, 0})) store_.cancel();
    ImGui::PopStyleColor();
  }
  // ImGui wants End even when Begin returned false, and the pops below must match the pushes above
  // in number.
  ImGui::End();
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor(int(std::size(colours)));
  ImGui::PopFont();
}

}  // namespace farm
