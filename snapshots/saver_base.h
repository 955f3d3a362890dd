#pragma once
// Keeps one object's pose and motion in Pose.json: `Save` writes its world position and rotation
// and, when it has a physics body, the body's velocities; `Load` reads them back and applies them.
// Every saver shares the one file. The pose file lies beside the farm layout and never touches it.
#include <string>
#include <string_view>

#include "platform/component.h"

namespace farm {

// What the pose file holds, in this order.
struct Pose {
  Vector3 position{0.0f};  // in the world
  Quaternion rotation = kIdentityRotation;
  Vector3 velocity{0.0f};         // of the physics body
  Vector3 angularVelocity{0.0f};  // of the physics body
  template <class V>
  void fields(V& v) {
    v("position", position);
    v("rotation", rotation);
    v("velocity", velocity);
    v("angularVelocity", angularVelocity);
  }
};

class SaverBase : public Component, public Pose {
 public:
  static constexpr std::string_view typeName = "SaverBase";
  static void operations(Operations<SaverBase>& o);
  void visit(FieldVisitor& v) override;

  void CollectInfo();  // the object's pose into the fields
  void SetInfo();      // the fields onto the object
  void Save();
  // Nothing saved changes nothing. A file that cannot be read, or that holds a value of the wrong
  // shape, is read from its previous content, as every save file is (state/record_file.h), and
  // without one changes nothing; either is logged. A value the file leaves out keeps its field.
  void Load();

  std::string data;                // the text last written or read
  static inline std::string path;  // of the file, shared by every saver
};

}  // namespace farm
