/*
 * Turns the object's physics and pointer callbacks into log lines, and closes the shop panel on a
 * press. The handlers keep no state between calls.
 */
#include "snapshots/save.h"

#include <string>

#include "platform/engine.h"
#include "platform/physics/body.h"

namespace farm {
namespace {

// The object that touched: the one of the other volume's body, or the volume's own.
const std::string& toucherName(const Collider& other) {
  // A volume on "Wheel" whose body sits on "Cart" gives "Cart"; without a body it gives "Wheel".
  const Body* body = other.body();
  return (body ? body->gameObject() : other.gameObject()).name();
}

}  // namespace

void Save::start() { engine().prefs.setInt(std::string(kMarkerKey), kMarker); }

void Save::onPointerDown() {
  if (shopPanel) shopPanel->setActive(false);
  engine().log.line(kPressLine);
}

void Save::onContactBegin(Collider&) { engine().log.line("----------contact begins----------"); }

void Save::onContactStay(Collider&) { engine().log.line("----------contact stays----------"); }

void Save::onContactEnd(Collider& other) {
  engine().log.line(std::string(kContactEndLine) + toucherName(other));
}

void Save::onOverlapBegin(Collider& other) {
  // Overlaps name the volume's own object, even where the end of a contact would name its body's.
  engine().log.line("----------overlap begins----------" + other.gameObject().name());
}

void Save::onOverlapStay(Collider& other) {
  engine().log.line("----------overlap stays----------" + other.gameObject().name());
}

}  // namespace farm
