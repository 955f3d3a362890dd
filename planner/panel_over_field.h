#pragma once
// A panel over the field, as the planner and the panel of the time away are: while it is shown
// the field takes no taps and its own interface is hidden, as a location's panel hides it.
#include <vector>

#include "platform/component.h"

namespace farm {

// No other screen is open over the field, or the last one has just closed (or the scene has no
// field controller).
bool fieldIsFree(Scene& scene);
// Shows or hides the panel, hiding or showing the objects of `hide` and opening the field again
// when it goes.
void showOverField(Scene& scene, const ObjectRef& panel, const std::vector<ObjectRef>& hide,
                   bool shown);

}  // namespace farm
