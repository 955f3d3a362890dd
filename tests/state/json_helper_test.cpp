// The record codec and the record-array files.
#include "state/json_helper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "platform/physics/body.h"
#include "tests/support/scene_fixture.h"

namespace farm {
namespace {

// Exercises a codec for records that list their members once, in a fields template that passes
// each key and member to a visitor, and that one list serves both writing and reading. JsonHelper
// handles whole arrays wrapped in "Items", while toJsonText and fromJsonText handle a single bare
// record. A failed read fills an error text with the path to the bad value. The last test holds
// the same codec against the scene reader, so that both take the same numbers.
struct Layout {
  std::string name;
  Vector3 position{0.0f};
  // All four parts are zero, not the identity rotation; the tests for default and absent members
  // expect exactly this.
  Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
  std::int64_t startTime = 0;
  std::int32_t count = 0;
  bool planted = false;
  // The order of these calls is the order in the written text and the strings are its keys. After
  // a key is renamed, text with the former key still reads, but the member silently keeps its
  // default, since unknown keys are ignored.
  template <class V>
  void fields(V& v) {
    v("name", name);
    v("position", position);
    v("rotation", rotation);
    v("startTime", startTime);
    v("count", count);
    v("planted", planted);
  }
};

struct Queue {  // a top-level record with a nested list, as the location files have
  struct Item {
    std::string name;
    std::int64_t endTime = 0;
    template <class V>
    void fields(V& v) {
      v("name", name);
      v("endTime", endTime);
    }
  };
  std::vector<Item> items;
  std::int32_t numberOfSlots = 2;
  template <class V>
  void fields(V& v) {
    v("items", items);
    v("numberOfSlots", numberOfSlots);
  }
};

using Layouts = JsonHelper<Layout>;

// A failed read is reported here and becomes an empty list, so the caller's size check stops the
// test and no empty optional is dereferenced.
std::vector<Layout> readBack(const std::vector<Layout>& records, bool prettyPrint) {
  std::string error;
  const auto read = Layouts::FromJson(Layouts::ToJson(records, prettyPrint), error);
  EXPECT_TRUE(read) << error;
  return read.value_or(std::vector<Layout>{});
}

TEST(JsonHelper, RecordsSurviveAWriteAndARead) {
  // 4102444800 does not fit 32 bits, and the 64-bit maximum would change if it passed through a
  // double, so startTime must stay an integer all the way. The names hold marker characters and
  // Cyrillic to show that text comes back byte for byte.
  const std::vector<Layout> records = {
      {"=moving=Грядка{Грядка}[1000000]↑↑(Clone)",
       {1.5f, -0.1f, 1e-7f},
       Quaternion(0.9f, 0.1f, 0.2f, 0.3f),
       4102444800,
       -2147483647 - 1,
       true},
      {"@Rybi5;exp10;energy-2;destroy1@[70000003]=moving=↑Лес↑→Rybi→",
       {3.4e38f, 0, -0.0f},
       Quaternion(1, 0, 0, 0),
       std::numeric_limits<std::int64_t>::min(),
       2147483647,
       false},
      {"", {}, {}, std::numeric_limits<std::int64_t>::max(), 0, false}};
  for (bool prettyPrint : {false, true}) {
    const std::vector<Layout> read = readBack(records, prettyPrint);
    ASSERT_EQ(read.size(), records.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].name, records[i].name);
      EXPECT_EQ(read[i].position, records[i].position);
      EXPECT_EQ(read[i].rotation, records[i].rotation);
      EXPECT_EQ(read[i].startTime, records[i].startTime);
      EXPECT_EQ(read[i].count, records[i].count);
      EXPECT_EQ(read[i].planted, records[i].planted);
    }
  }
}

