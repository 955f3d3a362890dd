// What the runner prints and dumps stays valid UTF-8 whatever text a script puts into the scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/components.h"
#include "app/runner/runner.h"
#include "platform/utf8.h"
#include "tests/support/save_folder.h"

namespace farm {
namespace {

namespace fs = std::filesystem;

// Runs a one-line script that puts a byte no UTF-8 text can contain into a Text component, then
// checks the dump file and the standard output of the whole run.
TEST(RunnerText, TextThatIsNotUtf8IsDumpedAndLoggedWithReplacementCharacters) {
  registerAllTypes();
  const std::string dir = testing::tempDir("runner-text");
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir + "/scene.json")
      << R"({"objects": [{"name": "Rybi", "components": {"Text": {"text": "5"}}}]})";
  // The hex escape ends at the backslash, so the script holds a 5 and the single byte 0xFF between
  // quotes. The temporary stream closes with the statement, so the file is complete before the
  // runner reads it.
  std::ofstream(dir + "/test.play") << "set Rybi Text text \"5\xff\"\n";
  RunOptions options;
  options.scene = dir + "/scene.json";
  options.saveDir = dir + "/save";
  options.script = dir + "/test.play";
  options.dump = dir + "/dump.json";
  std::ostringstream out, err;
  Runner runner(options);
  EXPECT_EQ(runner.run(out, err), 0) << err.str();

  std::ifstream in(options.dump);
  const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // One bad byte becomes one U+FFFD, and the valid 5 before it is kept.
  EXPECT_NE(dump.find("\"text\": \"5\uFFFD\""), std::string::npos) << dump;
  EXPECT_TRUE(isValidUtf8(dump));
  EXPECT_TRUE(isValidUtf8(out.str()));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace farm
