/*
 * Checks pairs of count labels each frame and turns the result into label colours and visible or
 * hidden buttons. The counts are parsed afresh from the label texts every time, so nothing has to
 * announce a change; the one thing remembered between frames is the last fault.
 */
#include "quests/check_resources.h"

#include "platform/engine.h"
#include "state/counts.h"

namespace farm {

void CheckResources::visit(FieldVisitor& v) {
  v("A1", A1);
  v("A2", A2);
  v("B1", B1);
  v("B2", B2);
  v("C1", C1);
  v("C2", C2);
  v("D1", D1);
  v("D2", D2);
  v("isQuest", isQuest);
  v("questBtn", questBtn);
  v("questBtnDelete", questBtnDelete);
  v("button", button);
  v("check", check);
}

void CheckResources::frameStep() {
  // Starting from true means that a component with no pairs set counts as fulfilled.
  check = true;
  std::string fault;
  for (const auto& [current, needed] : {std::pair{&A1, &A2}, {&B1, &B2}, {&C1, &C2}, {&D1, &D2}}) {
    if (!*current) continue;
    // Evaluated before it is combined with `check`, so the later pairs are still coloured after
    // one has failed.
    const bool enough = met(*current, *needed, fault);
    (*current)->color = enough ? kRequirementMet : kRequirementShort;
    check = check && enough;
  }
  if (fault != reported_ && !fault.empty()) engine().log.warning(fault);
  // Stored even when empty, so a fault that goes away and later returns is logged again.
  reported_ = fault;
  // Hidden by a scale of zero, which leaves the object active, unlike the quest buttons below.
  if (button) button->transform().setLocalScale(Vector3(check ? 0.0f : 1.0f));
  if (isQuest) {
    for (const ObjectRef* shown : {&questBtn, &questBtnDelete})
      if (*shown) (*shown)->setActive(check);
  }
}

bool CheckResources::met(const Ref<Text>& current, const Ref<Text>& needed,
                         std::string& fault) const {
  const std::optional<std::int32_t> have = parseCount(current->text);
  const std::optional<std::int32_t> need = needed ? parseCount(needed->text) : std::nullopt;
  if (have && need) return *have >= *need;
  if (fault.empty())
    fault = "requirement \"" + current.gameObject()->name() + "\" of \"" + gameObject().name() +
            "\" is not met: " +
            (!needed ? std::string("it has no label of the count needed")
                     : "its labels hold \"" + current->text + "\" and \"" + needed->text +
                           "\", not counts");
  return false;
}

}  // namespace farm
