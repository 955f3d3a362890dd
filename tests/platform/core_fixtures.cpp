/*
 * Registers the application's component types, then the two that the tests add.
 */
#include "tests/platform/core_fixtures.h"

#include "app/components.h"

namespace farm::testing {

void registerTestTypes() {
  registerAllTypes();
  TypeRegistry::global().addComponent<Probe>();
  TypeRegistry::global().addComponent<Plain>();
}

}  // namespace farm::testing
