/*
 * Puts the fixture's own components and assets into the same global registry as the application's,
 * so a scene text can name either, and gives Toucher's physics notes their journal format.
 */
#include "tests/support/scene_fixture.h"

#include "app/components.h"

namespace farm::testing {

void registerTestTypes() {
  registerAllTypes();
  TypeRegistry::global().addComponent<Probe>();
  TypeRegistry::global().addComponent<Plain>();
  TypeRegistry::global().addComponent<Toucher>();
  TypeRegistry::global().addComponent<Cook>();
  TypeRegistry::global().addAsset<Recipe>();
  TypeRegistry::global().addAsset<Menu>();
}

void Toucher::note(const std::string& what, Collider& other) {
  Probe::journal().push_back(label + ":" + what + ":" + other.gameObject().name());
}

}  // namespace farm::testing
