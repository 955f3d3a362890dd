// The game in its real window on the default farm scene, played through SDL's event queue as a
// player's mouse and finger would: a click on the HUD's ruby button, a tap on the field, a
// screenshot, and a second start that shows the saved counts. Run under xvfb-run; without any
// display the test is skipped (exit status 77).
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>

#include "app/components.h"
#include "app/play.h"
#include "app/start_up.h"
#include "platform/camera.h"
#include "platform/image_codec.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "tests/support/save_folder.h"
#include "tests/window/window_support.h"

namespace farm::testing {
namespace {

class WindowPlay : public ::testing::Test {
 protected:
  WindowPlay() {
    options_.scene = FARM_SOURCE_DIR "/scenes/farm.json";
    options_.saveDir = saveFolder_.path;
    options_.seed = 1;
  }

  // The game on the default scene, in its window, after a few frames.
  std::unique_ptr<Play> start() {
    auto game = std::make_unique<Play>(options_, terminal_);
    std::string error;
    EXPECT_TRUE(game->open(error)) << error;
    frames(*game, 3);
    return game;
  }

  static void frames(Play& game, int count) { game.window().run(std::uint64_t(count)); }

  // SDL counts window points from the top left; the engine counts pixels from the bottom left.
  static Vector2 toWindow(Play& game, Vector2 screen) {
    return {screen.x, game.engine().screenSize.y - screen.y};
  }

  // A press and a release, each seen by its own frame or, as a quick click can be, both by one.
  static void click(Play& game, Vector2 screen, bool oneFrame = false) {
    const Vector2 at = toWindow(game, screen);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = int(at.x);
    event.motion.y = int(at.y);
    push(event);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      event = {};
      event.type = type;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.x = int(at.x);
      event.button.y = int(at.y);
      push(event);
      if (!oneFrame || type == SDL_MOUSEBUTTONUP) frames(game, 1);
    }
  }

  // Real frames until this much game time has passed.
  static void wait(Play& game, double seconds) {
    const Clock& clock = game.engine().clock;
    for (const double until = clock.timeSinceStart() + seconds; clock.timeSinceStart() < until;) {
      SDL_Delay(5);
      frames(game, 1);
    }
  }

  // A finger on the field, at a fraction of the window from its top left, as SDL gives touches.
  static void tap(Play& game, float x, float y) {
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
      SDL_Event event{};
      event.type = type;
      event.tfinger.touchId = 1;
      event.tfinger.fingerId = 7;
      event.tfinger.x = x;
      event.tfinger.y = y;
      push(event);
      frames(game, 1);
    }
  }

  static void key(Play& game, SDL_Keycode key) {
    pushKey(key);
    frames(game, 2);
  }

  static std::string label(Play& game, const char* path) {
    GameObject* object = game.engine().scene()->findPath(path);
    return object ? object->getComponent<Text>()->text : "(no " + std::string(path) + ")";
  }

  // The middle of a UI element on the screen, from the bottom left.
  static Vector2 centreOf(Play& game, const char* path) {
    return game.engine().scene()->findPath(path)->getComponent<UIElement>()->rect().centre();
  }

  SaveFolder saveFolder_{"window"};
  PlayOptions options_;
  std::ostringstream terminal_;  // what the player's terminal shows
};

std::size_t colours(const Image8& image) {
  std::set<std::array<int, 3>> seen;
  for (int y = 0; y < image.height; y += 4)
    for (int x = 0; x < image.width; x += 4) seen.insert(pixel(image, Vector2(x, y + 1)));
  return seen.size();
}

bool darkPixelNear(const Image8& image, Vector2 centre, int reach) {
  for (int dx = -reach; dx <= reach; ++dx)
    for (int dy = -reach; dy <= reach; ++dy) {
      const auto [r, g, b] = pixel(image, centre + Vector2(dx, dy));
      if (r + g + b < 250) return true;
    }
  return false;
}

