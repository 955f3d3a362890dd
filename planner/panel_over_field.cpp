/*
 * Switches a panel and the field's own objects to opposite states and tells the field which screen
 * is active. The Garden is looked up by tag on each call, so no pointer to it is kept and a scene
 * without one works.
 */
#include "planner/panel_over_field.h"

#include "field/garden.h"
#include "platform/scene.h"

namespace farm {
namespace {

constexpr int kPanelScreen = 2;  // the screen index of a panel over the field

Garden* fieldOf(Scene& scene) {
  GameObject* field = scene.findWithTag(kGardenTag);
  return field ? field->getComponent<Garden>() : nullptr;
}

}  // namespace

bool fieldIsFree(Scene& scene) {
  const Garden* field = fieldOf(scene);
  return !field || field->fieldFree();
}

void showOverField(Scene& scene, const ObjectRef& panel, const std::vector<ObjectRef>& hide,
                   bool shown) {
  if (panel) panel->setActive(shown);
  for (const ObjectRef& object : hide)
    if (object) object->setActive(!shown);
  if (Garden* field = fieldOf(scene)) field->SetIndexActiveScreen(shown ? kPanelScreen : 0);
}

}  // namespace farm
