#pragma once
// The placement mask, a preview of an object that `DragAndDrop` moves under the pointer: it shows
// its `on` colour where the object may stand and its `off` colour while another volume overlaps
// it, and says which through `DragAndDrop::isOn`. Volumes tagged `respawnTag` (the ground) never
// block it. Overlaps are not counted: when one of two volumes leaves, the mask shows `on` until
// the next physics step, in which the other's overlap turns it `off` again.
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/render/renderer.h"

namespace farm {

class MaskControl : public Component {
 public:
  static constexpr std::string_view typeName = "MaskControl";
  void visit(FieldVisitor& v) override;
  void start() override;
  void onOverlapBegin(Collider& other) override { overlapped(other); }
  void onOverlapStay(Collider& other) override { overlapped(other); }
  void onOverlapEnd(Collider& other) override;

  Color on{0.0f, 1.0f, 0.0f, 1.0f};
  Color off{1.0f, 0.0f, 0.0f, 1.0f};
  std::string respawnTag = "Respawn";
  std::vector<Ref<Renderer>> ren;  // of the mask and its active descendants, found at start

 private:
  void overlapped(const Collider& other);
  bool blocks(const Collider& other) const;
  void show(bool free);
};

}  // namespace farm
