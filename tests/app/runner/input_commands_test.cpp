// The runner's hands: pointer, buttons, wheel, keys and touches, and what the camera ray hits.
#include <gtest/gtest.h>

#include <functional>

#include "app/runner/runner.h"
#include "platform/component_json.h"
#include "tests/support/save_folder.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// A camera looking down at a crate in the middle of the screen, and a button wired to the counter.
const char* kScene = R"({"name": "hands", "objects": [
  {"name": "Eye", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
   "components": {"Camera": {}}},
  {"name": "Crate", "components": {"Collider": {}, "Toucher": {"label": "crate"}}},
  {"name": "Cloud", "position": [0, 20, 0]},
  {"name": "Counter", "components": {"Probe": {"label": "c"}}},
  {"name": "OK", "position": [100, 100, 0], "components": {"UIElement": {"size": [60, 40]},
   "Image": {"color": [1, 0.5, 0, 1]},
   "Button": {"onClick": [{"target": "Counter", "call": "Probe.Add", "arg": 5}]}}}
]})";

// Each test gets its own runner on a new scene, with the save files kept under a folder of its
// own. The probes' journal is the exception: it is shared by the whole process, so the constructor
// empties it. Tests send script lines through `play` and then look at the engine's input, the
// counter or the journal.
class RunnerInputTest : public ::testing::Test {
 protected:
  // A gtest constructor can't hold a fatal ASSERT, so a scene that fails to start is reported with
  // EXPECT and the test body still runs.
  RunnerInputTest() {
    registerTestTypes();
    Probe::journal().clear();
    // The unnamed stream closes at the end of this statement, so the scene is wholly on disk
    // before the runner reads it.
    std::ofstream(dir + "/scene.json") << kScene;
    RunOptions options;
    options.scene = dir + "/scene.json";
    options.saveDir = dir + "/save";
    options.fresh = true;
    runner = std::make_unique<Runner>(options);
    std::string error;
    EXPECT_TRUE(runner->startScene(error)) << error;
  }
  // Plays the lines; the first failing one's message, or "" when every line passed.
  std::string play(const std::string& lines) {
    std::string error;
    const auto script = parseScript(lines, "test.play", error);
    for (const ScriptLine& line : script->lines)
      if (!runner->runLine(line, error)) return error;
    return "";
  }
  Input& input() { return runner->engine().input; }
  int count() { return runner->engine().scene()->find("Counter")->getComponent<Probe>()->count; }
  // A journal line is the probe's label, a colon and the event, as in "crate:pointerDown"; the
  // whole line must match.
  bool heard(const std::string& line) {
    const auto& j = Probe::journal();
    return std::find(j.begin(), j.end(), line) != j.end();
  }

  // Members are built in this order and destroyed in reverse: `dir` copies its path from `folder`,
  // and the runner goes before the folder it saves into.
  SaveFolder folder{"runner-input"};
  std::string dir = folder.path;
  std::unique_ptr<Runner> runner;
};

