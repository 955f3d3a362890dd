/*
 * Converts component fields to and from JSON. Free functions parse or build single values such as
 * vectors, colours and call arguments, and two visitors build on them: FieldWriter collects
 * visited fields into `result`, while FieldReader looks each one up in a JSON object and leaves it
 * alone when its key is absent. Both handle a list by pointing themselves at it while its elements
 * are visited. A reader keeps only its first error, so a caller visits the fields, calls finish()
 * to catch unknown keys, then looks at `error`.
 */
#include "platform/field_json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/component.h"

namespace farm {
namespace {

// Accepts either an array in the order of `keys` or an object with exactly those members. For x,
// y, z both [1, 2] and an object with a fourth member are refused. `out` needs room for every key
// and may be partly filled on failure, which is why callers pass a local array and copy it only on
// success.
bool readFloats(const Json& value, std::initializer_list<const char*> keys, float* out) {
  std::size_t i = 0;
  if (value.is_array()) {
    if (value.size() != keys.size()) return false;
    for (const Json& item : value)
      if (!readFloat(item, out[i++])) return false;
    return true;
  }
  if (!value.is_object() || value.size() != keys.size()) return false;
  // The sizes already match, so finding every key also proves that the object has no other member.
  for (const char* key : keys)
    if (!value.contains(key) || !readFloat(value[key], out[i++])) return false;
  return true;
}

// Gives 0 to 15, or -1 for a character that is no hex digit; readColor turns the -1 into a
// refusal.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const char* jsonKind(const Json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a boolean";
  // Has to come before is_number(), which is true for integers as well.
  if (v.is_number_integer()) return "an integer";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "an array";
  return "an object";
}

// Checks the value after narrowing to float: 1e39 is a finite double but becomes infinite as a
// float, so it is refused. `out` is written only on success.
bool readFloat(const Json& value, float& out) {
  if (!value.is_number() || !std::isfinite(float(value.get<double>()))) return false;
  out = float(value.get<double>());
  return true;
}

bool readVector3(const Json& value, Vector3& out) {
  float f[3];
  if (!readFloats(value, {"x", "y", "z"}, f)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

bool readVector2(const Json& value, Vector2& out) {
  float f[2];
  if (!readFloats(value, {"x", "y"}, f)) return false;
  out = {f[0], f[1]};
  return true;
}

bool readQuaternion(const Json& value, Quaternion& out) {
  float f[4];
  if (!readFloats(value, {"x", "y", "z", "w"}, f)) return false;
  // The JSON order ends with w, while the constructor takes w first.
  out = Quaternion(f[3], f[0], f[1], f[2]);
  return true;
}

// Takes hex text, an array of three or four numbers, or an object with all of r, g, b and a.
// Numbers are used as they stand, without scaling or clamping; only hex pairs are divided by 255.
bool readColor(const Json& value, Color& out) {
  if (value.is_string()) {  // "#rrggbb" or "#rrggbbaa"
    const std::string text = value.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    // Walks the digit pairs after '#'. For "#ff8000" the pairs at 1, 3 and 5 give 1, 128/255
    // (about 0.502) and 0, and c[3] keeps its initial 1, so the colour is opaque. The length check
    // above guarantees that i + 1 stays inside the text.
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
      const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
      if (hi < 0 || lo < 0) return false;
      c[k] = float(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  float f[4] = {1, 1, 1, 1};
  // Only an array may leave out alpha. A three-element array with a bad item falls through to the
  // four-key read below, which refuses it for its size.
  if (value.is_array() && value.size() == 3 && readFloats(value, {"r", "g", "b"}, f)) {
    out = {f[0], f[1], f[2], 1.0f};
    return true;
  }
  if (!readFloats(value, {"r", "g", "b", "a"}, f)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

Json vectorJson(Vector3 v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

Json quaternionJson(Quaternion q) { return Json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }

// Parses `value` as the one kind an operation declares, with no conversion between kinds: 1 is not
// a boolean, and 2.0 is not an integer. On failure `error` says what was expected; for object
// references that text comes from `refs`.
bool readArgument(const Json& value, ArgumentKind kind, const RefCodec& refs, Argument& out,
                  std::string& error) {
  // Passes `ok` through, so a check and its error message fit in one condition.
  const auto expect = [&](bool ok, const char* what) {
    if (!ok) error = std::string("the argument must be ") + what + ", not " + jsonKind(value);
    return ok;
  };
  switch (kind) {
    case ArgumentKind::None:
      out = std::monostate{};
      // An argument left out reaches this point as null, so null is the only value that passes.
      return expect(value.is_null(), "absent");
    case ArgumentKind::Bool:
      if (!expect(value.is_boolean(), "a boolean")) return false;
      out = value.get<bool>();
      return true;
    case ArgumentKind::Int:
      if (!expect(value.is_number_integer(), "an integer")) return false;
      // Narrowing changes a number that is too big: 2147483648 comes back as -2147483648, the two
      // differ, and it is refused.
      if (value.get<std::int64_t>() != value.get<std::int32_t>())
        return expect(false, "a 32-bit integer");
      out = value.get<int>();
      return true;
    case ArgumentKind::Float: {
      float number = 0;
      if (!expect(readFloat(value, number), "a number that fits in a float")) return false;
      out = number;
      return true;
    }
    case ArgumentKind::String:
      if (!expect(value.is_string(), "a string")) return false;
      out = value.get<std::string>();
      return true;
    case ArgumentKind::Object: {
      ObjectRef ref;
      if (!refs.readObject(value, "", ref, error)) return false;
      out = ref;
      return true;
    }
  }
  return false;
}

// The inverse of readArgument: no argument becomes null, an object reference goes through `refs`,
// and the other kinds turn into plain JSON values.
Json argumentJson(const Argument& argument, const RefCodec& refs) {
  return std::visit(
      [&](const auto& a) -> Json {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, std::monostate>)
          return nullptr;
        else if constexpr (std::is_same_v<A, ObjectRef>)
          return refs.writeObject(a);
        else
          return a;
      },
      argument);
}

// FieldWriter

void FieldWriter::put(std::string_view name, Json value) {
  // Inside a list the value is appended and its name dropped; otherwise it becomes a member of
  // `result`, replacing one with the same name.
  if (list_)
    list_->push_back(std::move(value));
  else
    result[std::string(name)] = std::move(value);
}

void FieldWriter::field(std::string_view name, Vector3& value) { put(name, vectorJson(value)); }

void FieldWriter::field(std::string_view name, Vector2& value) {
  put(name, Json{{"x", value.x}, {"y", value.y}});
}

void FieldWriter::field(std::string_view name, Quaternion& value) {
  put(name, quaternionJson(value));
}

void FieldWriter::field(std::string_view name, Color& value) {
  put(name, Json::array({value.r, value.g, value.b, value.a}));
}

void FieldWriter::field(std::string_view name, ObjectRef& value, std::string_view) {
  put(name, refs_.writeObject(value));
}

void FieldWriter::field(std::string_view name, const DataAsset*& value, std::string_view) {
  put(name, refs_.writeAsset(value));
}

// Writes each call as a target, "Component.Operation" text and an optional argument, the form that
// the reader's Event overload splits again.
void FieldWriter::field(std::string_view name, Event& value) {
  Json calls = Json::array();
  for (const Call& call : value.calls) {
    Json c = {{"target", refs_.writeObject(call.target)},
              {"call", call.component + "." + call.operation}};
    // "arg" is left out when there is no argument; the reader then substitutes null, which
    // ArgumentKind::None accepts.
    if (!std::holds_alternative<std::monostate>(call.argument))
      c["arg"] = argumentJson(call.argument, refs_);
    calls.push_back(std::move(c));
  }
  put(name, std::move(calls));
}

void FieldWriter::list(std::string_view name, ListField& value) {
  Json items = Json::array();
  // While the elements are visited, put() appends to `items`. The outer list is restored before
  // the final put, so a nested list lands in its parent and a top-level one in `result`. Without
  // the restore, `items` would be put into itself.
  Json* outer = list_;
  list_ = &items;
  for (std::size_t i = 0; i < value.size(); ++i) value.element(*this, i);
  list_ = outer;
  put(name, std::move(items));
}

// FieldReader

FieldReader::FieldReader(const Json& object, const RefCodec& refs, std::string place)
    : object_(object), refs_(refs), place_(std::move(place)) {}

// An empty name stands for the list element being read, whose place, such as "Shop.items[2]", is
// kept by list().
std::string FieldReader::placeOf(std::string_view name) const {
  return name.empty() ? elementPlace_ : place_ + "." + std::string(name);
}

// Later errors are dropped, so the message names the first thing that went wrong, not a
// consequence of it.
void FieldReader::fail(std::string_view name, const std::string& what) {
  if (error.empty()) error = placeOf(name) + ": " + what;
}

// Returns null for an absent key, which the callers treat as "keep the current value". The name is
// noted even then, since finish() compares the object's keys with the names asked for.
const Json* FieldReader::take(std::string_view name) {
  if (name.empty()) return element_;
  seen_.emplace_back(name);
  auto it = object_.find(std::string(name));
  return it == object_.end() ? nullptr : &*it;
}

// Call this after every field has been visited: a key that no visit has asked for yet would be
// reported as unknown.
void FieldReader::finish() {
  for (const auto& [key, value] : object_.items())
    if (std::find(seen_.begin(), seen_.end(), key) == seen_.end())
      fail(key, "there is no such field");
}

void FieldReader::field(std::string_view name, bool& value) {
  if (const Json* v = take(name)) {
    if (v->is_boolean())
      value = v->get<bool>();
    else
      fail(name, std::string("expected true or false, got ") + jsonKind(*v));
  }
}

void FieldReader::field(std::string_view name, std::int32_t& value) {
  if (const Json* v = take(name)) {
    if (!v->is_number_integer())
      return fail(name, std::string("expected an integer, got ") + jsonKind(*v));
    // The parser keeps every integer without a sign as an unsigned one.
    const bool fits = v->is_number_unsigned() ? std::in_range<std::int32_t>(v->get<std::uint64_t>())
                                              : std::in_range<std::int32_t>(v->get<std::int64_t>());
    // 3000000000 is an integer but lies above 2147483647, so it ends here instead of wrapping to a
    // negative number.
    if (!fits) return fail(name, "the integer does not fit in 32 bits");
    value = std::int32_t(v->get<std::int64_t>());
  }
}

void FieldReader::field(std::string_view name, std::int64_t& value) {
  if (const Json* v = take(name)) {
    // An unsigned value above INT64_MAX would turn negative in the conversion below, so it is
    // refused first.
    if (!v->is_number_integer() ||
        (v->is_number_unsigned() && v->get<std::uint64_t>() > std::uint64_t(INT64_MAX)))
      return fail(name, std::string("expected a 64-bit integer, got ") + jsonKind(*v));
    value = v->get<std::int64_t>();
  }
}

void FieldReader::field(std::string_view name, float& value) {
  if (const Json* v = take(name)) {
    // A failed read can mean a wrong kind or a number too large for a float, and the message tells
    // the two apart.
    if (!readFloat(*v, value))
      fail(name, v->is_number() ? "the number does not fit in a float"
                                : std::string("expected a number, got ") + jsonKind(*v));
  }
}

void FieldReader::field(std::string_view name, std::string& value) {
  if (const Json* v = take(name)) {
    if (v->is_string())
      value = v->get<std::string>();
    else
      fail(name, std::string("expected a string, got ") + jsonKind(*v));
  }
}

void FieldReader::field(std::string_view name, Vector3& value) {
  if (const Json* v = take(name); v && !readVector3(*v, value))
    fail(name, "expected a vector [x, y, z]");
}

void FieldReader::field(std::string_view name, Vector2& value) {
  if (const Json* v = take(name); v && !readVector2(*v, value))
    fail(name, "expected a 2-vector [x, y]");
}

void FieldReader::field(std::string_view name, Quaternion& value) {
  if (const Json* v = take(name); v && !readQuaternion(*v, value))
    fail(name, "expected a rotation {\"x\", \"y\", \"z\", \"w\"}");
}

void FieldReader::field(std::string_view name, Color& value) {
  if (const Json* v = take(name); v && !readColor(*v, value))
    fail(name, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
}

void FieldReader::field(std::string_view name, ObjectRef& value, std::string_view component) {
  std::string why;
  if (const Json* v = take(name); v && !refs_.readObject(*v, component, value, why))
    fail(name, why);
}

void FieldReader::field(std::string_view name, const DataAsset*& value, std::string_view type) {
  std::string why;
  if (const Json* v = take(name); v && !refs_.readAsset(*v, type, value, why)) fail(name, why);
}

// Replaces the whole call list, checking each call against the live target: the object must
// resolve, own the named component, and that component's type must have the operation. Targets
// therefore need their components before events are read. A bad call stops the loop, and the calls
// before it stay in `value`.
void FieldReader::field(std::string_view name, Event& value) {
  const Json* v = take(name);
  if (!v) return;
  if (!v->is_array()) return fail(name, "expected a list of calls");
  value.calls.clear();
  for (const Json& c : *v) {
    // Calls are pushed only once complete, so the size plus one is the 1-based number of the call
    // at fault.
    const auto bad = [&](const std::string& why) {
      fail(name, "call " + std::to_string(value.calls.size() + 1) + ": " + why);
    };
    if (!c.is_object() || !c.contains("target") || !c.contains("call") || !c["call"].is_string())
      return bad(
          "expected {\"target\": path, \"call\": \"Component.Operation\"(, \"arg\": value)}");
    for (const auto& [key, ignored] : c.items())
      if (key != "target" && key != "call" && key != "arg") return bad("unknown member " + key);
    Call call;
    std::string why;
    if (!refs_.readObject(c["target"], "", call.target, why)) return bad(why);
    const std::string text = c["call"].get<std::string>();
    // Splits at the first dot: "Door.Open" gives component "Door" and operation "Open".
    const auto dot = text.find('.');
    if (dot == std::string::npos) return bad("\"" + text + "\" is not Component.Operation");
    call.component = text.substr(0, dot);
    call.operation = text.substr(dot + 1);
    const Component* target = call.target ? call.target->getComponent(call.component) : nullptr;
    if (!target) return bad("the target has no component " + call.component);
    const Operation* op = target->type().operation(call.operation);
    if (!op) return bad(call.component + " has no operation " + call.operation);
    // The operation decides which kind of argument is valid, so this can only run once `op` is
    // found.
    if (!readArgument(c.value("arg", Json()), op->argument, refs_, call.argument, why))
      return bad(why);
    value.calls.push_back(std::move(call));
  }
}

// Resizes the target to the JSON length, then reads the elements one by one until the first error;
// those after it keep what the resize gave them.
void FieldReader::list(std::string_view name, ListField& value) {
  const Json* v = take(name);
  if (!v) return;
  if (!v->is_array()) return fail(name, std::string("expected a list, got ") + jsonKind(*v));
  // Worked out before elementPlace_ changes, because a nested list takes its own place from it:
  // element 0 of a list inside "items[2]" is "items[2][0]".
  const std::string listPlace = placeOf(name);
  const Json* outerElement = element_;
  const std::string outerPlace = elementPlace_;
  value.resize(v->size());
  for (std::size_t i = 0; i < v->size() && error.empty(); ++i) {
    element_ = &(*v)[i];
    elementPlace_ = listPlace + "[" + std::to_string(i) + "]";
    value.element(*this, i);
  }
  // Puts the enclosing list's element back, so that an unnamed read after a nested list refers to
  // the outer element again.
  element_ = outerElement;
  elementPlace_ = outerPlace;
}

}  // namespace farm
