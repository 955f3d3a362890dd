// A recorded game replayed headless on the default farm: it starts from the save files the
// recording kept, with its seed, zone and wall clock, and every frame reads the recorded input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/runner.h"
#include "platform/recording_file.h"
#include "platform/ui/ui_element.h"
#include "tests/support/save_folder.h"

namespace farm::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kWall = 1798070400'000'000;  // 2026-12-24 00:00 UTC, 03:00 at UTC+3
const char* const kProducer = "@exp10;Rybi5;destroy1@[80000001]";

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class Replay : public ::testing::Test {
 protected:
  void SetUp() override { registerTestTypes(); }

  // Where a HUD button lies on the recorded screen.
  Vector2 centreOf(const char* path) {
    RunOptions options;
    options.scene = FARM_SOURCE_DIR "/scenes/farm.json";
    options.saveDir = folder.path + "/probe";
    Runner probe(options);
    std::string error;
    EXPECT_TRUE(probe.startScene(error)) << error;
    return probe.engine().scene()->findPath(path)->getComponent<UIElement>()->rect().centre();
  }

  // A game that opens with a producer used up and clicks the ruby button: a press seen by one
  // frame, held over a second, the release by the next.
  Recording aGame() {
    Recording game;
    game.start = {
        FARM_SOURCE_DIR "/scenes/farm.json",
        3,
        "UTC+3",
        PlatformKind::Phone,
        {1280, 720},
        kWall,
        {{"SceneObjects.json", "{\"Items\": [{\"name\": \"" + std::string(kProducer) + "\"}]}"}}};
    Input input;
    input.movePointer(centreOf("HUD/Buy a ruby"));
    std::int64_t wall = kWall;
    const auto frame = [&] {
      game.frames.push_back({0.02, wall += 20'000, {1280, 720}, input.state()});
      input.endFrame();
    };
    frame();
    input.press(PointerButton::Primary);
    frame();
    input.release(PointerButton::Primary);
    frame();
    game.endWallMicros = wall + 20'000;
    return game;
  }

  int replay(const Recording& game, std::string& out, std::string& err) {
    std::ofstream(recording) << recordingStartLine(game.start) << "\n";
    RecordedFrame before = firstBefore(game.start);
    for (const RecordedFrame& frame : game.frames) {
      std::ofstream(recording, std::ios::app) << recordedFrameLine(frame, before) << "\n";
      before = frame;
    }
    if (game.endWallMicros)
      std::ofstream(recording, std::ios::app) << recordingEndLine(*game.endWallMicros) << "\n";
    RunOptions options;
    options.replay = recording;
    options.saveDir = saveDir;
    options.dump = folder.path + "/dump.json";
    std::ostringstream output, errors;
    const int status = Runner(options).run(output, errors);
    out = output.str();
    err = errors.str();
    return status;
  }

  SaveFolder folder{"replay"};
  const std::string recording = folder.path + "/game.recording";
  const std::string saveDir = folder.path + "/save";
};

TEST_F(Replay, TheGameStartsFromTheRecordedFilesAndClockAndReadsTheRecordedInput) {
  fs::create_directories(saveDir);
  std::ofstream(saveDir + "/.farm-save") << "made by farm\n";
  // What the folder held before is not the recorded game's: it goes.
  std::ofstream(saveDir + "/Resources.json") << R"({"Items": [{"name": "money", "count": 5}]})";
  std::string out, err;
  ASSERT_EQ(replay(aGame(), out, err), 0) << err;
  EXPECT_NE(out.find("3 frames"), std::string::npos) << out;
  EXPECT_NE(out.find("counts: money 70, Rybi 6"), std::string::npos) << out;
  const Json dump = Json::parse(contentOf(folder.path + "/dump.json"));
  const auto producer = std::find_if(dump["objects"].begin(), dump["objects"].end(),
                                     [](const Json& o) { return o["name"] == kProducer; });
  ASSERT_NE(producer, dump["objects"].end());
  EXPECT_EQ((*producer)["active"], false) << "the recorded SceneObjects.json was not read";
  // The energy stamp is the recorded wall clock in the recorded zone.
  EXPECT_NE(contentOf(saveDir + "/prefs.json").find("24/12/2026 3:0"), std::string::npos);
}

TEST_F(Replay, ARecordingThatIsNotOneOrAFolderFarmDidNotMakeIsRefused) {
  std::string out, err;
  std::ofstream(recording) << "{\"farm-recording\": 1}\n";
  RunOptions options;
  options.replay = recording;
  options.saveDir = saveDir;
  std::ostringstream output, errors;
  EXPECT_EQ(Runner(options).run(output, errors), 2);
  EXPECT_NE(errors.str().find(recording + ": line 1: no \"scene\""), std::string::npos)
      << errors.str();

  fs::create_directories(saveDir);
  std::ofstream(saveDir + "/photo.jpg") << "x";
  EXPECT_EQ(replay(aGame(), out, err), 2);
  EXPECT_NE(err.find("was not made by farm"), std::string::npos) << err;
  EXPECT_TRUE(fs::exists(saveDir + "/photo.jpg"));
}

}  // namespace
}  // namespace farm::testing
