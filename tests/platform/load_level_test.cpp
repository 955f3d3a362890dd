// Switching scenes by name: the scene that goes ends as closing the game ends it, so its counts
// are written; a scene that cannot be loaded leaves the game where it is.
#include <filesystem>
#include <fstream>

#include "platform/ui/text.h"
#include "tests/support/save_folder.h"

namespace farm::testing {
namespace {

// Plays a small farm whose controller is tied to the HUD/money label, then asks for other scenes
// kept as files in the same folder. loadLevel only records the wish, and the next frame carries it
// out or logs why it can't. The tests therefore look at the scene both before and after a frame.
constexpr const char* kFarm = R"({"name": "farm", "objects": [
  {"name": "Ledger", "tag": "resourcesController", "components": {
    "ResourcesController": {"resourcesTextList": ["HUD/money"]}, "Resources": {}}},
  {"name": "HUD", "children": [{"name": "money", "components": {"Text": {"text": "100"}}}]}]})";

class LoadLevel : public SaveFolderTest {
 protected:
  LoadLevel() : SaveFolderTest("levels") {
    // The scene files go into the folder named here, and the farm starts last, once both are in
    // place.
    engine.useAssets(dir);
    write("market.json", R"({"name": "market", "objects": [{"name": "Stall"}]})");
    write("broken.json",
          R"({"name": "broken", "objects": [{"name": "X", "components": {"Nope": {}}}]})");
    loadAndStart(kFarm);
  }
  void write(const std::string& file, const std::string& text) {
    std::ofstream(dir + "/" + file) << text;
  }
  std::string saved() {
    // A missing file reads as empty text, so the search for the count then fails.
    std::ifstream in(dir + "/Resources.json");
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(LoadLevel, TheOldSceneWritesWhatItMustBeforeTheNewOneStartsAtTheEndOfTheFrame) {
  // Only the label is changed, so a saved count of 250 shows that it was taken from the label as
  // the farm ended.
  engine.scene()->findPath("HUD/money")->getComponent<Text>()->text = "250";
  engine.loadLevel("market");
  EXPECT_EQ(engine.scene()->name(), "farm");
  frames(1);
  EXPECT_EQ(engine.scene()->name(), "market");
  EXPECT_TRUE(engine.scene()->started());
  EXPECT_NE(saved().find("\"count\": 250"), std::string::npos) << saved();
}

TEST_F(LoadLevel, ASceneThatCannotBeLoadedIsLoggedAndTheGameStays) {
  const struct {
    const char* name;
    std::string line;
  } table[] = {
      {"meadow",
       "warning: there is no scene \"meadow\" among the scenes; the game stays in \"farm\""},
      {"broken", "warning: " + dir +
                     "/broken.json: X: unknown component \"Nope\"; the game stays in \"farm\""},
  };
  for (const auto& row : table) {
    engine.loadLevel(row.name);
    frames(1);
    EXPECT_EQ(engine.scene()->name(), "farm");
    EXPECT_TRUE(log->contains(row.line)) << row.line;
  }
  EXPECT_NE(engine.scene()->findPath("HUD/money"), nullptr);
}

}  // namespace
}  // namespace farm::testing
