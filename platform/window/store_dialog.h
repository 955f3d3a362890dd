#pragma once
// The local store's purchase dialog, drawn over the game while a purchase waits for the player's
// answer. The store is a test store and the dialog says so.
struct ImFont;

namespace farm {

class StoreService;

class StoreDialog {
 public:
  explicit StoreDialog(StoreService& store) : store_(store) {}
  bool open() const;        // the game takes no pointer while it is
  void draw(ImFont* font);  // between ImGui::NewFrame and ImGui::Render

 private:
  StoreService& store_;
};

}  // namespace farm
