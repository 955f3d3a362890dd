#include "platform/prefs.h"

#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/log.h"

namespace farm {
namespace {

const char* typeName(std::size_t index) {
  static const char* names[] = {"int", "float", "string"};
  return names[index];
}

}  // namespace

void Prefs::open(const std::string& file) {
  file_ = file;
  values_.clear();
  if (!files_.exists(file)) return;
  const auto text = files_.readText(file);
  const auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
  if (!json.is_object()) {
    log_.error("preferences file " + file + " is broken; it is kept as " + file + ".broken");
    if (text) files_.writeText(file + ".broken", *text);
    return;
  }
  for (const auto& [key, entry] : json.items()) {
    const auto type = entry.value("type", "");
    const auto& value = entry.contains("value") ? entry["value"] : nlohmann::json();
    if (type == "int" && value.is_number_integer())
      values_[key] = value.get<int>();
    else if (type == "float" && value.is_number())
      values_[key] = value.get<float>();
    else if (type == "string" && value.is_string())
      values_[key] = value.get<std::string>();
    else
      log_.warning("preference " + key + " in " + file + " is not an int, float or string");
  }
}

bool Prefs::hasKey(const std::string& key) const { return values_.count(key) > 0; }

int Prefs::getInt(const std::string& key, int fallback) const {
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

void Prefs::deleteKey(const std::string& key) {
  if (values_.erase(key)) save();
}

void Prefs::deleteAll() {
  values_.clear();
  save();
}

void Prefs::set(const std::string& key, Value value) {
  auto [it, added] = values_.try_emplace(key, value);
  if (!added && it->second == value) return;  // the file holds it already
  it->second = std::move(value);
  save();
}

void Prefs::save() {
  if (file_.empty()) return;
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    nlohmann::json entry = {{"type", typeName(value.index())}};
    std::visit([&](const auto& v) { entry["value"] = v; }, value);
    json[key] = entry;
  }
  files_.writeText(file_, json.dump(2) + "\n");
}

}  // namespace farm
