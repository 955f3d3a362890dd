#pragma once
// A frames-per-second readout in the screen's top right corner, measured every `frequency`
// seconds over real time.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/routine.h"

namespace farm {

class MobileUtilsScript : public Component {
 public:
  static constexpr std::string_view typeName = "MobileUtilsScript";
  void visit(FieldVisitor& v) override;
  void start() override { startRoutine(FPS()); }
  void drawUI() override;

  Routine FPS();

  float frequency = 1;  // seconds between measurements
  std::string fps;      // the text shown
};

// "FPS: N" for that many frames over that many real seconds, N rounded to the nearest integer
// with halves going to the even one; nullopt when no real time has passed, so the text stays.
std::optional<std::string> fpsText(std::uint64_t frames, double seconds);

}  // namespace farm
