/*
 * Saves files on a background thread. hand() queues batches under the mutex, and run() takes the
 * whole queue, writes the last text of each path through a temporary file and a rename, flushes
 * the folders, and then publishes results for the take functions. Meanwhile lookups answer from
 * the queued writes first, through an index of the latest write per path, and then from `known_`,
 * the text last written or read. Index entries point into the batches, so they must be removed
 * before a batch is emptied.
 */
#include "platform/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <unordered_map>
#include <utility>

namespace farm {
namespace fs = std::filesystem;
namespace {

std::string describeErrno() { return std::strerror(errno); }

}  // namespace

// Lets a fault hook stand in for a system call. A nonzero result is put in errno, so callers
// report it just like a real failure; zero or no hook lets the call go ahead.
bool FileWriter::injected(const FaultSeam& fault, FileCall call) {
  const int error = fault ? fault(call) : 0;
  if (error != 0) errno = error;
  return error != 0;
}

// Goes on after short writes: if 4 of 10 bytes are taken, the next round offers the other 6. An
// interrupted call is repeated, and empty text succeeds without a write.
bool FileWriter::writeAll(int fd, std::string_view text, const FaultSeam& fault) {
  while (!text.empty()) {
    const ssize_t n = injected(fault, FileCall::Write) ? -1 : ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so one is supplied for the caller's message.
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    text.remove_prefix(size_t(n));
  }
  return true;
}

FileWriter::~FileWriter() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock so that the worker can't miss it between checking its condition and going
    // to sleep. The worker still writes everything queued before the join returns.
    stopping_ = true;
  }
  work_.notify_one();
  if (thread_.joinable()) thread_.join();
}

