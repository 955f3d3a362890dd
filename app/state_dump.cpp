/*
 * Builds the whole dump as one JSON tree and turns it into text only in the last step: the scene's
 * objects come first, then the report events the engine has gathered, with the caller's log lines
 * put beside them.
 */
#include "app/state_dump.h"

#include "platform/engine.h"
#include "platform/json_text.h"
#include "platform/json_value.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"

namespace farm {

std::string dumpState(const Engine& engine, const std::vector<std::string>& log) {
  Json objects = Json::array();
  const Scene* scene = engine.scene();
  // With no scene the loop runs over an empty list, and the dump still holds an empty objects
  // array.
  for (GameObject* o : scene ? scene->allObjects() : std::vector<GameObject*>{}) {
    const Transform& t = o->transform();
    Json entry = {{"name", o->name()},
                  {"tag", o->tag()},
                  {"active", o->activeSelf()},
                  {"position", vectorJson(t.position())},
                  {"rotation", rotationJson(t.rotation())},
                  {"scale", vectorJson(t.localScale())}};
    // The keys text, rect and color exist only on objects with the matching component.
    if (const Text* text = o->getComponent<Text>()) entry["text"] = text->text;
    if (const UIElement* element = o->getComponent<UIElement>()) {
      const Rect r = element->rect();
      entry["rect"] = {floatJson(r.x), floatJson(r.y), floatJson(r.width), floatJson(r.height)};
    }
    if (const Image* image = o->getComponent<Image>()) entry["color"] = colorJson(image->color);
    objects.push_back(std::move(entry));
  }
  Json reports = Json::array();
  for (const ServiceEvent& e : engine.reports.events())
    reports.push_back({{"name", e.name}, {"params", e.params}});
  return dumpJson(Json{{"objects", objects}, {"log", log}, {"reports", reports}}, 2) + "\n";
}

}  // namespace farm
