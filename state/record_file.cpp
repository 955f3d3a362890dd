#include "state/record_file.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "platform/engine.h"

namespace farm {
namespace record_file {
namespace {

void note(Log& log, std::string_view line) {
  if (!line.empty()) log.line(line);
}

// Hands the text to the writer, unless the file holds it already.
void replace(Files& files, const std::string& path, std::string_view text) {
  if (!files.holds(path, text)) files.writeText(path, text);
}

// "Resources.json.broken-20261223-230645", with "-2" and on after it should that be taken.
std::string brokenPath(Engine& engine, const std::string& path) {
  namespace chrono = std::chrono;
  const chrono::sys_seconds now{chrono::seconds(engine.clock.unixSeconds())};
  const chrono::sys_days day = chrono::floor<chrono::days>(now);
  const chrono::year_month_day date(day);
  const chrono::hh_mm_ss time(now - day);
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%04d%02u%02u-%02d%02d%02d", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()));
  const std::string broken = path + ".broken-" + stamp;
  std::string free = broken;
  for (int n = 2; engine.files.exists(free); ++n) free = broken + "-" + std::to_string(n);
  return free;
}

}  // namespace

bool locate(Engine& engine, const RecordFile& file) {
  if (const auto* fixed = std::get_if<GameFile>(&file.file)) {
    file.path = gameFilePath(engine, *fixed);
    return true;
  }
  const IdFileName& named = std::get<IdFileName>(file.file);
  file.path = idFilePath(engine, named.file, named.id).value_or("");
  return !file.path.empty();
}

namespace {

// Empty for a file that is not made when it is missing (a crop bed's writes its own state).
std::string_view defaultTextOf(const RecordFile& file) {
  if (const auto* fixed = std::get_if<GameFile>(&file.file)) return defaultText(*fixed);
  return std::get<IdFileName>(file.file).file == IdFile::Location ? kNewLocationText : "";
}

// Reads the file from its previous content instead, when that parses; `damaged` is the text the
// file holds, if it is there, and `why` says what is wrong with it.
bool usePrevious(Engine& engine, const RecordFile& file, const std::optional<std::string>& damaged,
                 const std::string& why, const Parse& parse) {
  Files& files = engine.files;
  const std::string previous = previousPath(file.path);
  if (!files.exists(previous)) return false;
  const std::optional<std::string> text = files.readText(previous);
  std::string error;
  if (!text || !parse(*text, error)) return false;
  std::string line = file.path + ": " + why + "; it is read from " + previous;
  if (damaged) {
    const std::string aside = brokenPath(engine, file.path);
    if (!files.writeNow(aside, *damaged)) return false;  // the damaged file is never lost
    line += ", and the damaged file is kept as " + aside;
  }
  engine.log.warning(line);
  file.data = *text;
  replace(files, file.path, *text);
  return true;
}

void damaged(Engine& engine, const RecordFile& file, const std::string& error,
             const ReadRules& rules) {
  std::string line = file.path + ": " + error + "; ";
  if (!rules.consequence.empty()) line += std::string(rules.consequence) + ", and ";
  line += rules.rewritten ? "the file is written anew" : "the file is left as it is";
  engine.log.warning(line);
}

}  // namespace

Read read(Engine& engine, const RecordFile& file, const ReadRules& rules, const Parse& parse) {
  Files& files = engine.files;
  if (!locate(engine, file)) return Read::Failed;
  std::optional<std::string> text = files.readIfThere(file.path);
  const bool there = text || files.exists(file.path);  // there, when it cannot be read
  note(engine.log, there ? rules.found : rules.missing);
  if (!there) {
    if (rules.ownerMakes) return Read::Missing;
    if (usePrevious(engine, file, std::nullopt, "it is missing", parse)) return Read::Parsed;
    const std::string_view made = defaultTextOf(file);
    if (rules.create && !made.empty()) replace(files, file.path, made);
    text = files.readText(file.path);
  }
  if (!text) return Read::Failed;
  file.data = *text;
  std::string error;
  if (parse(file.data, error) || usePrevious(engine, file, text, error, parse)) return Read::Parsed;
  damaged(engine, file, error, rules);
  return Read::Damaged;
}

bool write(Engine& engine, const RecordFile& file, std::string text, const Parse& parse) {
  Files& files = engine.files;
  if (!locate(engine, file)) return false;
  if (files.holds(file.path, text)) return true;
  // What the file holds now becomes its previous content, unless it is damaged. What this run
  // wrote there is whole records; only a text found on disk is parsed for that.
  if (const auto known = files.known(file.path); known && known->ours) {
    replace(files, previousPath(file.path), known->text);
  } else {
    std::string error;
    if (const std::optional<std::string> now = files.readIfThere(file.path);
        now && parse(*now, error))
      replace(files, previousPath(file.path), *now);
  }
  files.writeMoved(file.path, std::move(text));
  return true;
}

}  // namespace record_file

std::string previousPath(const std::string& path) { return path + ".prev"; }

}  // namespace farm
