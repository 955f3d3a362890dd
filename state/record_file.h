#pragma once
// The game's save files as their owners read and write them, whole and only through here: the
// record-array files, and the files that hold one record (Quests.json, a location's file).
//
// A read computes the file's path, makes a missing file with its default text, reads the whole
// text into the owner's `data` and parses it. A file that cannot be read or parsed is logged, in
// one line naming it, and left as it is. A write replaces the file with the records, indented,
// unless the file already holds that very text: an unchanged file is never rewritten. Writes go
// to the disk behind the frame (platform/files.h): one that fails there is logged a frame or so
// later, and the file keeps what it held.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "state/game_paths.h"
#include "state/json_helper.h"

namespace farm {

class Engine;

// A file named after an object id. An id that cannot name a file (idFileRefusal) is logged, and
// its file is neither read nor written.
struct IdFileName {
  IdFile file;
  std::string id;
};

// One owner's use of a file: which file, and the owner's `path` (set anew by every read and
// write; empty for a refused id) and `data` (the text it last read).
struct RecordFile {
  std::variant<GameFile, IdFileName> file;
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

namespace record_file {
bool readText(Engine& engine, const RecordFile& file, const ReadRules& rules);
void damaged(Engine& engine, const RecordFile& file, const std::string& error,
             const ReadRules& rules);
bool writeText(Engine& engine, const RecordFile& file, const std::string& text);
}  // namespace record_file

// The file's records, in file order; nullopt, logged, when the file cannot be read or parsed.
template <class T>
std::optional<std::vector<T>> readRecords(Engine& engine, const RecordFile& file,
                                          const ReadRules& rules = {}) {
  if (!record_file::readText(engine, file, rules)) return std::nullopt;
  std::string error;
  std::optional<std::vector<T>> records = JsonHelper<T>::FromJson(file.data, error);
  if (!records) {
    record_file::damaged(engine, file, error, rules);
    if (rules.rewritten) records.emplace();
  }
  return records;
}

// False, logged, for an id that cannot name a file: nothing is written.
template <class T>
bool writeRecords(Engine& engine, const RecordFile& file, const std::vector<T>& records) {
  return record_file::writeText(engine, file, JsonHelper<T>::ToJson(records, true));
}

// The same for a file that holds one record (Quests.json, a location's): the record, or nullopt,
// logged.
template <class T>
std::optional<T> readRecord(Engine& engine, const RecordFile& file, const ReadRules& rules = {}) {
  if (!record_file::readText(engine, file, rules)) return std::nullopt;
  std::string error;
  T record;
  if (fromJsonText(file.data, record, error)) return record;
  record_file::damaged(engine, file, error, rules);
  if (rules.rewritten) return T{};
  return std::nullopt;
}

template <class T>
bool writeRecord(Engine& engine, const RecordFile& file, const T& record) {
  return record_file::writeText(engine, file, toJsonText(record, true));
}

}  // namespace farm
