// An edit of a component's fields in the designer's inspector reaches physics at once: the
// volume is hit at its new size and place.
#include "platform/physics/collider.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// Drags one 3-vector field to a new value, as the designer does in the inspector; every other
// field is left as it is.
class Drag : public FieldVisitor {
 public:
  Drag(std::string_view name, Vector3 to) : name_(name), to_(to) {}
  void field(std::string_view name, Vector3& value) override {
    if (name == name_) value = to_;
  }
  void field(std::string_view, bool&) override {}
  void field(std::string_view, std::int32_t&) override {}
  void field(std::string_view, std::int64_t&) override {}
  void field(std::string_view, float&) override {}
  void field(std::string_view, std::string&) override {}
  void field(std::string_view, Quaternion&) override {}
  void field(std::string_view, Color&) override {}
  void field(std::string_view, ObjectRef&, std::string_view) override {}
  void field(std::string_view, const DataAsset*&, std::string_view) override {}
  void field(std::string_view, Event&) override {}
  void list(std::string_view, ListField&) override {}

 private:
  std::string_view name_;
  Vector3 to_;
};

TEST_F(SceneTest, AVolumeEditedInTheInspectorIsHitAsItNowIs) {
  const struct {
    const char* what;
    const char* field;
    Vector3 to;
    const char* hit;
  } cases[] = {
      {"made larger", "size", {4, 4, 4}, "Crate"},
      {"moved off its centre", "center", {1.5f, 0, 0}, "Crate"},
      {"left as it was", "size", {1, 1, 1}, "nothing"},
  };
  const Ray beside{{1.5f, 0, 0}, {0, 0, 1}};  // passes the unit box at (0, 0, 5)
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene& scene = load(R"({"objects": [
      {"name": "Crate", "position": [0, 0, 5], "components": {"Collider": {}}}]})");
    frames(1);
    ASSERT_FALSE(engine.physics.raycast(beside));
    const std::uint64_t changes = scene.changes();
    Drag drag(c.field, c.to);
    editComponent(*scene.findPath("Crate")->getComponent<Collider>(), drag);
    const auto hit = engine.physics.raycast(beside);
    EXPECT_EQ(hit ? hit->colliderObject->name() : "nothing", c.hit);
    EXPECT_EQ(scene.changes() != changes, std::string(c.hit) != "nothing");
  }
}

}  // namespace
}  // namespace farm::testing
