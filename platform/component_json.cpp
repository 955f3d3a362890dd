/*
 * Turns component fields into JSON and back, as two visitors over the same field declarations. The
 * writer gathers values into an object, or into an array while a list is visited; the reader looks
 * up each declared name and leaves the field as it was when the member is absent. Both leave the
 * form of object and asset references to the RefCodec they are given. The reader keeps only its
 * first error, and finish() must follow the visit, since it reports the members that no field
 * asked for.
 */
#include "platform/component_json.h"

#include <algorithm>
#include <utility>

#include "platform/component.h"

namespace farm {

bool readArgument(const Json& value, const Operation& operation, const RefCodec& refs,
                  Argument& out, std::string& error) {
  // Writes `error` only on failure and hands `ok` back, so a check can stand directly in a
  // condition.
  const auto expect = [&](bool ok, const char* what) {
    if (!ok) error = std::string("the argument must be ") + what + ", not " + jsonKind(value);
    return ok;
  };
  switch (operation.argument) {
    case ArgumentKind::None:
      out = std::monostate{};
      // A call without "arg" arrives here as null, so leaving it out and writing null are the
      // same.
      return expect(value.is_null(), "absent");
    case ArgumentKind::Bool:
      if (!expect(value.is_boolean(), "a boolean")) return false;
      out = value.get<bool>();
      return true;
    case ArgumentKind::Int: {
      int number = 0;
      // Kind first, then range: 1.5 fails the first check, while 3000000000 passes it and fails
      // the second.
      if (!expect(value.is_number_integer(), "an integer") ||
          !expect(readInteger(value, number), "a 32-bit integer"))
        return false;
      out = number;
      return true;
    }
    case ArgumentKind::Float: {
      float number = 0;
      if (!expect(value.is_number(), "a number")) return false;
      // A number such as 1e300 has the right kind but is too large, so it gets its own message
      // instead of one about kinds.
      if (!readNumber(value, number)) {
        error = "the argument does not fit in a float";
        return false;
      }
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
    case ArgumentKind::Asset: {
      const DataAsset* asset = nullptr;
      // Refused before the codec sees it, so a call that leaves out "arg" is told which type of
      // asset the operation takes.
      if (value.is_null()) {
        error = "the argument must be the name of a " + std::string(operation.assetType) + " asset";
        return false;
      }
      if (!refs.readAsset(value, operation.assetType, asset, error)) return false;
      out = asset;
      return true;
    }
  }
  // Reached only when `argument` holds none of the enum's values; `error` is then left as it was.
  return false;
}

Json argumentJson(const Argument& argument, const RefCodec& refs) {
  // The alternative held by the variant picks the JSON form. The empty one becomes null, which
  // readArgument() accepts for an operation without an argument.
  return std::visit(
      [&](const auto& a) -> Json {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, std::monostate>)
          return nullptr;
        else if constexpr (std::is_same_v<A, ObjectRef>)
          return refs.writeObject(a);
        else if constexpr (std::is_same_v<A, const DataAsset*>)
          return refs.writeAsset(a);
        else if constexpr (std::is_same_v<A, float>)
          return floatJson(a);
        else
          return a;
      },
      argument);
}

// ComponentWriter

void ComponentWriter::put(std::string_view name, Json value) {
  // Inside a list the name is ignored: an element's position is the order in which it was pushed.
  if (list_)
    list_->push_back(std::move(value));
  else
    result[std::string(name)] = std::move(value);
}

void ComponentWriter::field(std::string_view name, Vector3& value) { put(name, vectorJson(value)); }

void ComponentWriter::field(std::string_view name, Vector2& value) { put(name, vectorJson(value)); }

void ComponentWriter::field(std::string_view name, Quaternion& value) {
  put(name, rotationJson(value));
}

void ComponentWriter::field(std::string_view name, Color& value) { put(name, colorJson(value)); }

void ComponentWriter::field(std::string_view name, ObjectRef& value, std::string_view) {
  put(name, refs_.writeObject(value));
}

void ComponentWriter::field(std::string_view name, const DataAsset*& value, std::string_view) {
  put(name, refs_.writeAsset(value));
}

void ComponentWriter::field(std::string_view name, Event& value) {
  Json calls = Json::array();
  for (const Call& call : value.calls) {
    Json c = {{"target", refs_.writeObject(call.target)},
              {"call", call.component + "." + call.operation}};
    // Left out for a call without an argument; the reader puts null in its place and gets the
    // empty argument back.
    if (!std::holds_alternative<std::monostate>(call.argument))
      c["arg"] = argumentJson(call.argument, refs_);
    calls.push_back(std::move(c));
  }
  put(name, std::move(calls));
}

void ComponentWriter::list(std::string_view name, ListField& value) {
  Json items = Json::array();
  // The enclosing array is kept aside so that lists can nest. It must be back in place before
  // put(), which then adds the finished array to it, or to `result` at the top level. For [[1, 2],
  // [3]], each inner array is filled on its own and then pushed to the outer one.
  Json* outer = list_;
  list_ = &items;
  for (std::size_t i = 0; i < value.size(); ++i) value.element(*this, i);
  list_ = outer;
  put(name, std::move(items));
}

// ComponentReader

ComponentReader::ComponentReader(const Json& object, const RefCodec& refs, std::string place)
    : object_(object), refs_(refs), place_(std::move(place)) {}

std::string ComponentReader::placeOf(std::string_view name) const {
  // An empty name stands for the list element being read. With the place "Shop", the field
  // "prices" gives "Shop.prices" and its third element "Shop.prices[2]".
  return name.empty() ? elementPlace_ : place_ + "." + std::string(name);
}

void ComponentReader::fail(std::string_view name, const std::string& what) {
  if (error.empty()) error = placeOf(name) + ": " + what;
}

const Json* ComponentReader::take(std::string_view name) {
  // An element is not recorded as taken, because finish() checks only the members of the top
  // object.
  if (name.empty()) return element_;
  auto it = object_.find(name);
  if (it == object_.end()) return nullptr;
  // Members are remembered by address, so the JSON object must stay alive and unchanged until
  // finish() has compared them.
  taken_.push_back(&*it);
  return &*it;
}

void ComponentReader::finish() {
  // Run before the fields are visited, this would report the first member as unknown, since
  // nothing has been taken yet.
  for (const auto& [key, value] : object_.items())
    if (std::find(taken_.begin(), taken_.end(), &value) == taken_.end())
      fail(key, "there is no such field");
}

void ComponentReader::field(std::string_view name, bool& value) {
  if (const Json* v = take(name)) {
    if (v->is_boolean())
      value = v->get<bool>();
    else
      fail(name, std::string("expected true or false, got ") + jsonKind(*v));
  }
}

void ComponentReader::field(std::string_view name, std::int32_t& value) {
  if (const Json* v = take(name)) {
    if (!v->is_number_integer())
      fail(name, std::string("expected an integer, got ") + jsonKind(*v));
    else if (!readInteger(*v, value))
      fail(name, "the integer does not fit in 32 bits");
  }
}

void ComponentReader::field(std::string_view name, std::int64_t& value) {
  if (const Json* v = take(name)) {
    if (!readInteger(*v, value))
      fail(name, std::string("expected a 64-bit integer, got ") + jsonKind(*v));
  }
}

void ComponentReader::field(std::string_view name, float& value) {
  if (const Json* v = take(name)) {
    if (!v->is_number())
      fail(name, std::string("expected a number, got ") + jsonKind(*v));
    else if (!readNumber(*v, value))
      fail(name, "the number does not fit in a float");
  }
}

void ComponentReader::field(std::string_view name, std::string& value) {
  if (const Json* v = take(name)) {
    if (v->is_string())
      value = v->get<std::string>();
    else
      fail(name, std::string("expected a string, got ") + jsonKind(*v));
  }
}

void ComponentReader::field(std::string_view name, Vector3& value) {
  if (const Json* v = take(name); v && !readVector(*v, value))
    fail(name, "expected a vector [x, y, z]");
}

void ComponentReader::field(std::string_view name, Vector2& value) {
  if (const Json* v = take(name); v && !readVector(*v, value))
    fail(name, "expected a 2-vector [x, y]");
}

void ComponentReader::field(std::string_view name, Quaternion& value) {
  if (const Json* v = take(name); v && !readRotation(*v, value))
    fail(name, "expected a rotation {\"x\", \"y\", \"z\", \"w\"}");
}

void ComponentReader::field(std::string_view name, Color& value) {
  if (const Json* v = take(name); v && !readColor(*v, value))
    fail(name, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
}

void ComponentReader::field(std::string_view name, ObjectRef& value, std::string_view component) {
  // The codec's reason goes into a string of its own so that fail() can put the field's place
  // before it and keep an earlier error.
  std::string why;
  if (const Json* v = take(name); v && !refs_.readObject(*v, component, value, why))
    fail(name, why);
}

void ComponentReader::field(std::string_view name, const DataAsset*& value, std::string_view type) {
  std::string why;
  if (const Json* v = take(name); v && !refs_.readAsset(*v, type, value, why)) fail(name, why);
}

void ComponentReader::field(std::string_view name, Event& value) {
  const Json* v = take(name);
  if (!v) return;
  if (!v->is_array()) return fail(name, "expected a list of calls");
  // The calls read replace those the event had. If one is faulty, the good ones before it stay in
  // the event, so the caller has to look at failed().
  value.calls.clear();
  for (const Json& c : *v) {
    // Calls are numbered from one by those already stored: with two stored, a fault is in "call
    // 3". Each `return bad(...)` leaves the whole field, not just this call.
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
    // No component is named here, because the one required comes from the "call" text and is
    // looked up below.
    if (!refs_.readObject(c["target"], "", call.target, why)) return bad(why);
    const std::string text = c["call"].get<std::string>();
    // Split at the first dot: "Resources.Pay" gives "Resources" and "Pay", and any later dot stays
    // in the operation's name.
    const auto dot = text.find('.');
    if (dot == std::string::npos) return bad("\"" + text + "\" is not Component.Operation");
    call.component = text.substr(0, dot);
    call.operation = text.substr(dot + 1);
    // The target's components must already be attached when an event is read, as the operation is
    // found through the live component's type. A reference to no object is refused here too.
    const Component* target = call.target ? call.target->getComponent(call.component) : nullptr;
    if (!target) return bad("the target has no component " + call.component);
    const Operation* op = target->type().operation(call.operation);
    if (!op) return bad(call.component + " has no operation " + call.operation);
    if (!readArgument(c.value("arg", Json()), *op, refs_, call.argument, why)) return bad(why);
    value.calls.push_back(std::move(call));
  }
}

void ComponentReader::list(std::string_view name, ListField& value) {
  const Json* v = take(name);
  if (!v) return;
  if (!v->is_array()) return fail(name, std::string("expected a list, got ") + jsonKind(*v));
  // Worked out before elementPlace_ changes, since for a list within a list placeOf() reads it.
  const std::string listPlace = placeOf(name);
  const Json* outerElement = element_;
  const std::string outerPlace = elementPlace_;
  // The list takes the JSON's length, so an empty array empties it. Elements after the first fault
  // keep what resize() left there.
  value.resize(v->size());
  for (std::size_t i = 0; i < v->size() && error.empty(); ++i) {
    element_ = &(*v)[i];
    elementPlace_ = listPlace + "[" + std::to_string(i) + "]";
    value.element(*this, i);
  }
  // Gives a surrounding list its own element and place back, so that its later reads and messages
  // are right.
  element_ = outerElement;
  elementPlace_ = outerPlace;
}

}  // namespace farm
