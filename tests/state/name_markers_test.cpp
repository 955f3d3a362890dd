// Name markers: the designers' worked examples, the edge cases, and a cross-check of the scan
// against the regular expressions that define it.
#include "state/name_markers.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

namespace farm {
namespace {

TEST(NameMarkers, WorkedExamplesAndEdgeCases) {
  const struct {
    std::string name;
    const char *id, *key, *flags, *bed, *location, *resources;
  } cases[] = {
      {"=moving=Грядка{Грядка}[1000000]↑↑", "1000000", "Грядка", "moving", "moving=Грядка{Грядка}",
       "", ""},
      {"@Rybi5;exp10;energy-2;destroy1@[70000003]", "70000003", "", "", "", "",
       "Rybi5;exp10;energy-2;destroy1"},
      {"↑3600↑→Rybi→", "", "", "", "", "3600", ""},
      {"Куст@Rybi5;", "", "", "", "", "", ""},        // a single "@"
      {"=moving{Куст}", "", "Куст", "", "", "", ""},  // a single "="
      {"Куст", "", "", "", "", "", ""},
      {"[1]x[2]{a}{b}", "1]x[2", "a}{b", "", "", "", ""},  // to the last closer
      {"{Лес}[5]↑Лес↑", "5", "Лес", "", "", "Лес", ""},
      {"@a=b@c=", "", "", "b@c", "", "", "a=b"},  // other markers end up inside
      {"a\n[1]", "1", "", "", "", "", ""},        // the match may start on a later line
      {"[1\n]", "", "", "", "", "", ""},          // "." stops at a line feed
      {"[a\n[b]", "b", "", "", "", "", ""},
      {"[a]\nb]", "a", "", "", "", "", ""},
      {"@a\n@b@", "", "", "", "", "", "b"},
      {"↑1\r↑", "", "", "", "", "1\r", ""},  // only a line feed stops it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(objectId(c.name), c.id) << c.name;
    EXPECT_EQ(templateKey(c.name), c.key) << c.name;
    EXPECT_EQ(flagPart(c.name), c.flags) << c.name;
    EXPECT_EQ(bedSpan(c.name), c.bed) << c.name;
    EXPECT_EQ(locationPart(c.name), c.location) << c.name;
    EXPECT_EQ(resourceList(c.name), c.resources) << c.name;
  }
  EXPECT_EQ(productName("↑3600↑→Rybi→"), "Rybi");
  EXPECT_TRUE(containsText(flagPart("=moving=Грядка{Грядка}[1000000]↑↑"), kMovingFlag));
  EXPECT_TRUE(containsText(bedSpan("=moving=Грядка{Грядка}[1000000]↑↑"), kCropBedWord));
  EXPECT_FALSE(containsText(flagPart("=moving{Куст}"), kMovingFlag));
  EXPECT_TRUE(
      containsText(resourceList("@Rybi5;exp10;energy-2;destroy1@[70000003]"), kDestroyFlag));
  // Names without a key, or without an id, all compare equal.
  EXPECT_EQ(templateKey("Куст[1]"), templateKey("Дом"));
}

TEST(NameMarkers, KeyPartIsWhatLiesBeforeTheLastCloser) {
  const struct {
    std::string name, key;
  } cases[] = {{"=moving=Грядка{Грядка}(Clone)", "=moving=Грядка{Грядка"},
               {"a}b}c", "a}b"},
               {"no closer", ""},
               {"x}y\n}", "x"},
               {"a\nb}c}", "b}c"},
               {"}", ""}};
  for (const auto& c : cases) EXPECT_EQ(keyPart(c.name), c.key) << c.name;
}

TEST(NameMarkers, EntryValues) {
  const struct {
    std::string list, resource;
    std::optional<std::string> value;
  } cases[] = {
      {"Rybi5;exp10;energy-2;destroy1", "Rybi", "5"},
      {"Rybi5;exp10;energy-2;destroy1", "exp", "10"},
      {"Rybi5;exp10;energy-2;destroy1", "energy", "-2"},
      {"Rybi5;", "exp", std::nullopt},
      {"Rybi5", "Rybi", std::nullopt},     // no ";"
      {"Rybi;", "Rybi", std::nullopt},     // nothing between the name and the ";"
      {"Rybi;5;", "Rybi", ";5"},           // the first character may be anything, even ";"
      {"RybiX1;Rybi5;", "Rybi", "X1"},     // the first occurrence wins; parsing is the caller's
      {"SuperRybi3;Rybi5;", "Rybi", "3"},  // a name inside another entry
      {"exp\n5;exp7;", "exp", "7"},        // not across a line feed
      {"exp1\n;exp2;", "exp", "2"},
      {"Rybi5;exp10;", "", "Rybi5"},
      {"Морковь12;Пшеница-3;", "Пшеница", "-3"},
  };
  for (const auto& c : cases) EXPECT_EQ(entryValue(c.list, c.resource), c.value) << c.list;
}

TEST(NameMarkers, BuiltNames) {
  EXPECT_EQ(placedName("=moving=Грядка{Грядка}(Clone)", 1000000),
            "=moving=Грядка{Грядка}[1000000]↑↑");
  EXPECT_EQ(placedName("=moving=Поле{Поле}↑Лес↑(Clone)", 9999999),
            "=moving=Поле{Поле}[9999999]↑Лес↑");
  EXPECT_EQ(placedName("=moving=Грядка{Грядка}[1000000]↑↑(Clone)", 2345678),
            "=moving=Грядка{Грядка}[2345678]↑↑");
  EXPECT_EQ(backgroundName("@Rybi5;exp10;energy-2;destroy1@", 3),
            "@Rybi5;exp10;energy-2;destroy1@[70000003]");
  EXPECT_EQ(backgroundName("Куст[5]", 12), "Куст[700000012]");
  EXPECT_EQ(backgroundName("Куст[]Лес", 0), "КустЛес[70000000]");  // the empty id's "[]" goes
  EXPECT_EQ(withoutCloneSuffix("Квест(Clone)(Clone)"), "Квест");
  EXPECT_EQ(withoutCloneSuffix("a(Clone)b(Clone)"), "ab");
  EXPECT_EQ(withoutCloneSuffix("((Clone)Clone)"), "(Clone)");  // one pass, as a replace does
  EXPECT_EQ(withoutCloneSuffix("(Clone"), "(Clone");
}

TEST(NameMarkers, PlainNamesAreWhatIsLeftOfTheMarkers) {
  const struct {
    std::string name, plain;
  } cases[] = {
      {"Колодец@exp1;money2;@", "Колодец"},
      {"Шахта↑Шахта↑@exp5;@[mine]", "Шахта"},
      {"=moving=Грядка{Грядка}[1000003](Clone)", "Грядка"},
      {"@exp10;Rybi5;destroy1@[70000001]", ""},
      {"Старый дуб [7] у пруда", "Старый дуб  у пруда"},  // inner spaces are kept
      {"Куст@Rybi5;", "Куст@Rybi5;"},                     // a single "@" is no marker
      {"[1]x[2]Дом", "Дом"},                              // to the last closer
      {"a\n[1]", "a\n"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(plainName(c.name), c.plain) << c.name;
}

// The first group of the pattern's leftmost match, if any.
std::optional<std::string> regexValue(const std::string& name, const std::regex& pattern) {
  std::smatch match;
  if (!std::regex_search(name, match, pattern)) return std::nullopt;
  return match[1].str();
}

TEST(NameMarkers, TheScanGivesWhatTheRegularExpressionsGive) {
  // The game's patterns, with "." written [^\n]: a line feed is the one character it does not
  // match there.
  const struct {
    std::string (*scan)(std::string_view);
    std::regex pattern;
  } markers[] = {
      {objectId, std::regex(R"(\[([^\n]*)\])")},   {templateKey, std::regex(R"(\{([^\n]*)\})")},
      {resourceList, std::regex(R"(@([^\n]*)@)")}, {locationPart, std::regex(R"(↑([^\n]*)↑)")},
      {productName, std::regex(R"(→([^\n]*)→)")},  {flagPart, std::regex(R"(=([^\n]*)=)")},
      {bedSpan, std::regex(R"(=([^\n]*)\[)")},     {keyPart, std::regex(R"(([^\n]*)\})")},
  };
  std::vector<std::pair<std::string, std::regex>> entries;
  for (const char* resource : {"Rybi", "exp", "е", ""})
    entries.emplace_back(resource, std::regex(std::string(resource) + "([^\n]+?);"));
  const char* pieces[] = {"[",  "]",  "{",    "}",   "@", "=", "↑", "→",       ";",
                          "\n", "\r", "Rybi", "exp", "е", "5", "-", "(Clone)", "Грядка"};
  std::vector<std::string> names = {"", "\n", "[]", "@@", "↑↑", "=[", "}", "Rybi;;", "exp\n;"};
  std::mt19937 random(11);
  for (int i = 0; i < 1500; ++i) {
    std::string name;
    for (int n = int(random() % 12); n > 0; --n) name += pieces[random() % std::size(pieces)];
    names.push_back(name);
  }
  for (const std::string& name : names) {
    for (const auto& m : markers)
      ASSERT_EQ(m.scan(name), regexValue(name, m.pattern).value_or("")) << name;
    for (const auto& [resource, pattern] : entries)
      ASSERT_EQ(entryValue(name, resource), regexValue(name, pattern)) << name << " / " << resource;
  }
}

}  // namespace
}  // namespace farm
