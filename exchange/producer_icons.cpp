/*
 * Pairs each producer found at the start with a cloned icon and keeps the icon over it on the
 * screen. `start` fills `shown_` through `imageFor`, and from then on `place` works through those
 * pairs every frame, testing anew whether the producer still counts as one.
 */
#include "exchange/producer_icons.h"

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_element.h"
#include "state/counts.h"
#include "state/name_markers.h"

namespace farm {

void ProducerIcons::visit(FieldVisitor& v) {
  v("images", images);
  v("lift", lift);
}

// The order of `images` decides, not the order of the resource list: the first image with a
// positive amount wins. An entry that does not parse as a count is passed over like a missing one.
const GameObject* ProducerIcons::imageFor(const GameObject& object) const {
  const std::string list = resourceList(object.name());
  if (list.empty() || !locationPart(object.name()).empty()) return nullptr;
  if (!object.getComponent<Collider>()) return nullptr;
  for (const ObjectRef& image : images) {
    const auto entry = image ? entryValue(list, image->name()) : std::nullopt;
    const auto amount = entry ? parseCount(*entry) : std::nullopt;
    if (amount && *amount > 0) return image.get();
  }
  return nullptr;
}

void ProducerIcons::start() {
  for (GameObject* object : scene().allObjects())
    if (const GameObject* image = imageFor(*object))
      shown_.push_back({object, &scene().instantiate(*image, {.parent = &gameObject(),
                                                              .name = image->name() + " icon"})});
  for (const Shown& s : shown_) place(s);
}

void ProducerIcons::frameStep() {
  for (const Shown& s : shown_) place(s);
}

void ProducerIcons::place(const Shown& shown) const {
  GameObject* icon = shown.icon.get();
  if (!icon) return;
  const GameObject* producer = shown.producer.get();
  const Camera* camera = engine().mainCamera();
  const auto* collider = producer ? producer->getComponent<Collider>() : nullptr;
  const bool producing = producer && producer->activeInHierarchy() && collider &&
                         !resourceList(producer->name()).empty();
  auto* element = icon->getComponent<UIElement>();
  // A zero depth fails the `at.z > 0` test below, so the icon hides when the producer, the camera
  // or the element is missing, and `element` is not used then.
  Vector3 at{0.0f};
  if (producing && camera && element) {
    const Bounds bounds = collider->bounds();
    at = camera->worldToScreenPoint({bounds.center.x, bounds.max().y, bounds.center.z});
  }
  const Vector2 screen = engine().screenSize;
  const bool onScreen = at.z > 0 && at.x >= 0 && at.y >= 0 && at.x <= screen.x && at.y <= screen.y;
  icon->setActive(onScreen);
  if (!onScreen) return;
  // With a lift of 14, a screen scale of 2 and a height of 40, the icon goes 14 * 2 + 20 = 48
  // above the projected point.
  element->moveTo(Vector2(at) +
                  Vector2(0.0f, lift * element->screenScale() + element->rect().height / 2));
}

}  // namespace farm
