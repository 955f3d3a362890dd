// The pose saver keeps one object's pose and motion in Pose.json, beside the farm layout, which it
// never touches.
#include "snapshots/saver_base.h"

#include <algorithm>

#include "platform/physics/body.h"
#include "state/game_paths.h"
#include "state/json_helper.h"
#include "tests/support/save_folder.h"

namespace farm::testing {
namespace {

// Saves and loads poses in a scene of two objects, the Sails with a moving body and the Stone
// without one, and compares transforms, body motion and the text of the file. All savers share one
// static path, so what one writes another can load. start() is called by the tests and not by the
// constructor, because the platform must be chosen before the scene starts. Most tests save,
// disturb the object, load, and check what came back.
constexpr const char* kMill = R"({"objects": [
  {"name": "Sails", "position": [9, 4, -13], "rotation": [0, 0, 30], "components": {
    "Body": {"velocity": [0, 0.5, 0], "angularVelocity": [0, 0, -40]}, "SaverBase": {}}},
  {"name": "Stone", "position": [4, 0, -2], "rotation": [0, 90, 0],
   "components": {"SaverBase": {"path": "elsewhere/Pose.json"}}}
]})";

class PoseSaver : public SaveFolderTest {
 protected:
  PoseSaver() : SaveFolderTest("pose") {}
  void start(PlatformKind platform = PlatformKind::Phone) {
    // The folder and platform come first, since the path the savers take at the start depends on
    // them.
    folder.use(engine, platform);
    loadAndStart(kMill);
  }
  GameObject& object(const char* name) { return *engine.scene()->findPath(name); }
  SaverBase& saver(const char* name) { return *object(name).getComponent<SaverBase>(); }
  Body& sails() { return *object("Sails").getComponent<Body>(); }
  // A missing file reads as empty text, the same as an empty one.
  std::string poseFile() {
    return engine.files.readText(gameFilePath(engine, GameFile::Pose)).value_or("");
  }
  void expectAt(const char* name, Vector3 position, Vector3 degrees) {
    const Transform& t = object(name).transform();
    EXPECT_LT(glm::distance(t.position(), position), 1e-4f) << name;
    // Angles are compared as plain numbers, so 0 and 360 count as far apart; expected values must
    // be written the way eulerAngles() gives them.
    EXPECT_LT(glm::distance(t.eulerAngles(), degrees), 1e-3f) << name;
  }
  int warnings() const {
    return int(std::ranges::count_if(
        log->lines, [](const std::string& l) { return l.starts_with("warning: "); }));
  }
};

TEST_F(PoseSaver, AnObjectWithoutABodyWritesZeroVelocitiesAndGetsItsPlaceAndTurnBack) {
  start();
  saver("Stone").Save();
  // The scene gives the Stone a path of its own, "elsewhere/Pose.json"; the start replaces it with
  // the game's pose file.
  EXPECT_EQ(SaverBase::path, gameFilePath(engine, GameFile::Pose));
  EXPECT_EQ(saver("Stone").data, poseFile());
  Pose written;
  std::string error;
  ASSERT_TRUE(fromJsonText(poseFile(), written, error)) << error;
  EXPECT_EQ(written.velocity, Vector3(0.0f));
  EXPECT_EQ(written.angularVelocity, Vector3(0.0f));
  // Writing the parsed pose again must give the same text, so the file holds nothing that a Pose
  // does not carry.
  EXPECT_EQ(poseFile(), toJsonText(written, true));  // indented, as the save files are
  EXPECT_LT(poseFile().find("\"position\""), poseFile().find("\"rotation\""));
  EXPECT_LT(poseFile().find("\"rotation\""), poseFile().find("\"velocity\""));
  EXPECT_LT(poseFile().find("\"velocity\""), poseFile().find("\"angularVelocity\""));

  object("Stone").transform().setPosition({0, 3, 0});
  object("Stone").transform().setEulerAngles({10, 20, 30});
  saver("Stone").Load();
  expectAt("Stone", {4, 0, -2}, {0, 90, 0});
}

TEST_F(PoseSaver, TwoSavesWithoutAMoveWriteTheSameText) {
  start();
  saver("Sails").Save();
  const std::string first = poseFile();
  // No frame runs between the two saves, so even the moving Sails stand where they did.
  saver("Sails").Save();
  EXPECT_EQ(poseFile(), first);
  EXPECT_EQ(saver("Sails").data, first);
}

