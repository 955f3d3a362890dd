#pragma once
// The game's save files as their owners read and write them, whole and only through here: the
// record-array files, and the files that hold one record (Quests.json, a location's file).
//
// A read computes the file's path, makes a missing file with its default text, reads the whole
// text into the owner's `data` and parses it. A write replaces the file with the records, indented,
// unless the file already holds that very text: an unchanged file is never rewritten. Writes go
// to the disk behind the frame (platform/files.h): one that fails there is logged a frame or so
// later, and the file keeps what it held.
//
// Each file keeps its previous good content beside it, as file + ".prev": a write first hands
// the text the file holds over to be written there: the text this run last wrote there, or else
// the text on disk, when it parses. A file that is missing or
// cannot be parsed is then read from its previous content, when that parses: the damaged file is
// kept aside byte for byte as file + ".broken-" + the time, on disk before anything else is done,
// the previous content takes its place, and one line is logged; at most one save is lost. Only when
// both fail is the file logged, in one line naming it, and left as it is.
#include <functional>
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
  bool create = true;  // a missing file is made with its default text
  // The owner makes a missing file from its own state: the read of one says Missing and does
  // nothing more.
  bool ownerMakes = false;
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
// Sets the owner's `path`; false, logged, for an id that cannot name a file.
bool locate(Engine& engine, const RecordFile& file);
// Parses a text of the file; false, with the reason in `error`, when it holds no records.
using Parse = std::function<bool(std::string_view text, std::string& error)>;
// Damaged: logged; Failed: could not be read; Missing: for an owner that makes the file.
enum class Read { Parsed, Damaged, Failed, Missing };
Read read(Engine& engine, const RecordFile& file, const ReadRules& rules, const Parse& parse);
bool write(Engine& engine, const RecordFile& file, std::string text, const Parse& parse);

// Reads the file as an R that `from` parses; an owner that writes the file anew gets an empty R
// for a damaged one.
template <class R, class From>
std::optional<R> readAs(Engine& engine, const RecordFile& file, const ReadRules& rules, From from) {
  std::optional<R> result;
  const Read outcome = read(engine, file, rules, [&](std::string_view text, std::string& error) {
    result = from(text, error);
    return result.has_value();
  });
  if (outcome == Read::Parsed) return result;
  if (outcome == Read::Damaged && rules.rewritten) return R{};
  return std::nullopt;
}

template <class T>
Read readInto(Engine& engine, const RecordFile& file, T& record, const ReadRules& rules);

template <class From>
Parse parsing(From from) {
  return
      [from](std::string_view text, std::string& error) { return from(text, error).has_value(); };
}

// Whether the text holds one T, without keeping it.
template <class T>
bool holdsOne(std::string_view text, std::string& error) {
  T check;
  return fromJsonText(text, check, error);
}

template <class T>
std::optional<T> oneRecord(std::string_view text, std::string& error) {
  T record;
  if (!fromJsonText(text, record, error)) return std::nullopt;
  return record;
}
}  // namespace record_file

// The file's records, in file order; nullopt, logged, when the file cannot be read or parsed.
template <class T>
std::optional<std::vector<T>> readRecords(Engine& engine, const RecordFile& file,
                                          const ReadRules& rules = {}) {
  return record_file::readAs<std::vector<T>>(engine, file, rules, JsonHelper<T>::FromJson);
}

// False, logged, for an id that cannot name a file: nothing is written.
template <class T>
bool writeRecords(Engine& engine, const RecordFile& file, const std::vector<T>& records) {
  return record_file::write(engine, file, JsonHelper<T>::ToJson(records, true),
                            record_file::parsing(JsonHelper<T>::FromJson));
}

// The same for a file that holds one record (Quests.json, a location's): the record, or nullopt,
// logged.
template <class T>
std::optional<T> readRecord(Engine& engine, const RecordFile& file, const ReadRules& rules = {}) {
  return record_file::readAs<T>(engine, file, rules, record_file::oneRecord<T>);
}

// Reads a file of one record over `record`, as a crop bed takes its file over the scene's values:
// the members the file holds replace their fields and the others keep theirs. It is taken whole
// or not at all: a fresh record reads it first, so one unusable member changes nothing. False,
// logged, when the file cannot be read or parsed.
template <class T>
bool readInto(Engine& engine, const RecordFile& file, T& record, const ReadRules& rules = {}) {
  return record_file::readInto(engine, file, record, rules) == record_file::Read::Parsed;
}

// The same, saying how the read went.
template <class T>
record_file::Read record_file::readInto(Engine& engine, const RecordFile& file, T& record,
                                        const ReadRules& rules) {
  std::optional<Json> json;  // the last text parsed, which is the text read when it holds a T
  const auto holdsOne = [&json](std::string_view text, std::string& error) {
    json = parseJson(text, error);
    T check;
    return json && fromJson(*json, check, error);
  };
  const Read outcome = read(engine, file, rules, holdsOne);
  std::string error;
  return outcome != Read::Parsed || fromJson(*json, record, error) ? outcome : Read::Failed;
}

template <class T>
bool writeRecord(Engine& engine, const RecordFile& file, const T& record) {
  return record_file::write(engine, file, toJsonText(record, true), record_file::holdsOne<T>);
}

}  // namespace farm
