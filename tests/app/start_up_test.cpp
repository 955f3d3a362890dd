// Starting the game: the save folder laid out for each platform, emptied only when the game made
// it, and the scene loaded and started in it.
#include "app/start_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/save_folder.h"

namespace farm::testing {
namespace {

namespace fs = std::filesystem;

TEST(StartUp, EachPlatformFindsTheFoldersItExpects) {
  // Only the desktop game keeps files outside the save folder's top, in folders of its install.
  for (const PlatformKind platform : {PlatformKind::Phone, PlatformKind::Desktop}) {
    const SaveFolder folder("start-up");
    const std::string saveDir = folder.path + "/save";
    std::string error;
    Log log;
    // The third argument asks for a fresh folder; here it is false, so this covers plain
    // preparation of a folder that does not exist yet.
    ASSERT_TRUE(prepareSaveDir(saveDir, platform, false, log, error)) << error;
    const bool desktop = platform == PlatformKind::Desktop;
    EXPECT_TRUE(fs::is_regular_file(saveDir + "/.farm-save"));
    EXPECT_EQ(fs::is_directory(saveDir + "/data"), desktop);
    EXPECT_EQ(fs::is_directory(saveDir + "/streaming/Locations/Garden"), desktop);
    // The paths come out the same for both platforms, even though on the phone the data and
    // streaming folders were not created. Only the platform field differs.
    const Directories d = saveDirectories(saveDir, platform);
    EXPECT_EQ(d.persistentData, saveDir);
    EXPECT_EQ(d.data, saveDir + "/data");
    EXPECT_EQ(d.streamingAssets, saveDir + "/streaming");
    EXPECT_EQ(d.platform, platform);
  }
}

// The first preparation leaves the .farm-save marker, and that is what later allows the same
// folder to be emptied. The second folder has content but no marker, so a fresh start there must
// fail.
TEST(StartUp, FreshEmptiesOnlyAFolderTheGameMade) {
  const SaveFolder folder("start-up-fresh");
  const std::string ours = folder.path + "/ours", theirs = folder.path + "/theirs";
  std::string error;
  Log log;
  ASSERT_TRUE(prepareSaveDir(ours, PlatformKind::Phone, false, log, error)) << error;
  std::ofstream(ours + "/Save.json") << "{}";
  EXPECT_TRUE(prepareSaveDir(ours, PlatformKind::Phone, true, log, error)) << error;
  EXPECT_FALSE(fs::exists(ours + "/Save.json"));

  fs::create_directories(theirs);
  std::ofstream(theirs + "/photo.jpg") << "x";
  // The refusal has to come before anything is deleted, which is why the photo is looked for
  // afterwards.
  EXPECT_FALSE(prepareSaveDir(theirs, PlatformKind::Phone, true, log, error));
  EXPECT_EQ(error, theirs + " is not empty and was not made by farm; --fresh will not empty it");
  EXPECT_TRUE(fs::exists(theirs + "/photo.jpg"));
}

TEST(StartUp, AMarkerThatCannotBeWrittenIsLoggedAndTheFolderStillServes) {
  const SaveFolder folder("start-up-marker");
  fs::create_directories(folder.path + "/.farm-save");  // a folder where the marker should go
  Log log;
  // Shared with the log, so the test can still read the lines through its own pointer.
  auto memory = std::make_shared<MemorySink>();
  log.addSink(memory);
  std::string error;
  EXPECT_TRUE(prepareSaveDir(folder.path, PlatformKind::Phone, false, log, error)) << error;
  // Comparing the whole list also shows that the failed marker gives one warning and nothing else
  // is logged. The call itself still succeeds, because only a later fresh start depends on the
  // marker.
  EXPECT_EQ(memory->lines, std::vector<std::string>{"warning: cannot write " + folder.path +
                                                    "/.farm-save: Is a directory; --fresh will "
                                                    "not empty this folder"});
}

// Loads a valid scene and then one with an unknown member into the same engine. The second load
// must fail without replacing the first scene, so a bad file cannot leave the engine with a
// half-loaded one.
TEST(StartUp, TheSceneStartsWithItsFilesInTheSaveFolderOrIsRefused) {
  registerTestTypes();
  const SaveFolder folder("start-up-scene");
  std::ofstream(folder.path + "/good.json") << R"({"name": "good", "objects": [{"name": "A"}]})";
  std::ofstream(folder.path + "/bad.json") << R"({"objects": [{"name": "A", "extra": 1}]})";
  Engine engine;
  const Directories directories = saveDirectories(folder.path, PlatformKind::Phone);
  std::string error;
  // Fatal on failure, since the lines below dereference the engine's scene.
  ASSERT_TRUE(loadAndStart(engine, folder.path + "/good.json", directories, error)) << error;
  EXPECT_TRUE(engine.scene()->started());
  EXPECT_EQ(engine.files.directories.persistentData, folder.path);
  EXPECT_FALSE(loadAndStart(engine, folder.path + "/bad.json", directories, error));
  // The message leads from the file to the object and then to the member, so a scene's writer can
  // find the mistake.
  EXPECT_EQ(error, folder.path + "/bad.json: A: unknown member \"extra\"");
  EXPECT_EQ(engine.scene()->name(), "good");  // the running scene is kept
}

}  // namespace
}  // namespace farm::testing
