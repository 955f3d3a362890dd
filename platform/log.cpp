/*
 * Hands each log line to a list of shared sinks, and implements the sinks for a terminal, for
 * memory and for a file of limited size. Warnings and errors are ordinary lines with a prefix, and
 * that prefix is all `isError` goes by. The file sink counts its bytes itself and rewrites the
 * file when the next line would not fit.
 */
#include "platform/log.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "platform/utf8.h"

namespace farm {
namespace {

constexpr std::string_view kErrorPrefix = "error: ";
constexpr std::string_view kDroppedLine =
    "(older lines of this run were dropped to keep the log small)";

// The first `bytes` of the text or fewer, not cutting a character of UTF-8 in two.
std::string_view wholeCharacters(std::string_view text, std::size_t bytes) {
  // Past this check `text[bytes]` exists. It is the first byte cut off: if it continues a
  // character, the cut moves back to that character's start. Cutting "é" (C3 A9) at 1 gives an
  // empty text.
  if (text.size() <= bytes) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

}  // namespace

void Log::line(std::string_view text) {
  // The repaired text passes the check on the second call, so this recurses once at most.
  if (!isValidUtf8(text)) return line(validUtf8(text));
  for (auto& sink : sinks_) sink->write(text);
}

void Log::warning(std::string_view text) { line("warning: " + std::string(text)); }

void Log::error(std::string_view text) { line(std::string(kErrorPrefix) + std::string(text)); }

void Log::addSink(std::shared_ptr<LogSink> sink) { sinks_.push_back(std::move(sink)); }

void Log::removeSink(const LogSink* sink) {
  std::erase_if(sinks_, [&](const std::shared_ptr<LogSink>& s) { return s.get() == sink; });
}

void Log::clearSinks() { sinks_.clear(); }

// A game text that itself starts with the prefix counts as an error too.
bool Log::isError(std::string_view line) { return line.starts_with(kErrorPrefix); }

void ConsoleSink::write(std::string_view line) {
  if (everything_ || Log::isError(line)) out_ << line << std::endl;
}

bool MemorySink::contains(std::string_view line) const {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void TailSink::write(std::string_view line) {
  // Added before trimming, so a `keep_` of 0 holds nothing and counts each line as dropped.
  lines_.emplace_back(line);
  if (lines_.size() <= keep_) return;
  lines_.pop_front();
  ++dropped_;
}

FileSink::FileSink(const std::filesystem::path& file, std::size_t limit)
    : file_(file), limit_(limit) {
  std::error_code error;
  // With the `error` overloads a failed check or move does not throw; the log then starts anew in
  // the same file.
  if (std::filesystem::exists(file_, error))
    std::filesystem::rename(file_, std::filesystem::path(file_) += ".1", error);
  out_.open(file_, std::ios::binary | std::ios::trunc);
}

void FileSink::write(std::string_view line) {
  if (!out_.is_open()) return;
  line = wholeCharacters(line, limit_ / 4);  // a line is never more than a quarter of the file
  // The 1 is the newline. With a limit of 1000, dropping leaves at most 500 bytes and the 61 of
  // the notice, so a line of 250 fits again.
  if (size_ + line.size() + 1 > limit_) dropOlderHalf();
  out_ << line << '\n' << std::flush;
  size_ += line.size() + 1;
}

// Keeps the whole lines of the newer half, after a line that says the rest is gone.
void FileSink::dropOlderHalf() {
  // Closed first because opening a stream that is still open fails.
  out_.close();
  std::ostringstream read;
  read << std::ifstream(file_, std::ios::binary).rdbuf();
  const std::string text = read.str();
  std::string_view kept = text;
  if (text.size() > limit_ / 2) {
    // The search starts one byte before the newer half, so a line that begins exactly there is
    // kept. With a limit of 1000 and 900 bytes of text it starts at 399; a newline there keeps all
    // 500 bytes from 400 on.
    const std::size_t end = text.find('\n', text.size() - limit_ / 2 - 1);
    kept = end == std::string::npos ? "" : kept.substr(end + 1);
  }
  out_.open(file_, std::ios::binary | std::ios::trunc);
  out_ << kDroppedLine << '\n' << kept;
  size_ = kDroppedLine.size() + 1 + kept.size();
}

}  // namespace farm
