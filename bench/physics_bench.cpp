// The physics world at farm scale: idle steps, one volume moved among many, the first ray after
// a move and the first frame of a big farm; and the camera ray through the pointer, cached while
// nothing moves.
#include "bench/farm_generator.h"
#include "bench/side_by_side.h"

namespace farm::bench {
namespace {

// A farm of box volumes that has run its first frame.
class Volumes {
 public:
  explicit Volumes(int beds, Layout layout = Layout::Grid) {
    plantFarm(engine, beds, layout, false);
    engine.frame(0.02);
    moved_ = engine.scene()->find("Грядка[" + std::to_string(beds / 3) + "]");
  }
  double step() {
    return timed([&] { engine.physics.step(0.02f); });
  }
  // One bed nudged back and forth, as a dragged bed moves.
  void moveOne() {
    Transform& t = moved_->transform();
    t.setLocalPosition(t.localPosition() + Vector3(nudges_++ % 2 ? -0.1f : 0.1f, 0, 0));
  }
  // A ray straight down, a little further along every time, so the cache cannot answer it.
  double freshRay() {
    const Ray ray{{float(rays_++ % 997) / 100, 40, 0.3f}, {0, -1, 0}};
    return timed([&] { benchmark::DoNotOptimize(engine.physics.raycast(ray)); });
  }

  Engine engine;

 private:
  GameObject* moved_ = nullptr;
  int nudges_ = 0, rays_ = 0;
};

void IdleStep(benchmark::State& state) {
  Volumes large(10000), small(10);
  compare(
      state, {"idle physics step at 10,000 volumes vs at 10 volumes", 2},
      [&] { return large.step(); }, [&] { return small.step(); });
}
FARM_MEASURE(IdleStep);

void StepAfterOneMove(benchmark::State& state) {
  Volumes farm(10000);
  compare(
      state, {"step with one moved volume vs idle, at 10,000 volumes", 3},
      [&] {
        farm.moveOne();
        return farm.step();
      },
      [&] { return farm.step(); });
}
FARM_MEASURE(StepAfterOneMove);

void RayAfterOneMove(benchmark::State& state) {
  Volumes farm(10000);
  compare(
      state, {"first ray after one moved volume vs a ray with nothing changed, 10,000 volumes", 3},
      [&] {
        farm.moveOne();
        return farm.freshRay();
      },
      [&] { return farm.freshRay(); });
}
FARM_MEASURE(RayAfterOneMove);

double firstFrame(Layout layout) {
  Engine engine;
  plantFarm(engine, 10000, layout, false);
  return timed([&] { engine.frame(0.02); });
}

void FirstFrameInARow(benchmark::State& state) {
  compare(
      state, {"first frame with 10,000 volumes in one row vs on a grid", 1.5},
      [] { return firstFrame(Layout::Row); }, [] { return firstFrame(Layout::Grid); });
}
FARM_MEASURE(FirstFrameInARow)->Iterations(5);

// The camera ray through the pointer: from the cache while nothing moves, afresh after a change.
void CameraRayCached(benchmark::State& state) {
  Engine engine;
  plantFarm(engine, int(state.range(0)), Layout::Grid, false);
  engine.frame(0.02);
  for (auto _ : state) benchmark::DoNotOptimize(engine.screenRaycast(engine.input.pointer()));
}
BENCHMARK(CameraRayCached)->Arg(1000);

void CameraRayAfterAChange(benchmark::State& state) {
  Engine engine;
  plantFarm(engine, int(state.range(0)), Layout::Grid, false);
  engine.frame(0.02);
  for (auto _ : state) {
    engine.scene()->markChanged();
    benchmark::DoNotOptimize(engine.screenRaycast(engine.input.pointer()));
  }
}
BENCHMARK(CameraRayAfterAChange)->Arg(1000);

}  // namespace
}  // namespace farm::bench
