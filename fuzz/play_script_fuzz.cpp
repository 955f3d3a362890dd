// Play scripts on any text: parsed, and every line played against the default farm scene. A line
// may fail; nothing may crash.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/components.h"
#include "app/runner/runner.h"
#include "app/runner/script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  farm::registerAllTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace farm;
  std::string error;
  const std::optional<Script> script =
      parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.play", error);
  if (!script) return 0;
  RunOptions options;
  options.scene = FARM_SOURCE_DIR "/scenes/farm.json";
  options.saveDir =
      std::filesystem::temp_directory_path() / ("farm-fuzz-play-" + std::to_string(getpid()));
  options.fresh = true;
  Runner runner(options);
  if (!runner.startScene(error)) return 0;
  for (const ScriptLine& line : script->lines)
    if (!runner.runLine(line, error)) break;
  runner.dump();
  return 0;
}
