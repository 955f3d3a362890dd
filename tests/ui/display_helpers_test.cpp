// The display and input helpers: the cursor, the frame-rate readout, the shadow setting, the
// spinning and facing objects, removals, the click sound and the debug lines.
#include <filesystem>
#include <fstream>

#include "platform/camera.h"
#include "platform/image_codec.h"
#include "platform/render/particle_system.h"
#include "tests/support/save_folder.h"
#include "ui/btn_fx.h"
#include "ui/debug_logging.h"
#include "ui/game_cursor.h"
#include "ui/mobile_utils_script.h"
#include "ui/shadow_settings.h"

namespace farm::testing {
namespace {

// The camera hangs ten units up and looks straight down, so the three colliders lie side by side
// on the screen. Well and Sign carry tags the cursor reacts to, Tree has none. The odd size of 31
// lets a test tell whole-number halving from a fraction.
constexpr const char* kField = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
   "components": {"Camera": {"orthographic": true, "orthographicSize": 5}}},
  {"name": "Cursor", "components": {"GameCursor": {
    "cursorNormal": "arrow.png", "cursorEnemy": "sword.png", "cursorInfo": "info.png", "size": 31}}},
  {"name": "Well", "tag": "Target", "position": [0, 0, 0], "components": {"Collider": {}}},
  {"name": "Sign", "tag": "Info", "position": [3, 0, 0], "components": {"Collider": {}}},
  {"name": "Tree", "position": [-3, 0, 0], "components": {"Collider": {}}}]})";

class Helpers : public SaveFolderTest {
 protected:
  // The engine reads its assets from the same folder it saves in, so a picture written by
  // addTexture is found there. The base class has already made the folder when this body runs.
  Helpers() : SaveFolderTest("helpers") { engine.useAssets(dir); }
  // Writes an opaque white picture of one pixel in four channels. Call it before the scene starts:
  // a cursor whose picture is not there yet counts as not loaded.
  void addTexture(const char* name) {
    std::filesystem::create_directories(dir + "/textures");
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the scene looks for it.
    std::ofstream(dir + "/textures/" + name, std::ios::binary)
        << encodePng({1, 1, 4, {255, 255, 255, 255}});
  }
  GameCursor& cursor() { return *engine.scene()->findPath("Cursor")->getComponent<GameCursor>(); }
  // Projects the object's world position to the screen, moves the pointer there and runs one
  // frame, since the cursor looks at what lies under the pointer as frames run. The scene needs a
  // main camera and an object of that name.
  void pointAt(const char* object) {
    const Vector3 at = engine.scene()->findPath(object)->transform().position();
    engine.input.movePointer(Vector2(engine.mainCamera()->worldToScreenPoint(at)));
    frames(1);
  }
};

// Goes over the three objects in turn, then leaves them, then calls MainCursor directly. Only
// arrow.png exists on disk: what is compared is the chosen name and offset, not the picture.
TEST_F(Helpers, TheCursorFollowsTheTagUnderThePointerWithItsOffset) {
  addTexture("arrow.png");
  loadAndStart(kField);
  // With size 31, an enemy's cursor is shifted by 31 / 2 in whole numbers, 15 on both axes. The
  // info cursor keeps the fraction in y: 31 / 1.2 is about 25.83. The plain arrow is not shifted.
  const struct {
    const char* object;
    const char* cursor;
    Vector2 offset;
  } table[] = {
      {"Well", "sword.png", {-15, -15}},
      {"Sign", "info.png", {-15, float(-31 / 1.2)}},
      {"Tree", "arrow.png", {0, 0}},
  };
  for (const auto& row : table) {
    pointAt(row.object);
    EXPECT_EQ(cursor().cursor, row.cursor) << row.object;
    EXPECT_EQ(cursor().offset, row.offset) << row.object;
  }
  // Tree was the last row, so the offsets of the tagged objects must not linger.
  EXPECT_FLOAT_EQ(cursor().offset.y, 0);
  engine.input.movePointer({5, 5});  // over nothing
  frames(1);
  EXPECT_EQ(cursor().cursor, "arrow.png");
  // A size of 30 gives round numbers: 30 / 2 = 15 and 30 / 1.2 = 25. MainCursor takes effect at
  // once, with no frame in between.
  cursor().size = 30;
  cursor().MainCursor("Info");
  EXPECT_EQ(cursor().offset, Vector2(-15, -25));
  cursor().MainCursor("Enemy");
  EXPECT_EQ(cursor().cursor, "sword.png");
}

