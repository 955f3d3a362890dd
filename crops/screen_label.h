#pragma once
// Labels of the user interface that stand over a thing on the field, as the main camera sees it.
#include "platform/math.h"

namespace farm {

class Engine;
class GameObject;
class UIElement;

// The middle of the top of the object's volume, or its position when it has none.
Vector3 topOf(const GameObject& object);

// Puts the label's pivot `offset` units of its canvas from where the main camera shows the world
// point; false, leaving it where it was, without a main camera or with the point behind it.
bool placeOver(Engine& engine, UIElement& label, Vector3 world, Vector2 offset);

}  // namespace farm
