#include "platform/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>
#include <utility>

namespace farm {
namespace fs = std::filesystem;
namespace {

std::string describeErrno() { return std::strerror(errno); }

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(size_t(n));
  }
  return true;
}

bool holds(const std::string& path, std::string_view text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  return !in.bad() && content.view() == text;
}

}  // namespace

FileWriter::~FileWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void FileWriter::hand(std::vector<Write> writes) {
  if (writes.empty()) return;
  {
    const std::lock_guard lock(mutex_);
    handed_.push_back(std::move(writes));
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  work_.notify_one();
}

const FileWriter::Write* FileWriter::find(const std::string& path) const {
  const auto same = [&](const Write& w) { return w.path == path; };
  for (auto batch = handed_.rbegin(); batch != handed_.rend(); ++batch)
    if (auto it = std::find_if(batch->rbegin(), batch->rend(), same); it != batch->rend())
      return &*it;
  auto it = std::find_if(writing_.rbegin(), writing_.rend(), same);
  return it == writing_.rend() ? nullptr : &*it;
}

std::optional<std::string> FileWriter::pending(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  const Write* w = find(path);
  return w ? std::optional(w->text) : std::nullopt;
}

bool FileWriter::writes(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  return find(path) != nullptr;
}

void FileWriter::wait() {
  std::unique_lock lock(mutex_);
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

std::vector<std::string> FileWriter::takeUnflushedFolders() {
  const std::lock_guard lock(mutex_);
  return std::exchange(unflushed_, {});
}

bool FileWriter::writeNow(const Write& write, std::string& failure) {
  wait();
  failure = replace(write.path, write.text);
  if (failure.empty() && !flushFolder(fs::path(write.path).parent_path().string()))
    failure = "cannot flush its folder";
  return failure.empty();
}

// Where the last write of each path is, in the order the paths came first.
std::vector<std::size_t> lastOfEach(const std::vector<FileWriter::Write>& writes) {
  std::unordered_map<std::string_view, std::size_t> slot;
  std::vector<std::size_t> last;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    auto [it, added] = slot.try_emplace(writes[i].path, last.size());
    if (added)
      last.push_back(i);
    else
      last[it->second] = i;
  }
  return last;
}

void FileWriter::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [&] { return stopping_ || !handed_.empty(); });
    if (handed_.empty()) return;
    for (std::vector<Write>& batch : handed_)
      std::move(batch.begin(), batch.end(), std::back_inserter(writing_));
    handed_.clear();
    busy_ = true;
    lock.unlock();
    // Only this thread changes `writing_`, so it reads it unlocked; the game thread reads it too.
    std::vector<Failure> failures;
    std::vector<const std::string*> done;
    std::set<std::string> folders;
    for (const std::size_t i : lastOfEach(writing_)) {
      const Write& w = writing_[i];
      if (holds(w.path, w.text)) {
        done.push_back(&w.path);
      } else if (std::string reason = replace(w.path, w.text); !reason.empty()) {
        failures.push_back({w.path, std::move(reason)});
      } else {
        done.push_back(&w.path);
        folders.insert(fs::path(w.path).parent_path().string());
      }
    }
    std::vector<std::string> unflushed;
    for (const std::string& folder : folders)
      if (!flushFolder(folder)) unflushed.push_back(folder);
    lock.lock();
    for (const std::string* path : done) written_.insert(*path);
    std::move(writing_.begin(), writing_.end(), std::back_inserter(spent_));
    writing_.clear();
    busy_ = false;
    std::move(failures.begin(), failures.end(), std::back_inserter(failures_));
    std::move(unflushed.begin(), unflushed.end(), std::back_inserter(unflushed_));
    if (handed_.empty()) idle_.notify_all();
  }
}

std::string FileWriter::replace(const std::string& path, std::string_view text) {
  const fs::path target(path);
  std::string temp = target.parent_path().string();
  if (!temp.empty()) temp += '/';
  temp += '.';
  temp += target.filename().string();
  temp += ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return describeErrno();
  // A flush that fails is not retried: the data may be gone, so the old file stays.
  const bool written = writeAll(fd, text) && flush(fd);
  const std::string why = describeErrno();
  ::close(fd);
  if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string failure = written ? describeErrno() : why;
    ::unlink(temp.c_str());
    return failure;
  }
  return "";
}

bool FileWriter::flushFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = flush(fd);
  ::close(fd);
  return ok;
}

bool FileWriter::flush(int fd) {
  ++flushes_;
  return ::fsync(fd) == 0;
}

}  // namespace farm
