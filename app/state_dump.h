#pragma once
// The state a game ends in, as JSON text: every object (name, tag, active, world position,
// rotation, scale, label text, a UI element's laid-out rectangle and an image's colour), the log
// lines and the report events. The same game, however it was driven, gives the same text.
#include <string>
#include <vector>

namespace farm {

class Engine;

std::string dumpState(const Engine& engine, const std::vector<std::string>& log);

}  // namespace farm
