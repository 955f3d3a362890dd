#pragma once
// A minimal particle system: small glowing balls that leave the object's place in a cone about its
// up axis, fall with gravity and fade out at the end of their lives. It emits a steady stream
// (`rateOverTime` a second) and, when it starts playing, a `burst` at once; with `loop` off it
// emits for `duration` seconds only. Particles live in the world, so they stay where they flew
// when the object moves; the window draws them, headless runs move them all the same.
#include <vector>

#include "platform/component.h"

namespace farm {

class ParticleSystem : public Component {
 public:
  static constexpr std::string_view typeName = "ParticleSystem";
  static void operations(Operations<ParticleSystem>& o) {
    o("Play", &ParticleSystem::Play);
    o("Stop", &ParticleSystem::Stop);
  }
  void visit(FieldVisitor& v) override;
  void start() override;
  void frameStep() override;

  struct Particle {
    Vector3 position;  // in the world
    Vector3 velocity;
    Color color;
    float age = 0, lifetime = 1;
  };

  void Play();  // starts emitting afresh, with its burst
  void Stop();  // emits no more; the particles in the air live on
  bool playing() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }
  Color colorOf(const Particle& p) const;  // its colour as it fades

  Color startColor{1.0f};
  float startSize = 0.3f;      // world units across
  float startSpeed = 3;        // world units a second
  float startLifetime = 1.5f;  // seconds
  float rateOverTime = 10;     // particles a second
  int burst = 0;               // particles at once when it starts playing
  float spread = 25;           // degrees from the up axis
  float gravity = -3;          // world units a second², along the world's y
  float duration = 5;          // seconds of emitting, unless it loops
  bool loop = true;
  bool playOnAwake = true;
  int maxParticles = 200;

 private:
  void emit();
  bool playing_ = false;
  float playedFor_ = 0;
  float owed_ = 0;  // particles due but not yet emitted
  std::vector<Particle> particles_;
};

}  // namespace farm
