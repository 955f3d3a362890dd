#include "scenery/scroll_uv.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/render/renderer.h"

namespace farm {
namespace {

// Into [0, 1): a value a hair below a whole number would round up to 1 and is taken as 0.
float wrap(double x) {
  const auto within = float(x - std::floor(x));
  return within < 1 ? within : 0.0f;
}

}  // namespace

void ScrollUV::earlyStart() {
  if (const auto* renderer = gameObject().getComponent<Renderer>()) from_ = renderer->textureOffset;
}

// The offset is worked out from the time flowed, not added up frame by frame, so that it does not
// drift.
void ScrollUV::frameStep() {
  elapsed_ += engine().clock.frameTime();
  if (auto* renderer = gameObject().getComponent<Renderer>())
    renderer->textureOffset = {wrap(from_.x + speed.x * elapsed_),
                               wrap(from_.y + speed.y * elapsed_)};
}

}  // namespace farm
