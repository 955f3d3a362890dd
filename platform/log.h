#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace farm {

// The engine log: every line goes to every sink, in order. Game texts are logged exactly as the
// game writes them; warnings and errors are engine diagnostics and carry a prefix. Bytes that are
// not valid UTF-8 reach the sinks as replacement characters.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(std::string_view line) = 0;
};

class Log {
 public:
  void line(std::string_view text);
  void warning(std::string_view text);  // "warning: " + text
  void error(std::string_view text);    // "error: " + text
  void addSink(std::shared_ptr<LogSink> sink);
  void clearSinks();

 private:
  std::vector<std::shared_ptr<LogSink>> sinks_;
};

class ConsoleSink : public LogSink {
 public:
  void write(std::string_view line) override;
};

class MemorySink : public LogSink {
 public:
  void write(std::string_view line) override { lines.emplace_back(line); }
  bool contains(std::string_view line) const;
  std::vector<std::string> lines;
};

// The last `keep` lines only: a view of the recent log that a chatty game cannot grow without end.
class TailSink : public LogSink {
 public:
  explicit TailSink(std::size_t keep) : keep_(keep) {}
  void write(std::string_view line) override;
  const std::deque<std::string>& lines() const { return lines_; }

 private:
  std::size_t keep_;
  std::deque<std::string> lines_;
};

class FileSink : public LogSink {
 public:
  explicit FileSink(const std::filesystem::path& file);
  void write(std::string_view line) override;

 private:
  std::ofstream out_;
};

}  // namespace farm