TEST(JsonHelper, WritesMembersInDeclarationOrderIndentedAndUnescaped) {
  // The Quaternion constructor takes w first while the text puts it last, so (4, 1, 2, 3) is
  // written as x 1, y 2, z 3, w 4. Whole floats keep ".0" and integers have none.
  const std::string text =
      Layouts::ToJson({{"Морковь{Грядка}", {1, 2, 3}, Quaternion(4, 1, 2, 3), 5, 6, true}}, true);
  EXPECT_EQ(text,
            "{\n"
            "    \"Items\": [\n"
            "        {\n"
            "            \"name\": \"Морковь{Грядка}\",\n"
            "            \"position\": {\n"
            "                \"x\": 1.0,\n"
            "                \"y\": 2.0,\n"
            "                \"z\": 3.0\n"
            "            },\n"
            "            \"rotation\": {\n"
            "                \"x\": 1.0,\n"
            "                \"y\": 2.0,\n"
            "                \"z\": 3.0,\n"
            "                \"w\": 4.0\n"
            "            },\n"
            "            \"startTime\": 5,\n"
            "            \"count\": 6,\n"
            "            \"planted\": true\n"
            "        }\n"
            "    ]\n"
            "}");
  // Without the second argument the text is compact, and 0.1f appears as 0.1, not with the long
  // tail it would have if widened to a double.
  EXPECT_EQ(Layouts::ToJson({{"a", {0.1f, 0, 0}, {}, 0, 0, false}}),
            "{\"Items\":[{\"name\":\"a\",\"position\":{\"x\":0.1,\"y\":0.0,\"z\":0.0},"
            "\"rotation\":{\"x\":0.0,\"y\":0.0,\"z\":0.0,\"w\":0.0},\"startTime\":0,\"count\":0,"
            "\"planted\":false}]}");
}

TEST(JsonHelper, TheEmptyDocument) {
  EXPECT_EQ(Layouts::ToJson({}), kEmptyRecordArray);
  EXPECT_EQ(kEmptyRecordArray, "{\"Items\":[]}");
  std::string error;
  const auto read = Layouts::FromJson(kEmptyRecordArray, error);
  ASSERT_TRUE(read) << error;
  EXPECT_TRUE(read->empty());
  // The indented form of an empty list must read back as empty too, whatever its white space.
  EXPECT_TRUE(Layouts::FromJson(Layouts::ToJson({}, true), error)->empty());
}

// Takes one float through the whole chain: value, JSON, text, parsed JSON, value. It starts from
// 0, and the check on fromJson tells a refusal apart from a true zero.
float readBack(float value) {
  float read = 0;
  std::string error;
  EXPECT_TRUE(fromJson(*parseJson(jsonText(toJson(value), true), error), read, error)) << error;
  return read;
}

TEST(JsonHelper, EveryFloatReadsBackEqual) {
  // The fixed seed gives the same values on every run, so a failing bit pattern can be reproduced.
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    // Random bits, unlike random numbers from a range, reach every exponent, both signs and the
    // subnormal values.
    const std::uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // NaN and the infinities have no JSON number form, and NaN would not compare equal even to
    // itself.
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(readBack(value), value) << bits;
  }
  using Limits = std::numeric_limits<float>;
  for (float value : {Limits::max(), Limits::lowest(), Limits::min(), Limits::denorm_min()})
    EXPECT_EQ(readBack(value), value) << value;
  // The shortest text for the largest float, read as a double, is slightly greater than that
  // float. The reader must therefore round to float before judging the range, or it would refuse
  // its own output.
  EXPECT_EQ(jsonText(toJson(Limits::max()), true), "3.4028235e+38");  // above the float itself
  EXPECT_EQ(jsonText(toJson(0.1f), true), "0.1");
}

TEST(JsonHelper, ReadingIgnoresUndeclaredMembersAndKeepsAbsentOnesAtTheirDefaults) {
  std::string error;
  const auto read = Layouts::FromJson(
      R"({"Items": [{"level": 7, "name": "\u0420ybi", "position": {"y": 2, "extra": 1}},
                    {}], "Other": true})",
      error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[0].name, "Рybi");
  EXPECT_EQ((*read)[0].position, Vector3(0, 2, 0));
  EXPECT_EQ((*read)[0].count, 0);
  EXPECT_EQ((*read)[1].name, "");
  EXPECT_EQ((*read)[1].rotation, Quaternion(0, 0, 0, 0));
}

