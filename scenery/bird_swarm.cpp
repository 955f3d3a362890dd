/*
 * Clones a flock on a ring around the swarm's object and flies it frame by frame. Each frame
 * averages the flock's centre once, then takes the birds in turn: steer gives the velocity a bird
 * wants, its own velocity moves part of the way there, and the new position is held within bounds
 * before the bird is turned and its wings scaled. Birds later in the list already see the new
 * positions of those before them.
 */
#include "scenery/bird_swarm.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine.h"

namespace farm {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kTurning = 1.5f;  // how quickly a bird takes up the way it wants, a second
constexpr float kCohesion = 0.15f;
constexpr float kRingPull = 0.4f;
constexpr float kHeightPull = 0.8f;

Vector3 flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void BirdSwarm::visit(FieldVisitor& v) {
  v("bird", bird);
  v("minBirds", minBirds);
  v("maxBirds", maxBirds);
  v("radius", radius);
  v("minHeight", minHeight);
  v("maxHeight", maxHeight);
  v("speed", speed);
  v("separation", separation);
  v("flapSeconds", flapSeconds);
  // The checks on fractions are written as negations so that a NaN is refused as well. Later steps
  // lean on them: std::clamp needs minHeight not above maxHeight, and flapSeconds is a divisor.
  if (!(minBirds >= 0 && minBirds <= maxBirds)) v.refuse("minBirds", "must be from 0 to maxBirds");
  if (maxBirds > kMostBirds) v.refuse("maxBirds", "must be at most " + std::to_string(kMostBirds));
  if (!(radius > 0)) v.refuse("radius", "must be more than 0");
  if (!(minHeight <= maxHeight)) v.refuse("maxHeight", "must not be less than minHeight");
  if (!(flapSeconds > 0)) v.refuse("flapSeconds", "must be more than 0");
}

void BirdSwarm::earlyStart() {
  if (!bird) {
    engine().log.warning("BirdSwarm on \"" + gameObject().name() + "\": no bird to clone");
    return;
  }
  Random& random = engine().scenery;
  // The upper end of a whole-number draw is left out, hence the 1: 6 and 10 give 6 to 10 birds.
  const int count = random.range(minBirds, maxBirds + 1);
  const Vector3 centre = transform().position();
  for (int i = 0; i < count; ++i) {
    const float angle = random.range(0.0f, kTau);
    // Between 0.3 and 0.9 of the radius, so with 12 a bird starts 3.6 to 10.8 out, already within
    // bounds.
    const float out = radius * random.range(0.3f, 0.9f);
    const Vector3 along(std::cos(angle), 0.0f, std::sin(angle));
    const float height = random.range(minHeight, maxHeight);
    const Vector3 at = flat(centre) + along * out + Vector3(0.0f, height, 0.0f);
    GameObject& clone = scene().instantiate(
        *bird, {.parent = &gameObject(), .name = "bird " + std::to_string(i + 1), .position = at});
    const GameObject* wings = clone.transform().findChild("wings");
    // The first velocity is a quarter turn from the outward direction, the same way round as steer
    // asks for. The wings' scale is kept as the full span, since flap overwrites it every frame.
    flock_.push_back({&clone, Vector3(-along.z, 0.0f, along.x) * speed, height,
                      random.range(0.0f, 1.0f),
                      wings ? wings->transform().localScale() : Vector3(1.0f)});
  }
}

void BirdSwarm::frameStep() {
  const float seconds = float(engine().clock.frameTime());
  flown_ += seconds;
  // Birds whose object is gone leave first: the steps below use each object unchecked, and the
  // average divides by the number left.
  std::erase_if(flock_, [](const Flier& f) { return !f.object; });
  if (flock_.empty()) return;
  Vector3 flockCentre(0.0f);
  for (const Flier& f : flock_) flockCentre += f.object->transform().position();
  flockCentre /= float(flock_.size());
  for (Flier& f : flock_) {
    const Vector3 wanted = steer(f, flockCentre);
    // Closes a share of the gap, 0.025 of it in a frame of 1/60 second. The cap at 1 keeps a frame
    // longer than 2/3 second from overshooting.
    f.velocity += (wanted - f.velocity) * std::min(1.0f, kTurning * seconds);
    if (const float fast = glm::length(f.velocity); fast > speed) f.velocity *= speed / fast;
    Transform& t = f.object->transform();
    t.setPosition(withinBounds(t.position() + f.velocity * seconds));
    // A bird flying almost straight up or down has no clear heading and keeps its last one. The
    // angle is 0 towards +z and 90 degrees towards +x.
    if (glm::length(flat(f.velocity)) > 1e-4f)
      t.setRotation(
          fromEulerDegrees({0.0f, glm::degrees(std::atan2(f.velocity.x, f.velocity.z)), 0.0f}));
    flap(f);
  }
}

// Round the swarm's object, back towards the middle of the ring and the bird's own height, towards
// the flock and away from the birds too close.
Vector3 BirdSwarm::steer(const Flier& flier, Vector3 flockCentre) const {
  const Vector3 at = flier.object->transform().position();
  const Vector3 out = flat(at - transform().position());
  const float distance = glm::length(out);
  // Right at the centre there is no outward direction, so a fixed one stands in and avoids
  // dividing by zero.
  const Vector3 outward = distance > 1e-4f ? out / distance : Vector3(1.0f, 0.0f, 0.0f);
  Vector3 wanted = Vector3(-outward.z, 0.0f, outward.x) * speed;
  // The ring lies at 0.6 of the radius: with 12 that is 7.2, and a bird 10.2 out is pulled inwards
  // by 3 * 0.4 = 1.2.
  wanted -= outward * (distance - 0.6f * radius) * kRingPull;
  wanted.y += (flier.height - at.y) * kHeightPull;
  wanted += (flockCentre - at) * kCohesion;
  for (const Flier& other : flock_) {
    const Vector3 away = at - other.object->transform().position();
    const float apart = glm::length(away);
    // The push grows as birds near each other: at speed 4 and separation 2, a neighbour 1.5 away
    // adds 0.5 * 4 = 2. Birds on the same spot are skipped, having no direction to part in.
    if (&other != &flier && apart > 1e-4f && apart < separation)
      wanted += away / apart * (separation - apart) * speed;
  }
  return wanted;
}

// Sideways the bird is drawn back onto the circle along its own direction; its height is clamped
// in world units, whatever the height of the swarm's object.
Vector3 BirdSwarm::withinBounds(Vector3 at) const {
  const Vector3 centre = transform().position();
  Vector3 out = flat(at - centre);
  if (const float distance = glm::length(out); distance > radius) out *= radius / distance;
  return flat(centre) + out + Vector3(0.0f, std::clamp(at.y, minHeight, maxHeight), 0.0f);
}

// The wings close to a third of their span and open again, once a stroke.
void BirdSwarm::flap(const Flier& flier) const {
  GameObject* wings = flier.object->transform().findChild("wings");
  if (!wings) return;
  const float stroke = float(flown_ / flapSeconds) + flier.flapPhase;
  // Fully open at whole strokes and 0.35 open halfway: with flapSeconds 0.5 and phase 0, the wings
  // are narrowest at 0.25 seconds.
  const float open = 0.35f + 0.65f * std::abs(std::cos(std::numbers::pi_v<float> * stroke));
  wings->transform().setLocalScale({flier.wingSpan.x * open, flier.wingSpan.y, flier.wingSpan.z});
}

}  // namespace farm
