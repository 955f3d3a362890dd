#pragma once
// Starting the game, the same in its window and in the headless runner: the save folder and the
// scene.
#include <string>

#include "platform/engine.h"

namespace farm {

// The folders of a save folder: on a phone every file is in it; the desktop game also keeps files
// in its data/ and streaming/ folders, which the game makes inside the save folder.
Directories saveDirectories(const std::string& saveDir, PlatformKind platform);
// Makes the folders, emptying them first when `fresh`; false with a reason when it cannot. A
// marker that cannot be written is logged.
bool prepareSaveDir(const std::string& saveDir, PlatformKind platform, bool fresh, Log& log,
                    std::string& error);
// Loads the scene file and starts it as the engine's scene, its files in `directories`; false
// with the loader's reason when the scene is refused.
bool loadAndStart(Engine& engine, const std::string& sceneFile, const Directories& directories,
                  std::string& error);

}  // namespace farm
