// A game played in the window with a recording, then replayed headless from it: the replay ends
// in the very state the game closed in, its save files included. The player exchanges at a
// producer, plants a crop bed and moves another, on real frames of varying length, with a seed of
// the game's own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/play.h"
#include "app/runner/runner.h"
#include "crops/harvest.h"
#include "platform/camera.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "tests/support/save_folder.h"
#include "tests/window/window_support.h"

namespace farm::testing {
namespace {

const char* const kProducer = "@exp10;Rybi5;destroy1@[80000001]";
const char* const kBed = "=moving=Грядка{Грядка}[1000003]";
const char* const kPatchBed = "=moving=Грядка{Грядка}[1000011]";

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Where two texts part: the line and what each holds from there, for a message.
std::string firstDifference(const std::string& a, const std::string& b) {
  const std::size_t at =
      std::size_t(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
  const std::size_t from = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
  return "line " + std::to_string(std::count(a.begin(), a.begin() + std::ptrdiff_t(at), '\n') + 1) +
         ": \"" + a.substr(from, 120) + "\" against \"" + b.substr(from, 120) + "\"";
}

class WindowReplay : public ::testing::Test {
 protected:
  // A mouse event at a screen point (from the bottom left), as SDL gives it (from the top left).
  void mouse(Uint32 type, Vector2 screen) {
    SDL_Event event{};
    event.type = type;
    const int x = int(screen.x), y = int(game_->engine().screenSize.y - screen.y);
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x, event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.x = x, event.button.y = y;
    }
    push(event);
  }
  void frames(int count) { game_->window().run(std::uint64_t(count)); }
  void wait(double seconds) {
    const Clock& clock = game_->engine().clock;
    for (const double until = clock.timeSinceStart() + seconds; clock.timeSinceStart() < until;) {
      SDL_Delay(5);
      frames(1);
    }
  }
  void click(Vector2 screen) {
    mouse(SDL_MOUSEMOTION, screen);
    mouse(SDL_MOUSEBUTTONDOWN, screen);
    frames(1);
    mouse(SDL_MOUSEBUTTONUP, screen);
    frames(1);
  }
  Vector2 onScreen(const char* name) {
    Engine& engine = game_->engine();
    return Vector2(engine.mainCamera()->worldToScreenPoint(
        engine.scene()->find(name)->transform().position()));
  }
  Vector2 centreOf(const char* path) {
    return game_->engine().scene()->findPath(path)->getComponent<UIElement>()->rect().centre();
  }
  std::string label(const char* path) {
    return game_->engine().scene()->findPath(path)->getComponent<Text>()->text;
  }

  SaveFolder played_{"played"}, replayed_{"replayed"}, files_{"replay-files"};
  const std::string recording_ = files_.path + "/game.recording";
  std::ostringstream terminal_;  // what the player's terminal shows
  std::unique_ptr<Play> game_;
};

TEST_F(WindowReplay, AGameReplayedFromItsRecordingEndsInTheStateItClosedIn) {
  PlayOptions options;
  options.scene = FARM_SOURCE_DIR "/scenes/farm.json";
  options.saveDir = played_.path;
  options.record = recording_;
  options.dump = files_.path + "/played.json";
  game_ = std::make_unique<Play>(options, terminal_);
  std::string error;
  ASSERT_TRUE(game_->open(error)) << error;
  frames(3);

  // The exchange: the producer is tapped, its panel opens a second later, and is confirmed.
  click(onScreen(kProducer));
  wait(1.5);
  click(centreOf("ExchangeOfAClickOnResources/ExchangeConfirm"));
  ASSERT_EQ(label("HUD/exp"), "10");
  // The planting: the carrot seed is drawn from the toolbar over a bed of the patch.
  mouse(SDL_MOUSEMOTION, centreOf("FieldUI/Toolbar/Морковь"));
  mouse(SDL_MOUSEBUTTONDOWN, centreOf("FieldUI/Toolbar/Морковь"));
  frames(1);
  mouse(SDL_MOUSEMOTION, onScreen(kPatchBed));
  frames(2);
  mouse(SDL_MOUSEBUTTONUP, onScreen(kPatchBed));
  frames(2);
  ASSERT_TRUE(game_->engine().scene()->find(kPatchBed)->getComponent<Harvest>()->planted);
  // The move: in move mode the bed is dragged across the field and its place confirmed.
  click(centreOf("FieldUI/Move mode"));
  const Vector3 bedWas = game_->engine().scene()->find(kBed)->transform().position();
  mouse(SDL_MOUSEMOTION, onScreen(kBed));
  mouse(SDL_MOUSEBUTTONDOWN, onScreen(kBed));
  frames(1);
  for (const Vector2 to : {Vector2(400, 250), Vector2(300, 250)}) {
    mouse(SDL_MOUSEMOTION, to);
    frames(2);
  }
  mouse(SDL_MOUSEBUTTONUP, Vector2(300, 250));
  wait(1.5);
  click(centreOf("MoveControls/Готово"));
  ASSERT_NE(game_->engine().scene()->find(kBed)->transform().position(), bedWas);
  wait(0.5);
  std::filesystem::create_directories(FARM_TEST_OUT);
  ASSERT_TRUE(game_->window().run(1, FARM_TEST_OUT "/recorded.png"));
  std::cout << "window test: the recorded game's last frame is " FARM_TEST_OUT "/recorded.png\n";
  SDL_Event close{};
  close.type = SDL_QUIT;
  push(close);
  ASSERT_TRUE(game_->play(error)) << error;
  const std::uint64_t framesPlayed = game_->window().framesRun();
  game_.reset();

  RunOptions replay;
  replay.replay = recording_;
  replay.saveDir = replayed_.path;
  replay.dump = files_.path + "/replayed.json";
  std::ostringstream out, err;
  ASSERT_EQ(Runner(replay).run(out, err), 0) << err.str();
  EXPECT_NE(out.str().find(std::to_string(framesPlayed) + " frames"), std::string::npos)
      << out.str();
  const std::string played = contentOf(options.dump), replayed = contentOf(replay.dump);
  EXPECT_NE(played.find("\"text\": \"10\""), std::string::npos);
  EXPECT_TRUE(played == replayed) << "first difference: " << firstDifference(played, replayed);
  for (const char* file :
       {"Resources.json", "Save.json", "SceneObjects.json", "prefs.json", "1000011.json"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(contentOf(played_.path + "/" + file), contentOf(replayed_.path + "/" + file));
  }
}

}  // namespace
}  // namespace farm::testing
