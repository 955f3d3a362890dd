#pragma once
// Small components and a scene fixture for the tests of the engine and of the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene_loader.h"

namespace farm::testing {

// Writes every step it runs to a shared journal: "name:step".
class Probe : public Component {
 public:
  static constexpr std::string_view typeName = "Probe";
  static std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
  }
  void visit(FieldVisitor& v) override {
    v("label", label);
    v("target", target);
    v("others", others);
    v("count", count);
  }
  static void operations(Operations<Probe>& o) {
    o("Add", &Probe::Add);
    o("Mark", &Probe::Mark);
  }
  void earlyStart() override { note("early"); }
  void start() override { note("start"); }
  void frameStep() override { note("frame"); }
  void physicsStep() override { note("physics"); }
  void onQuit() override { note("quit"); }
  void Add(int n) { count += n; }
  void Mark() { note("mark"); }
  void note(const std::string& step) { journal().push_back(label + ":" + step); }

  std::string label;
  ObjectRef target;
  std::vector<ObjectRef> others;
  int count = 0;
};

// A component without steps.
class Plain : public Component {
 public:
  static constexpr std::string_view typeName = "Plain";
  void visit(FieldVisitor& v) override { v("value", value); }
  float value = 0;
};

// Writes what physics and the pointer tell its object to the probes' journal:
// "label:overlapBegin:OtherName", "label:pointerDown".
class Toucher : public Component {
 public:
  static constexpr std::string_view typeName = "Toucher";
  void visit(FieldVisitor& v) override { v("label", label); }
  void onPointerDown() override { Probe::journal().push_back(label + ":pointerDown"); }
  void onOverlapBegin(Collider& c) override { note("overlapBegin", c); }
  void onOverlapStay(Collider& c) override { note("overlapStay", c); }
  void onOverlapEnd(Collider& c) override { note("overlapEnd", c); }
  void onContactBegin(Collider& c) override { note("contactBegin", c); }
  void onContactStay(Collider& c) override { note("contactStay", c); }
  void onContactEnd(Collider& c) override { note("contactEnd", c); }
  void note(const std::string& what, Collider& other);
  std::string label;
};

// Two kinds of data asset, and a component that names one and whose operation takes one.
class Recipe : public DataAsset {
 public:
  static constexpr std::string_view typeName = "Recipe";
  void visit(FieldVisitor& v) override { v("minutes", minutes); }
  int minutes = 0;
};
class Menu : public DataAsset {
 public:
  static constexpr std::string_view typeName = "Menu";
};
class Cook : public Component {
 public:
  static constexpr std::string_view typeName = "Cook";
  void visit(FieldVisitor& v) override { v("recipe", recipe); }
  static void operations(Operations<Cook>& o) { o("Cook", &Cook::Make); }
  void Make(const Recipe* chosen) { cooked = chosen; }
  AssetRef<Recipe> recipe;
  const Recipe* cooked = nullptr;
};

void registerTestTypes();

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    registerTestTypes();
    Probe::journal().clear();
    engine.log.addSink(log);
  }
  // Loads a scene from text; the test fails when the text is refused.
  Scene& load(const std::string& text) {
    SceneLoad result = loadSceneText(engine, text, "test.json");
    EXPECT_EQ(result.error, "");
    if (!result.scene) result.scene = std::make_unique<Scene>(engine);
    engine.setScene(std::move(result.scene));
    return *engine.scene();
  }
  void frames(int n, double seconds = 0.02) {
    for (int i = 0; i < n; ++i) engine.frame(seconds);
  }
  std::vector<std::string>& journal() { return Probe::journal(); }

  Engine engine;
  std::shared_ptr<MemorySink> log = std::make_shared<MemorySink>();
};

}  // namespace farm::testing