TEST(JsonHelper, RefusesDocumentsThatAreNotRecordArrays) {
  // The second column is only part of the expected message: mostly the path to the value and the
  // start of the reason. 1e39 is a valid double but too large for a float, so it is refused and
  // does not become infinity.
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {R"({"items": [{"name": "a"}]})", "no \"Items\" list"},
      {"{\"Items\":[", "not valid JSON"},
      {"", "not valid JSON"},
      {"Items", "not valid JSON"},
      {R"([{"name": "a"}])", "no \"Items\" list"},
      {R"({"Items": {"name": "a"}})", "Items: expected a list, found an object"},
      {R"({"Items": [5]})", "Items[0]: expected an object, found an integer"},
      {R"({"Items": [{"count": "5"}]})", "Items[0].count: expected an integer from"},
      {R"({"Items": [{"count": 2147483648}]})", "Items[0].count: expected an integer from"},
      {R"({"Items": [{"count": 1.5}]})", "Items[0].count: expected an integer from"},
      {R"({"Items": [{"startTime": 9223372036854775808}]})", "Items[0].startTime: expected"},
      {R"({"Items": [{"name": null}]})", "Items[0].name: expected text, found null"},
      {R"({"Items": [{"planted": 1}]})", "Items[0].planted: expected true or false"},
      {R"({"Items": [{"position": {"x": 1e39}}]})", "Items[0].position.x: expected a number in"},
      {R"({"Items": [{"position": {"y": -3.5e38}}]})", "Items[0].position.y: expected a number in"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Layouts::FromJson(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " gave " << error;
  }
}

TEST(JsonHelper, OneRecordWithANestedListReadsIntoWhatItHas) {
  Queue queue;
  // Differs from the default of 2, so a kept 5 proves that reading leaves an absent member as it
  // was in the object, not reset to its default.
  queue.numberOfSlots = 5;
  std::string error;
  ASSERT_TRUE(fromJsonText(R"({"items":[{"name":"Rybi","endTime":4102444800}]})", queue, error))
      << error;
  ASSERT_EQ(queue.items.size(), 1u);
  EXPECT_EQ(queue.items[0].endTime, 4102444800);
  EXPECT_EQ(queue.numberOfSlots, 5);  // absent from the text
  EXPECT_EQ(toJsonText(queue, false),
            R"({"items":[{"name":"Rybi","endTime":4102444800}],"numberOfSlots":5})");
  // A bare record has no "Items" around it, so the path in the error starts at the member itself.
  EXPECT_FALSE(fromJsonText("{\"items\": 3}", queue, error));
  EXPECT_EQ(error, "items: expected a list, found an integer");
}

// A number in a scene file and the same number in a save file: both taken or both refused, and
// read as the same value. `field` is the component's field that `name` declares.
template <class T>
void expectAlike(Component& component, const char* name, const T& field, const Json& json) {
  std::string sceneError, saveError;
  T saved{};
  // Writes into the component, and since field refers to that same member, the new value can be
  // seen through it afterwards.
  const bool sceneTook = readSceneField(component, name, json, sceneError);
  const bool saveTook = fromJson(json, saved, saveError);
  EXPECT_EQ(sceneTook, saveTook) << name << " " << json.dump() << ": " << sceneError << saveError;
  // After a refusal field may still hold the number from an earlier call, so values are compared
  // only when both sides took this one.
  if (sceneTook && saveTook) {
    EXPECT_EQ(field, saved) << name << " " << json.dump();
  }
}

using Codecs = testing::SceneTest;

TEST_F(Codecs, TheSceneAndTheSaveFilesTakeTheSameNumbers) {
  Scene& scene = load(R"({"objects": [{"name": "A", "components": {
    "Probe": {}, "Plain": {}, "Body": {}}}]})");
  // The component references are taken once and reused for all numbers; each accepted number
  // overwrites the last.
  auto& plain = *scene.findPath("A")->getComponent<testing::Plain>();
  auto& probe = *scene.findPath("A")->getComponent<testing::Probe>();
  auto& body = *scene.findPath("A")->getComponent<Body>();
  // The list sits on and just past the limits of a 32-bit integer and of a float, then adds a
  // fraction, a quoted number and null. Which of them a field takes is left open; only agreement
  // between the two readers is required.
  for (const char* number : {"0.1", "-2.8", "3.4028235e+38", "1e39", "-3.5e38", "7", "2147483647",
                             "2147483648", "-2147483649", "1.5", "\"1\"", "null"}) {
    const Json json = Json::parse(number);
    expectAlike(plain, "value", plain.value, json);
    expectAlike(probe, "count", probe.count, json);
    // The number under test goes in as x beside two plain zeros, so a refusal can come only from
    // it, and the rule is checked inside a nested value as well.
    expectAlike(body, "velocity", body.velocity, Json{{"x", json}, {"y", 0}, {"z", 0}});
  }
}

}  // namespace
}  // namespace farm
