// ResourceProduction.json: made when missing, read, and never filled.
#include "exchange/resource_production.h"

#include "tests/exchange/exchange_fixture.h"

namespace farm::testing {
namespace {

// Runs Load and Save on a scene that holds nothing but the component, and checks the log lines and
// the file they leave. Starting the scene makes no file; the first Load or Save makes an empty
// list, and later calls find it and leave its text alone. Each test calls startProduction first,
// which also clears the log so that only the calls under test are compared.
class Production : public FieldTest {
 protected:
  ResourceProduction& production() {
    return *scene().findPath("Production")->getComponent<ResourceProduction>();
  }
  void startProduction() {
    start(R"({"objects": [{"name": "Production", "components": {"ResourceProduction": {}}}]})");
    log->lines.clear();
  }
  // The fallback text keeps an absent file distinct from an empty one.
  std::string text() {
    return engine.files.readText(gameFilePath(engine, GameFile::ResourceProduction))
        .value_or("(missing)");
  }
};

TEST_F(Production, LoadMakesTheFileAndCountsItsRecords) {
  startProduction();  // its start does nothing
  EXPECT_FALSE(engine.files.exists(gameFilePath(engine, GameFile::ResourceProduction)));
  production().Load();
  production().Load();
  EXPECT_EQ(log->lines, (std::vector<std::string>{"нет файла ResourceProduction", "0",
                                                  "есть файл ResourceProduction", "0"}));
  EXPECT_EQ(text(), "{\"Items\":[]}");
  EXPECT_EQ(production().data, "{\"Items\":[]}");
  EXPECT_EQ(ResourceProduction::path, dir + "/ResourceProduction.json");
}

TEST_F(Production, SaveMakesTheFileAndWritesNothingMore) {
  startProduction();
  production().Save();
  production().Save();
  EXPECT_EQ(log->lines, (std::vector<std::string>{"нет файла", "есть файл"}));
  EXPECT_EQ(text(), "{\"Items\":[]}");
}

// Unlike SceneObjects.json, which the desktop keeps under streaming/Locations.
TEST_F(Production, TheDesktopKeepsItInThePersistentFolderToo) {
  folder.use(engine, PlatformKind::Desktop);
  startProduction();
  production().Save();
  EXPECT_EQ(ResourceProduction::path, dir + "/ResourceProduction.json");
}

TEST_F(Production, RecordsAreReadByTheirDeclaredFieldsAndABrokenFileIsKept) {
  startProduction();
  const std::string path = gameFilePath(engine, GameFile::ResourceProduction);
  engine.files.writeText(path,
                         R"({"Items": [{"name": "Rybi", "count": 2, "timerEnd": "2026-01-01"}]})");
  production().Load();
  // The number of records, not the record's count of 2.
  EXPECT_EQ(log->lines.back(), "1");
  // Valid JSON of the wrong shape: a warning takes the place of the record count, and the file is
  // not reset to an empty list.
  engine.files.writeText(path, "{\"Items\": 3}");
  log->lines.clear();
  production().Load();
  ASSERT_EQ(log->lines.size(), 2u);
  EXPECT_TRUE(log->lines[1].starts_with("warning: ")) << log->lines[1];
  EXPECT_EQ(text(), "{\"Items\": 3}");
}

}  // namespace
}  // namespace farm::testing
