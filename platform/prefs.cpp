/*
 * Holds named int, float and string settings in memory and mirrors them to one JSON file, each
 * with its type beside its value. Opening a file replaces the whole map with the entries that can
 * be read; getters then answer from the map alone, and a change writes the complete map out again.
 * Changes stay in memory only while the file name is empty, or after a file that could not be read
 * or, being broken, could not be copied aside.
 */
#include "platform/prefs.h"

#include <cmath>
#include <optional>
#include <utility>

#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/log.h"

namespace farm {
namespace {

// The index is that of the variant's active alternative, so this order must match the alternatives
// of Value, and the names must match those readEntry compares with.
const char* typeName(std::size_t index) {
  static const char* names[] = {"int", "float", "string"};
  return names[index];
}

// An entry {"type": "int", "value": 2}: nullopt unless the value is of its type, and in range.
template <class Value>
std::optional<Value> readEntry(const Json& entry) {
  if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) return {};
  const Json& type = entry["type"];
  const Json& value = entry["value"];
  if (type == "int" && value.is_number_integer()) {
    // Unsigned numbers are checked as unsigned: 18446744073709551615 taken as signed would turn
    // into -1 and pass as an int.
    const bool fits = value.is_number_unsigned() ? std::in_range<int>(value.get<std::uint64_t>())
                                                 : std::in_range<int>(value.get<std::int64_t>());
    if (fits) return Value(value.get<int>());
  } else if (type == "float" && value.is_number()) {
    // Narrowing can overflow: 1e300 is a finite double but becomes infinity as a float, and the
    // entry is refused.
    const float number = float(value.get<double>());
    if (std::isfinite(number)) return Value(number);
  } else if (type == "string" && value.is_string()) {
    return Value(value.get<std::string>());
  }
  return {};
}

}  // namespace

void Prefs::open(const std::string& file) {
  file_ = file;
  // Cleared before the file is looked at, so a missing file gives empty preferences that can still
  // be saved.
  values_.clear();
  writable_ = true;
  if (!files_.exists(file)) return;
  const std::optional<std::string> text = files_.readText(file);
  if (!text) {
    // A failed read says nothing about the file: it stays whole, and is not written over.
    log_.error("preferences in " + file + " cannot be read; they are not saved this run");
    writable_ = false;
    return;
  }
  std::string error;
  const std::optional<Json> json = parseJson(*text, error);
  if (!json || !json->is_object()) return keepAside(*text, json ? "not a JSON object" : error);
  for (const auto& [key, entry] : json->items()) {
    if (const std::optional<Value> value = readEntry<Value>(entry))
      values_[key] = *value;
    else
      log_.warning("preference " + key + " in " + file + " is not an int, float or string");
  }
}

// The map is empty by now and the next save replaces the file, so writing stays allowed only if
// the broken text was copied first or there was none.
void Prefs::keepAside(const std::string& text, const std::string& why) {
  const std::string broken = file_ + ".broken";
  if (text.empty()) {
    log_.error("preferences file " + file_ + " is empty; the preferences start afresh");
  } else if (files_.writeNow(broken, text)) {
    log_.error("preferences file " + file_ + " is broken (" + why + "); it is kept as " + broken);
  } else {
    log_.error("preferences file " + file_ + " is broken (" + why +
               ") and cannot be kept aside; it is not written this run");
    writable_ = false;
  }
}

bool Prefs::hasKey(const std::string& key) const { return values_.count(key) > 0; }

int Prefs::getInt(const std::string& key, int fallback) const {
  // A value of another type gives the fallback, unconverted: after setInt of 2, getFloat with
  // fallback 1.5 returns 1.5.
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                        : fallback;
}

float Prefs::getFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<float>(it->second)
             ? std::get<float>(it->second)
             : fallback;
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<std::string>(it->second)
             ? std::get<std::string>(it->second)
             : fallback;
}

void Prefs::setInt(const std::string& key, int value) { set(key, value); }
void Prefs::setFloat(const std::string& key, float value) { set(key, value); }
void Prefs::setString(const std::string& key, const std::string& value) { set(key, value); }
void Prefs::setStringLater(const std::string& key, const std::string& value) {
  set(key, value, true);
}

void Prefs::deleteKey(const std::string& key) {
  if (values_.erase(key)) save();
}

void Prefs::deleteAll() {
  values_.clear();
  save();
}

void Prefs::set(const std::string& key, Value value, bool later) {
  // An existing entry is left untouched here, so the old value can be compared. Int 2 and float 2
  // differ as variants, so a change of type alone is saved too.
  auto [it, added] = values_.try_emplace(key, value);
  if (!added && it->second == value) return;  // the file holds it already
  it->second = std::move(value);
  save(later);
}

void Prefs::save(bool later) {
  if (file_.empty() || !writable_) return;
  Json json = Json::object();
  for (const auto& [key, value] : values_) {
    Json entry = {{"type", typeName(value.index())}};
    std::visit([&](const auto& v) { entry["value"] = v; }, value);
    json[key] = entry;
  }
  std::string text = dumpJson(json, 2) + "\n";
  if (later)
    files_.writeLater(file_, text);
  else
    files_.writeMoved(file_, std::move(text));
}

}  // namespace farm
