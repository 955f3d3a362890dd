#include "state/record_file.h"

#include "platform/engine.h"

namespace farm::record_file {
namespace {

void note(Log& log, std::string_view line) {
  if (!line.empty()) log.line(line);
}

bool replace(Files& files, const std::string& path, std::string_view text) {
  return files.holds(path, text) || files.writeText(path, text);
}

}  // namespace

bool readText(Engine& engine, const RecordFile& file, const ReadRules& rules) {
  Files& files = engine.files;
  file.path = gameFilePath(engine, file.file);
  const bool there = files.exists(file.path);
  note(engine.log, there ? rules.found : rules.missing);
  if (!there && rules.create && !replace(files, file.path, defaultText(file.file))) return false;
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
  file.path = gameFilePath(engine, file.file);
  return replace(engine.files, file.path, text);
}

}  // namespace farm::record_file
