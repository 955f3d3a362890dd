// The frame's pointer hit: one cast a frame, shared by every component that asks.
#include "platform/camera.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// A camera looking straight down at two boxes, at (3, 0, 2) and (-3, 0, 2).
constexpr const char* kOverhead = R"({"objects": [
  {"name": "Eye", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
   "components": {"Camera": {"orthographic": true, "orthographicSize": 5}}},
  {"name": "Box", "position": [3, 0, 2], "components": {"Collider": {}}},
  {"name": "Crate", "position": [-3, 0, 2], "components": {"Collider": {}}}]})";

// Asks for the pointer hit in its frame step and notes what it saw; then, if told to, changes
// the scene as a crop bed growing or harvested would.
class Asker : public Component {
 public:
  static constexpr std::string_view typeName = "Asker";
  enum class Then { Nothing, MoveBox, DestroyBox };
  void frameStep() override {
    const auto& hit = engine().pointerHit();
    seen.push_back(!hit                               ? "nothing"
                   : hit->colliderObject->destroyed() ? "destroyed"
                                                      : hit->colliderObject->name());
    GameObject* box = scene().findPath("Box");
    if (then == Then::MoveBox) box->transform().setPosition({30, 0, 2});
    if (then == Then::DestroyBox) scene().destroyNow(*box);
  }
  Then then = Then::Nothing;
  std::vector<std::string> seen;
};

class PointerHitTest : public SceneTest {
 protected:
  PointerHitTest() {
    load(kOverhead);
    frames(1);
    engine.input.movePointer(screenPoint({3, 0, 2}));
  }
  Vector2 screenPoint(Vector3 world) {
    return Vector2(engine.mainCamera()->worldToScreenPoint(world));
  }
  Asker& asker(Asker::Then then) {
    Asker& made = engine.scene()->createObject("asker").addComponent<Asker>();
    made.then = then;
    return made;
  }
};

TEST_F(PointerHitTest, EveryAskOfAFrameSharesOneCastWhateverTheFrameChanges) {
  struct Case {
    const char* what;
    Asker::Then then;
    const char* later;  // what the second asker sees in the same frame
  } cases[] = {{"nothing changed", Asker::Then::Nothing, "Box"},
               {"the box moved away", Asker::Then::MoveBox, "Box"},
               {"the box destroyed", Asker::Then::DestroyBox, "destroyed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(kOverhead);
    engine.input.movePointer(screenPoint({3, 0, 2}));
    frames(1);
    Asker& first = asker(Asker::Then::Nothing);
    Asker& second = asker(Asker::Then::Nothing);
    frames(1);  // the askers start
    first.seen.clear();
    second.seen.clear();
    first.then = c.then;
    engine.input.movePointer(screenPoint({3.1f, 0, 2}));  // a ray the cache has not seen
    const std::uint64_t casts = engine.physics.castsComputed();
    frames(1);
    EXPECT_EQ(first.seen, std::vector<std::string>{"Box"});
    EXPECT_EQ(second.seen, std::vector<std::string>{c.later});
    EXPECT_EQ(engine.physics.castsComputed(), casts + 1);
  }
}

TEST_F(PointerHitTest, TheNextFrameCastsAgain) {
  Asker& moving = asker(Asker::Then::MoveBox);
  frames(2);
  EXPECT_EQ(moving.seen, (std::vector<std::string>{"Box", "nothing"}));
}

TEST_F(PointerHitTest, APointerMovedWithinTheFrameIsCastAgain) {
  EXPECT_EQ(engine.pointerHit()->colliderObject->name(), "Box");
  engine.input.movePointer(screenPoint({-3, 0, 2}));
  EXPECT_EQ(engine.pointerHit()->colliderObject->name(), "Crate");
  engine.input.movePointer({0, 0});
  EXPECT_FALSE(engine.pointerHit());
}

TEST_F(PointerHitTest, APressGoesDownOnTheObjectOfTheSameCast) {
  Toucher& box = engine.scene()->findPath("Box")->addComponent<Toucher>();
  box.label = "box";
  Asker& watcher = asker(Asker::Then::Nothing);
  frames(1);
  engine.input.movePointer(screenPoint({3.1f, 0, 2}));  // a ray the cache has not seen
  const std::uint64_t casts = engine.physics.castsComputed();
  engine.input.press(PointerButton::Primary);
  frames(1);
  EXPECT_EQ(journal(), std::vector<std::string>{"box:pointerDown"});
  EXPECT_EQ(watcher.seen.back(), "Box");
  EXPECT_EQ(engine.physics.castsComputed(), casts + 1);
}

}  // namespace
}  // namespace farm::testing
