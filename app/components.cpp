#include "app/components.h"

#include "field/garden.h"
#include "field/load_objects.h"
#include "field/save_objects.h"
#include "platform/component.h"
#include "platform/engine_types.h"
#include "state/resources.h"
#include "state/resources_controller.h"
#include "ui/scale_destroy.h"
#include "ui/update_scale_ui.h"

namespace farm {

void registerAllTypes() {
  registerEngineTypes();
  auto& types = TypeRegistry::global();
  types.addComponent<Garden>();
  types.addComponent<LoadObjects>();
  types.addComponent<SaveObjects>();
  types.addComponent<ResourcesController>();
  types.addComponent<Resources>();
  types.addComponent<UpdateScaleUI>();
  types.addComponent<ScaleDestroy>();
}

}  // namespace farm
