#pragma once
// The ruby price of an object bought for rubies, on its template so that every clone carries
// one. On the object's first frame the price is taken from the rubies label ("Rybi"); an object
// the player cannot pay for is removed and the notice tagged "Info" shown (scale 2, 2, 2). With
// the ledger's `pay` off nothing is charged. A paid object that is still staged for the layout
// (its SetData has not been released) keeps this component, so that one given up before the
// layout takes it gives the rubies back.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/ui/text.h"

namespace farm {

inline constexpr std::string_view kInfoTag = "Info";

class PayObject : public Component {
 public:
  static constexpr std::string_view typeName = "PayObject";
  void visit(FieldVisitor& v) override;
  void start() override;
  void frameStep() override;
  void onDestroy() override;

  std::int32_t money = 0;  // the price in rubies
  ObjectRef resources;     // the ledger
  ObjectRef info;          // the notice that the player cannot pay

 private:
  void charge();
  bool staged() const;
  bool charged_ = false;
  std::vector<Ref<Text>> paidFrom_;  // the rubies labels the price was taken from
};

}  // namespace farm
