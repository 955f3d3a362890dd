#pragma once
#include <map>
#include <string>
#include <variant>

namespace farm {

class Files;
class Log;

// The key/value preferences store: ints, floats and strings kept in one JSON file in the
// persistent-data folder. Every change is written through at once, so a killed game keeps it.
class Prefs {
 public:
  Prefs(Files& files, Log& log) : files_(files), log_(log) {}
  // Reads the file. One that is not a preferences file is kept aside as file + ".broken" and the
  // store starts empty; one that cannot be read is left alone, and nothing is written this run.
  void open(const std::string& file);

  bool hasKey(const std::string& key) const;
  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  void deleteKey(const std::string& key);
  void deleteAll();

 private:
  using Value = std::variant<int, float, std::string>;
  void set(const std::string& key, Value value);
  void save();
  void keepAside(const std::string& text, const std::string& why);

  Files& files_;
  Log& log_;
  std::string file_;
  std::map<std::string, Value> values_;
  bool writable_ = false;
};

}  // namespace farm
