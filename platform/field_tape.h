#pragma once
// Copies one component's fields into another of the same type, straight and in the order its
// `visit` lists them: cloning writes the original's fields and reads them into the copy without
// going through text. References into the cloned hierarchy are turned to point at the copies.
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/reflect.h"

namespace farm {

class Component;

class FieldTape {
 public:
  using Remap = std::unordered_map<ObjectId, ObjectId>;  // original's id → copy's id
  void copy(Component& from, Component& to, const Remap& remap);

 private:
  using Value = std::variant<bool, std::int32_t, std::int64_t, float, std::string, Vector3, Vector2,
                             Quaternion, Color, ObjectRef, const DataAsset*, Event,
                             std::size_t>;  // the last: a list's length
  friend class TapeRecorder;
  friend class TapePlayer;
  std::vector<Value> values_;
};

}  // namespace farm
