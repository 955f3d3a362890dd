/*
 * Runs a particle emitter attached to an object. Play sets up a debt of due particles, frameStep
 * adds to it at the steady rate and pays it off through emit, and Stop or the end of `duration`
 * halts the emitting while particles in the air keep moving. Each particle copies its colour and
 * lifetime when it is born, so later changes to the start fields affect new ones alone.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace farm {

void ParticleSystem::visit(FieldVisitor& v) {
  v("startColor", startColor);
  v("startSize", startSize);
  v("startSpeed", startSpeed);
  v("startLifetime", startLifetime);
  v("rateOverTime", rateOverTime);
  v("burst", burst);
  v("spread", spread);
  v("gravity", gravity);
  v("duration", duration);
  v("loop", loop);
  v("playOnAwake", playOnAwake);
  v("maxParticles", maxParticles);
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(startSize >= 0)) v.refuse("startSize", "must not be negative");
  if (!(startLifetime > 0)) v.refuse("startLifetime", "must be more than 0");
  if (!(rateOverTime >= 0)) v.refuse("rateOverTime", "must not be negative");
  if (burst < 0) v.refuse("burst", "must not be negative");
  if (!(spread >= 0 && spread <= 180)) v.refuse("spread", "must be from 0 to 180 degrees");
  if (maxParticles < 0) v.refuse("maxParticles", "must not be negative");
}

void ParticleSystem::start() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  playedFor_ = 0;
  // Set, not added, so a replay drops any fraction left over. The burst itself leaves in the next
  // frameStep.
  owed_ = float(burst);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::frameStep() {
  const float dt = float(engine().clock.frameTime());
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y += gravity * dt;
    p.position += p.velocity * dt;
  }
  // The dead go before the new are emitted, which frees their room under maxParticles in this same
  // frame.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  playedFor_ += dt;
  owed_ += rateOverTime * dt;
  // The fraction carries over: 10 a second at 60 frames a second adds about 0.17 a frame, so one
  // leaves roughly every sixth frame. The debt falls even when emit is at its cap, so no backlog
  // bursts out later.
  for (; owed_ >= 1; owed_ -= 1) emit();
  if (!loop && playedFor_ >= duration) playing_ = false;
}

void ParticleSystem::emit() {
  if (int(particles_.size()) >= maxParticles) return;
  Random& random = engine().scenery;
  // A direction within the cone about the object's up axis, spread evenly over its cap.
  const float cosMax = std::cos(glm::radians(spread));
  // Even steps in the cosine cover equal areas of a sphere; an even angle would crowd the axis. A
  // spread of 180 gives the range -1 to 1, the whole sphere.
  const float cosAngle = random.range(cosMax, 1.0f);
  const float around = random.range(0.0f, 2 * glm::pi<float>());
  const float sinAngle = std::sqrt(std::max(0.0f, 1 - cosAngle * cosAngle));
  const Vector3 local(sinAngle * std::cos(around), cosAngle, sinAngle * std::sin(around));
  const Vector3 direction = transform().rotation() * local;
  particles_.push_back(
      {transform().position(), direction * startSpeed, startColor, 0.0f, startLifetime});
}

Color ParticleSystem::colorOf(const Particle& p) const {
  // Full alpha until the last third of life, then a straight fade to 0: with a lifetime of 1.5
  // seconds it starts at age 1.
  const float left = 1 - p.age / p.lifetime;
  return {p.color.r, p.color.g, p.color.b, p.color.a * std::min(1.0f, left * 3)};
}

}  // namespace farm
