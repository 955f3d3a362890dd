#pragma once
// A flock over the farm: when the scene starts, 6 to 10 clones of the bird template (as many as
// the engine's scenery generator draws between `minBirds` and `maxBirds`) take wing around the
// swarm's object. Each frame every bird circles it at a height of its own, drifts towards the flock
// and away from birds too close, stays within `radius` of it and between the two heights, faces
// where it flies and flaps by scaling its "wings" across. Birds have no volumes: they never block a
// tap.
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace farm {

class BirdSwarm : public Component {
 public:
  static constexpr std::string_view typeName = "BirdSwarm";
  static constexpr int kMostBirds = 100;  // a flock, not a cloud: each bird looks at every other
  void visit(FieldVisitor& v) override;
  void earlyStart() override;  // the flock is there before any start step sees the scene
  void frameStep() override;

  ObjectRef bird;  // the template of one bird
  int minBirds = 6, maxBirds = 10;
  float radius = 12;                    // around the swarm's object, in x and z
  float minHeight = 7, maxHeight = 10;  // in the world
  float speed = 4;                      // world units a second
  float separation = 2;                 // birds closer than this veer apart
  float flapSeconds = 0.5f;             // one stroke of the wings

 private:
  struct Flier {
    ObjectRef object;
    Vector3 velocity{0.0f};
    float height = 0;     // where it likes to fly
    float flapPhase = 0;  // in strokes
    Vector3 wingSpan{1.0f};
  };
  Vector3 steer(const Flier& flier, Vector3 flockCentre) const;
  Vector3 withinBounds(Vector3 at) const;
  void flap(const Flier& flier) const;

  std::vector<Flier> flock_;
  double flown_ = 0;  // seconds since the flock took wing
};

}  // namespace farm