// Well lies at the centre of the view. The pointer's y counts from the bottom of the screen and
// the drawn rectangle's from the top, hence the subtraction: on a screen 720 high the top edge is
// 720 - 360 - 15 = 345. The rectangle keeps the full width of 31 although the offset is 15.
TEST_F(Helpers, TheCursorIsDrawnOverEverythingAtThePointer) {
  addTexture("arrow.png");
  loadAndStart(kField);
  pointAt("Well");
  const Vector2 pointer = engine.input.pointer();
  ASSERT_EQ(engine.gui.items().size(), 1u);
  const Gui::Item& drawn = engine.gui.items()[0];
  EXPECT_EQ(drawn.content, "sword.png");
  EXPECT_EQ(drawn.depth, 999);
  EXPECT_EQ(drawn.rect.x, pointer.x - 15);
  EXPECT_EQ(drawn.rect.y, engine.screenSize.y - pointer.y - 15);
  EXPECT_EQ(drawn.rect.width, 31);
}

// Three scenes in a row share one engine: one whose picture is missing, one whose picture loads,
// and an empty one. Hiding the system's pointer without a picture to replace it would leave the
// player with no pointer.
TEST_F(Helpers, TheSystemsPointerIsHiddenOnlyOnceTheCursorLoadedAndShownAgainAfter) {
  loadAndStart(kField);
  EXPECT_TRUE(engine.display.pointerVisible);
  EXPECT_TRUE(log->contains(
      "warning: GameCursor: the cursor \"arrow.png\" did not load, so the system's pointer stays"));
  addTexture("hand.png");
  std::string withHand = kField;
  // 9 is the length of "arrow.png". The new name goes into the scene text, so the second scene
  // asks for the file just written.
  withHand.replace(withHand.find("arrow.png"), 9, "hand.png");
  loadAndStart(withHand);
  EXPECT_FALSE(engine.display.pointerVisible);
  // Loading is enough here, without a start: replacing the scene takes the cursor away, and its
  // going must bring the system's pointer back.
  load(R"({"objects": []})");
  EXPECT_TRUE(engine.display.pointerVisible);
}

// The camera's text does not ask for an orthographic view, so the change can come only from the
// cursor's mode of 1, once a frame has run.
TEST_F(Helpers, In2DTheCameraTurnsOrthographic) {
  load(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": {"Camera": {}}},
    {"name": "Cursor", "components": {"GameCursor": {"mode": 1}}}]})");
  frames(1);
  EXPECT_TRUE(engine.mainCamera()->orthographic);
}

TEST(FpsText, RoundsHalvesToEvenAndKeepsTheTextWhenNoTimePassed) {
  const struct {
    std::uint64_t frames;
    double seconds;
    std::optional<std::string> text;
  } table[] = {
      {50, 1, "FPS: 50"},    {25, 2, "FPS: 12"},     {27, 2, "FPS: 14"},
      {61, 2, "FPS: 30"},    {59, 2, "FPS: 30"},     {0, 1, "FPS: 0"},
      {10, 0, std::nullopt}, {10, -1, std::nullopt}, {1, 1e-300, std::nullopt},
      {0, 0, std::nullopt},
  };
  for (const auto& row : table)
    EXPECT_EQ(fpsText(row.frames, row.seconds), row.text) << row.frames << " / " << row.seconds;
}

// At 0.02 s a frame the rate is 50. The measure starts in the first frame, so after 51 frames the
// text is still empty and the 52nd brings it.
TEST_F(SceneTest, TheReadoutCountsTheFramesOfEachMeasureAndShowsThemTopRight) {
  Scene& scene = load(R"({"objects": [{"name": "FPS", "components": {"MobileUtilsScript": {}}}]})");
  auto& readout = *scene.findPath("FPS")->getComponent<MobileUtilsScript>();
  frames(51);
  EXPECT_EQ(readout.fps, "");  // measured from the first frame on
  frames(1);
  EXPECT_EQ(readout.fps, "FPS: 50");
  // The slower frames prove that each measure starts afresh: counted from the beginning it would
  // be 65 frames in 2.08 s, about 31. The half is rounded to the even 12.
  frames(13, 0.08);  // 13 frames in 1.04 s: 12.5
  EXPECT_EQ(readout.fps, "FPS: 12");
  ASSERT_EQ(engine.gui.items().size(), 1u);
  const Gui::Item& label = engine.gui.items()[0];
  EXPECT_EQ(label.content, "FPS: 12");
  // The label starts 100 short of the right edge of a screen 1280 wide.
  EXPECT_EQ(label.rect.x, 1180);
  EXPECT_EQ(label.rect.y, 50);
  EXPECT_EQ(label.fontSize, 28);
}

