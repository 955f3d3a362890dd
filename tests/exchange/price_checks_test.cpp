// The price checks of buy buttons and price displays: when a cover shows, what makes a button
// check again, and lines or labels that cannot be read.
#include <gtest/gtest.h>

#include "exchange/check_input.h"
#include "exchange/check_pay.h"
#include "exchange/contrary.h"
#include "platform/ui/text.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// Each test loads the same small shop, writes price lines into payA to payD or new texts into
// labels, runs frames, and reads the outcome back as the scale of a cover or notice, or as label
// text. Lines go in between loading and starting the scene, so the first check already sees them.
// Cover and Price/Short begin at scale 7, which is neither the shown nor the hidden scale, so a
// check that never ran can be told from one that decided either way.
constexpr const char* kScene = R"({"name": "shop", "objects": [
  {"name": "HUD", "children": [
    {"name": "money", "components": {"Text": {"text": "100"}}},
    {"name": "Пшеница", "components": {"Text": {"text": "5"}}},
    {"name": "Rybi", "components": {"Text": {"text": "2"}}}]},
  {"name": "Ledger", "tag": "resourcesController", "components": {"ResourcesController": {
    "resourcesTextList": ["HUD/money", "HUD/Пшеница", "HUD/Rybi"]}}},
  {"name": "Buy", "components": {"CheckPay": {"block": "Cover", "money": "HUD/money"}}},
  {"name": "Cover", "scale": [7, 7, 7]},
  {"name": "Price", "children": [
    {"name": "shown", "components": {"Text": {"text": "-3"}}},
    {"name": "amount", "components": {"Text": {"text": "0"}}},
    {"name": "Short", "scale": [7, 7, 7]}]},
  {"name": "Display", "components": {
    "Contrary": {"input": "Price/shown", "count": "Price/amount"},
    "CheckInput": {"input": "HUD/Rybi", "count": "Price/amount", "button": "Price/Short"}}}
]})";

constexpr Vector3 kShown{1, 1, 1};
// Hiding the cover flattens x alone and leaves y and z at 1, unlike the price display's notice,
// which goes to zero on all three axes.
constexpr Vector3 kHidden{0, 1, 1};

class PriceChecks : public SceneTest {
 protected:
  // Fills the slots in order from payA. There are four slots, so a caller may pass at most four
  // lines; an empty string leaves its slot blank.
  void start(const std::vector<std::string>& lines) {
    load(kScene);
    CheckPay& check = pay();
    std::string* slots[] = {&check.payA, &check.payB, &check.payC, &check.payD};
    for (std::size_t i = 0; i < lines.size(); ++i) *slots[i] = lines[i];
    engine.startScene();
  }
  CheckPay& pay() { return *engine.scene()->findPath("Buy")->getComponent<CheckPay>(); }
  Text& label(const std::string& path) {
    return *engine.scene()->findPath(path)->getComponent<Text>();
  }
  Vector3 cover() { return engine.scene()->findPath("Cover")->transform().localScale(); }
  Vector3 notice() { return engine.scene()->findPath("Price/Short")->transform().localScale(); }
};

// A line falls short when its count is above the label: 100 of 100 is payable, 101 is not. The
// fourth case has its only line in payD, so blank slots before it must not end the check.
TEST_F(PriceChecks, TheCoverShowsOnlyWhileALineFallsShort) {
  const struct {
    std::vector<std::string> lines;
    Vector3 cover;
  } cases[] = {
      {{}, kHidden},
      {{R"({"name":"money","count":100})"}, kHidden},  // exactly what the label holds
      {{R"({"name":"money","count":101})"}, kShown},
      {{"", "", "", R"({"name":"Пшеница","count":6})"}, kShown},
      {{R"({"name":"money","count":30})", R"({"name":"Пшеница","count":5})"}, kHidden},
      {{R"({"name":"gold","count":1000})"}, kHidden},  // no label of that name: payable
  };
  for (const auto& c : cases) {
    start(c.lines);
    frames(1);
    EXPECT_EQ(cover(), c.cover) << (c.lines.empty() ? "no lines" : c.lines.back());
  }
}

// Money alone would leave the cover down once the wheat runs short, and the player could buy
// into a negative count.
TEST_F(PriceChecks, ALabelNamedInALineChecksAgainWhenItChanges) {
  start({R"({"name":"money","count":30})", R"({"name":"Пшеница","count":5})"});
  frames(1);
  EXPECT_EQ(cover(), kHidden);
  // Money still reads 100 here, so only the wheat label can set off the new check: 4 is below the
  // 5 asked for.
  label("HUD/Пшеница").text = "4";
  frames(1);
  EXPECT_EQ(cover(), kShown);
  label("HUD/Пшеница").text = "9";
  frames(1);
  EXPECT_EQ(cover(), kHidden);
  label("HUD/money").text = "29";
  frames(1);
  EXPECT_EQ(cover(), kShown);
  EXPECT_EQ(pay().currentMoney, "29");
}

TEST_F(PriceChecks, AMoneyLabelReadingMinusOneChecksOnlyOnceItChanges) {
  load(kScene);
  // "-1" is also what currentMoney holds before the first check, so this label looks unchanged and
  // the cover keeps its 7. At "-2" the texts differ, the check runs, and 30 is more than -2.
  label("HUD/money").text = "-1";
  pay().payA = R"({"name":"money","count":30})";
  engine.startScene();
  frames(2);
  EXPECT_EQ(cover(), Vector3(7));
  label("HUD/money").text = "-2";
  frames(1);
  EXPECT_EQ(cover(), kShown);
}

TEST_F(PriceChecks, AnUnreadableLineOrLabelLeavesTheCoverAndIsTriedNextFrame) {
  start({R"({"name":"money","count":)"});
  frames(2);
  EXPECT_EQ(cover(), Vector3(7));
  // A failed check does not store the label's text, so the next frame still sees a difference and
  // tries again. That is how the mended line below takes effect without the label changing.
  EXPECT_EQ(pay().currentMoney, "-1");
  pay().payA = R"({"name":"money","count":300})";
  frames(1);
  EXPECT_EQ(cover(), kShown);
  label("HUD/money").text = "lots";
  frames(1);
  EXPECT_EQ(pay().currentMoney, "100");
  EXPECT_EQ(cover(), kShown);
}

// Every minus sign goes, so "-1-0" becomes 10 and 9 rubies fall short of it. One frame is enough
// for both steps: the amount is rewritten and the notice compares rubies with the new amount, not
// the old one.
TEST_F(PriceChecks, APriceDisplayDropsTheSignsAndShowsItsNoticeWhileStockIsShort) {
  const struct {
    std::string shown, rubies;
    std::string amount;
    Vector3 notice;
  } cases[] = {
      {"-1-0", "9", "10", Vector3(1)},
      {"-3", "3", "3", Vector3(0)},  // equal: nothing is short
      {"-3", "4", "3", Vector3(0)},
      {"--2", "-5", "2", Vector3(1)},
  };
  for (const auto& c : cases) {
    start({});
    label("Price/shown").text = c.shown;
    label("HUD/Rybi").text = c.rubies;
    frames(1);
    EXPECT_EQ(label("Price/amount").text, c.amount) << c.shown;
    EXPECT_EQ(notice(), c.notice) << c.shown << " with " << c.rubies;
  }
}

}  // namespace
}  // namespace farm::testing