TEST_F(RunnerInputTest, LinesFeedTheInputOfTheNextFrame) {
  // The camera looks straight down on the crate at the origin, so "pointer Crate" lands
  // mid-screen, at 640 360 within rounding. A UI element's position is already in screen units and
  // is compared exactly. One wheel notch is 0.1 on the axis, so -2 gives -0.2.
  const struct {
    const char* line;
    std::function<bool(const Input&)> holds;
  } cases[] = {
      {"pointer 10 20", [](const Input& in) { return in.pointer() == Vector2(10, 20); }},
      {"pointer Crate",
       [](const Input& in) { return glm::length(in.pointer() - Vector2(640, 360)) < 1e-3; }},
      {"pointer OK", [](const Input& in) { return in.pointer() == Vector2(100, 100); }},
      {"press",
       [](const Input& in) {
         return in.buttonDown(PointerButton::Primary) && in.buttonHeld(PointerButton::Primary);
       }},
      {"press secondary",
       [](const Input& in) {
         return in.buttonDown(PointerButton::Secondary) && !in.buttonHeld(PointerButton::Primary);
       }},
      {"scroll -2", [](const Input& in) { return in.axis("Mouse ScrollWheel") == -0.2f; }},
      {"key space", [](const Input& in) { return in.keyDown("space") && !in.keyDown("a"); }},
      {"touches 2", [](const Input& in) { return in.touchCount() == 2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(play(c.line), "");
    // No frame has run since the line, so a press still shows as newly down.
    EXPECT_TRUE(c.holds(input()));
    // The cases share one runner: buttons and touches are let go, and the frame ends this case's
    // input before the next one.
    play("release\nrelease secondary\ntouches 0\nframes 1");
  }
}

TEST_F(RunnerInputTest, TapsAndHoldsPressAndReleaseThePrimaryButton) {
  // A tap takes two frames, one for the press and one for the release. "hold 1" takes 1 / 0.02 =
  // 50 frames and one more for the release, 51. The button adds 5 when clicked; a press that
  // slides off to 300 300 before the release adds nothing.
  const struct {
    const char* script;
    int count;
    std::uint64_t frames;
  } cases[] = {
      {"tap OK", 5, 2},
      {"tap 110 90", 5, 2},
      {"pointer OK\ntap", 5, 2},
      {"hold 1 OK", 5, 51},
      {"pointer OK\npress\nframes 3\nrelease\nframes 1", 5, 4},
      {"pointer OK\npress\nframes 1\npointer 300 300\nrelease\nframes 1", 0, 2},
      {"tap Crate", 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    runner->engine().scene()->find("Counter")->getComponent<Probe>()->count = 0;
    // The scene's frame number runs on from case to case, so only the difference is compared.
    const std::uint64_t before = runner->engine().scene()->frame();
    ASSERT_EQ(play(c.script), "");
    EXPECT_EQ(count(), c.count);
    EXPECT_EQ(runner->engine().scene()->frame() - before, c.frames);
  }
  // Tapping the crate leaves the counter at 0, so the journal is what proves that the press
  // arrived.
  EXPECT_TRUE(heard("crate:pointerDown"));
}

TEST_F(RunnerInputTest, ExpectHitNamesWhatTheCameraRaySees) {
  EXPECT_EQ(play("frames 1\nexpect hit 640 360 Crate\nexpect hit 10 10 nothing"), "");
  EXPECT_EQ(play("expect hit 640 360 nothing"), "expected hit at 640 360: nothing, got \"Crate\"");
  EXPECT_EQ(play("expect hit 10 10 Crate"), "expected hit at 10 10: Crate, got nothing");
  // No frame runs between the move and the next line, so the ray has to use the crate's current
  // place.
  runner->engine().scene()->find("Crate")->transform().setPosition({8, 0, 0});
  EXPECT_EQ(play("expect hit 640 360 nothing"), "") << "a moved crate is seen at its new place";
}

TEST_F(RunnerInputTest, BadLinesAreRefusedWithTheirReason) {
  // A single word after "pointer" is taken as an object's name, hence "no object 10". Cloud is at
  // height 20, above a camera at 10 that looks down, so it has no place on the screen.
  const std::pair<const char*, const char*> cases[] = {
      {"press middle", "usage: press [primary|secondary]"},
      {"pointer 10", "no object 10"},
      {"pointer 10 y", "\"y\" is not a number"},
      {"pointer Nobody", "no object Nobody"},
      {"pointer Cloud", "Cloud is behind the main camera"},
      {"tap 1 2 3", "usage: tap [X Y | OBJECT]"},
      {"hold soon", "\"soon\" is not a number"},
      {"touches -1", "a touch count is from 0 to 10"},
      {"scroll", "usage: scroll NOTCHES"},
      {"expect hit 1 2", "usage: expect hit X Y OBJECT|nothing"},
  };
  for (const auto& [line, message] : cases) EXPECT_EQ(play(line), message) << line;
  // This comes last because the runner has no main camera from here on.
  runner->engine().scene()->find("Eye")->setActive(false);
  EXPECT_EQ(play("pointer Crate"), "there is no main camera to see Crate through");
}

TEST_F(RunnerInputTest, TheDumpHoldsUIRectanglesAndImageColours) {
  const Json dump = Json::parse(runner->dump());
  const auto ok = std::find_if(dump["objects"].begin(), dump["objects"].end(),
                               [](const Json& o) { return o["name"] == "OK"; });
  ASSERT_NE(ok, dump["objects"].end());
  // The rectangle is the corner and the size: 100 - 60/2 = 70 and 100 - 40/2 = 80.
  EXPECT_EQ((*ok)["rect"], Json::parse("[70.0, 80.0, 60.0, 40.0]"));
  EXPECT_EQ((*ok)["color"], Json::parse("[1.0, 0.5, 0.0, 1.0]"));
}

}  // namespace
}  // namespace farm::testing