constexpr const char* kSettings = R"({"objects": [
  {"name": "Settings", "components": {"Settings": {}, "CheckShadows": {"buttonOff": "Off"}}},
  {"name": "Off"}]})";

// Each row makes a choice, then acts out a restart. The stored number is the index plus one, even
// for 7, which leaves the shadows as they were. On the next start a stored 1 disables shadows and
// keeps the "Off" object hidden; a stored 2 comes back as All, not as HardOnly.
TEST_F(Helpers, TheShadowChoiceIsStoredAndOnlyNoShadowsIsAppliedAtTheNextStart) {
  const struct {
    int index;
    int stored;
    ShadowQuality now;
    bool offShownAfter;
    ShadowQuality after;
  } table[] = {
      {0, 1, ShadowQuality::Disable, false, ShadowQuality::Disable},
      {1, 2, ShadowQuality::HardOnly, true, ShadowQuality::All},
      {2, 3, ShadowQuality::All, true, ShadowQuality::All},
      {7, 8, ShadowQuality::All, true, ShadowQuality::All},
  };
  for (const auto& row : table) {
    // Back to the defaults, so that a row does not inherit the shadows set by the one before.
    engine.display = {};
    Scene& scene = loadAndStart(kSettings);
    scene.findPath("Settings")->getComponent<Settings>()->ShadowQualityIndex(row.index);
    EXPECT_EQ(engine.prefs.getInt("ShadowQuality"), row.stored);
    EXPECT_EQ(engine.display.shadows, row.now);
    // Wipes the effect of the choice made above; whatever shows after the restart must come from
    // the stored preference.
    engine.display = {};
    folder.use(engine);  // the next start reads the preferences from disk
    Scene& next = loadAndStart(kSettings);
    EXPECT_EQ(next.findPath("Off")->activeSelf(), row.offShownAfter) << row.index;
    EXPECT_EQ(engine.display.shadows, row.after) << row.index;
  }
}

// Fifty frames of 0.02 s make one second, so 90 degrees a second is a quarter turn.
TEST_F(SceneTest, ASpinTurnsAboutTheObjectsOwnAxesAndAFacingTextTakesTheCamerasRotation) {
  Scene& scene = load(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "rotation": [45, 0, 0], "components": {"Camera": {}}},
    {"name": "Vane", "rotation": [0, 0, 90], "components": {"DragAnimation": {"vector": [0, 90, 0]}}},
    {"name": "Sign", "components": {"Rotate3DText": {"_text": "Sign/text"}}, "children": [{"name": "text"}]}]})");
  frames(50);
  // The spin stands on the right of the starting rotation, which turns about the object's own
  // axes. The other order would turn about the world's, and the vane, already tilted by 90
  // degrees, would end up elsewhere.
  const Quaternion expected = fromEulerDegrees({0, 0, 90}) * fromEulerDegrees({0, 90, 0});
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped; near 1 means equal.
  const auto same = [](Quaternion a, Quaternion b) { return std::abs(glm::dot(a, b)) > 1 - 1e-6f; };
  EXPECT_TRUE(same(scene.findPath("Vane")->transform().rotation(), expected));
  EXPECT_TRUE(
      same(scene.findPath("Sign/text")->transform().rotation(), fromEulerDegrees({45, 0, 0})));
}

