#pragma once

namespace farm {

// Registers every component and data-asset type that scene files may name: the engine's own and
// the game's.
void registerAllTypes();

}  // namespace farm
