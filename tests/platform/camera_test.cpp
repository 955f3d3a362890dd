// The main camera: world and screen points, and rays through the screen.
#include "platform/camera.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// A camera over the field looking straight down, with +z at the top of the screen, and a box
// at (3, 0, 2).
std::string overhead(const std::string& camera) {
  return R"({"objects": [
    {"name": "Eye", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "components": {"Camera": )" +
         camera + R"(}},
    {"name": "Box", "position": [3, 0, 2], "components": {"Collider": {}}}]})";
}

const char* kCameras[] = {R"({"fieldOfView": 60})", R"({"fieldOfView": 20, "nearClip": 1})",
                          R"({"orthographic": true, "orthographicSize": 5})",
                          R"({"orthographic": true, "orthographicSize": 12})"};

TEST_F(SceneTest, WorldToScreenAndBackRoundTrips) {
  const Vector3 points[] = {{0, 0, 0}, {3, 0, 2}, {-4, 2, 1.5f}, {1, -7, -3}};
  for (const char* settings : kCameras) {
    SCOPED_TRACE(settings);
    load(overhead(settings));
    const Camera& camera = *engine.mainCamera();
    for (const Vector3& p : points) {
      const Vector3 screen = camera.worldToScreenPoint(p);
      EXPECT_NEAR(screen.z, 10 - p.y, 1e-4) << "z is the distance ahead";
      EXPECT_LT(glm::length(camera.screenToWorldPoint(screen) - p), 1e-4);
    }
    const Vector3 centre = camera.worldToScreenPoint({0, 0, 0});
    EXPECT_LT(glm::length(Vector2(centre) - Vector2(640, 360)), 1e-3);
    const Vector3 box = camera.worldToScreenPoint({3, 0, 2});
    EXPECT_GT(box.x, 640) << "+x is to the right";
    EXPECT_GT(box.y, 360) << "+z is at the top, and screen y counts from the bottom";
  }
}

TEST_F(SceneTest, TheRayThroughABoxsScreenPointHitsIt) {
  for (const char* settings : kCameras) {
    SCOPED_TRACE(settings);
    load(overhead(settings));
    frames(1);  // volumes join the physics world when the scene starts
    const Camera& camera = *engine.mainCamera();
    const Vector3 eye(0, 10, 0), box(3, 0, 2);
    const Vector2 screen(camera.worldToScreenPoint(box));
    const Ray ray = camera.screenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5);
    EXPECT_NEAR(ray.origin.y, 10 - camera.nearClip, 1e-4) << "from the near plane";
    const auto hit = engine.screenRaycast(screen);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object()->name(), "Box");
    // The top of the box, where the line from the eye (or straight down) meets it.
    const Vector3 top = camera.orthographic ? box + Vector3(0, 0.5f, 0) : eye + (box - eye) * 0.95f;
    EXPECT_LT(glm::length(hit->point - top), 1e-3);
    EXPECT_FALSE(engine.screenRaycast(screen, hit->distance * 0.99f)) << "beyond reach";
    EXPECT_FALSE(engine.screenRaycast({0, 0}));
  }
}

TEST_F(SceneTest, TheMainCameraIsTheActiveOneTaggedMainCamera) {
  Scene& scene = load(R"({"objects": [
    {"name": "Side", "components": {"Camera": {}}},
    {"name": "Off", "tag": "MainCamera", "active": false, "components": {"Camera": {}}},
    {"name": "Main", "tag": "MainCamera", "components": {"Camera": {}}}]})");
  EXPECT_EQ(&engine.mainCamera()->gameObject(), scene.find("Main"));
  scene.find("Main")->setActive(false);
  EXPECT_EQ(engine.mainCamera(), nullptr);
  EXPECT_FALSE(engine.screenRaycast({640, 360}));
}

}  // namespace
}  // namespace farm::testing
