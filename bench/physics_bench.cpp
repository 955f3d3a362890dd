// The camera ray through the pointer, cast every frame against a farm of box volumes: answered
// from the cache while nothing moves, and cast afresh after every change.
#include <benchmark/benchmark.h>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"

namespace farm {
namespace {

// Beds on a square grid two units apart, under a camera looking straight down at them.
void plant(Engine& engine, int beds) {
  auto scene = std::make_unique<Scene>(engine);
  GameObject& eye = scene->createObject("Camera");
  eye.setTag("MainCamera");
  eye.transform().setPosition({0, 40, 0});
  eye.transform().setEulerAngles({90, 0, 0});
  eye.addComponent<Camera>();
  const int side = int(std::ceil(std::sqrt(double(beds))));
  for (int i = 0; i < beds; ++i) {
    GameObject& bed = scene->createObject("Грядка[" + std::to_string(i) + "]");
    bed.transform().setPosition(
        {float(i % side - side / 2) * 2, 0, float(i / side - side / 2) * 2});
    bed.addComponent<Collider>().setSize({1.6f, 0.2f, 1.6f});
  }
  engine.setScene(std::move(scene));
  engine.startScene();
  engine.input.movePointer({640, 360});  // over the bed in the middle
}

void CameraRayCached(benchmark::State& state) {
  Engine engine;
  plant(engine, int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine.screenRaycast(engine.input.pointer()));
}
BENCHMARK(CameraRayCached)->Arg(1000);

void CameraRayAfterAChange(benchmark::State& state) {
  Engine engine;
  plant(engine, int(state.range(0)));
  for (auto _ : state) {
    engine.scene()->markChanged();
    benchmark::DoNotOptimize(engine.screenRaycast(engine.input.pointer()));
  }
}
BENCHMARK(CameraRayAfterAChange)->Arg(1000);

// A frame in which every bed asks for the same ray, as the crop beds do.
void EveryBedCastsTheRay(benchmark::State& state) {
  Engine engine;
  const int beds = int(state.range(0));
  plant(engine, beds);
  for (auto _ : state)
    for (int i = 0; i < beds; ++i)
      benchmark::DoNotOptimize(engine.screenRaycast(engine.input.pointer()));
}
BENCHMARK(EveryBedCastsTheRay)->Arg(1000);

}  // namespace
}  // namespace farm
