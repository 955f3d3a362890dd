#pragma once
// The thread behind Files that puts texts on disk, so that a frame never waits for the disk.
//
// The game thread hands over batches of (path, whole text), in order, as they are. The writer
// takes what has been handed over whenever it is free: for each path only the last text handed
// over (the others would be replaced at once anyway), in the order the paths were first handed
// over. Each file is replaced atomically (a temporary file in the same folder, flushed, renamed
// over the old one), and then each folder that changed is flushed once. It remembers the text it
// last wrote to each path, or that the game last read there. What failed waits in the writer
// until the game thread takes it, so that only the game thread logs. The writes done go back to
// the game thread, whose next writes fill their strings again: saving makes and frees no memory
// on the game thread once the game runs, and the two threads never free each other's. Every
// member is called on the game thread; all that the two threads share is behind one mutex.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace farm {

// The system calls behind a read or a write.
enum class FileCall { Open, Read, Write, Sync, Rename };

// A test seam: asked before each call, it fails the call with the errno it returns, unless 0.
using FaultSeam = std::function<int(FileCall)>;

class FileWriter {
 public:
  static constexpr std::string_view kTemporarySuffix = ".XXXXXX";  // filled in by mkstemp
  struct Write {
    std::string path, text;
  };
  struct Failure {
    std::string path, reason;
  };
  // A text a path holds as far as this run knows; `ours` when this run wrote it there, rather
  // than found it by a read.
  struct KnownText {
    std::string text;
    bool ours;
  };

  FileWriter() = default;
  ~FileWriter();  // writes what was handed over, then stops
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // `fault` is the seam for the calls of these writes and of those still waiting. What is left in
  // `writes` are writes to be filled again (see supersede()).
  void hand(std::vector<Write>& writes, const FaultSeam& fault = {});
  // The text a path will hold once the writer is done with it; none when nothing is to be
  // written there.
  std::optional<std::string> pending(const std::string& path) const;
  bool writes(const std::string& path) const;  // whether it has a text for the path
  // What pending() says, or else what the path held after this run's last read or write there;
  // none when this run does not know. The disk is not asked.
  std::optional<KnownText> known(const std::string& path) const;
  // Whether the path will hold `text` once the writer is done, or, with nothing to write there,
  // holds it now as far as this run knows. A file that a read found in the game's frame `frame`
  // is taken to be there still; any other is looked for on disk.
  bool holds(const std::string& path, std::string_view text, std::uint64_t frame) const;
  // A read found that text there, in the game's frame `frame`.
  void learn(const std::string& path, std::string text, std::uint64_t frame);
  void forget(const std::string& path);  // the file changed otherwise
  void wait();                           // until everything handed over is on disk
  // Replaces one file at once, on this thread, after what was handed over; the reason in
  // `failure` when it cannot.
  bool writeNow(const Write& write, const FaultSeam& fault, std::string& failure);
  std::vector<Failure> takeFailures();
  std::vector<Failure> takeUnflushedFolders();        // each folder with the reason
  std::vector<Write> takeSpent();                     // writes done, for their strings
  std::set<std::string> written() const;              // paths that took their texts
  std::uint64_t flushes() const { return flushes_; }  // fsync calls so far

  // True, with errno set, when the seam fails the call.
  static bool injected(const FaultSeam& fault, FileCall call);
  static bool writeAll(int fd, std::string_view text, const FaultSeam& fault);

 private:
  // A batch keeps its writes where they are until they are spent, so that the index can point at
  // them.
  using Batch = std::vector<Write>;
  void run();
  const Write* find(const std::string& path) const;  // its last write; with the lock held
  void index(const Write& w) const;                  // with the lock held
  void unindex(const std::vector<Batch>& spent);     // with the lock held
  // When `writes` begins with the same paths as the batch still waiting, in the same order, their
  // texts swap places with the waiting ones, which stay in `writes` to be filled again: so a
  // writer behind the game keeps one batch, and the game refills the strings it just filled. The
  // number of writes swapped, or 0. With the lock held.
  std::size_t supersede(Batch& waiting, Batch& writes);
  // The reason each cannot, or "".
  std::string replace(const std::string& path, std::string_view text, const FaultSeam& fault);
  std::string flushFolder(const std::string& folder, const FaultSeam& fault);
  bool flush(int fd, const FaultSeam& fault);

  mutable std::mutex mutex_;
  std::condition_variable work_, idle_;
  std::vector<Batch> handed_;   // not yet taken, in order
  std::vector<Batch> writing_;  // taken, in order: the last of each path is written
  // The last write of each path in the first `indexed_` batches of writing_ and handed_, which
  // find() brings up to date when it is asked.
  mutable std::unordered_map<std::string_view, const Write*> latest_;
  mutable std::size_t indexed_ = 0;
  std::vector<Write> spent_;
  std::vector<Failure> failures_;
  std::vector<Failure> unflushed_;
  std::set<std::string> written_;
  struct Known {
    std::string text;
    std::optional<std::uint64_t> readIn;  // the frame of the read that found it, if one did
  };
  std::unordered_map<std::string, Known> known_;  // on disk, as far as this run knows
  FaultSeam fault_;                               // the one last handed over
  std::atomic<std::uint64_t> flushes_ = 0;
  bool busy_ = false;  // writing what it took
  bool stopping_ = false;
  std::thread thread_;  // started by the first batch
};

}  // namespace farm
