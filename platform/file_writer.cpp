#include "platform/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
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
    for (Write& w : writes) {
      auto [at, added] = texts_.try_emplace(std::move(w.path));
      if (added) order_.push_back(at->first);
      at->second = std::move(w.text);
    }
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  work_.notify_one();
}

std::optional<std::string> FileWriter::pending(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  for (const auto* texts : {&texts_, &writing_})
    if (auto it = texts->find(path); it != texts->end()) return it->second;
  return std::nullopt;
}

void FileWriter::wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return order_.empty() && !busy_; });
}

std::vector<FileWriter::Outcome> FileWriter::takeOutcomes() {
  const std::lock_guard lock(mutex_);
  return std::exchange(outcomes_, {});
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

void FileWriter::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [&] { return stopping_ || !order_.empty(); });
    if (order_.empty()) return;
    const std::vector<std::string> order = std::exchange(order_, {});
    writing_ = std::exchange(texts_, {});
    busy_ = true;
    lock.unlock();
    // Only this thread changes `writing_`, so it reads it unlocked; the game thread reads it too.
    std::vector<Outcome> outcomes;
    std::set<std::string> folders;
    for (const std::string& path : order) {
      const std::string& text = writing_.at(path);
      if (holds(path, text)) {
        outcomes.push_back({path, ""});
        continue;
      }
      outcomes.push_back({path, replace(path, text)});
      if (outcomes.back().failure.empty()) folders.insert(fs::path(path).parent_path().string());
    }
    std::vector<std::string> unflushed;
    for (const std::string& folder : folders)
      if (!flushFolder(folder)) unflushed.push_back(folder);
    lock.lock();
    writing_.clear();
    busy_ = false;
    std::move(outcomes.begin(), outcomes.end(), std::back_inserter(outcomes_));
    std::move(unflushed.begin(), unflushed.end(), std::back_inserter(unflushed_));
    if (order_.empty()) idle_.notify_all();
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
