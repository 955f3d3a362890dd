// A frame of a farm whose beds all ask for the object under the pointer, as crop beds do every
// frame, against the least such a frame can cost: the one pick ray the cache cannot answer, and
// one trivial call per bed.
#include "bench/farm_generator.h"
#include "bench/side_by_side.h"

namespace farm::bench {
namespace {

class Trivial : public Component {
 public:
  static constexpr std::string_view typeName = "BenchTrivial";
  void frameStep() override { ++calls; }
  int calls = 0;
};

class Farm {
 public:
  explicit Farm(int beds) : trivial_(engine_, "trivial") {
    plantFarm(engine_, beds, Layout::Grid, true);
    for (int i = 0; i < beds; ++i)
      calls_.push_back(&trivial_.createObject("call").addComponent<Trivial>());
    engine_.frame(0.02);
  }
  // The pointer moves a little every frame, so the first ray of a frame is a new question.
  double frame() {
    movePointer();
    return timed([&] { engine_.frame(0.02); });
  }
  double limit() {
    movePointer();
    return timed([&] {
      benchmark::DoNotOptimize(engine_.screenRaycast(engine_.input.pointer()));
      for (Component* c : calls_) c->frameStep();
    });
  }

 private:
  void movePointer() {
    engine_.input.movePointer(engine_.screenSize / 2.0f + Vector2(float(moves_++ % 997) / 20, 0));
  }
  Engine engine_;
  Scene trivial_;
  std::vector<Component*> calls_;
  int moves_ = 0;
};

void FrameOf1000Beds(benchmark::State& state) {
  Farm farm(1000);
  compare(
      state,
      {"frame with 1,000 static beds whose frame step reads one shared pointer hit, vs one "
       "uncached pick ray + 1,000 trivial calls",
       1.5},
      [&] { return farm.frame(); }, [&] { return farm.limit(); });
}
FARM_MEASURE(FrameOf1000Beds);

void FrameOf10000Beds(benchmark::State& state) {
  Farm small(1000), large(10000);
  compare(
      state, {"the same at 10,000 beds, vs 10× the 1,000-bed frame", 1.2},
      [&] { return large.frame(); },
      [&] {
        double total = 0;
        for (int i = 0; i < 10; ++i) total += small.frame();
        return total;
      });
}
FARM_MEASURE(FrameOf10000Beds);

}  // namespace
}  // namespace farm::bench
