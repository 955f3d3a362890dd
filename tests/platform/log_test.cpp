// The engine log and its sinks.
#include "platform/log.h"

#include <gtest/gtest.h>

namespace farm {
namespace {

TEST(Log, ATailKeepsOnlyTheLastLinesInOrder) {
  const struct {
    std::size_t keep;
    int written;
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
    EXPECT_EQ(all->lines.size(), std::size_t(c.written));
  }
}

}  // namespace
}  // namespace farm
