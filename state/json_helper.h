#pragma once
// The game's JSON files. A record type lists its fields once, and that one list both writes it
// (members in declaration order) and reads it (undeclared members ignored, absent ones left as
// they are):
//
//   struct Player {
//     std::string name;
//     int count = 0;
//     template <class V> void fields(V& v) { v("name", name); v("count", count); }
//   };
//
// Field types: text, bool, integers, floats, Vector3 {"x","y","z"}, Quaternion {"x","y","z","w"}
// (numbers and parts as platform/json_value.h reads and writes them; a part missing from the file
// keeps its value, like a field), vectors of these and nested records. JsonHelper<Player> reads
// and writes the record-array files, {"Items": [records...]}.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json_text.h"
#include "platform/json_value.h"

namespace farm {

// The text of a record-array file with no records, written when the file is missing.
inline constexpr std::string_view kEmptyRecordArray = "{\"Items\":[]}";

namespace json_detail {

struct AnyField {
  template <class F>
  void operator()(std::string_view, F&) {}
};
template <class T>
concept Record = requires(T& record, AnyField& visitor) {
  record.fields(visitor);
};
template <class T>
inline constexpr bool isVector = false;
template <class T>
inline constexpr bool isVector<std::vector<T>> = true;
template <class T>
inline constexpr bool hasParts = std::is_same_v<T, Vector3> || std::is_same_v<T, Quaternion>;

}  // namespace json_detail

template <class T>
Json toJson(const T& value);

// Reads `value` from JSON. On failure says why in `error` (with the member's place) and returns
// false; a record may then be partly read, so read into a fresh one when that matters.
template <class T>
bool fromJson(const Json& json, T& value, std::string& error, const std::string& place = "");

namespace json_detail {

class Writer {
 public:
  Json object = Json::object();
  template <class F>
  void operator()(std::string_view key, const F& value) {
    object[std::string(key)] = toJson(value);
  }
};

class Reader {
 public:
  Reader(const Json& object, std::string& error, const std::string& place)
      : object_(object), error_(error), place_(place) {}
  template <class F>
  void operator()(std::string_view key, F& value) {
    if (!error_.empty()) return;
    const auto member = object_.find(std::string(key));
    if (member == object_.end()) return;
    fromJson(*member, value, error_,
             place_.empty() ? std::string(key) : place_ + "." + std::string(key));
  }

 private:
  const Json& object_;
  std::string& error_;
  const std::string& place_;
};

bool fail(std::string& error, const std::string& place, const std::string& expected,
          const Json& found);

}  // namespace json_detail

template <class T>
Json toJson(const T& value) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> ||
                std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return floatJson(value);
  } else if constexpr (std::is_same_v<T, double>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return vectorJson(value);
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    return rotationJson(value);
  } else if constexpr (isVector<T>) {
    Json items = Json::array();
    for (const auto& item : value) items.push_back(toJson(item));
    return items;
  } else {
    static_assert(Record<T>, "a record type lists its fields in `template <class V> void fields`");
    Writer writer;
    const_cast<T&>(value).fields(writer);  // the writer only reads the fields
    return std::move(writer.object);
  }
}

template <class T>
bool fromJson(const Json& json, T& value, std::string& error, const std::string& place) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) return fail(error, place, "true or false", json);
    value = json.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!readInteger(json, value)) return fail(error, place, integerRange<T>(), json);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!readNumber(json, value)) return fail(error, place, "a number in range", json);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) return fail(error, place, "text", json);
    value = json.get<std::string>();
  } else if constexpr (hasParts<T>) {
    if (!json.is_object()) return fail(error, place, "an object", json);
    Reader reader(json, error, place);
    forEachPart(value, reader);
    return error.empty();
  } else if constexpr (isVector<T>) {
    if (!json.is_array()) return fail(error, place, "a list", json);
    T items(json.size());
    for (std::size_t i = 0; i < items.size(); ++i)
      if (!fromJson(json[i], items[i], error, place + "[" + std::to_string(i) + "]")) return false;
    value = std::move(items);
  } else {
    static_assert(Record<T>, "a record type lists its fields in `template <class V> void fields`");
    if (!json.is_object()) return fail(error, place, "an object", json);
    Reader reader(json, error, place);
    value.fields(reader);
    return error.empty();
  }
  return true;
}

// JSON text: compact, or indented with members in declaration order. Text is written as UTF-8.
std::string jsonText(const Json& json, bool prettyPrint);

// One record as a whole JSON document (the pay requests, the files that are not record arrays).
template <class T>
std::string toJsonText(const T& record, bool prettyPrint) {
  return jsonText(toJson(record), prettyPrint);
}
template <class T>
bool fromJsonText(std::string_view text, T& record, std::string& error) {
  const std::optional<Json> json = parseJson(text, error);
  return json && fromJson(*json, record, error);
}

// The record-array codec over one record type.
template <class T>
class JsonHelper {
 public:
  struct Wrapper {
    std::vector<T> Items;
    template <class V>
    void fields(V& v) {
      v("Items", Items);
    }
  };

  // The records of a record-array document, in file order. A document that is not valid JSON, or
  // has no "Items" list of records, gives nullopt and the reason in `error`: the caller then stops
  // before writing anything.
  static std::optional<std::vector<T>> FromJson(std::string_view text, std::string& error) {
    const std::optional<Json> json = parseJson(text, error);
    if (!json) return std::nullopt;
    if (!json->is_object() || !json->contains("Items")) {
      error = "no \"Items\" list";
      return std::nullopt;
    }
    Wrapper wrapper;
    if (!fromJson(*json, wrapper, error)) return std::nullopt;
    return std::move(wrapper.Items);
  }

  static std::string ToJson(const std::vector<T>& items, bool prettyPrint = false) {
    return jsonText(Json{{"Items", toJson(items)}}, prettyPrint);
  }
};

}  // namespace farm
