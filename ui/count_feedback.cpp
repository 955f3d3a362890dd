/*
 * Compares the number in each ledger label with the one remembered from before and answers a
 * difference with two animations. start() records the labels, their counts and their images'
 * colours; frameStep() looks for changes, which changed() turns into a tint and a clone of the
 * riser, and then advances the flashes and risers by the frame's time. Both animations are
 * computed from stored starting values and an age, so steps of uneven length add up to no drift.
 */
#include "ui/count_feedback.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/counts.h"
#include "state/resources_controller.h"

namespace farm {
namespace {

// Empty when the label is gone, has no Text, or its text does not parse as a count.
std::optional<std::int32_t> countOf(const ObjectRef& label) {
  const Text* text = label ? label->getComponent<Text>() : nullptr;
  return text ? parseCount(text->text) : std::nullopt;
}

// The objects with images, the object and everything under it.
void collectImages(const GameObject& object, std::vector<const GameObject*>& found) {
  if (object.getComponent<Image>()) found.push_back(&object);
  for (const GameObject* child : object.transform().children()) collectImages(*child, found);
}

Color mix(Color from, Color to, float t) { return from + (to - from) * t; }

// The sign is written separately because a loss uses the minus character "−", not the hyphen that
// to_string would give: -5 becomes "−5".
std::string signedAmount(std::int64_t by) {
  return (by > 0 ? "+" : "−") + std::to_string(by > 0 ? by : -by);
}

}  // namespace

void CountFeedback::visit(FieldVisitor& v) {
  v("riser", riser);
  v("gain", gain);
  v("loss", loss);
  v("seconds", seconds);
  v("rise", rise);
  if (!(seconds > 0)) v.refuse("seconds", "must be more than 0");
}

void CountFeedback::start() { watchLedger(); }

void CountFeedback::watchLedger() {
  watched_.clear();
  const ResourcesController* ledger = findLedger(scene());
  if (!ledger) return;
  for (const Text* label : ledger->labels()) {
    Watched w{&label->gameObject(), parseCount(label->text), {}};
    std::vector<const GameObject*> images;
    collectImages(label->gameObject(), images);
    // These colours are what a flash returns to, so a colour given to an image later is
    // overwritten by the next flash.
    for (const GameObject* image : images)
      w.flashes.push_back({image, image->getComponent<Image>()->color});
    watched_.push_back(std::move(w));
  }
}

void CountFeedback::frameStep() {
  const float frameTime = float(engine().clock.frameTime());
  for (Watched& w : watched_) {
    const std::optional<std::int32_t> count = countOf(w.label);
    // Widened to 64 bits before subtracting, since the difference of two 32-bit counts can
    // overflow 32 bits.
    if (count && w.count && *count != *w.count) changed(w, std::int64_t(*count) - *w.count);
    // A text that does not parse keeps the last count, so 10, then blank, then 12 still shows
    // "+2".
    if (count) w.count = count;
    stepFlash(w, frameTime);
  }
  stepRisers(frameTime);
}

void CountFeedback::changed(Watched& watched, std::int64_t by) {
  // Also restarts a flash that is still running, with the new change's colour; the flash needs no
  // riser.
  watched.age = 0;
  watched.tint = by > 0 ? gain : loss;
  if (!riser) return;
  GameObject& shown = scene().instantiate(*riser, &*watched.label);
  if (Text* text = shown.getComponent<Text>()) {
    text->text = signedAmount(by);
    text->color = watched.tint;
  }
  const Image* background = shown.getComponent<Image>();
  risers_.push_back({&shown, shown.transform().localPosition().y, watched.tint,
                     background ? background->color : Color(0.0f), 0});
}

// From the change's colour back to the images' own, over the first half of `seconds`.
void CountFeedback::stepFlash(Watched& watched, float frameTime) {
  if (watched.age < 0) return;
  watched.age += frameTime;
  // With `seconds` at 1 the flash lasts 0.5, so at age 0.25 t is 0.5 and the image is 37.5% of the
  // way to the tint, half of the 75% it starts from.
  const float t = std::min(watched.age / (seconds / 2), 1.0f);
  for (const Flash& f : watched.flashes)
    if (Image* image = f.image.get())
      image->color = mix(mix(f.rest, watched.tint, 0.75f), f.rest, t);
  if (t >= 1) watched.age = -1;
}

void CountFeedback::stepRisers(float frameTime) {
  for (Riser& r : risers_) {
    GameObject* object = r.object.get();
    // The clone may have been removed elsewhere; its entry is dropped by the erase below.
    if (!object) continue;
    r.age += frameTime;
    const float t = std::min(r.age / seconds, 1.0f);
    Vector3 at = object->transform().localPosition();
    at.y = r.startY + rise * t;
    object->transform().setLocalPosition(at);
    if (Text* text = object->getComponent<Text>()) text->color.a = r.color.a * (1 - t);
    if (Image* image = object->getComponent<Image>()) image->color.a = r.background.a * (1 - t);
    if (t >= 1) scene().destroy(*object);
  }
  // Takes out finished risers in the same step that destroys their objects, so they are not
  // stepped again.
  std::erase_if(risers_, [&](const Riser& r) { return !r.object || r.age >= seconds; });
}

}  // namespace farm
