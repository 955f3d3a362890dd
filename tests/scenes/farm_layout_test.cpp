// The default farm's interface on the screens it is played on: a 1280 x 720 window, a small
// 800 x 600 one, a full HD screen and a phone held upright. In each of the player's situations
// every element shown is on the screen and clear of every other one (but its own parents and
// children, and a cover of the button under it), and every label is large enough to read.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/components.h"
#include "app/runner/runner.h"
#include "app/screen_size.h"
#include "exchange/check_input.h"
#include "exchange/check_pay.h"
#include "field/garden.h"
#include "locations/locations.h"
#include "planner/planner.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "state/name_markers.h"
#include "state/resources_controller.h"
#include "tests/support/save_folder.h"
#include "ui/toast.h"
#include "ui/update_scale_ui.h"

namespace farm::testing {
namespace {

constexpr float kSmallestLegibleText = 12;  // pixels

bool within(const GameObject& inner, const GameObject& outer) {
  for (const GameObject* o = &inner; o; o = o->transform().parent())
    if (o == &outer) return true;
  return false;
}

// A buy button's cover lies over the button on purpose, while its price cannot be paid: a price
// check on the button names its cover; a stock check on a cover shows it exactly over its button.
bool covers(const UIElement& cover, const UIElement& button) {
  const auto* price = button.gameObject().getComponent<CheckPay>();
  if (price && price->block.get() == &cover.gameObject()) return true;
  const auto* stock = cover.gameObject().getComponent<CheckInput>();
  return stock && stock->button.get() == &cover.gameObject() && cover.rect() == button.rect();
}

bool related(const UIElement& a, const UIElement& b) {
  const GameObject &x = a.gameObject(), &y = b.gameObject();
  return within(x, y) || within(y, x) || covers(a, b) || covers(b, a);
}

// A marker that takes no presses and is drawn under the other (an icon over a producer) may lie
// under it: it follows the field, which the interface covers.
bool markerUnder(const UIElement& a, const UIElement& b) {
  return (!a.raycastTarget && a.order < b.order) || (!b.raycastTarget && b.order < a.order);
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string describe(const UIElement& e) {
  const Rect r = e.rect();
  return "\"" + e.gameObject().name() + "\" at [" + std::to_string(r.x) + ", " +
         std::to_string(r.y) + ", " + std::to_string(r.width) + ", " + std::to_string(r.height) +
         "]";
}

class FarmLayout : public ::testing::TestWithParam<Vector2> {
 protected:
  FarmLayout() {
    registerAllTypes();
    options_.scene = FARM_SOURCE_DIR "/scenes/farm.json";
    options_.saveDir = tempDir("farm-layout");
    options_.fresh = true;
    options_.screenSize = GetParam();
    runner_ = std::make_unique<Runner>(options_);
    std::string error;
    EXPECT_TRUE(runner_->startScene(error)) << error;
    engine().frame(0.02);
  }
  ~FarmLayout() override {
    runner_.reset();  // its saves are written before the folder goes
    std::filesystem::remove_all(options_.saveDir);
  }

  Engine& engine() { return runner_->engine(); }
  GameObject& object(std::string_view path) { return *engine().scene()->findPath(path); }

  // The hints at the largest size their pulse reaches, the one shown after a first move too.
  void pulseHintsToTheirPeak() {
    object("FieldUI/MoveUI").setActive(true);
    for (const char* hint : {"FieldUI/Квесты", "FieldUI/Магазин", "FieldUI/MoveUI"}) {
      const auto* pulse = object("FieldUI/Квесты").getComponent<UpdateScaleUI>();
      object(hint).transform().setLocalScale(Vector3(pulse->maxSize + pulse->step));
    }
  }

  // The shown UI elements of the scene, or of one object and everything under it.
  std::vector<const UIElement*> shownUnder(const GameObject* root = nullptr) {
    std::vector<const UIElement*> shown;
    for (const GameObject* o : engine().scene()->allObjects())
      if (const auto* e = o->getComponent<UIElement>();
          e && e->shown() && (!root || within(*o, *root)))
        shown.push_back(e);
    return shown;
  }
  std::vector<const UIElement*> shownUnder(const GameObject& root) { return shownUnder(&root); }

  void expectEverythingFits() { expectFit(shownUnder()); }

  void expectFit(const std::vector<const UIElement*>& shown) {
    const Rect screen{0, 0, GetParam().x, GetParam().y};
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const UIElement& e = *shown[i];
      const Rect r = e.rect();
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.width &&
                  r.y + r.height <= screen.height)
          << describe(e) << " is off the screen";
      const auto* text = e.gameObject().getComponent<Text>();
      if (text && !text->text.empty()) {
        EXPECT_GE(text->fontSize * e.screenScale(), kSmallestLegibleText)
            << describe(e) << " has a label too small to read";
      }
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        if (related(e, *shown[j]) || markerUnder(e, *shown[j])) continue;
        EXPECT_FALSE(overlap(r, shown[j]->rect()))
            << describe(e) << " lies over " << describe(*shown[j]);
      }
    }
  }