TEST_F(WindowPlay, AClickAndATapAreSavedAndTheHudShowsThemInTheScreenshot) {
  const std::string screenshot = FARM_TEST_OUT "/farm.png";
  std::filesystem::create_directories(FARM_TEST_OUT);
  {
    auto game = start();
    ASSERT_EQ(label(*game, "HUD/money"), "100");
    click(*game, centreOf(*game, "HUD/Buy a ruby"));
    EXPECT_EQ(label(*game, "HUD/money"), "70");
    EXPECT_EQ(label(*game, "HUD/Rybi"), "6");

    // A tap lands on the field, not on the HUD: the counts stay and the tap's ray finds ground.
    tap(*game, 0.3f, 0.45f);
    const Vector2 tapped = game->engine().input.pointer();
    EXPECT_NEAR(tapped.x, 0.3f * game->engine().screenSize.x, 1.0f);
    EXPECT_NEAR(tapped.y, 0.55f * game->engine().screenSize.y, 1.0f);
    const Camera& camera = *game->engine().mainCamera();
    const auto hit = game->engine().physics.raycast(camera.screenPointToRay(tapped));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->colliderObject->name(), "Ground");
    EXPECT_EQ(label(*game, "HUD/money"), "70");
    EXPECT_EQ(game->engine().input.touchCount(), 0);

    // The player closes the window; the game writes what it must.
    SDL_Event close{};
    close.type = SDL_QUIT;
    push(close);
    std::string error;
    EXPECT_TRUE(game->play(error)) << error;
    EXPECT_TRUE(game->window().closed());
    std::filesystem::remove(screenshot);
    options_.frames = 5;
    options_.screenshot = screenshot;
  }
  // Started again from the save folder, the HUD shows the saved counts, in the window too.
  Play again(options_, terminal_);
  std::string error;
  ASSERT_TRUE(again.open(error)) << error;
  ASSERT_TRUE(again.play(error)) << error;
  EXPECT_EQ(label(again, "HUD/money"), "70");
  EXPECT_EQ(label(again, "HUD/Rybi"), "6");
  std::cout << "window test: the screenshot is " << screenshot << "\n";

  // The log of each start went to the save folder, the first one's moved aside by the second;
  // the terminal showed no line of it, there being no error.
  const auto logged = [&](const char* file) {
    return again.engine().files.readText(Files::join(options_.saveDir, file)).value_or("");
  };
  EXPECT_NE(logged("farm.log.1").find("report: FirstOpen {}"), std::string::npos);
  EXPECT_NE(logged("farm.log").find("report: GameOpen {}"), std::string::npos);
  EXPECT_EQ(logged("farm.log").find("FirstOpen"), std::string::npos);
  EXPECT_EQ(terminal_.str(), "");

  const std::optional<std::string> bytes = again.engine().files.readText(screenshot);
  ASSERT_TRUE(bytes);
  const std::optional<Image8> image = decodeImage(*bytes);
  ASSERT_TRUE(image);
  ASSERT_EQ(Vector2(image->width, image->height), again.engine().screenSize);
  const std::array<int, 3> ground = pixel(*image, {640, 600});
  const Vector2 money = centreOf(again, "HUD/money");
  EXPECT_GT(colours(*image), 50u) << "the picture is nearly blank";
  EXPECT_NE(pixel(*image, money + Vector2(50, 0)), ground) << "no HUD over the field";
  EXPECT_TRUE(darkPixelNear(*image, money, 12)) << "no count in the money label";
}

TEST_F(WindowPlay, AProducerTappedAndConfirmedPaysAndShrinksAway) {
  auto game = start();
  Scene& scene = *game->engine().scene();
  const std::string producer = "@exp10;Rybi5;destroy1@[80000001]";
  const Vector3 at =
      game->engine().mainCamera()->worldToScreenPoint(scene.find(producer)->transform().position());
  click(*game, Vector2(at));
  // The tap is dispatched a quarter of a second of real frames after the release.
  GameObject* panel = scene.findPath("ExchangeOfAClickOnResources");
  wait(*game, 1.5);
  ASSERT_TRUE(panel->activeSelf()) << "the exchange panel did not open";
  const std::string screenshot = FARM_TEST_OUT "/exchange.png";
  std::filesystem::create_directories(FARM_TEST_OUT);
  ASSERT_TRUE(game->window().run(1, screenshot));
  std::cout << "window test: the exchange panel is in " << screenshot << "\n";

  click(*game, centreOf(*game, "ExchangeOfAClickOnResources/ExchangeConfirm"));
  EXPECT_EQ(label(*game, "HUD/exp"), "10");
  EXPECT_EQ(label(*game, "HUD/Rybi"), "10");
  EXPECT_FALSE(panel->activeSelf());
  frames(*game, 40);
  EXPECT_EQ(scene.find(producer), nullptr) << "the producer shrank away";
}

