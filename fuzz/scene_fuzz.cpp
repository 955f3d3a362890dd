// The scene loader on any text; a scene it accepts is started and played for a few frames, with
// its files in a save folder of its own.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/components.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"

namespace {

const std::string& saveFolder() {
  static const std::string folder =
      std::filesystem::temp_directory_path() / ("farm-fuzz-scene-" + std::to_string(getpid()));
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  farm::registerAllTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace farm;
  std::filesystem::remove_all(saveFolder());
  std::filesystem::create_directories(saveFolder());
  Engine engine;
  engine.useDirectories({saveFolder(), saveFolder(), saveFolder(), PlatformKind::Phone});
  SceneLoad load =
      loadSceneText(engine, std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  if (!load.scene) return 0;
  engine.setScene(std::move(load.scene));
  engine.startScene();
  for (int i = 0; i < 3; ++i) engine.frame(0.02);
  engine.quit();
  return 0;
}
