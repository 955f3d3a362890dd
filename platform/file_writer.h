#pragma once
// The thread behind Files that puts texts on disk, so that a frame never waits for the disk.
//
// The game thread hands over batches of (path, whole text), in order. The writer takes what has
// been handed over whenever it is free: for each path only the last text handed over (the others
// would be replaced at once anyway), in the order the paths were first handed over. Each file is
// replaced atomically (a temporary file in the same folder, flushed, renamed over the old one),
// a text the file already holds is not written again, and then each folder that changed is
// flushed once. What failed waits in the writer until the game thread takes it, so that only
// the game thread logs. Every member is called on the game thread; all that the two threads share
// is behind one mutex.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace farm {

class FileWriter {
 public:
  struct Write {
    std::string path, text;
  };
  struct Outcome {
    std::string path;
    std::string failure;  // empty when the file holds the text
  };

  FileWriter() = default;
  ~FileWriter();  // writes what was handed over, then stops
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void hand(std::vector<Write> writes);
  // The text a path will hold once the writer is done with it; none when nothing is to be
  // written there.
  std::optional<std::string> pending(const std::string& path) const;
  void wait();  // until everything handed over is on disk
  // Replaces one file at once, on this thread, after what was handed over; the reason in
  // `failure` when it cannot.
  bool writeNow(const Write& write, std::string& failure);
  std::vector<Outcome> takeOutcomes();
  std::vector<std::string> takeUnflushedFolders();
  std::uint64_t flushes() const { return flushes_; }  // fsync calls so far

 private:
  void run();
  std::string replace(const std::string& path, std::string_view text);  // the reason it cannot
  bool flushFolder(const std::string& folder);
  bool flush(int fd);

  mutable std::mutex mutex_;
  std::condition_variable work_, idle_;
  std::vector<std::string> order_;                        // handed over, not yet taken
  std::unordered_map<std::string, std::string> texts_;    // the last text of each of those
  std::unordered_map<std::string, std::string> writing_;  // taken, not yet written
  std::vector<Outcome> outcomes_;
  std::vector<std::string> unflushed_;
  std::atomic<std::uint64_t> flushes_ = 0;
  bool busy_ = false;  // writing what it took
  bool stopping_ = false;
  std::thread thread_;  // started by the first batch
};

}  // namespace farm