TEST_F(WindowPlay, AClickOnTheConfirmButtonOverTheMineDoesNotOpenTheMine) {
  auto game = start();
  Scene& scene = *game->engine().scene();
  const Camera& camera = *game->engine().mainCamera();
  const auto screenOf = [&](const char* path) {
    return Vector2(camera.worldToScreenPoint(scene.findPath(path)->transform().position()));
  };
  GameObject& panel = *scene.findPath("ExchangeOfAClickOnResources");
  UIElement& panelElement = *panel.getComponent<UIElement>();
  const char* confirm = "ExchangeOfAClickOnResources/ExchangeConfirm";
  for (const bool oneFrame : {true, false}) {
    SCOPED_TRACE(oneFrame ? "press and release in one frame" : "in two frames");
    const std::string exp = label(*game, "HUD/exp");
    click(*game, screenOf("Producers/Колодец@exp1;money2;@"));
    wait(*game, 1.5);
    ASSERT_TRUE(panel.activeSelf()) << "the exchange panel did not open";
    // The panel moves so that its confirm button lies over the mine.
    panelElement.moveTo(panelElement.position() + screenOf("Шахта↑Шахта↑@exp5;@[mine]") -
                        centreOf(*game, confirm));
    click(*game, centreOf(*game, confirm), oneFrame);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(label(*game, "HUD/exp"), std::to_string(std::stoi(exp) + 1));
    wait(*game, 1.5);
    EXPECT_FALSE(scene.findPath("Locations")->activeSelf()) << "the mine opened";
  }
}

// A play script's `screenshot`: the picture of an engine that no window drives, at its screen
// size, taken without running a frame.
TEST_F(WindowPlay, AHeadlessEnginesPictureIsTakenAtItsScreenSizeWithoutAFrame) {
  Engine engine;
  engine.screenSize = {800, 600};
  std::string error;
  ASSERT_TRUE(prepareSaveDir(options_.saveDir, PlatformKind::Phone, false, engine.log, error))
      << error;
  ASSERT_TRUE(loadAndStart(engine, options_.scene,
                           saveDirectories(options_.saveDir, PlatformKind::Phone), error))
      << error;
  engine.frame(0.02);
  const std::uint64_t frame = engine.scene()->frame();
  const std::string file = FARM_TEST_OUT "/headless.png";
  std::filesystem::create_directories(FARM_TEST_OUT);
  ASSERT_TRUE(screenshot(engine, file, error)) << error;
  EXPECT_EQ(engine.scene()->frame(), frame);
  const std::optional<Image8> image = decodeImage(engine.files.readText(file).value_or(""));
  ASSERT_TRUE(image);
  EXPECT_EQ(Vector2(image->width, image->height), Vector2(800, 600));
  EXPECT_GT(colours(*image), 50u) << "the picture is nearly blank";
  EXPECT_FALSE(screenshot(engine, "/nonexistent/folder/x.png", error));
  EXPECT_EQ(error, "cannot write the screenshot /nonexistent/folder/x.png");
}

TEST_F(WindowPlay, TheTestStoresDialogTakesThePointerUntilItIsAnswered) {
  auto game = start();
  StoreService& store = game->engine().store;
  click(*game, centreOf(*game, "FieldUI/Магазин"));
  GameObject& currency = *game->engine().scene()->findPath("FieldUI/Shop/Валюта");
  ASSERT_TRUE(currency.activeInHierarchy());
  click(*game, centreOf(*game, "FieldUI/Shop/Валюта/rubies_100"));
  ASSERT_EQ(store.dialog(), "rubies_100");
  const std::string screenshot = FARM_TEST_OUT "/store.png";
  std::filesystem::create_directories(FARM_TEST_OUT);
  ASSERT_TRUE(game->window().run(1, screenshot));
  std::cout << "window test: the store's dialog is in " << screenshot << "\n";
  click(*game, centreOf(*game, "FieldUI/Shop/title/Закрыть"));  // the dialog is in the way
  EXPECT_TRUE(currency.activeInHierarchy());
  store.buy();
  frames(*game, 1);
  EXPECT_EQ(label(*game, "HUD/Rybi"), "105");
  click(*game, centreOf(*game, "FieldUI/Shop/title/Закрыть"));
  EXPECT_FALSE(currency.activeInHierarchy());
}

