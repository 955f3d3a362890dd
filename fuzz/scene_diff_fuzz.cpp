// The scene snapshot's stored text on any text: recreating from it makes one box for each record
// the codec reads from it, or nothing and one line in the log, and the scene plays on with the
// boxes, whatever places and names they were given.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/components.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"
#include "snapshots/scene_diff_serializer.h"
#include "state/json_helper.h"

namespace {

constexpr const char* kYard = R"({"objects": [
  {"name": "Barn", "position": [10, 0, 0], "scale": [2, 0, 2], "children": [{"name": "Loft"}]},
  {"name": ""},
  {"name": "Ground", "components": {"Collider": {"size": [20, 0.1, 20]}}}
]})";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  farm::registerAllTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace farm;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Engine engine;  // preferences without a file: nothing reaches the disk
  SceneLoad load = loadSceneText(engine, kYard, "yard.json");
  engine.setScene(std::move(load.scene));
  engine.startScene();
  engine.prefs.setString(std::string(SceneDiffSerializer::kKey), text);
  const std::size_t before = engine.scene()->allObjects().size();
  SceneDiffSerializer::GetSerializer(engine).Recreate();

  SceneDiffWrapper records;
  std::string error;
  const std::size_t boxes = fromJsonText(text, records, error) ? records.Objects.size() : 0;
  if (engine.scene()->allObjects().size() != before + boxes) {
    std::cerr << "recreating made " << engine.scene()->allObjects().size() - before << " boxes for "
              << boxes << " records\n";
    std::abort();
  }
  for (int i = 0; i < 3; ++i) engine.frame(0.02);
  engine.physics.raycast({{0, 5, 0}, {0, -1, 0}});
  return 0;
}
