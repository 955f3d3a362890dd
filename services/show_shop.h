#pragma once
// Opens and closes the shop's panels, for its controls.
#include <vector>

#include "platform/component.h"

namespace farm {

class ShowShop : public Component {
 public:
  static constexpr std::string_view typeName = "ShowShop";
  static void operations(Operations<ShowShop>& o);
  void visit(FieldVisitor& v) override;

  void Show(GameObject* obj);
  void Hide(GameObject* obj);
  void ShowList();  // reports "Test", then shows every object of `listShow`
  void HideList();  // hides every object of `listHide`

  std::vector<ObjectRef> listShow;
  std::vector<ObjectRef> listHide;
};

}  // namespace farm
