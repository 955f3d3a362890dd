// The play script's hands: the pointer, its buttons, the wheel, keys and touches, fed to the
// engine's input between frames as the window would feed them.
#include "app/runner/runner.h"
#include "app/runner/words.h"
#include "platform/camera.h"
#include "platform/ui/ui_element.h"

namespace farm {
using namespace script;
namespace {

// Also checks the word count for its callers. No second word means the primary button, and an
// unknown word ends in the usage text.
PointerButton button(const std::vector<std::string>& w, const char* usage) {
  arity(w, 1, 2, usage);
  if (w.size() == 1 || w[1] == "primary") return PointerButton::Primary;
  if (w[1] == "secondary") return PointerButton::Secondary;
  fail(std::string("usage: ") + usage);
}

}  // namespace

// Reads a point from the words at `at`: two words left are coordinates, otherwise one names an
// object. `tap 640 360` has 3 words with `at` 1, and 3 == 1 + 2; `tap name:Shop` has 2, so the
// object is looked up.
Vector2 Runner::screenPoint(const Words& w, std::size_t at) const {
  if (w.size() == at + 2) return {single(w[at]), single(w[at + 1])};
  const GameObject& target = object(w[at]);
  // A UI element's rect is already in screen coordinates, so it needs no camera.
  if (const auto* element = target.getComponent<UIElement>()) return element->rect().centre();
  const Camera* camera = engine_->mainCamera();
  if (!camera) fail("there is no main camera to see " + w[at] + " through");
  const Vector3 screen = camera->worldToScreenPoint(target.transform().position());
  // A point behind the camera still projects to some x and y, so the depth has to be checked
  // before they are used.
  if (screen.z <= 0) fail(w[at] + " is behind the main camera");
  return Vector2(screen);
}

void Runner::movePointer(const Words& w, std::size_t at) {
  // With no words left the pointer stays put, so a bare `tap` presses where it already is.
  if (w.size() > at) engine_->input.movePointer(screenPoint(w, at));
}

void Runner::addInputCommands() {
  // The lambdas may keep this reference: a restart changes the engine's scene, not the engine.
  Input& input = engine_->input;
  commands_["pointer"] = [this](const Words& w) {
    arity(w, 2, 3, "pointer X Y | pointer OBJECT");
    movePointer(w, 1);
  };
  commands_["press"] = [&input](const Words& w) {
    input.press(button(w, "press [primary|secondary]"));
  };
  commands_["release"] = [&input](const Words& w) {
    input.release(button(w, "release [primary|secondary]"));
  };
  commands_["tap"] = [this, &input](const Words& w) {
    arity(w, 1, 3, "tap [X Y | OBJECT]");
    movePointer(w, 1);
    input.press(PointerButton::Primary);
    // Lets the scene run a frame with the button down; without it the press and the release would
    // fall between the same two frames.
    frames(1);
    input.release(PointerButton::Primary);
    frames(1);
  };
  commands_["hold"] = [this, &input](const Words& w) {
    arity(w, 2, 4, "hold SECONDS [X Y | OBJECT]");
    // Reckoned before the pointer moves, so a bad span fails with no input given. At 0.02 s a
    // frame, `hold 0.5` keeps the button down for 25 frames.
    const int held = framesFor(w[1]);
    movePointer(w, 2);
    input.press(PointerButton::Primary);
    frames(held);
    input.release(PointerButton::Primary);
    frames(1);
  };
  commands_["scroll"] = [&input](const Words& w) {
    arity(w, 2, 2, "scroll NOTCHES");
    input.scroll(single(w[1]));
  };
  commands_["key"] = [&input](const Words& w) {
    arity(w, 2, 2, "key NAME");
    input.pressKey(w[1]);
  };
  commands_["touches"] = [&input](const Words& w) {
    arity(w, 2, 2, "touches COUNT");
    const std::int64_t count = integer(w[1]);
    if (count < 0 || count > 10) fail("a touch count is from 0 to 10");
    input.setTouchCount(int(count));
  };
}

void Runner::expectHit(const Words& w) {
  arity(w, 5, 5, "expect hit X Y OBJECT|nothing");
  const Vector2 point(single(w[2]), single(w[3]));
  const auto hit = engine_->screenRaycast(point);
  // For `nothing` the wanted object is null, so one comparison covers both an object and an empty
  // spot.
  const GameObject* want = w[4] == "nothing" ? nullptr : &object(w[4]);
  const GameObject* got = hit ? hit->object() : nullptr;
  if (got != want)
    fail("expected hit at " + w[2] + " " + w[3] + ": " + w[4] + ", got " +
         (got ? "\"" + got->name() + "\"" : "nothing"));
}

}  // namespace farm
