#pragma once
// The click of a button: ClickSound plays `clickFx` once on the sound source `myFx`, over
// whatever already plays.
#include <string>

#include "platform/audio_source.h"
#include "platform/component.h"

namespace farm {

class btnFX : public Component {
 public:
  static constexpr std::string_view typeName = "btnFX";
  static void operations(Operations<btnFX>& o) { o("ClickSound", &btnFX::ClickSound); }
  void visit(FieldVisitor& v) override {
    v("myFx", myFx);
    v("clickFx", clickFx);
  }
  void ClickSound();

  Ref<AudioSource> myFx;
  std::string clickFx;  // a sound file
};

}  // namespace farm
