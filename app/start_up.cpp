/*
 * Readies the save folder and brings a scene up in the engine. saveDirectories derives the folder
 * layout from one root, and prepareSaveDir creates the desktop folders from that same layout, so
 * the two agree. A marker file written into the folder lets a later fresh start empty it.
 */
#include "app/start_up.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/scene_loader.h"

namespace farm {
namespace fs = std::filesystem;
namespace {

constexpr const char* kSaveMarker = ".farm-save";

}  // namespace

Directories saveDirectories(const std::string& saveDir, PlatformKind platform) {
  return {saveDir, (fs::path(saveDir) / "data").string(),
          (fs::path(saveDir) / "streaming").string(), platform};
}

bool prepareSaveDir(const std::string& saveDir, PlatformKind platform, bool fresh, Log& log,
                    std::string& error) {
  std::error_code ec;
  const fs::path dir(saveDir);
  if (fresh && fs::exists(dir)) {
    // Only a folder the game made itself is ever emptied.
    if (!fs::is_empty(dir, ec) && !fs::exists(dir / kSaveMarker)) {
      error = saveDir + " is not empty and was not made by farm; --fresh will not empty it";
      return false;
    }
    // The marker goes with the rest, so it has to be written again below.
    fs::remove_all(dir, ec);
  }
  fs::create_directories(dir, ec);
  if (platform == PlatformKind::Desktop) {
    // The desktop game expects its install to hold these folders; here the save folder is the
    // install.
    const Directories d = saveDirectories(saveDir, platform);
    fs::create_directories(d.data, ec);
    fs::create_directories(fs::path(d.streamingAssets) / "Locations" / "Garden", ec);
  }
  // Creation errors are not read from ec; this check decides whether the folder is there.
  if (!fs::is_directory(dir)) {
    error = "cannot make the save folder " + saveDir;
    return false;
  }
  // A failed write only warns, since the run can go on without the marker.
  if (!(std::ofstream(dir / kSaveMarker) << "made by farm\n"))
    log.warning("cannot write " + (dir / kSaveMarker).string() + ": " + std::strerror(errno) +
                "; --fresh will not empty this folder");
  return true;
}

bool loadAndStart(Engine& engine, const std::string& sceneFile, const Directories& directories,
                  std::string& error) {
  // The engine gets its folders before loadScene uses it. Assets come from the scene file's own
  // folder: `scenes/a.json` gives `scenes`.
  engine.useDirectories(directories);
  engine.useAssets(fs::path(sceneFile).parent_path().string());
  SceneLoad load = loadScene(engine, sceneFile);
  if (!load.scene) {
    error = load.error;
    return false;
  }
  engine.setScene(std::move(load.scene));
  engine.startScene();
  return true;
}

}  // namespace farm
