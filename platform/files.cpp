#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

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

bool syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool Files::exists(const std::string& path) const {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::optional<std::string> Files::readText(const std::string& path) {
  known_.erase(path);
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
  return known_[path] = text.str();
}

bool Files::stopped() {
  if (!writesLeft_) return false;
  if (*writesLeft_ == 0) return true;
  --*writesLeft_;
  return false;
}

bool Files::writeText(const std::string& path, std::string_view text) {
  if (stopped()) return true;
  const fs::path target(path);
  std::string temp = target.parent_path().string();
  if (!temp.empty()) temp += '/';
  temp += '.';
  temp += target.filename().string();
  temp += ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    log_.error("cannot write " + path + ": " + describeErrno());
    return false;
  }
  // A flush that fails is not retried: the data may be gone, so the old file stays.
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  const std::string why = describeErrno();
  ::close(fd);
  if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
    log_.error("cannot write " + path + ": " + (written ? describeErrno() : why));
    ::unlink(temp.c_str());
    return false;
  }
  if (!syncFolder(target.parent_path())) log_.warning("cannot flush the folder of " + path);
  written_.insert(path);
  known_[path] = text;
  return true;
}

bool Files::appendLine(const std::string& path, std::string_view line) {
  if (writesLeft_ == 0) return true;
  known_.erase(path);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    log_.error("cannot append to " + path + ": " + describeErrno());
    return false;
  }
  const bool ok = writeAll(fd, std::string(line) + "\n");
  ::close(fd);
  if (!ok) log_.error("cannot append to " + path);
  written_.insert(path);
  return ok;
}

bool Files::holds(const std::string& path, std::string_view text) const {
  const auto known = known_.find(path);
  return known != known_.end() && known->second == text && exists(path);
}

std::string Files::join(const std::string& folder, const std::string& name) {
  return (fs::path(folder) / name).string();
}

}  // namespace farm
