/*
 * Tints a preview object by whether something blocks it. Overlap events that pass the tag test all
 * end in one place, which sets the colour and the static drag flag together, so the two agree.
 */
#include "field/mask_control.h"

#include "field/drag_and_drop.h"
#include "platform/physics/collider.h"

namespace farm {
namespace {

void collectRenderers(GameObject& object, std::vector<Ref<Renderer>>& found) {
  if (object.getComponent<Renderer>()) found.emplace_back(&object);
  // An inactive child is skipped with its whole subtree, even if descendants are active
  // themselves.
  for (GameObject* child : object.transform().children())
    if (child->activeSelf()) collectRenderers(*child, found);
}

}  // namespace

void MaskControl::visit(FieldVisitor& v) {
  v("on", on);
  v("off", off);
  v("respawnTag", respawnTag);
  v("ren", ren);
}

void MaskControl::start() {
  ren.clear();
  collectRenderers(gameObject(), ren);
  // Counts as free until an overlap event says otherwise.
  show(true);
}

void MaskControl::overlapped(const Collider& other) {
  if (blocks(other)) show(false);
}

void MaskControl::onOverlapEnd(Collider& other) {
  if (blocks(other)) show(true);
}

bool MaskControl::blocks(const Collider& other) const {
  return other.gameObject().tag() != respawnTag;
}

void MaskControl::show(bool free) {
  for (const Ref<Renderer>& renderer : ren)
    if (renderer) renderer->setColor("_Color", free ? on : off);
  DragAndDrop::isOn = free;
}

}  // namespace farm
