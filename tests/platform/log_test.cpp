// The log's sinks: the terminal's filter, the designer's tail and the run's bounded file.
#include "platform/log.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/save_folder.h"

namespace farm::testing {
namespace {

namespace fs = std::filesystem;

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

TEST(LogTest, TheTailKeepsTheLastLinesAndCountsTheOthers) {
  Log log;
  auto tail = std::make_shared<TailSink>(3);
  log.addSink(tail);
  for (int i = 1; i <= 5; ++i) log.line(std::to_string(i));
  EXPECT_EQ(std::vector<std::string>(tail->lines().begin(), tail->lines().end()),
            (std::vector<std::string>{"3", "4", "5"}));
  EXPECT_EQ(tail->dropped(), 2u);
  log.removeSink(tail.get());
  log.line("6");
  EXPECT_EQ(tail->lines().back(), "5") << "a removed sink hears no more";
}

TEST(LogTest, ARunsFileMovesThePreviousAsideAndHoldsEachLineAtOnce) {
  SaveFolder folder{"log"};
  const fs::path file = fs::path(folder.path) / "farm.log";
  {
    FileSink first(file);
    first.write("first run");
    EXPECT_EQ(contentOf(file), "first run\n") << "flushed with the line";
  }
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
    sink.write(std::to_string(i) + " " + line);
    ASSERT_LE(fs::file_size(file), kLimit) << "after line " << i;
  }
  sink.write(std::string(5000, 'y'));  // an overlong line is cut to a quarter of the file
  const std::string text = contentOf(file);
  EXPECT_LE(text.size(), kLimit);
  EXPECT_TRUE(text.starts_with("(older lines of this run were dropped to keep the log small)\n"))
      << text;
  EXPECT_NE(text.find("\n399 " + line + "\n"), std::string::npos) << "the latest lines are kept";
  EXPECT_TRUE(text.ends_with(std::string(250, 'y') + "\n"));
}

}  // namespace
}  // namespace farm::testing
