/*
 * Renames and turns each listed object once, when the scene starts.
 */
#include "construction/generate_background.h"

#include "platform/engine.h"
#include "state/name_markers.h"

namespace farm {

void GenerateBackground::start() {
  Random& random = engine().random;
  for (std::size_t i = 0; i < list.size(); ++i) {
    GameObject* object = list[i].get();
    // An empty entry is skipped but still uses up its index, so the objects after it keep their
    // numbers.
    if (!object) continue;
    object->setName(backgroundName(object->name(), i));
    const float x = random.range(-3.0f, 3.0f);
    const float y = random.range(0.0f, 360.0f);
    const float z = random.range(-3.0f, 3.0f);
    object->transform().setEulerAngles({x, y, z});
  }
}

}  // namespace farm
