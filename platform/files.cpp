#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/log.h"

namespace farm {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kTemporarySuffix = ".XXXXXX";  // filled in by mkstemp

std::string describeErrno() { return std::strerror(errno); }

// ".Resources.json.XXXXXX" beside "Resources.json".
std::string temporaryFor(const fs::path& target) {
  std::string temp = target.parent_path().string();
  if (!temp.empty()) temp += '/';
  return temp + "." + target.filename().string() + std::string(kTemporarySuffix);
}

}  // namespace

bool Files::injected(FileCall call) const {
  const int error = fault ? fault(call) : 0;
  if (error != 0) errno = error;
  return error != 0;
}

bool Files::writeAll(int fd, std::string_view text) const {
  while (!text.empty()) {
    const ssize_t n = injected(FileCall::Write) ? -1 : ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    text.remove_prefix(size_t(n));
  }
  return true;
}

bool Files::syncFolder(const std::string& folder) const {
  const int fd = injected(FileCall::Open)
                     ? -1
                     : ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = !injected(FileCall::Sync) && ::fsync(fd) == 0;
  const int why = errno;
  ::close(fd);
  errno = why;
  return ok;
}

bool Files::exists(const std::string& path) const {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::optional<std::string> Files::readText(const std::string& path) {
  known_.erase(path);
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
  return known_[path] = text;
}

bool Files::writeText(const std::string& path, std::string_view text) {
  if (beforeReplace) beforeReplace(path, text);
  const fs::path target(path);
  std::string temp = temporaryFor(target);
  const int fd = injected(FileCall::Open) ? -1 : ::mkstemp(temp.data());
  if (fd < 0) {
    log_.error("cannot write " + path + ": " + describeErrno());
    return false;
  }
  // A flush that fails is not retried: the data may be gone, so the old file stays.
  const bool written = writeAll(fd, text) && !injected(FileCall::Sync) && ::fsync(fd) == 0;
  const std::string why = describeErrno();
  ::close(fd);
  const bool renamed =
      written && !injected(FileCall::Rename) && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!renamed) {
    log_.error("cannot write " + path + ": " + (written ? describeErrno() : why));
    ::unlink(temp.c_str());
    return false;
  }
  written_.insert(path);
  known_[path] = text;
  if (!syncFolder(target.parent_path().string()))
    log_.warning("cannot flush the folder of " + path + ": " + describeErrno());
  return true;
}

bool Files::appendLine(const std::string& path, std::string_view line) {
  known_.erase(path);
  const int fd = injected(FileCall::Open)
                     ? -1
                     : ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    log_.error("cannot append to " + path + ": " + describeErrno());
    return false;
  }
  const bool ok = writeAll(fd, std::string(line) + "\n");
  if (!ok) log_.error("cannot append to " + path + ": " + describeErrno());
  ::close(fd);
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

bool Files::isTemporary(std::string_view name) {
  // "." + a file name the game writes + "." + six letters or digits.
  const std::size_t tail = kTemporarySuffix.size();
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
