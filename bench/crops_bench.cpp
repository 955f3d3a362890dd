// A farm of 1,000 crop beds, half of them planted and full-grown, with the pointer moving over
// them every frame. Measured side by side, turn about in one run, so that a noisy machine slows
// both alike:
//  - the beds' frame steps sharing the frame's one pointer hit, against every bed casting its
//    own ray through the pointer, uncached;
//  - the frame in which the save beat of every planted bed comes, and a frame of the turns in
//    which they then save, against an ordinary frame.
#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "bench/side_by_side.h"
#include "crops/harvest.h"
#include "field/garden.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "state/resources_controller.h"

namespace farm::bench {
namespace {

namespace fs = std::filesystem;

// A bed as it would be if each cast its own ray: through the main camera and the pointer into
// the physics world, which computes every cast afresh (its cache is off on their farm).
class CastingHarvest : public Harvest {
 public:
  static constexpr std::string_view typeName = "CastingHarvest";
  void frameStep() override {
    const Ray ray = engine().mainCamera()->screenPointToRay(engine().input.pointer());
    const auto hit = engine().physics.raycast(ray);
    if (PointerCheck(hit && hit->colliderObject == &gameObject())) GrowthStep();
  }
};

// In memory when the machine has it: the measure is the frame, not the disk.
std::string temporaryFolder() {
  const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
  std::string folder = (base / "farm-bench-beds-XXXXXX").string();
  return ::mkdtemp(folder.data());
}

class BedFarm {
 public:
  static constexpr int kBeds = 1000;

  // Every `plantedEvery`th bed is planted and full-grown.
  template <class Bed>
  static std::unique_ptr<BedFarm> make(int plantedEvery) {
    auto farm = std::unique_ptr<BedFarm>(new BedFarm());
    farm->plant<Bed>(plantedEvery);
    return farm;
  }
  ~BedFarm() {
    engine_.setScene(nullptr);
    engine_.files.drain();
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
  BedFarm() : dir_(temporaryFolder()) {
    engine_.files.directories = {dir_, dir_, dir_, PlatformKind::Phone};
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

  std::string dir_;
  Engine engine_;
  int next_ = 0;
};

// The beds' frame steps (Scene::frameStep), the pointer over another bed every frame.
void BedFrameSteps(benchmark::State& state) {
  const auto shared = BedFarm::make<Harvest>(2);
  const auto casting = BedFarm::make<CastingHarvest>(2);
  casting->engine().physics.cacheCasts = false;
  const auto steps = [](BedFarm& farm) {
    farm.movePointer();
    return timed([&] { farm.scene().frameStep(); });
  };
  compare(
      state,
      {"frame steps of 1,000 beds (half planted, full-grown) sharing the frame's pointer hit, vs "
       "each bed casting its own ray through the pointer",
       0.05},
      [&] { return steps(*shared); }, [&] { return steps(*casting); });
}
FARM_MEASURE(BedFrameSteps);

// A farm of 1,000 planted beds whose save routines the measure starts together, so that their
// save beat comes in one frame, 10 s later; from there they save in turn, a few a frame.
class SaveBeat {
 public:
  // `beds` of the farm's beds take part; the others' routines are stopped.
  explicit SaveBeat(std::size_t beds) : farm_(BedFarm::make<Harvest>(1)) {
    for (GameObject* object : farm_->scene().allObjects())
      if (auto* bed = object->getComponent<Harvest>()) beds_.push_back(bed);
    for (std::size_t i = beds; i < beds_.size(); ++i) beds_[i]->stopRoutines();
    beds_.resize(beds);
  }

  // Runs to the beat; times the frame before it (an ordinary frame), the beat's frame, and the
  // 100th frame after it, one of the turns.
  void run() {
    Engine& engine = farm_->engine();
    for (Harvest* bed : beds_) {  // their routines start together again, and save
      bed->stopRoutines();
      bed->startRoutine(bed->SaveResources());
    }
    engine.frame(0.02);
    engine.files.drain();  // as the writer would be, in the 10 s of a real game
    for (int i = 0; i < kBeat - 3; ++i) engine.frame(0.02);
    ordinary = frame();
    beat = frame();
    for (int i = 1; i < 100; ++i) engine.frame(0.02);
    turn = frame();
  }
  double ordinary = 0, beat = 0, turn = 0;

 private:
  static constexpr int kBeat = 500;  // frames of 0.02 s in the 10 s between a bed's saves
  double frame() {
    farm_->movePointer();
    return timed([&] { farm_->engine().frame(0.02); });
  }
  std::unique_ptr<BedFarm> farm_;
  std::vector<Harvest*> beds_;
};

// One of the frames that run() times, for `beds` beds, against the ordinary frame before the beat.
void compareWithOrdinary(benchmark::State& state, const Measure& measure, std::size_t beds,
                         double SaveBeat::*frame) {
  SaveBeat farm(beds);
  compare(
      state, measure,
      [&] {
        farm.run();
        return farm.*frame;
      },
      [&] { return farm.ordinary; });
}

void SaveBeatOfEveryBed(benchmark::State& state) {
  compareWithOrdinary(state,
                      {"frame in which the save beat of 1,000 planted beds comes (2 of them save, "
                       "the others in turn in the frames after it), vs an ordinary frame",
                       2},
                      BedFarm::kBeds, &SaveBeat::beat);
}
FARM_MEASURE(SaveBeatOfEveryBed)->Iterations(20);

void SaveTurnOfEveryBed(benchmark::State& state) {
  compareWithOrdinary(state, {"a frame of those turns (2 beds save), vs an ordinary frame", 2},
                      BedFarm::kBeds, &SaveBeat::turn);
}
FARM_MEASURE(SaveTurnOfEveryBed)->Iterations(20);

// The floor of the two above: the first save after a quiet spell is the dearest, even alone.
void SaveBeatOfOneBed(benchmark::State& state) {
  compareWithOrdinary(
      state, {"the same frame when the beat is one bed's of the 1,000, vs an ordinary frame", 2}, 1,
      &SaveBeat::beat);
}
FARM_MEASURE(SaveBeatOfOneBed)->Iterations(20);

}  // namespace
}  // namespace farm::bench
