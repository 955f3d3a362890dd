// The screen a scene is laid out on: `--size WIDTHxHEIGHT` and the play script's `screen`.
#include "app/screen_size.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/runner/runner.h"
#include "platform/ui/ui_element.h"
#include "tests/support/save_folder.h"

namespace farm::testing {
namespace {

// The accepted and refused sizes sit next to each other at both ends: 100 passes and 99 fails,
// 16384 passes and 16385 fails. Signs, spaces, a capital X, fractions and a third number are
// refused rather than skipped over.
TEST(ScreenSize, IsWholePixelsWidthByHeightWithinBounds) {
  const struct {
    const char* text;
    std::optional<Vector2> size;
  } cases[] = {
      {"800x600", Vector2(800, 600)},
      {"720x1280", Vector2(720, 1280)},
      {"100x16384", Vector2(100, 16384)},
      {"99x600", std::nullopt},
      {"800x16385", std::nullopt},
      {"-800x600", std::nullopt},
      {"+800x600", std::nullopt},
      {"800 x 600", std::nullopt},
      {"800X600", std::nullopt},
      {"800x600x2", std::nullopt},
      {"800.5x600", std::nullopt},
      {"x600", std::nullopt},
      {"800x", std::nullopt},
      {"99999999999x600", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Compares optionals, so a refused text has to give nullopt; a zero or clamped size would
    // fail.
    EXPECT_EQ(parseScreenSize(c.text), c.size);
  }
  EXPECT_EQ(screenSizeText({1920, 1080}), "1920x1080");
}

// A box pinned to the top right corner of a 1280 x 720 design.
const char* kCorner = R"({"objects": [
  {"name": "Canvas", "components": {"CanvasScaler": {}}, "children": [
    {"name": "Corner", "components": {"UIElement": {
      "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [100, 40]}}}]}]})";

class ScreenCommand : public ::testing::Test {
 protected:
  ScreenCommand() {
    // The types are registered before a test can load the scene, which names its components as
    // text.
    registerTestTypes();
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ + "/scene.json") << kCorner;
  }
  ~ScreenCommand() override { std::filesystem::remove_all(dir_); }

  // Hands back a runner whose scene has already started, owned by the caller. The check is an
  // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
  std::unique_ptr<Runner> start(Vector2 size) {
    RunOptions options;
    options.scene = dir_ + "/scene.json";
    options.saveDir = dir_ + "/save";
    options.fresh = true;
    options.screenSize = size;
    auto runner = std::make_unique<Runner>(options);
    std::string error;
    EXPECT_TRUE(runner->startScene(error)) << error;
    return runner;
  }
  static Rect corner(Runner& runner) {
    return runner.engine().scene()->find("Corner")->getComponent<UIElement>()->rect();
  }
  // Initialised before the constructor's body runs, which already writes the scene into it.
  std::string dir_ = tempDir("screen");
};

// 1920 x 1080 is 1.5 times the design, so the 100 x 40 box becomes 150 x 60 and starts at 1920 -
// 150 = 1770 and 1080 - 60 = 1020. On 720 x 1280 it keeps its design size and starts at 620 and
// 1240.
TEST_F(ScreenCommand, TheRunnersScreenLaysTheSceneOutAndAScriptTurnsIt) {
  auto runner = start({1920, 1080});
  EXPECT_EQ(corner(*runner), (Rect{1770, 1020, 150, 60}));
  std::string error;
  ASSERT_TRUE(runner->runLine({1, {"screen", "720", "1280"}}, error)) << error;
  EXPECT_EQ(runner->engine().screenSize, Vector2(720, 1280));
  EXPECT_EQ(corner(*runner), (Rect{620, 1240, 100, 40}));
  // One side below the minimum, one fraction and one missing height; each must leave the earlier
  // size in place.
  for (const auto& words : std::vector<std::vector<std::string>>{
           {"screen", "50", "50"}, {"screen", "720.5", "1280"}, {"screen", "720"}}) {
    EXPECT_FALSE(runner->runLine({1, words}, error)) << words.size();
    EXPECT_EQ(runner->engine().screenSize, Vector2(720, 1280));
  }
  // The text left by the last case, the one with too few words.
  EXPECT_EQ(error, "usage: screen WIDTH HEIGHT");
}

}  // namespace
}  // namespace farm::testing
