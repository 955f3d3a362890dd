/*
 * Lays out beds by one formula, bedPosition, and uses it in three forms: live objects in a scene
 * handed to the engine, template instances added to a scene file's JSON, and records of a layout
 * file. The first runs no frame, so the caller starts the scene; the other two only return text.
 */
#include "bench/farm_generator.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "field/layout_file.h"
#include "platform/camera.h"
#include "platform/physics/collider.h"
#include "state/json_helper.h"

namespace farm::bench {

void Bed::frameStep() {
  const auto& hit = engine().pointerHit();
  pointed = hit && hit->colliderObject == &gameObject();
}

// In a grid, beds must be at least 1, since side is the divisor. For 1,000 beds side is 32, so bed
// 0 lies at (-32, 0, -32) and bed 999, in column 7 of row 31, at (-18, 0, 30).
Vector3 bedPosition(int i, int beds, Layout layout) {
  if (layout == Layout::Row) return {float(i) * 2, 0, 0};
  const int side = int(std::ceil(std::sqrt(double(beds))));
  return {float(i % side - side / 2) * 2, 0, float(i / side - side / 2) * 2};
}

Scene& plantFarm(Engine& engine, int beds, Layout layout, bool stepping) {
  auto scene = std::make_unique<Scene>(engine, "farm");
  GameObject& eye = scene->createObject("Camera");
  eye.setTag(std::string(Camera::kMainTag));
  // Over the middle bed by index, which serves a row too: of 1,000 beds in a row it is bed 500, at
  // x = 1000.
  eye.transform().setPosition(bedPosition(beds / 2, beds, layout) + Vector3(0, 40, 0));
  eye.transform().setEulerAngles({90, 0, 0});
  eye.addComponent<Camera>();
  GameObject& farm = scene->createObject("Farm");
  for (int i = 0; i < beds; ++i) {
    GameObject& bed = scene->createObject("Грядка[" + std::to_string(i) + "]", &farm);
    bed.setTag("Грядка");
    bed.transform().setPosition(bedPosition(i, beds, layout));
    bed.addComponent<Collider>().setSize({1.6f, 0.2f, 1.6f});
    if (stepping) bed.addComponent<Bed>();
  }
  // The engine owns the scene from here and the local pointer is empty, hence the return through
  // engine.scene().
  engine.setScene(std::move(scene));
  engine.input.movePointer(engine.screenSize / 2.0f);
  return *engine.scene();
}

std::string farmWithBeds(const std::string& farmScene, int beds) {
  Json scene = Json::parse(farmScene);
  scene["templates"].push_back(Json::parse(R"({"name": "Bed", "scale": [1.6, 0.2, 1.6],
    "components": {"Renderer": {"color": "#7a4b2a"}, "Collider": {}}})"));
  Json row = Json::array();
  for (int i = 0; i < beds; ++i) {
    const Vector3 at = bedPosition(i, beds, Layout::Grid) + Vector3(0, 0, 40);
    row.push_back({{"name", "Грядка[" + std::to_string(i) + "]"},
                   {"from", "Bed"},
                   {"position", vectorJson(at)}});
  }
  scene["objects"].push_back({{"name", "Beds"}, {"children", std::move(row)}});
  return scene.dump(1);
}

// The factor 1.5 widens the grid's two units to three: of 9 records, the first lies at (-3, 0.1,
// 37).
std::string placedBeds(int records) {
  LayoutRecords layout;
  for (int i = 0; i < records; ++i)
    // Three units apart: placed beds do not touch.
    layout.push_back({"=moving=Грядка{Грядка}[" + std::to_string(2000000 + i) + "]",
                      bedPosition(i, records, Layout::Grid) * 1.5f + Vector3(0, 0.1f, 40),
                      kIdentityRotation});
  return JsonHelper<LayoutRecord>::ToJson(layout, true);
}

std::string readFile(const std::string& path) {
  // A file that cannot be opened gives an empty string, with no error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string defaultFarmScene() { return std::string(FARM_SOURCE_DIR) + "/scenes/farm.json"; }

}  // namespace farm::bench
