#pragma once
// Helpers of the field and its scenes: removal after a while or at a touch, the switch to
// another scene, the environment's lighting, and components with no behaviour of their own.
#include <string>

#include "platform/component.h"

namespace farm {

// Removes its object 3 seconds after the scene starts (a banner shown once).
class DestToTime : public Component {
 public:
  static constexpr std::string_view typeName = "DestToTime";
  static constexpr double kSeconds = 3;
  void start() override;
};

// Removes its object when the pointer goes down on it (a balloon that pops).
class SimpleClick : public Component {
 public:
  static constexpr std::string_view typeName = "SimpleClick";
  void onPointerDown() override;
};

// LoadLevel replaces the scene with the one named `SceneName`, once the current one has ended
// as closing the game ends it, so that nothing counted is lost.
class LoadSceneByName : public Component {
 public:
  static constexpr std::string_view typeName = "LoadSceneByName";
  static void operations(Operations<LoadSceneByName>& o) {
    o("LoadLevel", &LoadSceneByName::LoadLevel);
  }
  void visit(FieldVisitor& v) override { v("SceneName", SceneName); }
  void LoadLevel();
  std::string SceneName;
};

// Asks for the environment's lighting to be computed anew, once, when the scene starts.
class Test : public Component {
 public:
  static constexpr std::string_view typeName = "Test";
  void start() override;
};

class te : public Component {
 public:
  static constexpr std::string_view typeName = "te";
};

class Examplehhh : public Component {
 public:
  static constexpr std::string_view typeName = "Examplehhh";
};

class Заготовки : public Component {
 public:
  static constexpr std::string_view typeName = "Заготовки";
};

}  // namespace farm
