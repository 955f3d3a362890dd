#pragma once
// Makes a change of a count seen. Every frame it reads the ledger's labels (tag
// "resourcesController"); when one shows another count than in the frame before, the label and
// what lies on it (its caption, a readout over it) flash, green for a gain and red for a loss, and
// a clone of `riser` under the label shows "+N" or "−N" in that colour, rises by `rise` units and
// fades away within `seconds`.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace farm {

class Image;
class Text;

class CountFeedback : public Component {
 public:
  static constexpr std::string_view typeName = "CountFeedback";
  void visit(FieldVisitor& v) override;
  void start() override;
  void frameStep() override;

  ObjectRef riser;  // a template with a UI element and a label
  Color gain{0.55f, 0.9f, 0.4f, 1.0f};
  Color loss{1.0f, 0.45f, 0.38f, 1.0f};
  float seconds = 1;
  float rise = 40;

 private:
  struct Flash {
    Ref<Image> image;
    Color rest;  // its own colour, come back to
  };
  struct Watched {
    ObjectRef label;
    std::optional<std::int32_t> count;
    std::vector<Flash> flashes;
    float age = -1;  // of the last change, while it shows; below 0: none
    Color tint{0.0f};
  };
  struct Riser {
    ObjectRef object;
    float startY = 0;
    Color color{0.0f};       // its label's
    Color background{0.0f};  // its image's, if it has one
    float age = 0;
  };
  void watchLedger();
  void changed(Watched& watched, std::int64_t by);
  void stepFlash(Watched& watched, float frameTime);
  void stepRisers(float frameTime);

  std::vector<Watched> watched_;
  std::vector<Riser> risers_;
};

}  // namespace farm
