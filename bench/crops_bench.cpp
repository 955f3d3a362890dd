// A farm of 1,000 crop beds, half of them planted and full-grown, with the pointer moving over
// them every frame. Measured side by side, turn about in one run, so that a noisy machine slows
// both alike:
//  - the beds' frame steps sharing the frame's one pointer hit, against every bed casting its
//    own ray through the pointer;
//  - the frame in which every planted bed saves its file, against an ordinary frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "crops/harvest.h"
#include "field/garden.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "state/resources_controller.h"

namespace farm {
namespace {

namespace fs = std::filesystem;

// A bed as it would be if each cast its own ray: answered by the physics cache after the first
// cast of a frame, but only while nothing changes.
class CastingHarvest : public Harvest {
 public:
  static constexpr std::string_view typeName = "CastingHarvest";
  void frameStep() override {
    const auto hit = engine().screenRaycast(engine().input.pointer());
    if (PointerCheck(hit && hit->colliderObject == &gameObject())) GrowthStep();
  }
};

template <class F>
double timed(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class BedFarm {
 public:
  static constexpr int kBeds = 1000;

  // Every `plantedEvery`th bed is planted and full-grown.
  template <class Bed>
  static std::unique_ptr<BedFarm> make(const std::string& purpose, int plantedEvery) {
    auto farm = std::unique_ptr<BedFarm>(new BedFarm(purpose));
    farm->plant<Bed>(plantedEvery);
    return farm;
  }
  ~BedFarm() {
    engine_.setScene(nullptr);
    fs::remove_all(dir_);
  }

  Engine& engine() { return engine_; }
  Scene& scene() { return *engine_.scene(); }
  // The pointer over the next bed, as a player's sweep would have it.
  void movePointer() {
    const int side = int(std::sqrt(double(kBeds)));
    const int bed = next_++ % kBeds;
    engine_.input.movePointer(Vector2(engine_.mainCamera()->worldToScreenPoint(at(bed, side))));
  }

 private:
  explicit BedFarm(const std::string& purpose)
      : dir_(fs::temp_directory_path() /
             ("farm-bench-" + purpose + "-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine_.useDirectories({dir_, dir_, dir_, PlatformKind::Phone});
  }
  static Vector3 at(int bed, int side) {
    return {float(bed % side - side / 2) * 2, 0, float(bed / side - side / 2) * 2};
  }
  template <class Bed>
  void plant(int plantedEvery) {
    auto scene = std::make_unique<Scene>(engine_, "beds");
    GameObject& eye = scene->createObject("Camera");
    eye.setTag(std::string(Camera::kMainTag));
    eye.transform().setPosition({0, 80, 0});
    eye.transform().setEulerAngles({90, 0, 0});
    Camera& camera = eye.addComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 34;
    scene->createObject("Ledger").setTag(std::string(kLedgerTag));
    scene->findPath("Ledger")->addComponent<ResourcesController>();
    GameObject& field = scene->createObject("Field");
    field.setTag(std::string(kGardenTag));
    field.addComponent<Garden>().plants = {&scene->createTemplate("Морковь")};
    const int side = int(std::sqrt(double(kBeds)));
    for (int i = 0; i < kBeds; ++i) {
      GameObject& object = scene->createObject("Грядка[" + std::to_string(i) + "]");
      object.transform().setPosition(at(i, side));
      Collider& volume = object.addComponent<Collider>();
      volume.setSize({1.6f, 0.2f, 1.6f});
      volume.setTrigger(true);
      Harvest& bed = object.addComponent<Bed>();
      if (i % plantedEvery != 0) continue;
      bed.planted = true;
      bed.plantName = "Морковь";
      bed.localScale = Vector3(0.50000006f);
    }
    engine_.setScene(std::move(scene));
    engine_.frame(0.02);  // the beds start and save
  }

  fs::path dir_;
  Engine engine_;
  int next_ = 0;
};

// The beds' frame steps (Scene::frameStep), the pointer over another bed every frame.
void BedFrameStepsWithOneSharedPointerHit(benchmark::State& state) {
  const auto shared = BedFarm::make<Harvest>("shared", 2);
  const auto casting = BedFarm::make<CastingHarvest>("casting", 2);
  double sharedSeconds = 0, castingSeconds = 0;
  for (auto _ : state) {
    shared->movePointer();
    const double one = timed([&] { shared->scene().frameStep(); });
    casting->movePointer();
    castingSeconds += timed([&] { casting->scene().frameStep(); });
    sharedSeconds += one;
    state.SetIterationTime(one);
  }
  state.counters["each_bed_casting_us"] = castingSeconds / double(state.iterations()) * 1e6;
  state.counters["times_faster"] = castingSeconds / sharedSeconds;
}
BENCHMARK(BedFrameStepsWithOneSharedPointerHit)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The frame in which 1,000 planted beds save together (their routines started in one frame),
// against the ordinary frame after it.
void FrameInWhichEveryBedSaves(benchmark::State& state) {
  const auto farm = BedFarm::make<Harvest>("saves", 1);
  Engine& engine = farm->engine();
  for (int i = 0; i < 498; ++i) engine.frame(0.02);  // the start frame was the first of 500
  double saving = 0, ordinary = 0;
  for (auto _ : state) {
    farm->movePointer();
    const double one = timed([&] { engine.frame(0.02); });
    farm->movePointer();
    ordinary += timed([&] { engine.frame(0.02); });
    saving += one;
    state.SetIterationTime(one);
    for (int i = 0; i < 498; ++i) engine.frame(0.02);
  }
  state.counters["ordinary_frame_us"] = ordinary / double(state.iterations()) * 1e6;
  state.counters["times_ordinary"] = saving / ordinary;
}
BENCHMARK(FrameInWhichEveryBedSaves)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10);

}  // namespace
}  // namespace farm