TEST_F(PoseSaver, ABodysMotionComesBackWithItsPose) {
  start();
  saver("Sails").Save();
  frames(50);  // the sails turn and rise
  // Both velocities are set to values other than the saved ones, so each has to be restored and
  // cannot pass by being left alone.
  sails().velocity = Vector3(3.0f);
  sails().angularVelocity = Vector3(0.0f);
  saver("Sails").Load();
  expectAt("Sails", {9, 4, -13}, {0, 0, 30});
  EXPECT_EQ(sails().velocity, Vector3(0, 0.5f, 0));
  EXPECT_EQ(sails().angularVelocity, Vector3(0, 0, -40));
}

TEST_F(PoseSaver, TheFarmLayoutStaysByteForByteOnBothPlatforms) {
  for (PlatformKind platform : {PlatformKind::Phone, PlatformKind::Desktop}) {
    start(platform);
    const std::string layout = gameFilePath(engine, GameFile::Save);
    const std::string text = "{\n  \"Items\": [{\"name\": \"=moving=Сарай{Сарай}[1000004]\"}]\n}";
    // Written after the start, so the saver's work has a known text to leave alone.
    engine.files.writeText(layout, text);
    saver("Sails").Save();
    saver("Stone").Load();
    EXPECT_EQ(engine.files.readText(layout), text);
    EXPECT_NE(SaverBase::path, layout);
    EXPECT_TRUE(engine.files.exists(gameFilePath(engine, GameFile::Pose)));
    expectAt("Stone", {9, 4, -13}, {0, 0, 30});  // every saver shares the one file
  }
}

TEST_F(PoseSaver, LoadWithoutAFileChangesNothing) {
  start();
  // Moved off its starting place first, so a load that fell back on the scene's pose or on zeros
  // would show.
  object("Sails").transform().setPosition({1, 1, 1});
  saver("Sails").Load();
  expectAt("Sails", {1, 1, 1}, {0, 0, 30});
  EXPECT_EQ(saver("Sails").data, "");
}

TEST_F(PoseSaver, AFileThatCannotBeReadOrHoldsAWrongShapeChangesNothingAndIsLogged) {
  start();
  // Saved only once, so there is no earlier pose to fall back on and the damaged file decides the
  // outcome.
  saver("Stone").Save();
  object("Stone").transform().setPosition({1, 1, 1});
  // The last text has a good position and then a wrong velocity: nothing may be applied until the
  // whole file has been read, or the Stone would land at 5, 5, 5.
  for (const char* text :
       {"{", "[1, 2]", "\"pose\"", R"({"position": "here"})", R"({"rotation": {"x": "a"}})",
        R"({"position": {"x": 5, "y": 5, "z": 5}, "velocity": 3})"}) {
    SCOPED_TRACE(text);
    engine.files.writeText(gameFilePath(engine, GameFile::Pose), text);
    // Emptied in each round, so the single warning expected below belongs to this load.
    log->lines.clear();
    saver("Stone").Load();
    expectAt("Stone", {1, 1, 1}, {0, 90, 0});
    // The saver's own field keeps the saved place too, not only the transform.
    EXPECT_EQ(saver("Stone").position, Vector3(4, 0, -2));
    EXPECT_EQ(warnings(), 1);
  }
}

TEST_F(PoseSaver, ADamagedFileIsReadFromTheSaveBeforeIt) {
  start();
  saver("Stone").Save();
  object("Stone").transform().setPosition({1, 1, 1});
  saver("Stone").Save();  // the first pose becomes the previous one
  // Replaces the current file alone. If this write also moved it aside as a save does, the
  // previous pose would be the one at 1, 1, 1 and not the first.
  engine.files.writeText(gameFilePath(engine, GameFile::Pose), "{\"position\": ");
  log->lines.clear();
  saver("Stone").Load();
  expectAt("Stone", {4, 0, -2}, {0, 90, 0});
  EXPECT_EQ(warnings(), 1);
}

TEST_F(PoseSaver, AValueTheFileLeavesOutKeepsItsField) {
  start();
  saver("Stone").Save();
  // Only x is given, so it is read over the position from the save: 4, 0, -2 becomes 5, 0, -2, and
  // the rotation stays.
  engine.files.writeText(gameFilePath(engine, GameFile::Pose), R"({"position": {"x": 5}})");
  saver("Stone").Load();
  expectAt("Stone", {5, 0, -2}, {0, 90, 0});
}

}  // namespace
}  // namespace farm::testing
