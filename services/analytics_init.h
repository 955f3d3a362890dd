#pragma once
// Starts the analytics service at every scene start: three dependency checks, whose completions
// initialise the service, enable its collection and join the group (or log why they cannot), and
// the fixed start-up events, logged without waiting for any check.
#include "platform/component.h"

namespace farm {

class AnalyticsInit : public Component {
 public:
  static constexpr std::string_view typeName = "AnalyticsInit";
  void earlyStart() override;
};

}  // namespace farm
