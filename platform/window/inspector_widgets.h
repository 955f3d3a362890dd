#pragma once
// The debug inspector's view of a component: every reflected field as a widget that edits it.
#include <functional>

#include "platform/reflect.h"

namespace farm {

class InspectorWidgets : public FieldVisitor {
 public:
  // `select` is called when the designer follows an object reference.
  explicit InspectorWidgets(std::function<void(GameObject*)> select) : select_(std::move(select)) {}

  void field(std::string_view name, bool& value) override;
  void field(std::string_view name, std::int32_t& value) override;
  void field(std::string_view name, std::int64_t& value) override;
  void field(std::string_view name, float& value) override;
  void field(std::string_view name, std::string& value) override;
  void field(std::string_view name, Vector3& value) override;
  void field(std::string_view name, Quaternion& value) override;
  void field(std::string_view name, Color& value) override;
  void field(std::string_view name, ObjectRef& value, std::string_view component) override;
  void field(std::string_view name, const DataAsset*& value, std::string_view type) override;
  void field(std::string_view name, Event& value) override;
  void list(std::string_view name, ListField& value) override;

 private:
  void reference(GameObject* object, std::string_view kind);

  std::function<void(GameObject*)> select_;
  int element_ = 0;  // ids for the unnamed elements of lists
};

}  // namespace farm
