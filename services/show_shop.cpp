/*
 * Switches scene objects on and off: `Show` and `Hide` act on the object they are given, the list
 * forms on the fields named in `visit`. The two lists are independent, so `HideList` touches just
 * what `listHide` names.
 */
#include "services/show_shop.h"

#include "platform/engine.h"
#include "services/report_events.h"

namespace farm {

void ShowShop::operations(Operations<ShowShop>& o) {
  o("Show", &ShowShop::Show);
  o("Hide", &ShowShop::Hide);
  o("ShowList", &ShowShop::ShowList);
  o("HideList", &ShowShop::HideList);
}

void ShowShop::visit(FieldVisitor& v) {
  v("listShow", listShow);
  v("listHide", listHide);
}

void ShowShop::Show(GameObject* obj) {
  if (obj) obj->setActive(true);
}

void ShowShop::Hide(GameObject* obj) {
  if (obj) obj->setActive(false);
}

void ShowShop::ShowList() {
  sendReport(engine(), ReportEvent::Test);
  for (const ObjectRef& panel : listShow)
    if (panel) panel->setActive(true);
}

void ShowShop::HideList() {
  for (const ObjectRef& panel : listHide)
    if (panel) panel->setActive(false);
}

}  // namespace farm