  RunOptions options_;
  std::unique_ptr<Runner> runner_;
};

TEST_P(FarmLayout, TheFieldWithItsHudAndPulsingHints) {
  pulseHintsToTheirPeak();
  expectEverythingFits();
}

TEST_P(FarmLayout, ABedBeingMovedWithItsControls) {
  pulseHintsToTheirPeak();
  object("MoveControls").setActive(true);
  object("BedPanel").setActive(true);
  object("MoveControls/YesPlant").transform().setLocalScale(Vector3(1.0f));
  expectEverythingFits();
}

TEST_P(FarmLayout, ABoughtObjectWithItsControlsInsteadOfTheShop) {
  pulseHintsToTheirPeak();
  object("BuildControls").setActive(true);
  object("FieldUI/Shop").setActive(false);
  expectEverythingFits();
}

TEST_P(FarmLayout, ANoticeOverTheField) {
  pulseHintsToTheirPeak();
  object("Toast").getComponent<Toast>()->Show("Не хватает монет: курятник стоит 30");
  expectEverythingFits();
}

TEST_P(FarmLayout, EveryPriceShortAndItsCoverShown) {
  for (const char* count : {"HUD/money", "HUD/Rybi", "HUD/Пшеница"})
    object(count).getComponent<Text>()->text = "0";
  engine().frame(0.02);
  EXPECT_EQ(object("FieldUI/Pie cover").transform().localScale(), Vector3(1));
  EXPECT_EQ(object("FieldUI/Shop/Постройки/Фонтан cover").transform().localScale(), Vector3(1));
  engine().frame(1.1);  // the "−N" risen from the counts over whatever lies above them is gone
  expectEverythingFits();
}

TEST_P(FarmLayout, ALocationOpenWithNoFreeSlotAndTooFewRubies) {
  object("Locations").setActive(true);
  object("FieldUI").setActive(false);
  object("Locations").getComponent<Locations>()->emptySlots = 0;
  object("HUD/Rybi").getComponent<Text>()->text = "0";
  engine().frame(0.02);
  for (const char* cover : {"Locations/Queue carrots cover", "Locations/AddSlot cover"})
    EXPECT_EQ(object(cover).transform().localScale(), Vector3(1)) << cover;
  expectEverythingFits();
}

TEST_P(FarmLayout, ALocationOpenOverTheHud) {
  object("Locations").setActive(true);
  object("FieldUI").setActive(false);  // as the field controller hides it
  expectEverythingFits();
}

// The windows the field's menu opens, one at a time, as their buttons hide the field's UI.
TEST_P(FarmLayout, EachWindowOpenOverTheHud) {
  object("FieldUI").setActive(false);
  for (const char* window : {"MenuWindow", "Warehouse", "Supplies", "SettingsWindow"}) {
    SCOPED_TRACE(window);
    object(window).setActive(true);
    engine().frame(0.02);
    expectEverythingFits();
    object(window).setActive(false);
  }
}

// The shop as its hint opens it: the buildings and, beside them, the currency.
TEST_P(FarmLayout, TheShopWithItsBuildingsAndCurrency) {
  pulseHintsToTheirPeak();
  object("FieldUI/Shop/Постройки").setActive(true);
  object("FieldUI/Shop/Валюта").setActive(true);
  expectEverythingFits();
}

