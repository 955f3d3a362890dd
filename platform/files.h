#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace farm {

class Log;

// The phone keeps every file in the persistent-data folder; the desktop spreads them over the
// three folders.
enum class PlatformKind { Phone, Desktop };

struct Directories {
  std::string persistentData;
  std::string data;
  std::string streamingAssets;
  PlatformKind platform = PlatformKind::Phone;
};

// UTF-8 text files. Every write replaces the file atomically: the new text goes to a temporary
// file in the same folder, is flushed to disk and renamed over the old file, and the folder is
// flushed, so a crash leaves either the old or the new content. A failure is logged and leaves
// the old file. Files remembers the text it last read from or wrote to each path, so that a writer
// can tell when a file already holds what it would write.
class Files {
 public:
  explicit Files(Log& log) : log_(log) {}

  Directories directories;

  bool exists(const std::string& path) const;
  std::optional<std::string> readText(const std::string& path);  // nullopt, logged, on failure
  bool writeText(const std::string& path, std::string_view text);
  bool appendLine(const std::string& path, std::string_view line);  // for append-only journals
  // The file is there and holds `text` as far as this run knows: its last successful read or
  // write here had exactly that text, and no append came after it.
  bool holds(const std::string& path, std::string_view text) const;
  static std::string join(const std::string& folder, const std::string& name);

  const std::set<std::string>& written() const { return written_; }  // paths written this run

  // For tests of a game killed at some moment: after `writes` more whole-file writes nothing
  // reaches the disk any more, writes and appends alike, as if the process had died there; the
  // callers are told that all went well. nullopt writes through again.
  void stopAfterWrites(std::optional<int> writes) { writesLeft_ = writes; }

 private:
  bool stopped();  // counts one write; true once the writes have stopped
  Log& log_;
  std::set<std::string> written_;
  std::map<std::string, std::string, std::less<>> known_;  // the text last read or written
  std::optional<int> writesLeft_;
};

}  // namespace farm
