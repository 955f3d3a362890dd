#include "platform/json_text.h"

#include <utility>
#include <vector>

#include "platform/utf8.h"

namespace farm {
namespace {

struct TooDeep {};

// What the library says, without its "[json.exception.parse_error.101] parse error at ...: ".
std::string reason(const std::exception& e, std::string_view after) {
  std::string_view what = e.what();
  if (const auto cut = what.find(after); cut != std::string_view::npos)
    what.remove_prefix(cut + after.size());
  return validUtf8(what);  // the library quotes the bytes it read
}

// Builds the value as the library's own reader does, but makes each object only once its members
// are all read, at its full size: grown member by member, an object copies the members it holds
// (their keys are constant), values nested in them included. Refuses values nested too deep.
class Builder {
 public:
  Json result;

  bool null() { return add(Json()); }
  bool boolean(bool value) { return add(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return add(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return add(Json(value)); }
  bool string(Json::string_t& value) { return add(Json(std::move(value))); }
  bool binary(Json::binary_t& value) { return add(Json::binary(std::move(value))); }
  bool start_object(std::size_t) { return open(Json::object()); }
  bool key(Json::string_t& key) {
    open_[depth_ - 1].key = std::move(key);
    return true;
  }
  bool end_object() {
    Open& done = open_[--depth_];
    auto& object = done.value.get_ref<Json::object_t&>();
    object.reserve(done.members.size());
    for (auto& [key, value] : done.members) {
      // A repeated key keeps its first place and takes the last value.
      if (const auto it = object.find(key); it != object.end())
        it->second = std::move(value);
      else
        object.emplace_back(std::move(key), std::move(value));
    }
    done.members.clear();
    return add(std::move(done.value));
  }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_array() { return add(std::move(open_[--depth_].value)); }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    throw e;
  }

 private:
  // A value being read at each depth; the lists of members are kept for the next object there.
  struct Open {
    Json value;  // an array takes its items at once
    std::string key;
    std::vector<std::pair<std::string, Json>> members;
  };
  bool open(Json value) {
    if (depth_ >= std::size_t(kDeepestJson)) throw TooDeep{};
    if (depth_ == open_.size()) open_.emplace_back();
    open_[depth_++].value = std::move(value);
    return true;
  }
  bool add(Json value) {
    if (depth_ == 0)
      result = std::move(value);
    else if (Open& in = open_[depth_ - 1]; in.value.is_object())
      in.members.emplace_back(std::move(in.key), std::move(value));
    else
      in.value.push_back(std::move(value));
    return true;
  }
  std::vector<Open> open_;
  std::size_t depth_ = 0;
};

Json parse(std::string_view text) {
  Builder builder;
  Json::sax_parse(text, &builder);
  return std::move(builder.result);
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, std::string& error) {
  try {
    return parse(text);
  } catch (const Json::parse_error& e) {
    // The library counts the byte after the fault; the place is where the reader stopped.
    const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
    error = "not valid JSON at " + lineAndColumn(text, at) + " (" + reason(e, ": ") + ")";
  } catch (const Json::exception& e) {  // a number beyond a double's range
    error = reason(e, "] ");
  } catch (const TooDeep&) {
    error = "nested deeper than " + std::to_string(kDeepestJson) + " levels";
  }
  return std::nullopt;
}

std::string dumpJson(const Json& json, int indent) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string lineAndColumn(std::string_view text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace farm
