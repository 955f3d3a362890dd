#pragma once
// Drives a scene diff snapshot from the keyboard: the tool is made when the scene starts, and in
// any frame S saves, F flushes and L recreates, in that order.
#include <optional>
#include <string_view>

#include "platform/component.h"
#include "snapshots/scene_diff_serializer.h"

namespace farm {

class SDSTest : public Component {
 public:
  static constexpr std::string_view typeName = "SDSTest";
  void start() override;
  void frameStep() override;

 private:
  std::optional<SceneDiffSerializer> _serializer;
};

}  // namespace farm
