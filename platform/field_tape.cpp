/*
 * Copies a component's fields by visiting it twice over one flat list of values. TapeRecorder
 * appends each field of the source, then TapePlayer visits the destination and takes the values
 * back in the same order, turning object references through the remap table as it goes. Names play
 * no part, so both visits must list the same field types in the same sequence.
 */
#include "platform/field_tape.h"

#include "platform/component.h"

namespace farm {

// Copies values onto the tape and leaves the visited component unchanged. It writes straight into
// the vector it was given, which must outlive it.
class TapeRecorder : public FieldVisitor {
 public:
  explicit TapeRecorder(std::vector<FieldTape::Value>& values) : values_(values) {}
  void field(std::string_view, bool& v) override { values_.emplace_back(v); }
  void field(std::string_view, std::int32_t& v) override { values_.emplace_back(v); }
  void field(std::string_view, std::int64_t& v) override { values_.emplace_back(v); }
  void field(std::string_view, float& v) override { values_.emplace_back(v); }
  void field(std::string_view, std::string& v) override { values_.emplace_back(v); }
  void field(std::string_view, Vector3& v) override { values_.emplace_back(v); }
  void field(std::string_view, Vector2& v) override { values_.emplace_back(v); }
  void field(std::string_view, Quaternion& v) override { values_.emplace_back(v); }
  void field(std::string_view, Color& v) override { values_.emplace_back(v); }
  void field(std::string_view, ObjectRef& v, std::string_view) override { values_.emplace_back(v); }
  void field(std::string_view, const DataAsset*& v, std::string_view) override {
    values_.emplace_back(v);
  }
  void field(std::string_view, Event& v) override { values_.emplace_back(v); }
  // The length goes first, so a list of three floats takes four slots: 3, then the floats. The
  // player needs it to size its own list before reading on.
  void list(std::string_view, ListField& list) override {
    values_.emplace_back(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) list.element(*this, i);
  }

 private:
  std::vector<FieldTape::Value>& values_;
};

// Reads the tape once from the front. It moves the values out, so a tape can't be played a second
// time without recording again.
class TapePlayer : public FieldVisitor {
 public:
  TapePlayer(std::vector<FieldTape::Value>& values, const FieldTape::Remap& remap)
      : values_(values), remap_(remap) {}
  void field(std::string_view, bool& v) override { take(v); }
  void field(std::string_view, std::int32_t& v) override { take(v); }
  void field(std::string_view, std::int64_t& v) override { take(v); }
  void field(std::string_view, float& v) override { take(v); }
  void field(std::string_view, std::string& v) override { take(v); }
  void field(std::string_view, Vector3& v) override { take(v); }
  void field(std::string_view, Vector2& v) override { take(v); }
  void field(std::string_view, Quaternion& v) override { take(v); }
  void field(std::string_view, Color& v) override { take(v); }
  void field(std::string_view, ObjectRef& v, std::string_view) override {
    take(v);
    v = remapped(v);
  }
  void field(std::string_view, const DataAsset*& v, std::string_view) override { take(v); }
  // An event can hold references in two places, each call's target and its argument, and both have
  // to be turned.
  void field(std::string_view, Event& v) override {
    take(v);
    for (Call& call : v.calls) {
      call.target = remapped(call.target);
      if (auto* object = std::get_if<ObjectRef>(&call.argument)) *object = remapped(*object);
    }
  }
  void list(std::string_view, ListField& list) override {
    std::size_t size = 0;
    take(size);
    // Resizing comes before the elements are visited, so that each has a slot to be written into.
    list.resize(size);
    for (std::size_t i = 0; i < size; ++i) list.element(*this, i);
  }

 private:
  template <class T>
  void take(T& v) {
    // std::get throws if the slot holds another type, which is how a visit that lists other field
    // types than the recording shows up.
    v = std::move(std::get<T>(values_[next_++]));
  }
  // An id outside the table belongs to an object that was not cloned, so the copy goes on pointing
  // at the same object as the original.
  ObjectRef remapped(const ObjectRef& ref) const {
    auto it = remap_.find(ref.id());
    return it == remap_.end() ? ref : ObjectRef::fromId(it->second);
  }
  std::vector<FieldTape::Value>& values_;
  const FieldTape::Remap& remap_;
  std::size_t next_ = 0;
};

void FieldTape::copy(Component& from, Component& to, const Remap& remap) {
  // Drops the values of the previous copy but keeps the vector's capacity, so repeated copies need
  // fewer allocations.
  values_.clear();
  TapeRecorder recorder(values_);
  from.visit(recorder);
  TapePlayer player(values_, remap);
  to.visit(player);
}

}  // namespace farm
