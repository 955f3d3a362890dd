#pragma once
#include <functional>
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

// The system calls behind a read or a write.
enum class FileCall { Open, Read, Write, Sync, Rename };

// UTF-8 text files. Every write replaces the file atomically: the new text goes to a temporary
// file in the same folder, is flushed to disk and renamed over the old file, and the folder is
// flushed, so a crash leaves either the old or the new content. A failure is logged with its
// reason and leaves the old file. Files remembers the text it last read from or wrote to each
// path, so that a writer can tell when a file already holds what it would write.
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

  // Removes the temporary files that a write cut short by a crash left in the three folders.
  void removeStaleTemporaries();
  static bool isTemporary(std::string_view fileName);  // ".Resources.json.a8Xk2Q"

  const std::set<std::string>& written() const { return written_; }  // paths written this run

  // Test seams. `fault` is asked before each call and fails it with the errno it returns, unless
  // 0; `beforeReplace` sees every text just before it goes to its temporary file.
  std::function<int(FileCall)> fault;
  std::function<void(const std::string& path, std::string_view text)> beforeReplace;

 private:
  bool injected(FileCall call) const;  // true, with errno set, when the seam fails the call
  bool writeAll(int fd, std::string_view text) const;
  bool syncFolder(const std::string& folder) const;

  Log& log_;
  std::set<std::string> written_;
  std::map<std::string, std::string, std::less<>> known_;  // the text last read or written
};

}  // namespace farm