// Takes over `writes`, but may leave old entries in it: texts that a newer one displaced come back
// to the caller there. The thread starts with the first non-empty batch, and `thread_` is touched
// outside the lock, so calls must not overlap.
void FileWriter::hand(std::vector<Write>& writes, const FaultSeam& fault) {
  if (writes.empty()) return;
  {
    const std::lock_guard lock(mutex_);
    fault_ = fault;
    // With a and b waiting and a, b, c handed in, the new texts of a and b replace the waiting
    // ones, c becomes a batch of its own, and `writes` keeps two entries with the old texts.
    const std::size_t kept = handed_.empty() ? 0 : supersede(handed_.back(), writes);
    if (kept == 0) {
      handed_.push_back(std::exchange(writes, {}));
    } else if (kept < writes.size()) {
      handed_.emplace_back(std::make_move_iterator(writes.begin() + std::ptrdiff_t(kept)),
                           std::make_move_iterator(writes.end()));
      writes.resize(kept);
    }
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  work_.notify_one();
}

// Works only if `writes` begins with the same paths in the same order as `waiting`. Just the texts
// are swapped: paths and addresses stay, so index entries remain valid.
std::size_t FileWriter::supersede(Batch& waiting, Batch& writes) {
  if (writes.size() < waiting.size() ||
      !std::equal(waiting.begin(), waiting.end(), writes.begin(),
                  [](const Write& a, const Write& b) { return a.path == b.path; }))
    return 0;
  for (std::size_t i = 0; i < waiting.size(); ++i) std::swap(waiting[i].text, writes[i].text);
  return waiting.size();
}

// Needs the mutex held. Batches are indexed on the first lookup after they arrive; `indexed_`
// counts them through `writing_` and on into `handed_`, so the count still fits when the worker
// moves the queue across.
const FileWriter::Write* FileWriter::find(const std::string& path) const {
  for (; indexed_ < writing_.size() + handed_.size(); ++indexed_) {
    const bool taken = indexed_ < writing_.size();
    for (const Write& w : taken ? writing_[indexed_] : handed_[indexed_ - writing_.size()])
      index(w);
  }
  const auto it = latest_.find(path);
  return it == latest_.end() ? nullptr : it->second;
}

void FileWriter::index(const Write& w) const {
  const auto [it, added] = latest_.try_emplace(w.path, &w);
  if (added) return;
  // The key views the path of the write it names, which may be spent before this one.
  auto node = latest_.extract(it);
  node.key() = w.path;
  node.mapped() = &w;
  latest_.insert(std::move(node));
}

void FileWriter::unindex(const std::vector<Batch>& spent) {
  // Batches that no lookup has reached yet have no entries to remove.
  const std::size_t indexed = std::min(indexed_, spent.size());
  for (std::size_t b = 0; b < indexed; ++b)
    for (const Write& w : spent[b])
      if (const auto it = latest_.find(w.path); it != latest_.end() && it->second == &w)
        latest_.erase(it);
  indexed_ -= indexed;
}

std::optional<std::string> FileWriter::pending(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  const Write* w = find(path);
  return w ? std::optional(w->text) : std::nullopt;
}

// The flag is true for text queued or written here and false for text that learn() recorded.
std::optional<FileWriter::KnownText> FileWriter::known(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  if (const Write* w = find(path)) return KnownText{w->text, true};
  const auto it = known_.find(path);
  if (it == known_.end()) return std::nullopt;
  return KnownText{it->second.text, !it->second.readIn};
}

bool FileWriter::writes(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  return find(path) != nullptr;
}

bool FileWriter::holds(const std::string& path, std::string_view text, std::uint64_t frame) const {
  const std::lock_guard lock(mutex_);
  if (const Write* w = find(path)) return w->text == text;
  const auto known = known_.find(path);
  if (known == known_.end() || known->second.text != text) return false;
  std::error_code error;
  // Text read in during this same frame is accepted without asking the disk; otherwise the file
  // must still exist, though its content is not compared again.
  return known->second.readIn == frame || fs::is_regular_file(path, error);
}

void FileWriter::learn(const std::string& path, std::string text, std::uint64_t frame) {
  const std::lock_guard lock(mutex_);
  known_[path] = {std::move(text), frame};
}

void FileWriter::forget(const std::string& path) {
  const std::lock_guard lock(mutex_);
  known_.erase(path);
}

void FileWriter::wait() {
  std::unique_lock lock(mutex_);
  // The queue is empty as soon as the worker takes it, so `busy_` covers the time until the files
  // are written.
  idle_.wait(lock, [&] { return handed_.empty() && !busy_; });
}

std::vector<FileWriter::Failure> FileWriter::takeFailures() {
  const std::lock_guard lock(mutex_);
  return std::exchange(failures_, {});
}

std::vector<FileWriter::Write> FileWriter::takeSpent() {
  const std::lock_guard lock(mutex_);
  return std::exchange(spent_, {});
}

std::set<std::string> FileWriter::written() const {
  const std::lock_guard lock(mutex_);
  return written_;
}

std::vector<FileWriter::Failure> FileWriter::takeUnflushedFolders() {
  const std::lock_guard lock(mutex_);
  return std::exchange(unflushed_, {});
}

// Writes on the calling thread. Waiting first keeps an older queued write from landing on top of
// this one. Here a failed folder flush fails the whole write, while run() reports it separately.
bool FileWriter::writeNow(const Write& write, const FaultSeam& fault, std::string& failure) {
  wait();
  failure = replace(write.path, write.text, fault);
  if (failure.empty()) {
    if (std::string why = flushFolder(fs::path(write.path).parent_path().string(), fault);
        !why.empty())
      failure = "cannot flush its folder: " + why;
  }
  const std::lock_guard lock(mutex_);
  if (!failure.empty()) {
    // The rename may already have happened, so neither the old nor the new text can be assumed to
    // be on disk.
    known_.erase(write.path);
    return false;
  }
  written_.insert(write.path);
  known_[write.path] = {write.text, std::nullopt};
  return true;
}

// The last write of each path, in the order the paths came first.
std::vector<const FileWriter::Write*> lastOfEach(
    const std::vector<std::vector<FileWriter::Write>>& batches) {
  std::unordered_map<std::string_view, std::size_t> slot;
  std::vector<const FileWriter::Write*> last;
  for (const auto& batch : batches)
    for (const FileWriter::Write& w : batch) {
      // For writes a, b, a the slots are a = 0 and b = 1, and the third write replaces the first
      // in slot 0.
      auto [it, added] = slot.try_emplace(w.path, last.size());
      if (added)
        last.push_back(&w);
      else
        last[it->second] = &w;
    }
  return last;
}

void FileWriter::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [&] { return stopping_ || !handed_.empty(); });
    // Stopping alone doesn't end the loop; it returns only once the queue is empty.
    if (handed_.empty()) return;
    writing_ = std::exchange(handed_, {});
    const FaultSeam fault = fault_;
    busy_ = true;
    lock.unlock();
    // Only this thread changes `writing_`, so it reads it unlocked; the game thread reads it too.
    std::vector<Failure> failures;
    std::vector<Write> done;  // copies, for what is known to be on disk
    // A set, so many files in one folder cost a single folder flush.
    std::set<std::string> folders;
    for (const Write* last : lastOfEach(writing_)) {
      const Write& w = *last;
      if (std::string reason = replace(w.path, w.text, fault); !reason.empty()) {
        failures.push_back({w.path, std::move(reason)});
      } else {
        done.push_back(w);
        folders.insert(fs::path(w.path).parent_path().string());
      }
    }
    std::vector<Failure> unflushed;
    // Done after the renames, since it is the folder's flush that makes the new directory entries
    // last.
    for (const std::string& folder : folders)
      if (std::string reason = flushFolder(folder, fault); !reason.empty())
        unflushed.push_back({folder, std::move(reason)});
    lock.lock();
    for (Write& w : done) {
      written_.insert(w.path);
      known_[w.path] = {std::move(w.text), std::nullopt};
    }
    for (const Failure& f : failures) known_.erase(f.path);
    // Must come before the move below: the index keys view the paths inside these writes.
    unindex(writing_);
    for (Batch& batch : writing_) std::move(batch.begin(), batch.end(), std::back_inserter(spent_));
    writing_.clear();
    busy_ = false;
    std::move(failures.begin(), failures.end(), std::back_inserter(failures_));
    std::move(unflushed.begin(), unflushed.end(), std::back_inserter(unflushed_));
    // Waiters need an empty queue, so they are woken only if nothing was handed in meanwhile.
    if (handed_.empty()) idle_.notify_all();
  }
}

