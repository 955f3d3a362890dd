/*
 * Holds the ledger's label references and the four pay slots, and gives other code its ways to
 * reach them. Resources and the resource lists go through labels() for the counts, and findLedger
 * leads from a scene or an object to this component.
 */
#include "state/resources_controller.h"

#include "platform/scene.h"

namespace farm {

void ResourcesController::operations(Operations<ResourcesController>& o) {
  o("SetPayA", &ResourcesController::SetPayA);
  o("SetPayB", &ResourcesController::SetPayB);
  o("SetPayC", &ResourcesController::SetPayC);
  o("SetPayD", &ResourcesController::SetPayD);
  o("Clear", &ResourcesController::Clear);
  o("SetStatusMoving", &ResourcesController::SetStatusMoving);
  o("SetStatusMovingSwitch", &ResourcesController::SetStatusMovingSwitch);
}

void ResourcesController::visit(FieldVisitor& v) {
  v("resourcesTextList", resourcesTextList);
  v("resourcesText", resourcesText);
  v("moneyText", moneyText);
  v("water", water);
  v("money", money);
  v("pay", pay);
  v("touch", touch);
  v("moving", moving);
  v("name", name);
  v("position", position);
  v("rotation", rotation);
  v("clear", clear);
  v("PayA", PayA);
  v("PayB", PayB);
  v("PayC", PayC);
  v("PayD", PayD);
}

// Resources::Pay calls this once it has gone through the slots; an empty slot means no request.
void ResourcesController::Clear() {
  PayA.clear();
  PayB.clear();
  PayC.clear();
  PayD.clear();
}

std::vector<Text*> ResourcesController::labels() const {
  std::vector<Text*> found;
  // Empty references are skipped, so the result can be shorter than the list. Its order must stay
  // stable: saves write records in it and number labels of the same name by it.
  for (const Ref<Text>& label : resourcesTextList)
    if (Text* text = label.get()) found.push_back(text);
  return found;
}

std::vector<Text*> ResourcesController::labelsNamed(std::string_view resource) const {
  std::vector<Text*> found = labels();
  std::erase_if(found, [&](Text* label) { return label->gameObject().name() != resource; });
  return found;
}

// Gives the texts as they stand, unparsed, for example "exp 10, Rybi 5".
std::string ResourcesController::countsText() const {
  std::string text;
  for (Text* label : labels())
    text += (text.empty() ? "" : ", ") + label->gameObject().name() + " " + label->text;
  return text;
}

ResourcesController* findLedger(const Scene& scene) {
  return findLedger(scene.findWithTag(kLedgerTag));
}

ResourcesController* findLedger(const ObjectRef& resources) {
  // Null for an empty reference or an object without the component, so callers check before use.
  return resources ? resources->getComponent<ResourcesController>() : nullptr;
}

}  // namespace farm
