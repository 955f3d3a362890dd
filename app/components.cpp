#include "app/components.h"

#include "platform/component.h"
#include "platform/engine_types.h"

namespace farm {

void registerAllTypes() {
  registerEngineTypes();
  [[maybe_unused]] auto& types = TypeRegistry::global();
}

}  // namespace farm
