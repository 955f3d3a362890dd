#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/file_writer.h"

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

// UTF-8 text files. A write hands the whole text to the writer thread (file_writer.h) at the end
// of the frame and returns at once; the writer replaces the file atomically (a temporary file in
// the same folder, flushed to disk and renamed over the old file, then the folder flushed), so a
// crash leaves either the old or the new content. A failure is logged with its reason at a later
// frame and leaves the old file. Until a write is done, reads and checks of its path see its
// text. The text last read from or written to each path is remembered, so that a writer can tell
// when a file already holds what it would write.
class Files {
 public:
  explicit Files(Log& log) : log_(log) {}
  ~Files();  // finishes every write asked for
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  Directories directories;

  bool exists(const std::string& path) const;
  std::optional<std::string> readText(const std::string& path);  // nullopt, logged, on failure
  // The same for a file that may not be there: nullopt, not logged, when it is not a file.
  std::optional<std::string> readIfThere(const std::string& path);
  void writeText(const std::string& path, std::string_view text);
  // The same without a copy, for a text made to be written: the text itself goes to the writer,
  // and `text` comes back empty, holding the memory of a write already done, for the next text.
  void writeMoved(const std::string& path, std::string&& text);
  // A write that may wait: it goes to the writer with the next frame that writes anything, or
  // when the game closes, unless a write of the same path comes first. A killed game before then
  // loses it. Reads and checks see its text at once.
  void writeLater(const std::string& path, std::string_view text);
  // Replaces the file at once, on this thread, for a file the caller waits for; false, logged,
  // when it cannot.
  bool writeNow(const std::string& path, std::string_view text);
  bool appendLine(const std::string& path, std::string_view line);  // for append-only journals
  // The file holds `text` as far as this run knows: the last write asked for there, or else its
  // last successful read or write, had exactly that text, no append came after it, and the file
  // is there: read in this frame, or else looked for on disk.
  bool holds(const std::string& path, std::string_view text) const;
  // What the path holds as far as this run knows, without asking the disk: the write still to
  // come there, or else the text of this run's last read or write of it (FileWriter::known).
  std::optional<FileWriter::KnownText> known(const std::string& path) const;
  // The name in the folder, with one '/' between; the name alone when it is absolute or the
  // folder empty.
  static std::string join(const std::string& folder, const std::string& name);

  // Once a frame, at its end: logs the writes that failed since, and hands this frame's to the
  // writer.
  void endFrame();
  // The game is closing: every write asked for is on disk when this returns, failures logged.
  void drain();
  // The game is killed: the writes of this frame are lost; those handed over still finish.
  void abandon();

  std::set<std::string> written() const;                       // paths written this run
  std::uint64_t flushes() const { return writer_.flushes(); }  // fsync calls so far

  // Removes the temporary files that a write cut short by a crash left in the three folders.
  void removeStaleTemporaries();
  static bool isTemporary(std::string_view fileName);  // ".Resources.json.a8Xk2Q"

  // Test seams. `fault` is asked before each call, on either thread, and fails it with the errno
  // it returns, unless 0. While it is set, each frame waits for the writer, so that its calls
  // come in the same order in every run and never at the same time as the game's.
  // `beforeReplace` sees every text as it is handed over, on the game thread.
  FaultSeam fault;
  std::function<void(const std::string& path, std::string_view text)> beforeReplace;

  // For tests of a game killed at some moment: after `writes` more whole-file writes asked for,
  // nothing more is written, writes and appends alike, as if the process had died there; the
  // callers are told that all went well. nullopt writes through again.
  void stopAfterWrites(std::optional<int> writes) { writesLeft_ = writes; }

 private:
  bool stopped();  // counts one write; true once the writes have stopped
  FileWriter::Write* queue(const std::string& path);  // a write of this frame, its text to be set
  void logFailures();
  std::optional<std::string> read(const std::string& path, bool expected);
  std::optional<std::string> readFromDisk(const std::string& path, bool expected) const;
  void handQueued();  // this frame's writes to the writer
  void dropQueued();
  bool injected(FileCall call) const;  // FileWriter::injected, with `fault`
  // The write still to come at the path: the waiting one, or else this frame's last.
  const FileWriter::Write* lastQueued(const std::string& path) const;
  void queueLater();  // the waiting writes go with this frame's
  void dropLater(const std::string& path);

  Log& log_;
  // This frame's writes, in order, are the first `used_`; the others are last frame's, handed
  // back to be filled again.
  std::vector<FileWriter::Write> queued_;
  std::size_t used_ = 0;
  // Each path's last write in the first `indexed_` of queued_, while `batch` is this frame's: the
  // paths are kept from frame to frame, so that saving the same files again makes no memory. A
  // write only adds to queued_; lastQueued() brings the index up to date when it is asked.
  struct Queued {
    std::uint64_t batch;
    std::size_t at;
  };
  mutable std::unordered_map<std::string, Queued> lastQueued_;
  mutable std::size_t indexed_ = 0;
  std::uint64_t batch_ = 0;               // how many batches went to the writer
  std::vector<FileWriter::Write> spare_;  // written, their strings to be filled again
  std::vector<FileWriter::Write> later_;  // waiting for a frame that writes, one for each path
  FileWriter writer_;
  std::set<std::string> appended_;
  std::optional<int> writesLeft_;
};

}  // namespace farm