TEST_F(WindowPlay, TheCameraAndTheUiFollowTheWindowAndTheDesignerHasKeys) {
  auto game = start();
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 900, 600);
  frames(*game, 3);
  EXPECT_EQ(game->engine().screenSize, Vector2(900, 600));
  EXPECT_EQ(game->engine().mainCamera()->screenSize(), Vector2(900, 600));

  key(*game, SDLK_F1);  // the inspector opens over the game and draws the scene tree
  EXPECT_TRUE(game->window().inspectorVisible());
  key(*game, SDLK_F1);
  EXPECT_FALSE(game->window().inspectorVisible());
  key(*game, SDLK_F11);
  EXPECT_TRUE(game->window().fullScreen());
  key(*game, SDLK_F11);
  EXPECT_FALSE(game->window().fullScreen());
}

// White letters on a caption of 16 pixels: the bar of each "т" is one row of nearly white
// pixels, not two faint ones.
TEST_F(WindowPlay, TheBarsOfSmallCyrillicLettersAreSharp) {
  auto game = start();
  GameObject& caption = *game->engine().scene()->findPath("HUD/Rybi/caption");
  caption.getComponent<Text>()->text = "тттттт";
  const std::string file = FARM_TEST_OUT "/letters.png";
  std::filesystem::create_directories(FARM_TEST_OUT);
  ASSERT_TRUE(game->window().screenshot(file));
  const std::optional<Image8> image = decodeImage(game->engine().files.readText(file).value_or(""));
  ASSERT_TRUE(image);
  const Rect box = caption.getComponent<UIElement>()->rect();
  int sharpest = 0;  // nearly white pixels in the brightest row
  for (float y = box.y + 1; y < box.y + box.height; ++y) {
    int white = 0;
    for (float x = box.x; x < box.x + box.width; ++x) white += pixel(*image, {x, y})[0] >= 230;
    sharpest = std::max(sharpest, white);
  }
  EXPECT_GE(sharpest, 24) << "six bars of about six pixels";
}

TEST_F(WindowPlay, EscOpensTheMenuWhoseButtonsResizeAndCloseTheWindow) {
  auto game = start();
  Scene& scene = *game->engine().scene();
  key(*game, SDLK_ESCAPE);
  ASSERT_TRUE(scene.findPath("Menu")->activeSelf());
  click(*game, centreOf(*game, "Menu/Page/Настройки"));
  click(*game, centreOf(*game, "Menu/Settings/Window size"));  // 1280 x 720 goes to 1600 x 900
  frames(*game, 3);
  EXPECT_EQ(game->engine().screenSize, Vector2(1600, 900));
  EXPECT_FALSE(game->window().closed());
  click(*game, centreOf(*game, "Menu/Settings/Назад"));
  click(*game, centreOf(*game, "Menu/Page/Сохранить и выйти"));
  EXPECT_TRUE(game->window().closed());
}

}  // namespace
}  // namespace farm::testing

// Mesa unloads its driver whenever a window's display closes, and what the driver's own globals
// held then reads as leaked when the leak check runs at exit. Kept loaded, the check sees only
// real leaks; the one library that has some is listed in tests/window/lsan.supp.
void keepGlDriverLoaded() {
#ifdef FARM_GL_DRIVER
  dlopen(FARM_GL_DRIVER, RTLD_NOW | RTLD_NODELETE);  // missing: nothing to keep
#endif
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  keepGlDriverLoaded();
  constexpr int kSkipped = 77;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cout << "window test: skipped, no display to open a window on (" << SDL_GetError()
              << "); run it under xvfb-run\n";
    return kSkipped;
  }
  SDL_Quit();
  farm::registerAllTypes();
  return RUN_ALL_TESTS();
}
