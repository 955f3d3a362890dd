#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/log.h"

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

}  // namespace

Files::~Files() { writer_.hand(std::move(queued_)); }

bool Files::exists(const std::string& path) const {
  std::error_code error;
  return lastQueued(path) || writer_.writes(path) || fs::is_regular_file(path, error);
}

const FileWriter::Write* Files::lastQueued(const std::string& path) const {
  const auto it =
      std::find_if(queued_.rbegin(), queued_.rend(), [&](const auto& w) { return w.path == path; });
  return it == queued_.rend() ? nullptr : &*it;
}

std::optional<std::string> Files::readText(const std::string& path) {
  if (const FileWriter::Write* queued = lastQueued(path)) return queued->text;
  if (auto pending = writer_.pending(path)) return pending;
  writer_.forget(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log_.error("cannot read " + path + ": " + describeErrno());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    log_.error("cannot read " + path);
    return std::nullopt;
  }
  writer_.learn(path, text.str());
  return text.str();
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
  FileWriter::Write write;
  if (!spare_.empty()) {
    write = std::move(spare_.back());
    spare_.pop_back();
  }
  write.path.assign(path);
  write.text.assign(text);
  queued_.push_back(std::move(write));
}

bool Files::writeNow(const std::string& path, std::string_view text) {
  if (stopped()) return true;
  endFrame();
  std::string failure;
  if (!writer_.writeNow({path, std::string(text)}, failure)) {
    log_.error("cannot write " + path + ": " + failure);
    return false;
  }
  return true;
}

void Files::endFrame() {
  logFailures();
  const std::size_t count = queued_.size();
  writer_.hand(std::exchange(queued_, {}));
  queued_.reserve(count);
  std::vector<FileWriter::Write> spent = writer_.takeSpent();
  if (spare_.empty())
    spare_ = std::move(spent);
  else
    std::move(spent.begin(), spent.end(), std::back_inserter(spare_));
}

void Files::drain() {
  writer_.hand(std::exchange(queued_, {}));
  writer_.wait();
  logFailures();
}

void Files::abandon() {
  queued_.clear();
  writer_.wait();
  writer_.takeFailures();
  writer_.takeUnflushedFolders();
}

void Files::logFailures() {
  for (const FileWriter::Failure& f : writer_.takeFailures())
    log_.error("cannot write " + f.path + ": " + f.reason);
  for (const std::string& folder : writer_.takeUnflushedFolders())
    log_.warning("cannot flush the folder " + folder);
}

std::set<std::string> Files::written() const {
  std::set<std::string> all = writer_.written();
  all.insert(appended_.begin(), appended_.end());
  return all;
}

bool Files::appendLine(const std::string& path, std::string_view line) {
  if (writesLeft_ == 0) return true;
  writer_.forget(path);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    log_.error("cannot append to " + path + ": " + describeErrno());
    return false;
  }
  const bool ok = writeAll(fd, std::string(line) + "\n");
  ::close(fd);
  if (!ok) log_.error("cannot append to " + path);
  appended_.insert(path);
  return ok;
}

std::string Files::join(const std::string& folder, const std::string& name) {
  return (fs::path(folder) / name).string();
}

}  // namespace farm