// The scene asks for red, and AnimationColor must override it both in the setting and in the
// particles. "Alone" has nothing to colour and gets a warning instead.
TEST_F(SceneTest, AParticleSystemStartsGreenWithAnimationColor) {
  Scene& scene = load(R"({"objects": [
    {"name": "Sparks", "components": {"ParticleSystem": {"startColor": "#ff0000"}, "AnimationColor": {}}},
    {"name": "Alone", "components": {"AnimationColor": {}}}]})");
  frames(10);
  const auto& sparks = *scene.findPath("Sparks")->getComponent<ParticleSystem>();
  EXPECT_EQ(sparks.startColor, Color(0, 1, 0, 1));
  // Ten frames give the system time to emit; the list has to hold something before its first
  // particle is read.
  ASSERT_FALSE(sparks.particles().empty());
  EXPECT_EQ(sparks.particles().front().color, Color(0, 1, 0, 1));
  EXPECT_TRUE(log->contains("warning: AnimationColor: \"Alone\" has no ParticleSystem"));
}

// 149 frames are 2.98 s, so the banner is still there; the 150th completes the three seconds.
TEST_F(SceneTest, ABannerGoesThreeSecondsAfterTheStartAndABalloonAtATouch) {
  Scene& scene = load(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "components": {"Camera": {"orthographic": true}}},
    {"name": "Banner", "components": {"DestToTime": {}}},
    {"name": "Balloon", "components": {"SimpleClick": {}, "Collider": {"shape": "sphere"}}}]})");
  frames(149);
  EXPECT_NE(scene.find("Banner"), nullptr);
  frames(1);
  EXPECT_EQ(scene.find("Banner"), nullptr);
  // The touch lands 0.3 beside the balloon's centre: hitting the collider is enough. The pointer
  // is moved before the press, and the one frame that follows handles both.
  engine.input.movePointer(Vector2(engine.mainCamera()->worldToScreenPoint({0.3f, 0, 0})));
  engine.input.press(PointerButton::Primary);
  frames(1);
  EXPECT_EQ(scene.find("Balloon"), nullptr);
}

// Three clicks give two sounds: "Mute" names no source, so its click ends in a warning. The volume
// of 0.5 is the AudioSource's, since btnFX sets none here.
TEST_F(SceneTest, ClicksPlayTheirSoundOverEachOther) {
  Scene& scene = load(R"({"objects": [
    {"name": "Sounds", "components": {"AudioSource": {"volume": 0.5},
                                      "btnFX": {"myFx": "Sounds", "clickFx": "click.wav"}}},
    {"name": "Mute", "components": {"btnFX": {"clickFx": "click.wav"}}}]})");
  auto& click = *scene.findPath("Sounds")->getComponent<btnFX>();
  click.ClickSound();
  click.ClickSound();
  scene.findPath("Mute")->getComponent<btnFX>()->ClickSound();
  ASSERT_EQ(engine.audio.played().size(), 2u);
  EXPECT_EQ(engine.audio.played()[1].clip, "click.wav");
  EXPECT_EQ(engine.audio.played()[1].volume, 0.5f);
  // takeStarted empties the list it returns, so a started sound is handed over once.
  EXPECT_EQ(engine.audio.takeStarted().size(), 2u);
  EXPECT_TRUE(engine.audio.takeStarted().empty());
  EXPECT_TRUE(log->contains("warning: btnFX on \"Mute\": no sound source to play on"));
}

// The first frame gets the start over with, then a press at the screen's centre is logged; 640 is
// the pointer's x there, half of 1280. Drag and release are called directly, not through the
// input.
TEST_F(SceneTest, DebugComponentsLogThePointerAndTheTouches) {
  Scene& scene = load(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "components": {"Camera": {"orthographic": true}}},
    {"name": "Logger", "components": {"Position": {}}},
    {"name": "Stall", "components": {"OnTouchObject": {}, "Collider": {}}}]})");
  frames(1);
  engine.input.movePointer(Vector2(engine.mainCamera()->worldToScreenPoint({0, 0, 0})));
  engine.input.press(PointerButton::Primary);
  frames(1);
  auto& stall = *scene.findPath("Stall")->getComponent<OnTouchObject>();
  stall.OnTouchDrag();
  stall.OnTouchUp();
  const std::vector<std::string> expected = {"OnMouseDown", "111111111111", "640", "OnTouchDrag",
                                             "OnTouchUp"};
  // Comparing just the last five lines keeps the test independent of what was logged while the
  // scene started.
  EXPECT_EQ(std::vector(log->lines.end() - 5, log->lines.end()), expected);
}

}  // namespace
}  // namespace farm::testing
