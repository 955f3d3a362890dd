// Dragging the selected object: in move mode (or when just bought) it follows the ground under the
// pointer on whole units and within bounds, while the camera stays still and the press is no long
// press; otherwise the drag pans the camera as ever.
#include "field/object_drag.h"

#include <gtest/gtest.h>

#include <cmath>

#include "field/garden.h"
#include "platform/camera.h"
#include "state/resources_controller.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// The camera looks down at 45 degrees. The bed starts at half units, so rounding to whole ones
// shows. A long click is wired to the ledger's move-mode switch, which lets a test notice one by
// the mode changing. "Rock" lacks the "=moving=" prefix the bed has.
constexpr const char* kField = R"json({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 24, -24], "rotation": [45, 0, 0],
   "components": {"Camera": {"orthographic": true, "orthographicSize": 11},
                  "CameraPan": {"minX": -20, "maxX": 20, "minZ": -20, "maxZ": 20,
                                "objectDrag": "Field"}}},
  {"name": "Ledger", "tag": "resourcesController", "components": {"ResourcesController": {}}},
  {"name": "Field", "tag": "Plant", "components": {
    "Garden": {"onLongClick": [{"target": "Ledger",
                                "call": "ResourcesController.SetStatusMovingSwitch"}]},
    "ObjectDrag": {"minX": -5, "maxX": 5, "minZ": -4, "maxZ": 4}}},
  {"name": "=moving=Грядка{Грядка}[1]", "position": [0.5, 0.5, 0.5], "components": {"Collider": {}}},
  {"name": "Rock", "position": [-3, 0.5, 0], "components": {"Collider": {}}}
 ]})json";

constexpr const char* kBed = "=moving=Грядка{Грядка}[1]";

// drag() plays a whole gesture through the input, while landing() works out the expected place
// independently from the camera's rays. Call landing() before drag(), since it starts from where
// the bed stands now.
class ObjectDragTest : public SceneTest {
 protected:
  ObjectDragTest() {
    load(kField);
    frames(1);
  }
  GameObject& object(std::string_view name) { return *engine.scene()->findPath(name); }
  Vector3 at(std::string_view name) { return object(name).transform().position(); }
  Camera& camera() { return *engine.mainCamera(); }
  Garden& garden() { return *findGarden(*engine.scene()); }
  ResourcesController& ledger() { return *findLedger(*engine.scene()); }
  // Compares whole lines, so a message that merely contains the text does not count.
  bool logged(std::string_view line) { return std::ranges::count(log->lines, line) > 0; }
  Vector2 screenOf(Vector3 world) { return Vector2(camera().worldToScreenPoint(world)); }
  Vector3 groundUnder(Vector2 pointer) {
    const Ray ray = camera().screenPointToRay(pointer);
    // Solves origin.y + t * direction.y = 0 for the ground plane. With origin.y 24 and direction.y
    // about -0.707, t is about 33.9. The ray must not run level with the ground.
    return ray.at(-ray.origin.y / ray.direction.y);
  }
  // Presses on the object, moves the pointer by `by` over `steps` frames, holds, and releases.
  void drag(std::string_view name, Vector2 by, int steps = 4, int holdFrames = 0) {
    const Vector2 from = screenOf(at(name));
    engine.input.movePointer(from);
    engine.input.press(PointerButton::Primary);
    frames(1);
    for (int step = 1; step <= steps; ++step) {
      // Moves in equal parts: 150 pixels over 4 steps gives 37.5, 75, 112.5 and 150, with a frame
      // after each.
      engine.input.movePointer(from + by * (float(step) / float(steps)));
      frames(1);
    }
    frames(holdFrames);
    engine.input.release(PointerButton::Primary);
    frames(1);
  }
  // Where the bed lands when dragged by `by`: the ground under the pointer keeps its offset to
  // the bed, rounded to whole units.
  Vector3 landing(Vector2 by) {
    const Vector2 from = screenOf(at(kBed));
    // The bed's centre is above the ground, so the ray through it lands further on. From (0.5,
    // 0.5, 0.5) it meets the ground at z 1, and that offset of -0.5 in z has to be added back.
    const Vector3 to = groundUnder(from + by) + (at(kBed) - groundUnder(from));
    return {std::round(to.x), at(kBed).y, std::round(to.z)};
  }
};

TEST_F(ObjectDragTest, InMoveModeTheSelectedObjectFollowsTheGroundOnWholeUnits) {
  ledger().moving = true;
  const Vector3 cameraAt = camera().transform().position();
  // Each drag starts where the last one ended. The distances must keep the bed within the bounds,
  // because landing() does not clamp.
  for (const Vector2 by : {Vector2(150, 0), Vector2(-40, 60), Vector2(0, -75)}) {
    const Vector3 expected = landing(by);
    drag(kBed, by);
    EXPECT_EQ(at(kBed), expected) << by.x << ", " << by.y;
    EXPECT_EQ(garden().moveName, kBed);
  }
  EXPECT_EQ(camera().transform().position(), cameraAt) << "the camera stays still";
}

TEST_F(ObjectDragTest, TheObjectStaysWithinTheBounds) {
  ledger().moving = true;
  // Far past both limits, so x and z stop at 5 and 4 while the height stays 0.5.
  drag(kBed, {900, 600});
  EXPECT_EQ(at(kBed), Vector3(5, 0.5f, 4));
  drag(kBed, {-1200, -700});
  EXPECT_EQ(at(kBed), Vector3(-5, 0.5f, -4));
}

TEST_F(ObjectDragTest, WhatIsNotDraggedStaysAndTheCameraPansInstead) {
  const struct {
    const char* what;
    const char* pressed;
    bool moveMode;
    Vector2 by;
  } cases[] = {
      {"out of move mode", kBed, false, {150, 0}},
      {"a drag shorter than the threshold", kBed, true, {6, 6}},
      {"an object that is not movable", "Rock", true, {150, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ledger().moving = c.moveMode;
    const Vector3 bed = at(kBed);
    const Vector3 cameraAt = camera().transform().position();
    drag(c.pressed, c.by);
    EXPECT_EQ(at(kBed), bed);
    // The short drag of (6, 6) is about 8.5 pixels long, under the threshold of 10, so the camera
    // stays as well. The drags of 150 pan it.
    EXPECT_EQ(camera().transform().position() != cameraAt, glm::length(c.by) >= 10);
  }
}

TEST_F(ObjectDragTest, AJustBoughtObjectIsDraggedOutOfMoveModeToo) {
  // Move mode is left off; matching the name of the new building is enough to make the bed
  // draggable.
  garden().newBuildingName = kBed;
  const Vector3 expected = landing({150, 0});
  drag(kBed, {150, 0});
  EXPECT_EQ(at(kBed), expected);
}

TEST_F(ObjectDragTest, ALongDragIsNoLongPress) {
  ledger().moving = true;
  // One frame for the press, 4 for the steps and 110 held make 115 frames of 0.02 s. A long click
  // in that time would call the ledger's switch through onLongClick.
  drag(kBed, {150, 0}, 4, 110);  // 2.3 s, past the click duration
  EXPECT_TRUE(ledger().moving) << "the long press would have switched the move mode off";
  EXPECT_FALSE(logged("Long click"));
}

}  // namespace
}  // namespace farm::testing
