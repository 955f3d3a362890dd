// A frame in which a thousand beds save their files, against the same frame saving nothing; and
// the fsync calls of a minute of idle play on the default farm.
#include <stdlib.h>

#include <charconv>
#include <filesystem>

#include "app/components.h"
#include "app/runner/runner.h"
#include "bench/farm_generator.h"
#include "bench/side_by_side.h"

namespace farm::bench {
namespace {
namespace fs = std::filesystem;

// Its state changes every frame, as a crop bed's timer does, and it writes the file with it in the
// frames it is told to, as a bed does on its save beat: it makes the whole text anew and hands it
// over.
class Saver : public Component {
 public:
  static constexpr std::string_view typeName = "BenchSaver";
  void frameStep() override {
    ++beat;
    if (!saving) return;
    text.assign(kBlank);
    std::to_chars(text.data() + kAt, text.data() + text.size(), beat);
    engine().files.writeMoved(path, std::move(text));
  }
  bool saving = false;
  std::uint64_t beat = 0;
  std::string path;

 private:
  // A file of 300 bytes, its beat written over the spaces after "beat".
  static constexpr std::size_t kAt = 9;
  static inline const std::string kBlank =
      R"({"beat": )" + std::string(21, ' ') + R"(, "rest": ")" + std::string(256, 'x') + "\"}\n";
  std::string text;
};

// In memory when the machine has it: the measure is the frame, not the disk.
std::string temporaryFolder() {
  const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
  std::string folder = (base / "farm-bench-XXXXXX").string();
  return ::mkdtemp(folder.data());
}

void FrameThatSaves(benchmark::State& state) {
  const std::string folder = temporaryFolder();
  {
    Engine engine;
    engine.files.directories = {folder, folder, folder, PlatformKind::Phone};
    Scene& scene = plantFarm(engine, 1000, Layout::Grid, true);
    std::vector<Saver*> savers;
    for (GameObject* bed : scene.findAllWithTag("Грядка")) {
      Saver& saver = bed->addComponent<Saver>();
      saver.path = Files::join(folder, bed->name() + ".json");
      savers.push_back(&saver);
    }
    const auto frame = [&](bool saving) {
      for (Saver* saver : savers) saver->saving = saving;
      return timed([&] { engine.frame(0.02); });
    };
    frame(true);
    compare(
        state, {"frame that saves 1,000 files of 300 B vs a frame that saves none", 2},
        [&] { return frame(true); }, [&] { return frame(false); });
  }
  fs::remove_all(folder);
}
FARM_MEASURE(FrameThatSaves);

// Idle at full energy, after the ledger's first save: only the energy's time stamp changes, when
// the minute turns, and it waits for the close or the next save of anything.
double idleFlushes() {
  registerAllTypes();
  RunOptions options;
  options.scene = defaultFarmScene();
  options.saveDir = temporaryFolder();
  options.utc = 1798070400;  // a minute begins
  Runner runner(options);
  std::string error;
  runner.startScene(error);
  runner.runLine({1, {"set", "HUD/energy", "Text", "text", "\"100\""}}, error);
  runner.runLine({2, {"seconds", "11"}}, error);
  Files& files = runner.engine().files;
  files.drain();
  const std::uint64_t before = files.flushes();
  runner.runLine({3, {"seconds", "60"}}, error);
  files.abandon();  // the minute's writes on disk; the close is not part of it
  fs::remove_all(options.saveDir);
  return double(files.flushes() - before);
}

void IdleFlushes(benchmark::State& state) {
  count(state, {"fsync calls in 60 s of idle play (the energy's stamp turns a minute once)", 0},
        idleFlushes);
}
FARM_MEASURE(IdleFlushes)->Iterations(1);

}  // namespace
}  // namespace farm::bench
