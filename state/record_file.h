#pragma once
// The record-array files as their owners read and write them, whole and only through here.
//
// A read computes the file's path, makes a missing file with its default text, reads the whole
// text into the owner's `data` and parses it. A write replaces the file with the records, indented,
// unless the file already holds that very text: an unchanged file is never rewritten.
//
// Each file keeps its previous good content beside it, as file + ".prev": a write first puts the
// text the file holds there, when it parses. A file that is missing or cannot be parsed is then
// read from its previous content, when that parses: the damaged file is kept aside byte for byte
// as file + ".broken-" + the time, the previous content takes its place, and one line is logged;
// at most one save is lost. Only when both fail is the file logged, in one line naming it, and
// left as it is.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_paths.h"
#include "state/json_helper.h"

namespace farm {

class Engine;

// One owner's use of a file: which file, and the owner's `path` (set anew by every read and
// write) and `data` (the text it last read).
struct RecordFile {
  GameFile file;
  std::string& path;
  std::string& data;
};

// How a read goes.
struct ReadRules {
  bool create = true;          // a missing file is made with its default text
  std::string_view found{};    // logged, when not empty, if the file is there
  std::string_view missing{};  // logged, when not empty, if it is not
  // What the owner does without the records, said in the line that logs a file it cannot parse.
  std::string_view consequence{};
  // The owner writes the file anew from its own state, so one that cannot be parsed reads as
  // no records instead of stopping the owner.
  bool rewritten = false;
};

std::string previousPath(const std::string& path);  // "Resources.json.prev"

namespace record_file {
// Parses a text of the file; false, with the reason in `error`, when it holds no records.
using Parse = std::function<bool(std::string_view text, std::string& error)>;
enum class Read { Parsed, Damaged, Failed };  // Damaged: logged; Failed: could not be read
Read read(Engine& engine, const RecordFile& file, const ReadRules& rules, const Parse& parse);
bool write(Engine& engine, const RecordFile& file, const std::string& text, const Parse& parse);

template <class T>
bool parses(std::string_view text, std::string& error) {
  return JsonHelper<T>::FromJson(text, error).has_value();
}
}  // namespace record_file

// The file's records, in file order; nullopt, logged, when the file cannot be read or parsed.
template <class T>
std::optional<std::vector<T>> readRecords(Engine& engine, const RecordFile& file,
                                          const ReadRules& rules = {}) {
  std::optional<std::vector<T>> records;
  const auto parse = [&](std::string_view text, std::string& error) {
    records = JsonHelper<T>::FromJson(text, error);
    return records.has_value();
  };
  const record_file::Read read = record_file::read(engine, file, rules, parse);
  if (read == record_file::Read::Parsed) return records;
  if (read == record_file::Read::Damaged && rules.rewritten) return std::vector<T>{};
  return std::nullopt;
}

// False, logged, when the file could not be written; it then keeps what it held.
template <class T>
bool writeRecords(Engine& engine, const RecordFile& file, const std::vector<T>& records) {
  return record_file::write(engine, file, JsonHelper<T>::ToJson(records, true),
                            record_file::parses<T>);
}

}  // namespace farm
