/*
 * Gives text files one view in which the newest text wins. Writes gather in queued_ for the frame,
 * or in later_ until some frame writes; endFrame() hands them to the writer thread and takes back
 * finished ones, whose strings are filled again. Reads look in later_ and queued_, then in the
 * writer, then on disk. batch_ goes up whenever queued_ is given up, which retires its index and
 * also serves the writer as the frame number.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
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

Files::~Files() {
  queueLater();
  handQueued();
}

bool Files::injected(FileCall call) const { return FileWriter::injected(fault, call); }

bool Files::exists(const std::string& path) const {
  std::error_code error;
  return lastQueued(path) || writer_.writes(path) || fs::is_regular_file(path, error);
}

const FileWriter::Write* Files::lastQueued(const std::string& path) const {
  // A waiting write is newer than any queued one of its path, because queue() drops the waiting
  // one when it adds a write.
  const auto waiting = std::ranges::find(later_, path, &FileWriter::Write::path);
  if (waiting != later_.end()) return &*waiting;
  // Indexes only the writes added since the last lookup; a later write of the same path overwrites
  // the entry, so the last one wins.
  for (; indexed_ < used_; ++indexed_) lastQueued_[queued_[indexed_].path] = {batch_, indexed_};
  const auto it = lastQueued_.find(path);
  // An entry from an earlier batch counts as absent. The pointer goes into queued_, which may move
  // when another write is queued.
  return it == lastQueued_.end() || it->second.batch != batch_ ? nullptr : &queued_[it->second.at];
}

void Files::dropQueued() {
  // Makes every entry of lastQueued_ stale at once, so the map keeps its keys for the next frame.
  ++batch_;
  indexed_ = 0;
  used_ = 0;
}

void Files::handQueued() {
  if (used_ == 0) return dropQueued();
  // The writer must get this frame's writes only, so the unused slots behind them, which hold old
  // texts, move to spare_ first: with 2 of 5 slots used, three move.
  std::move(queued_.begin() + std::ptrdiff_t(used_), queued_.end(), std::back_inserter(spare_));
  queued_.resize(used_);
  dropQueued();
  writer_.hand(queued_, fault);
}

std::optional<std::string> Files::readText(const std::string& path) { return read(path, true); }

std::optional<std::string> Files::readIfThere(const std::string& path) { return read(path, false); }

std::optional<std::string> Files::read(const std::string& path, bool expected) {
  if (const FileWriter::Write* queued = lastQueued(path)) return queued->text;
  if (auto pending = writer_.pending(path)) return pending;
  std::optional<std::string> text = readFromDisk(path, expected);
  // Remembered under batch_, the number holds() passes too, so a read counts as this frame's until
  // the next handover. After a failed read nothing is known of the path.
  if (text)
    writer_.learn(path, *text, batch_);
  else
    writer_.forget(path);
  return text;
}

std::optional<std::string> Files::readFromDisk(const std::string& path, bool expected) const {
  const int fd = injected(FileCall::Open) ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (expected || errno != ENOENT) log_.error("cannot read " + path + ": " + describeErrno());
    return std::nullopt;
  }
  struct stat info {};
  // An expected file skips this look, so its size stays 0 and the loop below reads until read()
  // returns 0.
  if (!expected && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    return std::nullopt;
  }
  // The size the look found, when it looked: once that much is read, the text is whole as of
  // then, and no read is spent on finding the end.
  const auto size = std::size_t(info.st_size);
  std::string text;
  text.reserve(size);
  char buffer[1 << 16];
  // With a known size of 100,000 bytes, full reads bring 65,536 and then 34,464, and the loop ends
  // without a third.
  while (size == 0 || text.size() < size) {
    const ssize_t n = injected(FileCall::Read) ? -1 : ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Logged before the close, which could change errno.
      log_.error("cannot read " + path + ": " + describeErrno());
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, size_t(n));
  }
  ::close(fd);
  return text;
}

bool Files::holds(const std::string& path, std::string_view text) const {
  if (const FileWriter::Write* queued = lastQueued(path)) return queued->text == text;
  return writer_.holds(path, text, batch_);
}

std::optional<FileWriter::KnownText> Files::known(const std::string& path) const {
  if (const FileWriter::Write* queued = lastQueued(path))
    return FileWriter::KnownText{queued->text, true};
  return writer_.known(path);
}

// Without a limit nothing is counted. With writesLeft_ at 2, two calls return false and bring it
// to 0; the third and later ones return true.
bool Files::stopped() {
  if (!writesLeft_) return false;
  if (*writesLeft_ == 0) return true;
  --*writesLeft_;
  return false;
}

FileWriter::Write* Files::queue(const std::string& path) {
  if (stopped()) return nullptr;
  // The waiting text is older than this write and would replace it if it were queued afterwards.
  if (!later_.empty()) dropLater(path);
  if (used_ == queued_.size()) {
    queued_.emplace_back(spare_.empty() ? FileWriter::Write{} : std::move(spare_.back()));
    if (!spare_.empty()) spare_.pop_back();
  }
  // A reused slot still holds an old text, which the caller must replace.
  FileWriter::Write& write = queued_[used_++];
  write.path.assign(path);
  return &write;
}

void Files::writeText(const std::string& path, std::string_view text) {
  if (FileWriter::Write* write = queue(path)) {
    if (beforeReplace) beforeReplace(path, text);
    write->text.assign(text);
  }
}

void Files::writeMoved(const std::string& path, std::string&& text) {
  if (FileWriter::Write* write = queue(path)) {
    // Comes before the swap, after which `text` holds the slot's old content.
    if (beforeReplace) beforeReplace(path, text);
    std::swap(write->text, text);
  }
  text.clear();
}

void Files::writeLater(const std::string& path, std::string_view text) {
  const auto waiting = std::ranges::find(later_, path, &FileWriter::Write::path);
  if (waiting != later_.end())
    waiting->text.assign(text);
  else
    later_.push_back({path, std::string(text)});
}

void Files::dropLater(const std::string& path) {
  std::erase_if(later_, [&](const FileWriter::Write& w) { return w.path == path; });
}

void Files::queueLater() {
  // later_ is emptied before the loop, because writeText() reaches dropLater(), which would
  // otherwise erase from the list being walked.
  for (const FileWriter::Write& w : std::exchange(later_, {})) writeText(w.path, w.text);
}

bool Files::writeNow(const std::string& path, std::string_view text) {
  if (stopped()) return true;
  // Comes first, or endFrame() could queue the older waiting text. endFrame() then hands over the
  // earlier writes, so that this one lands after them.
  dropLater(path);
  endFrame();
  if (beforeReplace) beforeReplace(path, text);
  std::string failure;
  if (!writer_.writeNow({path, std::string(text)}, fault, failure)) {
    log_.error("cannot write " + path + ": " + failure);
    return false;
  }
  return true;
}

// Failures are logged before the handover, so those of this frame's own writes show up at a later
// call.
void Files::endFrame() {
  logFailures();
  if (used_ > 0) queueLater();
  handQueued();
  if (fault) writer_.wait();
  std::vector<FileWriter::Write> spent = writer_.takeSpent();
  if (spare_.empty())
    spare_ = std::move(spent);
  else
    std::move(spent.begin(), spent.end(), std::back_inserter(spare_));
}

void Files::drain() {
  queueLater();
  handQueued();
  // Waiting before logging lets the failures of the last writes be logged too.
  writer_.wait();
  logFailures();
}

void Files::abandon() {
  later_.clear();
  dropQueued();
  writer_.wait();
  // Failures of the batches that still finished are taken and dropped, unlogged.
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
  // An unset writesLeft_ does not equal 0, so appends go through; they are not counted against the
  // limit.
  if (writesLeft_ == 0) return true;
  // The line goes straight to the file, so the text remembered for the path no longer matches.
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
  // "saves" or "saves/" with "a.json" gives "saves/a.json"; "/a.json" stays as it is.
  if (folder.empty() || name.starts_with('/')) return name;
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path += folder;
  if (!folder.ends_with('/')) path += '/';
  path += name;
  return path;
}

bool Files::isTemporary(std::string_view name) {
  // "." + a file name the game writes + "." + six letters or digits.
  const std::size_t tail = FileWriter::kTemporarySuffix.size();
  if (name.size() <= tail + 1 || !name.starts_with('.') || name[name.size() - tail] != '.')
    return false;
  // For ".Resources.json.a8Xk2Q", 22 characters with a tail of 7, the dot is at 15, the stem is
  // the 14 characters "Resources.json" and the rest is "a8Xk2Q".
  const std::string_view stem = name.substr(1, name.size() - tail - 1);
  const std::string_view random = name.substr(name.size() - tail + 1);
  return stem.find(".json") != std::string_view::npos &&
         std::ranges::all_of(random, [](char c) { return std::isalnum((unsigned char)c); });
}

void Files::removeStaleTemporaries() {
  // A set, so that folders with the same path are walked once.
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
