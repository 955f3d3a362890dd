#pragma once
// Puts a bought object on the field: `SetBuild` clones its template under the placed objects with
// a fresh object id, frames it with the main camera and hands it to the field controller as the
// object being moved, so that confirming stores it and cancelling takes it away. Carried by a
// placeable object, the component also guards the confirm control: while any other volume
// overlaps the object, "YesPlant" has no width and cannot be pressed.
#include <string_view>

#include "platform/component.h"

namespace farm {

inline constexpr std::string_view kConfirmControl = "YesPlant";

class Engine;

// A fresh object id for a newly placed object, seven digits from the engine's generator, drawn
// again while an object of the scene bears it: two objects with one id would share a bed file
// and a layout record.
int drawPlacedId(Engine& engine);

class Instantiate : public Component {
 public:
  static constexpr std::string_view typeName = "Instantiate";
  static constexpr Vector3 kSpot{-32.0f, 0.5f, 75.0f};      // where a new object is put
  static constexpr Vector3 kCameraAt{-32.0f, 75.0f, 0.0f};  // looking at the spot, 45° down
  static constexpr float kCameraTilt = 45;
  static constexpr float kCameraSize = 20;
  static constexpr float kFireworksSeconds = 3;

  static void operations(Operations<Instantiate>& o);
  void visit(FieldVisitor& v) override;
  void start() override;
  void onOverlapBegin(Collider&) override { squashConfirm(true); }
  void onOverlapStay(Collider&) override { squashConfirm(true); }
  void onOverlapEnd(Collider&) override { squashConfirm(false); }

  void SetBuild(GameObject* original);

  ObjectRef PrefabsParent;
  ObjectRef fireworks;  // template of the effect shown as the object appears
  ObjectRef plant;      // the field controller's object

 private:
  void showFireworks() const;
  void frameSpot() const;
  void handOver(const GameObject& placed);
  void squashConfirm(bool squashed) const;
};

}  // namespace farm
