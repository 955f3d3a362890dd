#include "state/record_file.h"

#include "platform/engine.h"

namespace farm::record_file {
namespace {

void note(Log& log, std::string_view line) {
  if (!line.empty()) log.line(line);
}

// Hands the text to the writer, unless the file holds it already.
void replace(Files& files, const std::string& path, std::string_view text) {
  if (!files.holds(path, text)) files.writeText(path, text);
}

// The file's path, set in the owner's `path`; false for an id that cannot name a file.
bool findPath(Engine& engine, const RecordFile& file) {
  if (const auto* fixed = std::get_if<GameFile>(&file.file)) {
    file.path = gameFilePath(engine, *fixed);
    return true;
  }
  const IdFileName& named = std::get<IdFileName>(file.file);
  file.path = idFilePath(engine, named.file, named.id).value_or("");
  return !file.path.empty();
}

// Empty for a file that is not made when it is missing (a crop bed's writes its own state).
std::string_view defaultTextOf(const RecordFile& file) {
  if (const auto* fixed = std::get_if<GameFile>(&file.file)) return defaultText(*fixed);
  return std::get<IdFileName>(file.file).file == IdFile::Location ? kNewLocationText : "";
}

}  // namespace

bool readText(Engine& engine, const RecordFile& file, const ReadRules& rules) {
  Files& files = engine.files;
  if (!findPath(engine, file)) return false;
  const bool there = files.exists(file.path);
  note(engine.log, there ? rules.found : rules.missing);
  const std::string_view made = defaultTextOf(file);
  if (!there && rules.create && !made.empty()) replace(files, file.path, made);
  const std::optional<std::string> text = files.readText(file.path);
  if (!text) return false;
  file.data = *text;
  return true;
}

void damaged(Engine& engine, const RecordFile& file, const std::string& error,
             const ReadRules& rules) {
  std::string line = file.path + ": " + error + "; ";
  if (!rules.consequence.empty()) line += std::string(rules.consequence) + ", and ";
  line += rules.rewritten ? "the file is written anew" : "the file is left as it is";
  engine.log.warning(line);
}

bool writeText(Engine& engine, const RecordFile& file, const std::string& text) {
  if (!findPath(engine, file)) return false;
  replace(engine.files, file.path, text);
  return true;
}

}  // namespace farm::record_file
