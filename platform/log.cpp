#include "platform/log.h"

#include <algorithm>
#include <iostream>

#include "platform/utf8.h"

namespace farm {

void Log::line(std::string_view text) {
  if (!isValidUtf8(text)) return line(validUtf8(text));
  for (auto& sink : sinks_) sink->write(text);
}

void Log::warning(std::string_view text) { line("warning: " + std::string(text)); }

void Log::error(std::string_view text) { line("error: " + std::string(text)); }

void Log::addSink(std::shared_ptr<LogSink> sink) { sinks_.push_back(std::move(sink)); }

void Log::clearSinks() { sinks_.clear(); }

void ConsoleSink::write(std::string_view line) { std::cout << line << '\n'; }

bool MemorySink::contains(std::string_view line) const {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void TailSink::write(std::string_view line) {
  if (keep_ == 0) return;
  if (lines_.size() == keep_) lines_.pop_front();
  lines_.emplace_back(line);
}

FileSink::FileSink(const std::filesystem::path& file) : out_(file, std::ios::app) {}

void FileSink::write(std::string_view line) { out_ << line << '\n' << std::flush; }

}  // namespace farm
