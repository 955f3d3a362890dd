// The log's sinks: the terminal's filter, the designer's tail and the run's bounded file.
#include "platform/log.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/save_folder.h"

namespace farm::testing {
namespace {

namespace fs = std::filesystem;

// Sends lines to the log's sinks and checks what each one keeps: the console by kind, the tail by
// number and the file by size. The first two are attached to a Log, while the file sink is written
// to directly. Its file is read back here while the sink is still open, so a line is seen only if
// it was flushed.
std::string contentOf(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

TEST(LogTest, TheTerminalShowsErrorsOnlyUnlessEveryLineIsAskedFor) {
  for (const bool everything : {false, true}) {
    std::ostringstream terminal;
    Log log;
    log.addSink(std::make_shared<ConsoleSink>(terminal, everything));
    log.line("нет файла");
    log.warning("a label holds no count");
    log.error("cannot write Resources.json");
    EXPECT_EQ(terminal.str(), everything ? "нет файла\nwarning: a label holds no count\n"
                                           "error: cannot write Resources.json\n"
                                         : "error: cannot write Resources.json\n");
  }
}

TEST(LogTest, ATailKeepsOnlyTheLastLinesInOrderAndCountsTheOthers) {
  const struct {
    std::size_t keep;
    int written;
    // With room for 3 and 7 lines written, "5" to "7" stay and 7 - 3 = 4 count as dropped. Room
    // for none drops all 4.
    std::deque<std::string> kept;
  } cases[] = {
      {3, 2, {"1", "2"}},
      {3, 3, {"1", "2", "3"}},
      {3, 7, {"5", "6", "7"}},
      {0, 4, {}},
  };
  for (const auto& c : cases) {
    Log log;
    auto tail = std::make_shared<TailSink>(c.keep);
    auto all = std::make_shared<MemorySink>();
    log.addSink(tail);
    log.addSink(all);
    for (int i = 1; i <= c.written; ++i) log.line(std::to_string(i));
    EXPECT_EQ(tail->lines(), c.kept) << c.keep << " of " << c.written;
    EXPECT_EQ(tail->dropped(), c.written - c.kept.size());
    EXPECT_EQ(all->lines.size(), std::size_t(c.written));
    // The sink is named by its address; the test's own pointer keeps it alive for the check that
    // follows.
    log.removeSink(tail.get());
    log.line("later");
    EXPECT_EQ(tail->lines(), c.kept) << "a removed sink hears no more";
  }
}

TEST(LogTest, ARunsFileMovesThePreviousAsideAndHoldsEachLineAtOnce) {
  SaveFolder folder{"log"};
  const fs::path file = fs::path(folder.path) / "farm.log";
  {
    // The block closes this sink before the second one moves its file aside.
    FileSink first(file);
    first.write("first run");
    EXPECT_EQ(contentOf(file), "first run\n") << "flushed with the line";
  }
  // An older file already has the name the last log is moved to, and must give way to it.
  std::ofstream(fs::path(folder.path) / "farm.log.1") << "a run before";
  FileSink second(file);
  second.write("second run");
  EXPECT_EQ(contentOf(file), "second run\n");
  EXPECT_EQ(contentOf(fs::path(folder.path) / "farm.log.1"), "first run\n");
}

TEST(LogTest, AFullFileDropsItsOlderHalfAndKeepsTheLatestLines) {
  SaveFolder folder{"log-full"};
  const fs::path file = fs::path(folder.path) / "farm.log";
  constexpr std::size_t kLimit = 1000;
  FileSink sink(file, kLimit);
  std::string line(50, 'x');
  for (int i = 0; i < 400; ++i) {
    // A line is at most 55 bytes with its number and line end, so 400 of them pass the limit of
    // 1000 some twenty times over.
    sink.write(std::to_string(i) + " " + line);
    ASSERT_LE(fs::file_size(file), kLimit) << "after line " << i;
  }
  sink.write("ы" + std::string(5000, 'y'));  // an overlong line is cut to a quarter of the file
  const std::string text = contentOf(file);
  EXPECT_LE(text.size(), kLimit);
  EXPECT_TRUE(text.starts_with("(older lines of this run were dropped to keep the log small)\n"))
      << text;
  EXPECT_NE(text.find("\n399 " + line + "\n"), std::string::npos) << "the latest lines are kept";
  // A quarter of 1000 is 250 bytes: two for the letter and 248 for the y's.
  EXPECT_TRUE(text.ends_with("\nы" + std::string(248, 'y') + "\n"));
  sink.write(std::string(249, 'y') + "ы");  // the cut would fall inside the letter: before it
  EXPECT_TRUE(contentOf(file).ends_with("\n" + std::string(249, 'y') + "\n"));
}

}  // namespace
}  // namespace farm::testing
