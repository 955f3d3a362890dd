// Finding shared objects by tag every frame, and frames of scenes full of step-less components.
#include <benchmark/benchmark.h>

#include "app/components.h"
#include "platform/engine.h"
#include "platform/ui/text.h"

namespace farm {
namespace {

void fill(Scene& scene, int objects) {
  for (int i = 0; i < objects; ++i) {
    GameObject& o = scene.createObject("Грядка[" + std::to_string(i) + "]");
    o.addComponent<Text>().text = "0";
  }
  // Made last, and the only object given this tag here, so a search walking the objects in order
  // would pass every bed first.
  scene.createObject("Ledger").setTag("resourcesController");
}

void FindByTag(benchmark::State& state) {
  Engine engine;
  auto scene = std::make_unique<Scene>(engine);
  fill(*scene, int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(scene->findWithTag("resourcesController"));
}
// The two sizes show whether the time of a lookup grows with the number of objects.
BENCHMARK(FindByTag)->Arg(100)->Arg(10000);

void FrameOfStepLessComponents(benchmark::State& state) {
  Engine engine;
  auto scene = std::make_unique<Scene>(engine);
  fill(*scene, int(state.range(0)));
  engine.setScene(std::move(scene));
  // Starting the scene stays outside the timed loop, which then measures frames alone.
  engine.startScene();
  for (auto _ : state) engine.frame(0.02);
}
BENCHMARK(FrameOfStepLessComponents)->Arg(100)->Arg(10000);

}  // namespace
}  // namespace farm
