// The outline under the object the move controls act on.
#include "field/selection_marker.h"

#include <gtest/gtest.h>

#include "field/garden.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// Loads one scene and reuses it, changing the garden's moveName and the Controls object before
// each frame, then reads what the marker did to its outline. The outline shows only while the
// controls are active and moveName finds an object in the scene.
TEST_F(SceneTest, TheOutlineLiesUnderTheSelectedObjectWhileItsControlsShow) {
  Scene& scene = load(R"({"objects": [
    {"name": "Field", "tag": "Plant", "components": {"Garden": {"canvasBlock": "Controls"}}},
    {"name": "Controls", "active": false},
    {"name": "=moving=Грядка{Грядка}[1]", "position": [4, 0.5, 2], "scale": [2, 1, 1],
     "components": {"Collider": {"center": [0, -0.4, 0], "size": [2, 0.2, 2]}}},
    {"name": "Selection", "components": {"SelectionMarker": {"marker": "Selection/outline",
                                                             "margin": 0.5}},
     "children": [{"name": "outline", "active": false, "position": [0, 0.03, 0],
                   "scale": [1, 0.05, 1]}]}]})");
  frames(1);
  Garden& garden = *findGarden(scene);
  GameObject& bed = *scene.findPath("=moving=Грядка{Грядка}[1]");
  GameObject& outline = *scene.findPath("Selection/outline");
  const struct {
    const char* moveName;
    bool controls;
    bool shown;
  } cases[] = {{"=moving=Грядка{Грядка}[1]", true, true},
               {"=moving=Грядка{Грядка}[1]", false, false},  // stored or put back
               {"", true, false},
               {"=moving=Амбар{Амбар}[2]", true, false}};  // not in the scene
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.moveName) + (c.controls ? ", controls shown" : ""));
    garden.moveName = c.moveName;
    scene.findPath("Controls")->setActive(c.controls);
    frames(1);
    EXPECT_EQ(outline.activeSelf(), c.shown);
  }
  garden.moveName = bed.name();
  scene.findPath("Controls")->setActive(true);
  bed.transform().setPosition({-6, 0.5, 9});  // dragged
  frames(1);
  // The outline takes x and z from the bed but keeps its own height, 0.03, rather than the bed's
  // 0.5.
  EXPECT_EQ(outline.transform().position(), Vector3(-6, 0.03f, 9));
  // The footprint is collider size times object scale, with the 0.5 margin added on both sides: 2
  // * 2 + 1 = 5 along x and 2 * 1 + 1 = 3 along z. The thickness stays 0.05.
  EXPECT_EQ(outline.transform().localScale(), Vector3(4 + 1, 0.05f, 2 + 1))
      << "footprint + margins";
}

}  // namespace
}  // namespace farm::testing
