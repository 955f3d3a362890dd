#pragma once
// Component fields to and from JSON. The scene loader reads fields with references written as
// paths; cloning writes an original's fields and reads them into the copy with references
// written as object ids, remapped into the copy.
#include <string>
#include <vector>

#include "platform/json_value.h"
#include "platform/reflect.h"

namespace farm {

// How references appear in the JSON.
class RefCodec {
 public:
  virtual ~RefCodec() = default;
  virtual Json writeObject(const ObjectRef& ref) const = 0;
  // On failure returns false and says why in `error`.
  virtual bool readObject(const Json& value, std::string_view component, ObjectRef& ref,
                          std::string& error) const = 0;
  virtual Json writeAsset(const DataAsset* asset) const = 0;
  virtual bool readAsset(const Json& value, std::string_view type, const DataAsset*& asset,
                         std::string& error) const = 0;
};

class ComponentWriter : public FieldVisitor {
 public:
  explicit ComponentWriter(const RefCodec& refs) : refs_(refs) {}
  Json result = Json::object();

  void field(std::string_view name, bool& value) override { put(name, value); }
  void field(std::string_view name, std::int32_t& value) override { put(name, value); }
  void field(std::string_view name, std::int64_t& value) override { put(name, value); }
  void field(std::string_view name, float& value) override { put(name, floatJson(value)); }
  void field(std::string_view name, std::string& value) override { put(name, value); }
  void field(std::string_view name, Vector3& value) override;
  void field(std::string_view name, Vector2& value) override;
  void field(std::string_view name, Quaternion& value) override;
  void field(std::string_view name, Color& value) override;
  void field(std::string_view name, ObjectRef& value, std::string_view component) override;
  void field(std::string_view name, const DataAsset*& value, std::string_view type) override;
  void field(std::string_view name, Event& value) override;
  void list(std::string_view name, ListField& value) override;

 private:
  void put(std::string_view name, Json value);
  const RefCodec& refs_;
  Json* list_ = nullptr;  // the array being filled, while a list is visited
};

// Reads the fields a component declares from a JSON object. Every member must be a declared field
// of the right type; the first fault found is kept in `error`, with the member's place.
class ComponentReader : public FieldVisitor {
 public:
  // Wired calls are checked against the operations their targets' components register.
  ComponentReader(const Json& object, const RefCodec& refs, std::string place);
  void finish();  // reports members that no field declared
  bool failed() const { return !error.empty(); }
  std::string error;

  void field(std::string_view name, bool& value) override;
  void field(std::string_view name, std::int32_t& value) override;
  void field(std::string_view name, std::int64_t& value) override;
  void field(std::string_view name, float& value) override;
  void field(std::string_view name, std::string& value) override;
  void field(std::string_view name, Vector3& value) override;
  void field(std::string_view name, Vector2& value) override;
  void field(std::string_view name, Quaternion& value) override;
  void field(std::string_view name, Color& value) override;
  void field(std::string_view name, ObjectRef& value, std::string_view component) override;
  void field(std::string_view name, const DataAsset*& value, std::string_view type) override;
  void field(std::string_view name, Event& value) override;
  void list(std::string_view name, ListField& value) override;
  void refuse(std::string_view name, const std::string& why) override { fail(name, why); }

 private:
  const Json* take(std::string_view name);  // the member (or list element), or null
  std::string placeOf(std::string_view name) const;
  void fail(std::string_view name, const std::string& what);

  const Json& object_;
  const RefCodec& refs_;
  std::string place_;
  std::vector<const Json*> taken_;  // the members a field of `visit` asked for
  const Json* element_ = nullptr;   // the list element being read
  std::string elementPlace_;
};

struct Operation;

// An operation's argument from JSON, checked against the kind (and asset type) it takes.
bool readArgument(const Json& value, const Operation& operation, const RefCodec& refs,
                  Argument& out, std::string& error);
Json argumentJson(const Argument& argument, const RefCodec& refs);

}  // namespace farm
