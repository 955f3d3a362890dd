#pragma once
// The click exchange: confirming on the exchange panel applies the tapped producer's resource
// list (kept by the field controller) to the counts and reports it. A producer whose list carries
// "destroy1" is used up: its name goes into SceneObjects.json, so that it stays away at the next
// start, and it shrinks away (with ScaleDestroy) or goes at once.
#include <string>
#include <string_view>

#include "platform/component.h"

namespace farm {

inline constexpr std::string_view kExchangePanelName = "ExchangeOfAClickOnResources";

class ResourceClickExchange : public Component {
 public:
  static constexpr std::string_view typeName = "ResourceClickExchange";
  static void operations(Operations<ResourceClickExchange>& o);
  void visit(FieldVisitor& v) override { v("data", data); }

  // Controls.
  void Exchange();  // the panel's confirm: the tapped producer's list, then the panel closes
  void ExchangeClick(const std::string& str);  // applies `str` to the counts, nothing else

  // Appends a used-up producer's name to SceneObjects.json; false when the file cannot be read
  // or parsed, and then it is left as it was.
  bool AddAndSave(const std::string& name);
  void SendReportEvent(const std::string& str);  // "ResourceClickExchange", {str: "Good"}

  std::string data;  // the text of SceneObjects.json as the last append read it

 private:
  void useUp(const std::string& name);
};

}  // namespace farm
