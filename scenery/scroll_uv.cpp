#include "scenery/scroll_uv.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/render/renderer.h"

namespace farm {
namespace {

// Into [0, 1): a value a hair below a whole number would round up to 1 and is taken as 0.
float wrap(float x) {
  const float within = x - std::floor(x);
  return within < 1 ? within : 0.0f;
}

}  // namespace

void ScrollUV::frameStep() {
  auto* renderer = gameObject().getComponent<Renderer>();
  if (!renderer) return;
  const Vector2 moved = renderer->textureOffset + speed * float(engine().clock.frameTime());
  renderer->textureOffset = {wrap(moved.x), wrap(moved.y)};
}

}  // namespace farm
