// The fault walk: each file call of a save cycle of the default farm fails in turn, with a full
// disk or an I/O error by turns. Whichever fails, every file keeps its old text or takes
// one of its new texts whole, no temporary is left, a log line names the fault, and the next start
// loads the files without a complaint.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "app/components.h"
#include "app/runner/runner.h"
#include "tests/support/save_folder.h"

namespace farm {
namespace {

namespace fs = std::filesystem;
using FileTexts = std::map<std::string, std::string>;  // by the path in the save folder

constexpr const char* kBed = "=moving=Грядка{Грядка}[1000003]";

// The first start: the files are made and a bed is placed.
const std::string kFirst = std::string("tap \"") + kBed +
                           "\"\nseconds 1\n"
                           "place \"" +
                           kBed + "\" -5 0.5 -1\ntap MoveControls/Готово\n";

// A cycle that writes every kind of file the game has: a pay and an exchange, a used-up
// producer, a move, the ledger's save every 10 seconds and the one on closing, and a new start.
const std::string kCycle = std::string(
                               "invoke Ledger ResourcesController SetPayA "
                               "\"{\\\"name\\\":\\\"money\\\",\\\"count\\\":1}\"\n"
                               "invoke Ledger Resources Pay\n"
                               "set tag:Plant Garden exchangeName "
                               "\"@exp10;Rybi5;destroy1@[80000001]\"\n"
                               "set tag:Plant Garden resourceList \"exp10;Rybi5;destroy1\"\n"
                               "invoke ClickExchange ResourceClickExchange Exchange\n"
                               "tap \"PlacedObjects/") +
                           kBed + "(Clone)\"\nseconds 1\nplace \"PlacedObjects/" + kBed +
                           "(Clone)\" -6 0.5 -1\ntap MoveControls/Готово\n"
                           "seconds 10\n"
                           "restart clean\n";

class FaultWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAllTypes();
    fs::remove_all(dir);
    Runner first(options());
    ASSERT_EQ(play(first, kFirst), "");
    old = texts();
    ASSERT_NE(old["Save.json"].find("-5.0"), std::string::npos) << "the bed was not placed";
  }
  void TearDown() override { fs::remove_all(dir); }

  RunOptions options() const {
    RunOptions options;
    options.scene = FARM_SOURCE_DIR "/scenes/farm.json";
    options.saveDir = dir;
    return options;
  }
  // Starts the scene and plays the lines; a line that fails ends the play, and its error is
  // returned. Either way the game's saves so far are then on disk.
  static std::string play(Runner& runner, const std::string& lines) {
    std::string error = playLines(runner, lines);
    runner.engine().files.drain();
    return error;
  }
  static std::string playLines(Runner& runner, const std::string& lines) {
    std::string error;
    if (!runner.startScene(error)) return error;
    const std::optional<Script> script = parseScript(lines, "cycle", error);
    for (const ScriptLine& line : script ? script->lines : std::vector<ScriptLine>{})
      if (!runner.runLine(line, error)) return error;
    return error;
  }
  // The save files, not the marker or the services' journals.
  FileTexts texts() const {
    FileTexts all;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && name != ".farm-save" && !name.ends_with(".jsonl"))
        all[fs::relative(entry.path(), dir).string()] = Files(log).readText(entry.path()).value();
    }
    return all;
  }
  void restoreOld() {
    fs::remove_all(dir);
    for (const auto& [path, text] : old) {
      fs::create_directories(fs::path(dir / fs::path(path)).parent_path());
      ASSERT_TRUE(Files(log).writeNow((fs::path(dir) / path).string(), text));
    }
  }

  std::string dir = testing::tempDir("fault-walk");
  mutable Log log;
  FileTexts old;
};

TEST_F(FaultWalk, EveryFailedCallOfASaveCycleKeepsTheFilesWhole) {
  int calls = 0;
  {
    Runner counting(options());
    counting.engine().files.fault = [&](FileCall) { return ++calls, 0; };
    ASSERT_EQ(play(counting, kCycle), "");
  }
  const FileTexts cycled = texts();
  ASSERT_NE(cycled.at("Save.json").find("-6.0"), std::string::npos) << "the bed was not moved";
  ASSERT_NE(cycled.at("SceneObjects.json").find("80000001"), std::string::npos);
  ASSERT_GT(calls, 30);
  for (int k = 1; k <= calls; ++k) {
    const int error = k % 2 ? ENOSPC : EIO;  // the code takes the same path for both
    SCOPED_TRACE("call " + std::to_string(k) + " fails with " + std::strerror(error));
    restoreOld();
    std::map<std::string, std::set<std::string>> written;
    auto memory = std::make_shared<MemorySink>();
    {
      Runner runner(options());
      Files& files = runner.engine().files;
      runner.engine().log.addSink(memory);
      int call = 0;
      files.fault = [&](FileCall) { return ++call == k ? error : 0; };
      files.beforeReplace = [&](const std::string& path, std::string_view text) {
        written[fs::relative(path, dir).string()].emplace(text);
      };
      play(runner, kCycle);
    }
    for (const auto& [path, text] : texts()) {
      EXPECT_FALSE(Files::isTemporary(fs::path(path).filename().string())) << path;
      const bool whole = (old.contains(path) && old[path] == text) || written[path].contains(text);
      EXPECT_TRUE(whole) << path << " holds a text the game never wrote to it:\n" << text;
    }
    EXPECT_TRUE(std::ranges::any_of(memory->lines, [&](const std::string& line) {
      return line.ends_with(std::strerror(error));
    })) << "no log line names the fault";

    auto next = std::make_shared<MemorySink>();
    Runner again(options());
    again.engine().log.addSink(next);
    play(again, "frames 1\n");
    for (const std::string& line : next->lines)
      EXPECT_FALSE(line.starts_with("warning: ") || line.starts_with("error: ")) << line;
  }
}

}  // namespace
}  // namespace farm
