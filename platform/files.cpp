#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/log.h"

namespace farm {
namespace fs = std::filesystem;
namespace {

std::string describeErrno() { return std::strerror(errno); }

}  // namespace

Files::~Files() { writer_.hand(takeQueued(), fault); }

bool Files::injected(FileCall call) const { return FileWriter::injected(fault, call); }

bool Files::exists(const std::string& path) const {
  std::error_code error;
  return lastQueued(path) || writer_.writes(path) || fs::is_regular_file(path, error);
}

const FileWriter::Write* Files::lastQueued(const std::string& path) const {
  const auto it = lastQueued_.find(path);
  return it == lastQueued_.end() || it->second.batch != batch_ ? nullptr : &queued_[it->second.at];
}

std::vector<FileWriter::Write> Files::takeQueued() {
  ++batch_;
  return std::exchange(queued_, {});
}

std::optional<std::string> Files::readText(const std::string& path) {
  if (const FileWriter::Write* queued = lastQueued(path)) return queued->text;
  if (auto pending = writer_.pending(path)) return pending;
  writer_.forget(path);
  const int fd = injected(FileCall::Open) ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    log_.error("cannot read " + path + ": " + describeErrno());
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = injected(FileCall::Read) ? -1 : ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      log_.error("cannot read " + path + ": " + describeErrno());
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, size_t(n));
  }
  ::close(fd);
  writer_.learn(path, text);
  return text;
}

bool Files::holds(const std::string& path, std::string_view text) const {
  if (const FileWriter::Write* queued = lastQueued(path)) return queued->text == text;
  return writer_.holds(path, text);
}

bool Files::stopped() {
  if (!writesLeft_) return false;
  if (*writesLeft_ == 0) return true;
  --*writesLeft_;
  return false;
}

void Files::writeText(const std::string& path, std::string_view text) {
  if (stopped()) return;
  if (beforeReplace) beforeReplace(path, text);
  FileWriter::Write write;
  if (!spare_.empty()) {
    write = std::move(spare_.back());
    spare_.pop_back();
  }
  write.path.assign(path);
  write.text.assign(text);
  lastQueued_[path] = {batch_, queued_.size()};
  queued_.push_back(std::move(write));
}

bool Files::writeNow(const std::string& path, std::string_view text) {
  if (stopped()) return true;
  endFrame();
  if (beforeReplace) beforeReplace(path, text);
  std::string failure;
  if (!writer_.writeNow({path, std::string(text)}, fault, failure)) {
    log_.error("cannot write " + path + ": " + failure);
    return false;
  }
  return true;
}

void Files::endFrame() {
  logFailures();
  const std::size_t count = queued_.size();
  writer_.hand(takeQueued(), fault);
  if (fault) writer_.wait();
  queued_.reserve(count);
  std::vector<FileWriter::Write> spent = writer_.takeSpent();
  if (spare_.empty())
    spare_ = std::move(spent);
  else
    std::move(spent.begin(), spent.end(), std::back_inserter(spare_));
}

void Files::drain() {
  writer_.hand(takeQueued(), fault);
  writer_.wait();
  logFailures();
}

void Files::abandon() {
  takeQueued();
  writer_.wait();
  writer_.takeFailures();
  writer_.takeUnflushedFolders();
}

void Files::logFailures() {
  for (const FileWriter::Failure& f : writer_.takeFailures())
    log_.error("cannot write " + f.path + ": " + f.reason);
  for (const FileWriter::Failure& f : writer_.takeUnflushedFolders())
    log_.warning("cannot flush the folder " + f.path + ": " + f.reason);
}

std::set<std::string> Files::written() const {
  std::set<std::string> all = writer_.written();
  all.insert(appended_.begin(), appended_.end());
  return all;
}

bool Files::appendLine(const std::string& path, std::string_view line) {
  if (writesLeft_ == 0) return true;
  writer_.forget(path);
  const int fd = injected(FileCall::Open)
                     ? -1
                     : ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    log_.error("cannot append to " + path + ": " + describeErrno());
    return false;
  }
  const bool ok = FileWriter::writeAll(fd, std::string(line) + "\n", fault);
  if (!ok) log_.error("cannot append to " + path + ": " + describeErrno());
  ::close(fd);
  appended_.insert(path);
  return ok;
}

std::string Files::join(const std::string& folder, const std::string& name) {
  return (fs::path(folder) / name).string();
}

bool Files::isTemporary(std::string_view name) {
  // "." + a file name the game writes + "." + six letters or digits.
  const std::size_t tail = FileWriter::kTemporarySuffix.size();
  if (name.size() <= tail + 1 || !name.starts_with('.') || name[name.size() - tail] != '.')
    return false;
  const std::string_view stem = name.substr(1, name.size() - tail - 1);
  const std::string_view random = name.substr(name.size() - tail + 1);
  return stem.find(".json") != std::string_view::npos &&
         std::ranges::all_of(random, [](char c) { return std::isalnum((unsigned char)c); });
}

void Files::removeStaleTemporaries() {
  std::set<std::string> folders = {directories.persistentData, directories.data,
                                   directories.streamingAssets};
  for (const std::string& folder : folders) {
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) continue;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (!it->is_regular_file(error) || !isTemporary(it->path().filename().string())) continue;
      std::error_code removal;
      if (fs::remove(it->path(), removal))
        log_.warning("removed " + it->path().string() + ", left by a write cut short");
      else
        log_.warning("cannot remove " + it->path().string() + ": " + removal.message());
    }
  }
}

}  // namespace farm