// The market, the second scene a button of the farm leads to.
TEST_P(FarmLayout, TheMarketBeyondTheFarm) {
  engine().loadLevel("market");
  engine().frame(0.02);
  ASSERT_EQ(engine().scene()->name(), "market");
  expectEverythingFits();
}

// The mine's panel with a queue of eight: the large icon, five small ones and "+2", and the
// countdown of the first item or, once it is finished, the collect button.
TEST_P(FarmLayout, ALocationWithAFullQueue) {
  object("FieldUI").setActive(false);
  object("Locations").setActive(true);
  engine().scene()->findWithTag("Plant")->getComponent<Garden>()->locationName =
      "Шахта↑Шахта↑@exp5;@[mine]";
  engine().frame(0.02);
  auto& panel = *object("Locations").getComponent<Locations>();
  for (int i = 0; i < 8; ++i) panel.SetData(i % 2 ? "↑600↑→Rybi→" : "↑60↑→Морковь→");
  engine().frame(0.02);
  ASSERT_TRUE(object("Locations/TimeUI").activeSelf());
  ASSERT_EQ(object("Locations/InsertIntoUI").transform().children().size(), 6u);
  expectEverythingFits();
  engine().clock.shiftUnix(60);
  panel.SetCheckData(false);
  engine().frame(0.02);
  ASSERT_TRUE(object("Locations/HarvestUI").activeSelf());
  expectEverythingFits();
}

// The menu over everything, its first page and its settings: whatever is under it, the menu's
// own parts are on the screen and clear of each other.
TEST_P(FarmLayout, TheMenuAndItsSettings) {
  GameObject& menu = object("Menu");
  for (const bool settings : {false, true}) {
    SCOPED_TRACE(settings ? "settings" : "first page");
    menu.setActive(true);
    object("Menu/Page").setActive(!settings);
    object("Menu/Settings").setActive(settings);
    expectFit(shownUnder(menu));
    EXPECT_GE(shownUnder(menu).size(), 6u) << "the backdrop, a page, its title and buttons";
  }
}

// The exchange panel opened by taps all over the screen, the corners and the counts included: it
// is whole on the screen, its parts are clear of each other and it lies above the counts and their
// captions.
TEST_P(FarmLayout, TheExchangePanelWhereverTheTapWas) {
  Garden& garden = *engine().scene()->findWithTag("Plant")->getComponent<Garden>();
  const Vector2 screen = GetParam();
  const Vector2 taps[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0.5f, 0.5f}, {0.5f, 0.02f}};
  for (const Vector2 tap : taps) {
    SCOPED_TRACE(::testing::PrintToString(tap.x) + ", " + ::testing::PrintToString(tap.y));
    engine().input.movePointer(glm::min(tap * screen, screen - 1.0f));
    garden.exchangeName = "Колодец@energy-4;exp1;money2;@";
    garden.resourceList = resourceList(garden.exchangeName);
    garden.Exchange();
    engine().frame(0.02);
    const auto panel = shownUnder(object("ExchangeOfAClickOnResources"));
    ASSERT_GE(panel.size(), 7u) << "the panel, its title, three values, a caption and the button";
    expectFit(panel);
    for (const UIElement* part : panel)
      for (const Text* label : findLedger(*engine().scene())->labels())
        for (const UIElement* count : shownUnder(label->gameObject()))
          EXPECT_FALSE(overlap(part->rect(), count->rect()))
              << describe(*part) << " lies over " << describe(*count);
  }
}

TEST_P(FarmLayout, ThePlannerOverTheField) {
  object("Planning").getComponent<Planner>()->Open();
  engine().frame(0.02);
  ASSERT_TRUE(object("Planner").activeSelf());
  ASSERT_FALSE(object("FieldUI").activeSelf());
  expectEverythingFits();
}

TEST_P(FarmLayout, WhatCameWhileThePlayerWasAwayOverTheField) {
  object("AwayPanel").setActive(true);
  object("FieldUI").setActive(false);  // as the panel hides it
  expectEverythingFits();
}

INSTANTIATE_TEST_SUITE_P(Screens, FarmLayout,
                         ::testing::Values(Vector2(1280, 720), Vector2(800, 600),
                                           Vector2(1920, 1080), Vector2(720, 1280)),
                         [](const auto& info) { return screenSizeText(info.param); });

}  // namespace
}  // namespace farm::testing
