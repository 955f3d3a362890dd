// Dragging across the field slides the camera so that the ground stays under the pointer; the
// wheel zooms; both stay within bounds, and presses on the interface or short drags do nothing.
#include "field/camera_pan.h"

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

constexpr const char* kFarm = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 24, -26], "rotation": [45, 0, 0],
   "components": {"Camera": {"orthographic": true, "orthographicSize": 11},
                  "CameraPan": {"minX": -10, "maxX": 10, "minZ": -34, "maxZ": -18}}},
  {"name": "Button", "position": [100, 100, 0], "components": {"UIElement": {"size": [50, 50]}}}
]})";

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
  EXPECT_EQ(cameraAt(), Vector3(-10, 24, -18));
  engine.input.scroll(30);
  frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 6);
  engine.input.scroll(-2);
  frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 8);
}

}  // namespace
}  // namespace farm::testing