// Returns an empty string on success, otherwise the reason. The text goes to a hidden file beside
// the target, which a rename then swaps in, so readers see the old or the new content but no
// half-written file. The same folder keeps both on one file system, as rename requires.
std::string FileWriter::replace(const std::string& path, std::string_view text,
                                const FaultSeam& fault) {
  const fs::path target(path);
  std::string temp = target.parent_path().string();
  if (!temp.empty()) temp += '/';
  temp += '.';
  temp += target.filename().string();
  // mkstemp needs a name ending in six X's, which it overwrites in place, so the suffix must keep
  // that ending.
  temp += kTemporarySuffix;
  const int fd = injected(fault, FileCall::Open) ? -1 : ::mkstemp(temp.data());
  if (fd < 0) return describeErrno();
  // A flush that fails is not retried: the data may be gone, so the old file stays.
  const bool written = writeAll(fd, text, fault) && flush(fd, fault);
  // Saved now because close() may change errno.
  const std::string why = describeErrno();
  ::close(fd);
  if (!written || injected(fault, FileCall::Rename) || ::rename(temp.c_str(), path.c_str()) != 0) {
    // Taken before unlink() for the same reason; if writing failed, the earlier reason is the one
    // that counts.
    const std::string failure = written ? describeErrno() : why;
    ::unlink(temp.c_str());
    return failure;
  }
  return "";
}

std::string FileWriter::flushFolder(const std::string& folder, const FaultSeam& fault) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const int fd = injected(fault, FileCall::Open)
                     ? -1
                     : ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return describeErrno();
  const std::string reason = flush(fd, fault) ? "" : describeErrno();
  ::close(fd);
  return reason;
}

bool FileWriter::flush(int fd, const FaultSeam& fault) {
  if (injected(fault, FileCall::Sync)) return false;
  // Counts real fsync calls only; an injected failure returns before this.
  ++flushes_;
  return ::fsync(fd) == 0;
}

}  // namespace farm
