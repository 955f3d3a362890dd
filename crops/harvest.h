#pragma once
// A crop bed. The player plants it by bringing the pointer over it while a seed is selected, and
// harvests it the same way in harvest mode once its growth time has passed on the wall clock, so
// the time the game was closed counts. A planted bed shows a clone of the plant template named
// like the seed, which grows in small steps while the game runs; a harvest adds one unit of the
// resource of that name to the ledger.
//
// Each bed keeps its saved fields in its own bed file, named after the object id in its name: read
// when the scene starts, written at once and every 10 seconds, after each growth step and when
// the game closes, except when the file already holds that very text. The 10-second saves wait
// their turn with the other beds' (Scene::kTurnsPerFrame a frame), so that a farm's beds whose
// beat comes together spread their saves over the frames after it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/routine.h"

namespace farm {

class Garden;
struct RecordFile;

inline constexpr std::string_view kMoveTag = "Move";  // the control a bed over something hides

class Harvest : public Component {
 public:
  static constexpr std::string_view typeName = "Harvest";
  static constexpr float kGrowthStep = 0.05f;  // also the scale of a freshly planted model
  static constexpr float kFullGrown = 0.5f;    // of the model's y scale

  // The saved fields, in the bed file's order: the scene's values until the bed file replaces them.
  template <class V>
  void fields(V& v) {
    v("planted", planted);
    v("DelayTimer", DelayTimer);
    v("Delay", Delay);
    v("needSeconds", needSeconds);
    v("startTime", startTime);
    v("localScale", localScale);
    v("plantName", plantName);
    v("data", data);
  }
  void visit(FieldVisitor& v) override { fields(v); }
  void earlyStart() override;  // finds the Garden controller, then Load()
  void start() override;       // InstantiatePlant(), the save routine, then the ledger
  void frameStep() override;   // the pointer check, then the growth step
  void onOverlapBegin(Collider&) override { setMoveScale({0.0f, 1.0f, 1.0f}); }
  void onOverlapStay(Collider&) override { setMoveScale({0.0f, 1.0f, 1.0f}); }
  void onOverlapEnd(Collider&) override { setMoveScale(Vector3(1.0f)); }
  void onQuit() override { Save(); }

  // Reads the bed file, or makes it from the scene's values when it is missing. A file that
  // cannot be read or parsed is left as it is: the bed keeps the scene's values and writes
  // nothing until the next start.
  void Load();
  void Save();
  void InstantiatePlant();  // the plant model, when planted
  Routine SaveResources();

  // The frame step's two parts. The pointer check is told whether the pointer rests on the bed's
  // own volume; it plants or harvests, and says whether the growth step follows in this frame.
  bool PointerCheck(bool overBed);
  void GrowthStep();

  // The moment the bed can be harvested, in Unix seconds; none when it lies past the 64-bit range,
  // so it never comes.
  std::optional<std::int64_t> ripeAt() const;
  bool ripe() const;  // planted, and the wall clock has reached ripeAt()
  // Whether a planted bed of these saved times can be harvested at `at`, in Unix seconds: the
  // rule of ripe(), for any moment.
  static bool ripeBy(std::int64_t startTime, std::int64_t needSeconds, std::int64_t at);
  GameObject* plantModel() const { return instantiatePlant.get(); }

  bool planted = false;
  float DelayTimer = 0;  // seconds towards the next growth step
  float Delay = 5;       // seconds between growth steps
  std::int64_t needSeconds = 60;
  std::int64_t startTime = 0;  // Unix seconds of the planting
  Vector3 localScale{0.0f};    // the plant model's
  std::string plantName;       // the seed, its plant template and the resource harvested
  std::string data;            // carried through the bed file

  inline static std::string path;  // the bed file of the latest load or save of any bed

 private:
  Garden* garden() const;
  void plantSeed(const std::string& seed);
  bool harvest();  // false when a label holds no count: then nothing changes
  RecordFile bedFile();
  void setMoveScale(Vector3 scale);

  ObjectRef plant;      // the Garden controller's object
  ObjectRef resources;  // the ledger's
  ObjectRef instantiatePlant;
  bool saving_ = false;         // the bed file was read or made at the start
  bool refusalLogged_ = false;  // a harvest refused by a label has been logged
};

}  // namespace farm
