// The game's window at the sizes it is played at: a 1280 x 720 window, a small 800 x 600 one, a
// full HD screen and a phone held upright. The picture has the window's size with the HUD's
// corners in it, the next start opens the window as it was left, and full screen and back keep
// the view and the HUD in place. Run under xvfb-run on a screen of at least 1920 x 1280.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "app/play.h"
#include "app/screen_size.h"
#include "platform/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_element.h"
#include "platform/window/fonts.h"
#include "tests/support/save_folder.h"
#include "tests/window/window_support.h"

namespace farm::testing {
namespace {

// The HUD's elements nearest the screen's four corners (scenes/farm.json).
const char* const kHudCorners[] = {"HUD/Title", "HUD/Buy a ruby", "HUD/money", "HUD/Пшеница"};

class WindowSize : public ::testing::TestWithParam<Vector2> {
 protected:
  WindowSize() {
    std::filesystem::remove_all(saveDir_);
    options_.scene = FARM_SOURCE_DIR "/scenes/farm.json";
    options_.saveDir = saveDir_;
    options_.seed = 1;
    options_.frames = 1;  // for `play`, which ends the game as closing does
  }
  ~WindowSize() override { std::filesystem::remove_all(saveDir_); }

  // The picture of the game's last frame, at the file's size.
  static Image8 picture(Play& game, const std::string& path) {
    EXPECT_TRUE(game.window().run(1, path));
    const auto bytes = game.engine().files.readText(path);
    const auto image = bytes ? decodeImage(*bytes) : std::nullopt;
    EXPECT_TRUE(image) << "no picture in " << path;
    return image ? *image : Image8{};
  }

  // Each corner element lies in the picture, and the pixels just inside its corners are its own.
  static void expectHudCornersIn(Play& game, const Image8& image) {
    const Vector2 size(image.width, image.height);
    for (const char* path : kHudCorners) {
      SCOPED_TRACE(path);
      const GameObject& object = *game.engine().scene()->findPath(path);
      const Rect r = object.getComponent<UIElement>()->rect();
      ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= size.x && r.y + r.height <= size.y)
          << "off the picture";
      const Color c = object.getComponent<Image>()->color * 255.0f;
      for (const Vector2 corner :
           {Vector2(r.x + 2, r.y + 2), Vector2(r.x + r.width - 3, r.y + 2),
            Vector2(r.x + 2, r.y + r.height - 3), Vector2(r.x + r.width - 3, r.y + r.height - 3)}) {
        const auto [red, green, blue] = pixel(image, corner);
        EXPECT_NEAR(red, c.r, 3) << "at " << corner.x << ", " << corner.y;
        EXPECT_NEAR(green, c.g, 3) << "at " << corner.x << ", " << corner.y;
        EXPECT_NEAR(blue, c.b, 3) << "at " << corner.x << ", " << corner.y;
      }
    }
  }

  // Where the camera's ray through the middle of the screen meets the farm.
  static Vector3 middleOfTheView(Play& game) {
    const Engine& engine = game.engine();
    const auto hit = game.engine().screenRaycast(engine.screenSize / 2.0f);
    EXPECT_TRUE(hit) << "the middle of the view shows no farm";
    return hit ? hit->point : Vector3(0.0f);
  }

  std::string shot(const char* what) const {
    std::filesystem::create_directories(FARM_TEST_OUT);
    return FARM_TEST_OUT "/" + std::string(what) + "-" + screenSizeText(GetParam()) + ".png";
  }

  std::string saveDir_ = tempDir("window-size");
  PlayOptions options_;
  std::ostringstream terminal_;
};

TEST_P(WindowSize, ThePictureHasTheWindowsSizeAndTheHudsCornersAndTheLastSizeComesBack) {
  options_.size = GetParam();
  {
    Play game(options_, terminal_);
    std::string error;
    ASSERT_TRUE(game.open(error)) << error;
    const Image8 image = picture(game, shot("size"));
    EXPECT_EQ(Vector2(image.width, image.height), GetParam());
    expectHudCornersIn(game, image);
    // The player drags the window a little smaller and closes it.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), int(GetParam().x) - 40, int(GetParam().y) - 20);
    ASSERT_TRUE(game.play(error)) << error;
  }
  options_.size.reset();  // the next start opens the window at the size it was left at
  Play again(options_, terminal_);
  std::string error;
  ASSERT_TRUE(again.open(error)) << error;
  EXPECT_EQ(again.engine().screenSize, GetParam() - Vector2(40, 20));
}

TEST_P(WindowSize, FullScreenKeepsTheViewAndTheHudAndASecondF11RestoresTheWindow) {
  options_.size = GetParam();
  Play game(options_, terminal_);
  std::string error;
  ASSERT_TRUE(game.open(error)) << error;
  game.window().run(3);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  const Vector3 middle = middleOfTheView(game);
  SDL_DisplayMode display{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0) << SDL_GetError();

  pushKey(SDLK_F11);  // the frame that sees the key draws at the new size
  const Image8 full = picture(game, shot("full"));
  EXPECT_TRUE(game.window().fullScreen());
  EXPECT_EQ(Vector2(full.width, full.height), Vector2(display.w, display.h));
  EXPECT_EQ(game.engine().screenSize, Vector2(display.w, display.h));
  expectHudCornersIn(game, full);
  const Vector3 fullMiddle = middleOfTheView(game);
  EXPECT_NEAR(fullMiddle.x, middle.x, 0.01f);
  EXPECT_NEAR(fullMiddle.z, middle.z, 0.01f);

  pushKey(SDLK_F11);
  const Image8 back = picture(game, shot("back"));
  EXPECT_FALSE(game.window().fullScreen());
  EXPECT_EQ(Vector2(back.width, back.height), GetParam());
  EXPECT_EQ(game.window().windowedSize(), GetParam());
  int xBack = 0, yBack = 0;
  SDL_GetWindowPosition(window, &xBack, &yBack);
  EXPECT_EQ(xBack, x);
  EXPECT_EQ(yBack, y);
  expectHudCornersIn(game, back);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowSize,
                         ::testing::Values(Vector2(1280, 720), Vector2(800, 600),
                                           Vector2(1920, 1080), Vector2(720, 1280)),
                         [](const auto& info) { return screenSizeText(info.param); });

}  // namespace
}  // namespace farm::testing

namespace farm::testing {
namespace {

// A label that would spill out of its box steps down through the baked sizes, to the smallest.
TEST(LabelFonts, TheNextSmallerSizeIsTheLargestBakedBelow) {
  ImFont* const fonts = nullptr;
  const GameFonts labels{fonts, {{11, fonts}, {12, fonts}, {36, fonts}, {39, fonts}}};
  const std::pair<float, std::optional<float>> cases[] = {
      {39, 36}, {38, 36}, {37, 36}, {12, 11}, {11.5f, 11}, {11, std::nullopt}, {5, std::nullopt}};
  for (const auto& [pixels, expected] : cases) {
    const auto smaller = labels.below(pixels);
    EXPECT_EQ(smaller ? std::optional(smaller->second) : std::nullopt, expected) << pixels;
  }
}

}  // namespace
}  // namespace farm::testing
