// Start-up to the end of the first frame, against reading and parsing the files it reads: the
// scene file and the save folder's files.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/components.h"
#include "bench/farm_generator.h"
#include "bench/side_by_side.h"
#include "platform/scene_loader.h"

namespace farm::bench {
namespace {
namespace fs = std::filesystem;

class Start {
 public:
  Start(std::string sceneText, const std::string& layout) {
    registerAllTypes();
    std::string folder = (fs::temp_directory_path() / "farm-bench-XXXXXX").string();
    folder_ = ::mkdtemp(folder.data());
    scene_ = (fs::path(folder_) / "scene.json").string();
    std::ofstream(scene_, std::ios::binary) << sceneText;
    if (!layout.empty()) std::ofstream(fs::path(folder_) / "Save.json") << layout;
    launch()->quit();  // the first start makes the save files, all on disk when it closes
  }
  ~Start() { fs::remove_all(folder_); }
  double start() {
    std::unique_ptr<Engine> engine;
    return timed([&] { engine = launch(); });
  }
  double readAndParse() const {
    return timed([&] {
      for (const auto& file : fs::directory_iterator(folder_))
        if (file.path().extension() == ".json")
          benchmark::DoNotOptimize(Json::parse(readFile(file.path().string())));
    });
  }

 private:
  // The game up to the end of its first frame.
  std::unique_ptr<Engine> launch() const {
    auto engine = std::make_unique<Engine>();
    engine->useDirectories({folder_, folder_, folder_, PlatformKind::Phone});
    SceneLoad load = loadScene(*engine, scene_);
    engine->setScene(std::move(load.scene));
    engine->frame(0.02);
    return engine;
  }

  std::string folder_, scene_;
};

void StartDefaultFarm(benchmark::State& state) {
  Start start(readFile(defaultFarmScene()), "");
  compare(
      state, {"start-up to the first frame vs reading + parsing the same files: default farm", 2},
      [&] { return start.start(); }, [&] { return start.readAndParse(); });
}
FARM_MEASURE(StartDefaultFarm);

void StartLargeScene(benchmark::State& state) {
  Start start(farmWithBeds(readFile(defaultFarmScene()), 10000), "");
  compare(
      state, {"the same: 10,000-object scene", 2}, [&] { return start.start(); },
      [&] { return start.readAndParse(); });
}
FARM_MEASURE(StartLargeScene)->Iterations(15);

void StartPlacedRecords(benchmark::State& state) {
  Start start(readFile(defaultFarmScene()), placedBeds(10000));
  compare(
      state, {"the same: 10,000 placed records", 2}, [&] { return start.start(); },
      [&] { return start.readAndParse(); });
}
FARM_MEASURE(StartPlacedRecords)->Iterations(9);

}  // namespace
}  // namespace farm::bench
