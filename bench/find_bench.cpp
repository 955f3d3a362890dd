// Finding objects in a farm of 10,000 beds by name, by a tag every bed carries and by path,
// against a plain hash lookup; and a find right after an object changed its parent.
#include <unordered_map>

#include "bench/farm_generator.h"
#include "bench/side_by_side.h"

namespace farm::bench {
namespace {

constexpr int kBeds = 10000;
constexpr int kLookups = 1000;

class Farm {
 public:
  Farm() : scene_(plantFarm(engine_, kBeds, Layout::Grid, false)) {
    engine_.startScene();
    for (int i = 0; i < kLookups; ++i) {
      const std::string name = "Грядка[" + std::to_string(i * 7919 % kBeds) + "]";
      names_.push_back(name);
      paths_.push_back("Farm/" + name);
      hashed_[name] = scene_.find(name);
    }
    barn_ = &scene_.createObject("Barn");
    shed_ = &scene_.createObject("Shed");
    hoe_ = &scene_.createObject("Hoe", barn_);
  }
  template <class F>
  double lookups(F&& find) {
    return timed([&] {
      for (int i = 0; i < kLookups; ++i) benchmark::DoNotOptimize(find(i));
    });
  }
  double hash() {
    return lookups([&](int i) { return hashed_.find(names_[i])->second; });
  }
  Scene& scene() { return scene_; }
  const std::string& name(int i) const { return names_[i]; }
  const std::string& path(int i) const { return paths_[i]; }
  // The hoe goes from the barn to the shed and back.
  void reparent() {
    hoe_->transform().setParent(hoe_->transform().parent() == shed_ ? barn_ : shed_);
  }

 private:
  Engine engine_;
  Scene& scene_;
  std::vector<std::string> names_, paths_;
  std::unordered_map<std::string, GameObject*> hashed_;
  GameObject *barn_ = nullptr, *shed_ = nullptr, *hoe_ = nullptr;
};

void FindByName(benchmark::State& state) {
  Farm farm;
  compare(
      state, {"find by name at 10,000 objects vs a hash lookup", 2},
      [&] { return farm.lookups([&](int i) { return farm.scene().find(farm.name(i)); }); },
      [&] { return farm.hash(); });
}
FARM_MEASURE(FindByName);

void FindByTag(benchmark::State& state) {
  Farm farm;
  compare(
      state, {"find by tag (tag on every bed) at 10,000 objects vs a hash lookup", 2},
      [&] { return farm.lookups([&](int) { return farm.scene().findWithTag("Грядка"); }); },
      [&] { return farm.hash(); });
}
FARM_MEASURE(FindByTag);

void FindByPath(benchmark::State& state) {
  Farm farm;
  compare(
      state, {"find by path at 10,000 objects vs a hash lookup", 2},
      [&] { return farm.lookups([&](int i) { return farm.scene().findPath(farm.path(i)); }); },
      [&] { return farm.hash(); });
}
FARM_MEASURE(FindByPath);

// A find right after a reparent costs what the pair costs less what the reparent alone costs.
void FindAfterAReparent(benchmark::State& state) {
  Farm farm;
  const auto find = [&](int i) {
    return farm.scene().findWithTag("Грядка") && farm.scene().find(farm.name(i));
  };
  compare(state, {"find right after a reparent vs a find with nothing changed", 2},
          {[&] { return farm.lookups([&](int i) { return (farm.reparent(), find(i)); }); },
           [&] { return farm.lookups([&](int) { return (farm.reparent(), 0); }); },
           [&] { return farm.lookups(find); }},
          [](const std::vector<double>& m) { return (m[0] - m[1]) / m[2]; });
}
FARM_MEASURE(FindAfterAReparent);

}  // namespace
}  // namespace farm::bench
