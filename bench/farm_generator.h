#pragma once
// Farms of many crop beds for the measures, built in memory or written as the files the game
// reads when it starts: a scene file and a layout of placed objects.
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace farm::bench {

enum class Layout { Grid, Row };

// Stands in for a crop bed's frame: every bed asks for the frame's object under the pointer.
class Bed : public Component {
 public:
  static constexpr std::string_view typeName = "BenchBed";
  void frameStep() override;
  bool pointed = false;
};

// Where the `i`th of `beds` beds lies: two units apart, on a square grid about the origin or in
// one row along +x.
Vector3 bedPosition(int i, int beds, Layout layout);

// A scene of `beds` bed objects, each with a box volume (and a Bed when `stepping`), under a
// root "Farm", and a main camera looking straight down at the middle of the grid. The scene is
// the engine's, not yet started.
Scene& plantFarm(Engine& engine, int beds, Layout layout, bool stepping);

// The default farm's scene file with `beds` more beds, built from one template, under a root
// "Beds".
std::string farmWithBeds(const std::string& farmScene, int beds);
// A layout file of `records` placed beds, as the player leaves it after placing them.
std::string placedBeds(int records);

std::string readFile(const std::string& path);
std::string defaultFarmScene();  // the path of scenes/farm.json

}  // namespace farm::bench
