#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iosfwd>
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
  void removeSink(const LogSink* sink);
  void clearSinks();
  static bool isError(std::string_view line);

 private:
  std::vector<std::shared_ptr<LogSink>> sinks_;
};

// A terminal: every line, or the errors only. Each line is flushed as it is written, so that
// what the game says shows at once, also through a pipe.
class ConsoleSink : public LogSink {
 public:
  ConsoleSink(std::ostream& out, bool everything) : out_(out), everything_(everything) {}
  void write(std::string_view line) override;

 private:
  std::ostream& out_;
  bool everything_;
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
  std::size_t dropped() const { return dropped_; }  // lines no longer kept

 private:
  std::size_t keep_;
  std::deque<std::string> lines_;
  std::size_t dropped_ = 0;
};

// A run's log file. Opening it moves the previous run's file aside to the same name + ".1"
// (replacing an older one). The file never grows beyond `limit` bytes: when a line would take it
// there, the older half of it is dropped and a line says so, so the start-up is gone but the
// latest lines are always there. Every line is flushed as it is written.
class FileSink : public LogSink {
 public:
  static constexpr std::size_t kDefaultLimit = std::size_t(1) << 20;
  explicit FileSink(const std::filesystem::path& file, std::size_t limit = kDefaultLimit);
  void write(std::string_view line) override;
  bool opened() const { return out_.is_open(); }

 private:
  void dropOlderHalf();

  std::filesystem::path file_;
  std::size_t limit_;
  std::size_t size_ = 0;
  std::ofstream out_;
};

}  // namespace farm
