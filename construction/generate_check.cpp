#include "construction/generate_check.h"

#include "platform/scene.h"

namespace farm {

void GenerateCheck::frameStep() {
  // Waiting for stepped_ keeps the component alive until overlaps have been told.
  if (stepped_) scene().removeComponent(*this);
}

void GenerateCheck::clear() { scene().destroy(gameObject()); }

}  // namespace farm
