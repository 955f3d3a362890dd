#pragma once
// Compares up to four pairs of labels every frame, a current count and the count needed, and
// colours each current count green when it is enough and red when not. On a quest card it shows
// the fulfil and delete buttons only while every requirement is met; `button` is shown only while
// one is not.
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/ui/text.h"

namespace farm {

inline constexpr Color kRequirementMet{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color kRequirementShort{1.0f, 0.0f, 0.0f, 1.0f};

class CheckResources : public Component {
 public:
  static constexpr std::string_view typeName = "CheckResources";
  void visit(FieldVisitor& v) override;
  void frameStep() override;

  // Pairs: A1 holds the current count, A2 the count needed; a pair without its first label is
  // left out. A pair whose labels do not both hold counts is not met.
  Ref<Text> A1, A2, B1, B2, C1, C2, D1, D2;
  bool isQuest = false;
  ObjectRef questBtn;
  ObjectRef questBtnDelete;
  ObjectRef button;    // shown only while some requirement is not met
  bool check = false;  // every requirement met this frame

 private:
  bool met(const Ref<Text>& current, const Ref<Text>& needed, std::string& fault) const;
  std::string reported_;  // the fault logged last, so that each is logged once
};

}  // namespace farm
