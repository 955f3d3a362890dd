// Garden.json: made empty when missing, its records cloned at their places, a damaged file kept.
#include "crops/load_garden.h"

#include "tests/crops/bed_fixture.h"

namespace farm::testing {
namespace {

namespace fs = std::filesystem;

// The parent stands at z = 10, so a clone placed relative to it would miss its recorded world
// position. One template is listed twice, and its quarter turn tells its rotation from a record's.
constexpr const char* kGarden = R"({"objects": [
  {"name": "PlacedObjects", "position": [0, 0, 10]},
  {"name": "Loader", "components": {"LoadGarden": {
    "PrefabsParent": "PlacedObjects", "all": ["template:Саженец", "template:Куст", "template:Саженец"]}}}],
  "templates": [{"name": "Саженец", "rotation": [0, 90, 0]}, {"name": "Куст"}]})";

class LoadGardenTest : public BedTest {
 protected:
  std::string gardenFile() { return dir + "/Garden.json"; }
  // The clones in the order they were attached, which the tests match to the order of the records.
  std::vector<GameObject*> restored() { return object("PlacedObjects").transform().children(); }
};

TEST_F(LoadGardenTest, AMissingFileIsMadeEmpty) {
  start(kGarden);
  EXPECT_EQ(read(gardenFile()), R"({"Items":[]})");
  EXPECT_TRUE(logged("нет файла"));
  EXPECT_TRUE(restored().empty());
  // The read above has drained the writer, so the second start finds the file that the first one
  // made.
  engine.setScene(nullptr);
  start(kGarden);
  EXPECT_TRUE(logged("есть файл"));
}

TEST_F(LoadGardenTest, EachRecordNamingATemplateIsClonedAtItsPosition) {
  write(gardenFile(), R"({"Items": [
    {"name": "Саженец", "position": {"x": 1, "y": 0, "z": 2}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "startTime": 5},
    {"name": "Дуб", "position": {"x": 3, "y": 0, "z": 3}},
    {"name": "Саженец", "position": {"x": -1, "y": 0.5, "z": 4}}]})");
  start(kGarden);
  const std::vector<GameObject*> clones = restored();
  ASSERT_EQ(clones.size(), 2u) << "the record naming no template is skipped";
  EXPECT_EQ(clones[0]->name(), "Саженец(Clone)");
  EXPECT_EQ(clones[0]->transform().position(), Vector3(1, 0, 2));
  EXPECT_EQ(clones[1]->transform().position(), Vector3(-1, 0.5f, 4));
  // This record has no rotation, so the 90 degrees can only come from the template.
  EXPECT_NEAR(clones[1]->transform().eulerAngles().y, 90, 1e-3) << "the template's rotation";
  // One line per clone, although the template appears twice in the list.
  EXPECT_EQ(std::count(log->lines.begin(), log->lines.end(), "Саженец"), 2);
}

TEST_F(LoadGardenTest, ADamagedFileRestoresNothingAndIsLeftAsItIs) {
  // A text cut short, a key in the wrong case, and a position given as an array instead of x, y
  // and z.
  const char* damaged[] = {"{\"Items\": [", R"({"items": []})",
                           R"({"Items": [{"name": "Саженец", "position": [1, 2, 3]}]})"};
  for (const char* file : damaged) {
    SCOPED_TRACE(file);
    write(gardenFile(), file);
    // Each pass expects exactly one warning, so earlier ones must go.
    log->lines.clear();
    start(kGarden);
    EXPECT_TRUE(restored().empty());
    EXPECT_EQ(read(gardenFile()), file);
    EXPECT_EQ(loggedStartingWith("warning: " + gardenFile()), 1);
  }
}

}  // namespace
}  // namespace farm::testing
