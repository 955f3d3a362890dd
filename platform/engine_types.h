#pragma once

namespace farm {

// Registers the components the engine itself provides (labels, images, buttons, volumes, camera,
// renderers) with the global type registry.
void registerEngineTypes();

}  // namespace farm
