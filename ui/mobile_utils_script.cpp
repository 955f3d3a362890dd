/*
 * Counts the scene's frames over a stretch of real time and shows the rate as text. The routine
 * FPS() replaces `fps` after each measurement, and drawUI() draws whatever text is there.
 */
#include "ui/mobile_utils_script.h"

#include <cmath>

#include "platform/engine.h"

namespace farm {

void MobileUtilsScript::visit(FieldVisitor& v) {
  v("frequency", frequency);
  v("fps", fps);
  if (!(frequency > 0)) v.refuse("frequency", "must be more than 0");
}

// Measured from the first frame on: at the start the clock has not yet moved for that frame.
Routine MobileUtilsScript::FPS() {
  co_await nextFrame();
  for (;;) {
    const std::uint64_t lastFrame = scene().frame();
    const double lastTime = engine().clock.realTime();
    co_await seconds(frequency);
    // Measured rather than taken as `frequency`, so a wait that runs over does not skew the rate.
    const double elapsed = engine().clock.realTime() - lastTime;
    if (std::optional<std::string> text = fpsText(scene().frame() - lastFrame, elapsed))
      fps = std::move(*text);
  }
}

void MobileUtilsScript::drawUI() {
  engine().gui.label({engine().screenSize.x - 100, 50, 150, 20}, fps, 28);
}

std::optional<std::string> fpsText(std::uint64_t frames, double seconds) {
  const double rate = double(frames) / seconds;
  // The negated comparisons also reject NaN, and the upper bound keeps the cast to int64 in range.
  if (!(seconds > 0) || !(rate < 1e15)) return std::nullopt;
  double whole = std::floor(rate);
  const double part = rate - whole;
  // 59.5 becomes 60 because 59 is odd, and 60.5 stays 60.
  if (part > 0.5 || (part == 0.5 && std::fmod(whole, 2) != 0)) whole += 1;
  return "FPS: " + std::to_string(std::int64_t(whole));
}

}  // namespace farm
