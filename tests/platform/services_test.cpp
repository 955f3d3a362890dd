// The local services and the log keep text that is not valid UTF-8 printable: the journal's lines
// stay JSON, the log's lines stay UTF-8.
#include "platform/services.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "tests/support/save_folder.h"

namespace farm {
namespace {

TEST(EventJournal, KeepsTextThatIsNotUtf8AsReplacementCharacters) {
  const std::string dir = testing::tempDir("journal");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Log log;
  auto memory = std::make_shared<MemorySink>();
  log.addSink(memory);
  Files files(log);
  ReportService reports(files, log);
  reports.open(dir + "/reports.jsonl");
  reports.report("ResourceClickExchange\xff", {{"Rybi5;\xd0", "Good"}});
  reports.report("GameOpen");

  ASSERT_EQ(reports.events().size(), 2u);  // kept as given
  EXPECT_EQ(memory->lines[0], "report: ResourceClickExchange\uFFFD {\"Rybi5;\uFFFD\":\"Good\"}");
  const std::string journal = files.readText(dir + "/reports.jsonl").value_or("");
  EXPECT_EQ(journal,
            "{\"event\":\"ResourceClickExchange\uFFFD\",\"params\":{\"Rybi5;\uFFFD\":\"Good\"}}\n"
            "{\"event\":\"GameOpen\",\"params\":{}}\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace farm
