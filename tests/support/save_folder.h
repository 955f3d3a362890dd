#pragma once
// Folders of a test's own: each test process gets its own, so tests can run side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "app/start_up.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {

inline std::string tempDir(std::string_view purpose) {
  return ::testing::TempDir() + "farm-" + std::string(purpose) + "-" + std::to_string(::getpid());
}

// An empty folder for the length of a test.
class SaveFolder {
 public:
  explicit SaveFolder(std::string_view purpose) : path(tempDir(purpose)) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~SaveFolder() { std::filesystem::remove_all(path); }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  // Lays the folder out as the game does for the platform and gives it to the engine.
  void use(Engine& engine, PlatformKind platform = PlatformKind::Phone) const {
    std::string error;
    ASSERT_TRUE(prepareSaveDir(path, platform, false, engine.log, error)) << error;
    engine.useDirectories(saveDirectories(path, platform));
  }

  const std::string path;
};

// A scene test whose engine saves in a folder of its own, a phone's unless a test says otherwise.
class SaveFolderTest : public SceneTest {
 protected:
  explicit SaveFolderTest(std::string_view purpose) : folder(purpose) { folder.use(engine); }
  ~SaveFolderTest() override {
    engine.setScene(nullptr);  // a killed game writes nothing more...
    engine.files.drain();      // ...but what it handed over is written before the folder goes
  }

  // Loads the scene from text and starts it; the test fails when the text is refused.
  Scene& loadAndStart(const std::string& text) {
    load(text);
    engine.startScene();
    return *engine.scene();
  }

  SaveFolder folder;
  const std::string dir = folder.path;
};

}  // namespace farm::testing
