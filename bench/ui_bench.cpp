// Finding the UI elements under the pointer, which lays every element out afresh from its
// parents: a canvas of a hundred labelled buttons, each under a chain of panels of some depth.
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_raycaster.h"

namespace farm {
namespace {

UIElement& element(Scene& scene, GameObject* parent, Vector2 anchor) {
  GameObject& o = scene.createObject("element", parent);
  auto& e = o.addComponent<UIElement>();
  e.anchorMin = e.anchorMax = anchor;
  e.size = {40, 20};
  return e;
}

void ElementsUnderThePointer(benchmark::State& state) {
  Engine engine;
  auto scene = std::make_unique<Scene>(engine);
  GameObject& canvas = scene->createObject("Canvas");
  canvas.addComponent<CanvasScaler>();
  for (int i = 0; i < 100; ++i) {
    GameObject* parent = &canvas;
    for (int level = 0; level < state.range(0); ++level)
      parent = &element(*scene, parent, {0.5f, 0.5f}).gameObject();
    UIElement& button = element(*scene, parent, {float(i % 10) / 10, float(i / 10) / 10});
    element(*scene, &button.gameObject(), {0.5f, 0.5f});  // its label
  }
  for (auto _ : state) benchmark::DoNotOptimize(uiElementsAt(*scene, {640, 360}));
}
BENCHMARK(ElementsUnderThePointer)->Arg(0)->Arg(4);

}  // namespace
}  // namespace farm
