// Dragging across the field slides the camera so that the ground stays under the pointer; the
// wheel zooms; both stay within bounds, and presses on the interface or short drags do nothing.
#include "field/camera_pan.h"

#include <gtest/gtest.h>

#include "field/drag_and_drop.h"
#include "platform/camera.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// Looking 45 degrees down from 24 units up, the camera looks at the ground 24 units ahead of it:
// the bounds of that point, z from -10 to 6, keep the camera's z from -34 to -18.
constexpr const char* kFarm = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 24, -26], "rotation": [45, 0, 0],
   "components": {"Camera": {"orthographic": true, "orthographicSize": 11},
                  "CameraPan": {"minX": -10, "maxX": 10, "minZ": -10, "maxZ": 6,
                                "placement": "Placer"}}},
  {"name": "Button", "position": [100, 100, 0], "components": {"UIElement": {"size": [50, 50]}}},
  {"name": "Placer", "components": {"DragAndDrop": {"original": ["template:1_Bench"],
                                                    "mask": ["template:1_mask"]}}}
 ],
 "templates": [{"name": "1_Bench"}, {"name": "1_mask"}]})";

class CameraPanTest : public SceneTest {
 protected:
  CameraPanTest() {
    load(kFarm);
    frames(1);
  }
  Camera& camera() { return *engine.mainCamera(); }
  Vector3 cameraAt() { return camera().transform().position(); }
  // Where the pointer's ray meets the ground (y = 0).
  Vector3 groundUnder(Vector2 pointer) {
    const Ray ray = camera().screenPointToRay(pointer);
    return ray.at(-ray.origin.y / ray.direction.y);
  }
  void drag(Vector2 from, Vector2 to) {
    engine.input.movePointer(from);
    engine.input.press(PointerButton::Primary);
    frames(1);
    for (int step = 1; step <= 4; ++step) {
      engine.input.movePointer(from + (to - from) * (float(step) / 4));
      frames(1);
    }
    engine.input.release(PointerButton::Primary);
    frames(1);
  }
};

TEST_F(CameraPanTest, TheGroundStaysUnderThePointer) {
  const Vector2 from{640, 360};
  for (const Vector2 to : {Vector2(740, 360), Vector2(640, 440), Vector2(590, 300)}) {
    const Vector3 grabbed = groundUnder(from);
    drag(from, to);
    const Vector3 under = groundUnder(to);
    EXPECT_NEAR(under.x, grabbed.x, 1e-3f) << to.x << " " << to.y;
    EXPECT_NEAR(under.z, grabbed.z, 1e-3f) << to.x << " " << to.y;
    EXPECT_FLOAT_EQ(cameraAt().y, 24);
  }
}

TEST_F(CameraPanTest, ShortDragsAndPressesOnTheInterfaceLeaveTheCamera) {
  drag({640, 360}, {646, 364});
  EXPECT_EQ(cameraAt(), Vector3(0, 24, -26));
  drag({100, 100}, {400, 300});
  EXPECT_EQ(cameraAt(), Vector3(0, 24, -26));
}

TEST_F(CameraPanTest, TheCameraAndTheZoomStayWithinBounds) {
  drag({100, 600}, {1200, 20});
  EXPECT_NEAR(glm::distance(cameraAt(), Vector3(-10, 24, -18)), 0, 1e-4f);
  engine.input.scroll(30);
  frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 6);
  engine.input.scroll(-2);
  frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 8);
}

TEST_F(CameraPanTest, TheBoundsHoldThePointLookedAtWhereverTheCameraStands) {
  camera().transform().setPosition({-5, 75, -70});  // high up, looking at (-5, 0, 5)
  drag({640, 360}, {740, 360});
  EXPECT_NEAR(cameraAt().x, -5 - 100 * 22.0f / 720, 1e-3f) << "within bounds: no jump";
  EXPECT_FLOAT_EQ(cameraAt().y, 75);
  drag({640, 360}, {640, 200});
  EXPECT_NEAR(cameraAt().z, -69, 1e-3f) << "the point looked at stops at z = 6";
}

TEST_F(CameraPanTest, WhileAMaskIsPendingTheWheelTurnsItAndDoesNotZoom) {
  DragAndDrop& placer = *engine.scene()->findPath("Placer")->getComponent<DragAndDrop>();
  placer.SetMask(1);
  engine.input.scroll(3);
  frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 11);
  engine.input.press(PointerButton::Secondary);  // cancels the mask
  frames(1);
  engine.input.release(PointerButton::Secondary);
  engine.input.scroll(-3);
  frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 14);
}

}  // namespace
}  // namespace farm::testing
