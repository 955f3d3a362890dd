// The preferences store.
#include "platform/prefs.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/log.h"
#include "tests/support/save_folder.h"

namespace farm {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  testing::SaveFolder folder{"prefs"};
  std::string file = folder.path + "/prefs.json";
  Log log;
  Files files{log};
};

TEST_F(PrefsTest, KeepsTypedValuesAcrossARestartWithoutAnExplicitSave) {
  {
    Prefs prefs(files, log);
    prefs.open(file);
    prefs.setInt("ShadowQuality", 2);
    prefs.setFloat("volume", 0.5f);
    prefs.setString("AddedEnergyTime", "2026-12-23 10:00:00");
    prefs.setString("gone", "x");
    prefs.deleteKey("gone");
  }
  Prefs again(files, log);
  again.open(file);
  EXPECT_EQ(again.getInt("ShadowQuality"), 2);
  EXPECT_EQ(again.getFloat("volume"), 0.5f);
  EXPECT_EQ(again.getString("AddedEnergyTime"), "2026-12-23 10:00:00");
  EXPECT_FALSE(again.hasKey("gone"));
  EXPECT_EQ(again.getInt("volume", 7), 7);  // a float is not an int
}

TEST_F(PrefsTest, ABrokenFileIsKeptAsideNotLost) {
  files.writeText(file, "{ broken");
  Prefs prefs(files, log);
  prefs.open(file);
  EXPECT_FALSE(prefs.hasKey("anything"));
  EXPECT_EQ(files.readText(file + ".broken").value_or(""), "{ broken");
}

}  // namespace
}  // namespace farm
