#include "platform/engine_types.h"

#include "platform/component.h"
#include "platform/ui/text.h"

namespace farm {

void registerEngineTypes() {
  auto& types = TypeRegistry::global();
  types.addComponent<Text>();
}

}  // namespace farm
