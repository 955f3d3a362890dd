#pragma once
// The resource ledger's state, on the one object tagged "resourcesController": the resource
// labels (a label's object name is the resource, its text the count), the four pay slots that
// `Resources::Pay` applies, the field's shared flags and the object being bought.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/ui/text.h"

namespace farm {

inline constexpr std::string_view kLedgerTag = "resourcesController";
inline constexpr std::string_view kRubies = "Rybi";  // the rubies' label

class ResourcesController : public Component {
 public:
  static constexpr std::string_view typeName = "ResourcesController";
  static void operations(Operations<ResourcesController>& o);
  void visit(FieldVisitor& v) override;

  // Controls. A slot holds a pay request, {"name": resource, "count": amount}, as text; it is
  // read when paid.
  void SetPayA(const std::string& jsonString) { PayA = jsonString; }
  void SetPayB(const std::string& jsonString) { PayB = jsonString; }
  void SetPayC(const std::string& jsonString) { PayC = jsonString; }
  void SetPayD(const std::string& jsonString) { PayD = jsonString; }
  void Clear();  // empties the four slots
  void SetStatusMoving(bool status) { moving = status; }
  void SetStatusMovingSwitch() { moving = !moving; }

  // The labels of the list that still exist, in list order; and those of one resource (several
  // labels may share a name).
  std::vector<Text*> labels() const;
  std::vector<Text*> labelsNamed(std::string_view resource) const;
  std::string countsText() const;  // "money 100, Rybi 5"

  std::vector<Ref<Text>> resourcesTextList;
  Ref<Text> resourcesText;
  Ref<Text> moneyText;
  std::int32_t water = 0;  // watering charges
  std::int32_t money = 0;
  bool pay = false;  // whether a ruby price on a newly placed object is charged
  bool touch = true;
  bool moving = false;  // move mode
  // The object being bought, and whether the layout file has taken it.
  std::string name;
  Vector3 position{0.0f};
  Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
  bool clear = false;
  std::string PayA, PayB, PayC, PayD;
};

// The ledger of the scene, or null when no active object tagged "resourcesController" carries one.
ResourcesController* findLedger(const Scene& scene);
// The ledger on the object a component found by that tag when it started, or null.
ResourcesController* findLedger(const ObjectRef& resources);

}  // namespace farm
