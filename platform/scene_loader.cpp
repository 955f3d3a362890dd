#include "platform/scene_loader.h"

#include <fstream>
#include <sstream>

#include "platform/component_json.h"
#include "platform/engine.h"

namespace farm {
namespace {

constexpr std::string_view kTemplatePrefix = "template:";
constexpr int kDeepestFrom = 8;  // templates built on templates, at most this deep

struct LoadError {
  std::string text;
};

[[noreturn]] void refuse(const std::string& place, const std::string& what) {
  throw LoadError{place + ": " + what};
}

// In a scene file a reference is a path: "HUD/Money" names a scene object from its root down,
// "template:Грядка/Leaf" an object of a template, and null no object. An asset is named.
class PathCodec : public RefCodec {
 public:
  explicit PathCodec(const Scene& scene) : scene_(scene) {}
  Json writeObject(const ObjectRef& ref) const override { return ref ? Json(ref->name()) : Json(); }
  bool readObject(const Json& value, std::string_view component, ObjectRef& ref,
                  std::string& error) const override {
    if (value.is_null()) {
      ref = {};
      return true;
    }
    if (!value.is_string()) {
      error = "expected a path to an object, like \"HUD/Money\" or \"template:Name\"";
      return false;
    }
    std::string_view path = value.get_ref<const std::string&>();
    const bool isTemplate = path.starts_with(kTemplatePrefix);
    if (isTemplate) path.remove_prefix(kTemplatePrefix.size());
    GameObject* object = isTemplate ? scene_.findTemplate(path) : scene_.findPath(path);
    if (!object) {
      error = "\"" + value.get<std::string>() + "\" names no object";
      return false;
    }
    if (!component.empty() && !object->getComponent(component)) {
      error = "\"" + value.get<std::string>() + "\" has no " + std::string(component);
      return false;
    }
    ref = object;
    return true;
  }
  Json writeAsset(const DataAsset* asset) const override {
    return asset ? Json(asset->name) : Json();
  }
  bool readAsset(const Json& value, std::string_view type, const DataAsset*& asset,
                 std::string& error) const override {
    if (value.is_null()) {
      asset = nullptr;
      return true;
    }
    asset = value.is_string() ? scene_.findAsset(value.get<std::string>()) : nullptr;
    if (!asset) {
      error = "expected the name of a " + std::string(type) + " asset";
      return false;
    }
    if (asset->type != type) {
      error = "\"" + asset->name + "\" is a " + std::string(asset->type) + " asset, not a " +
              std::string(type);
      asset = nullptr;
      return false;
    }
    return true;
  }

 private:
  const Scene& scene_;
};

class Loader {
 public:
  Loader(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

  std::unique_ptr<Scene> load(const Json& root) {
    if (!root.is_object()) refuse("the file", "expected a JSON object");
    expectOnly(root, "the file", {"name", "objects", "templates", "assets"});
    scene_ = std::make_unique<Scene>(engine_, root.value("name", "scene"));
    root_ = &root;
    // First every object, template and asset, so that references can point anywhere...
    for (const auto& [i, asset] : enumerate(root, "assets")) makeAsset(asset, i);
    for (const auto& [i, object] : enumerate(root, "objects"))
      makeObject(object, nullptr, false, "objects[" + std::to_string(i) + "]");
    for (const auto& [i, object] : enumerate(root, "templates"))
      makeObject(object, nullptr, true, "templates[" + std::to_string(i) + "]");
    // ...then every field.
    const PathCodec codec(*scene_);
    for (auto& pending : pending_) {
      ComponentReader reader(*pending.json, codec, pending.place);
      if (pending.component)
        pending.component->visit(reader);
      else
        pending.asset->visit(reader);
      reader.finish();
      if (reader.failed()) throw LoadError{reader.error};
    }
    return std::move(scene_);
  }

 private:
  struct Pending {
    const Json* json;
    Component* component;
    DataAsset* asset;
    std::string place;
  };

  static std::vector<std::pair<std::size_t, const Json&>> enumerate(const Json& root,
                                                                    const char* key) {
    std::vector<std::pair<std::size_t, const Json&>> items;
    if (!root.contains(key)) return items;
    if (!root[key].is_array()) refuse(key, "expected a list");
    for (std::size_t i = 0; i < root[key].size(); ++i) items.emplace_back(i, root[key][i]);
    return items;
  }

  static void expectOnly(const Json& object, const std::string& place,
                         std::initializer_list<std::string_view> keys) {
    for (const auto& [key, value] : object.items())
      if (std::find(keys.begin(), keys.end(), key) == keys.end())
        refuse(place, "unknown member \"" + key + "\"");
  }

  void makeAsset(const Json& json, std::size_t i) {
    const std::string place = "assets[" + std::to_string(i) + "]";
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string() ||
        !json.contains("type") || !json["type"].is_string())
      refuse(place, "expected {\"name\": text, \"type\": asset type, fields...}");
    const std::string type = json["type"];
    const AssetType* assetType = TypeRegistry::global().asset(type);
    if (!assetType) refuse(place, "unknown asset type \"" + type + "\"");
    auto asset = assetType->create();
    asset->name = json["name"];
    if (scene_->findAsset(asset->name)) refuse(place, "a second asset named " + asset->name);
    Json fields = json;
    fields.erase("name");
    fields.erase("type");
    ownedJson_.push_back(std::make_unique<Json>(std::move(fields)));
    DataAsset& added = scene_->addAsset(std::move(asset));
    pending_.push_back({ownedJson_.back().get(), nullptr, &added, "asset " + added.name});
  }

  // The template's description, with what the object says laid over it: its own members
  // replace the template's, its component fields replace the template's fields one by one, and
  // its children follow the template's.
  Json builtFrom(const Json& json, const std::string& place, int depth = 0) const {
    if (!json.contains("from")) return json;
    if (!json["from"].is_string()) refuse(place, "\"from\" must name a template");
    if (depth == kDeepestFrom) refuse(place, "templates built on each other too deep (a loop?)");
    const std::string name = json["from"];
    const Json* original = nullptr;
    if (root_->contains("templates") && (*root_)["templates"].is_array())
      for (const Json& t : (*root_)["templates"])
        if (t.is_object() && t.value("name", "") == name) original = &t;
    if (!original) refuse(place, "\"from\": there is no template \"" + name + "\"");
    Json built = builtFrom(*original, "template:" + name, depth + 1);
    for (const auto& [key, value] : json.items()) {
      if (key == "from") continue;
      if (key == "components" && value.is_object() && built[key].is_object())
        for (const auto& [type, fields] : value.items()) layFields(built[key][type], fields);
      else if (key == "children" && value.is_array() && built[key].is_array())
        built[key].insert(built[key].end(), value.begin(), value.end());
      else
        built[key] = value;
    }
    return built;
  }

  static void layFields(Json& fields, const Json& over) {
    if (fields.is_object() && over.is_object())
      fields.update(over);
    else
      fields = over;  // not fields at all: refused when the component reads them
  }

  void makeObject(const Json& described, GameObject* parent, bool isTemplate,
                  const std::string& at) {
    if (!described.is_object() || !described.contains("name") || !described["name"].is_string())
      refuse(at, "expected an object with a \"name\"");
    const std::string name = described["name"];
    const std::string place = (parent       ? placeOf_[parent] + "/"
                               : isTemplate ? "template:"
                                            : "") +
                              name;
    expectOnly(described, place,
               {"name", "from", "tag", "layer", "active", "position", "rotation", "scale",
                "components", "children"});
    ownedJson_.push_back(std::make_unique<Json>(builtFrom(described, place)));
    const Json& json = *ownedJson_.back();
    if (!json.is_object()) refuse(place, "its template is not an object");
    GameObject& object =
        isTemplate ? scene_->createTemplate(name, parent) : scene_->createObject(name, parent);
    placeOf_[&object] = place;
    if (json.contains("tag")) {
      if (!json["tag"].is_string()) refuse(place, "\"tag\" must be text");
      object.setTag(json["tag"]);
    }
    if (json.contains("layer")) {
      if (!json["layer"].is_number_integer() || json["layer"] < 0 || json["layer"] > 31)
        refuse(place, "\"layer\" must be an integer from 0 to 31");
      object.setLayer(json["layer"]);
    }
    if (json.contains("active")) {
      if (!json["active"].is_boolean()) refuse(place, "\"active\" must be true or false");
      object.setActive(json["active"]);
    }
    readPlacement(json, object, place);
    if (json.contains("components")) {
      const Json& components = json["components"];
      if (!components.is_object()) refuse(place, "\"components\" must map type names to fields");
      for (const auto& [typeName, fields] : components.items()) {
        const ComponentType* type = TypeRegistry::global().component(typeName);
        if (!type) refuse(place, "unknown component \"" + typeName + "\"");
        if (!fields.is_object()) refuse(place + ": " + typeName, "expected an object of fields");
        Component& component = object.addComponent(*type);
        pending_.push_back({&fields, &component, nullptr, place + ": " + typeName});
      }
    }
    if (json.contains("children")) {
      if (!json["children"].is_array()) refuse(place, "\"children\" must be a list");
      for (std::size_t i = 0; i < json["children"].size(); ++i)
        makeObject(json["children"][i], &object, isTemplate,
                   place + ": children[" + std::to_string(i) + "]");
    }
  }

  static void readPlacement(const Json& json, GameObject& object, const std::string& place) {
    Vector3 v;
    if (json.contains("position")) {
      if (!readVector(json["position"], v)) refuse(place, "\"position\" must be [x, y, z]");
      object.transform().setLocalPosition(v);
    }
    if (json.contains("rotation")) {
      if (!readVector(json["rotation"], v))
        refuse(place, "\"rotation\" must be Euler angles in degrees [x, y, z]");
      object.transform().setLocalEulerAngles(v);
    }
    if (json.contains("scale")) {
      if (!readVector(json["scale"], v)) refuse(place, "\"scale\" must be [x, y, z]");
      object.transform().setLocalScale(v);
    }
  }

  Engine& engine_;
  std::string file_;
  std::unique_ptr<Scene> scene_;
  const Json* root_ = nullptr;
  std::vector<Pending> pending_;
  std::vector<std::unique_ptr<Json>> ownedJson_;
  std::map<const GameObject*, std::string> placeOf_;
};

std::string lineAndColumn(const std::string& text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

SceneLoad loadSceneText(Engine& engine, const std::string& text, const std::string& file) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // nlohmann reports the byte after the fault; the place is where the reader stopped.
    const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
    std::string what = e.what();  // "[json.exception.parse_error.101] parse error at ...: why"
    if (auto cut = what.find(": syntax error"); cut != std::string::npos)
      what = what.substr(cut + 2);
    return {nullptr, file + ": " + lineAndColumn(text, at) + ": not valid JSON (" + what + ")"};
  }
  try {
    return {Loader(engine, file).load(root), ""};
  } catch (const LoadError& e) {
    return {nullptr, file + ": " + e.text};
  }
}

namespace {

// References as object ids, for copying a component's fields within its scene.
class IdCodec : public PathCodec {
 public:
  using PathCodec::PathCodec;
  Json writeObject(const ObjectRef& ref) const override { return ref.id(); }
  bool readObject(const Json& value, std::string_view, ObjectRef& ref,
                  std::string&) const override {
    ref = ObjectRef::fromId(value.get<ObjectId>());
    return true;
  }
};

// The type is named apart from the component, as a copy that is on no object does not know it.
bool readField(Component& component, std::string_view type, const Scene& scene,
               const std::string& field, const Json& value, std::string& error) {
  const Json fields = {{field, value}};
  const PathCodec paths(scene);
  ComponentReader reader(fields, paths, std::string(type));
  component.visit(reader);
  reader.finish();
  error = reader.error;
  return !reader.failed();
}

std::optional<Json> writeField(Component& component, std::string_view type, const Scene& scene,
                               const std::string& field, std::string& error) {
  const PathCodec paths(scene);
  ComponentWriter writer(paths);
  component.visit(writer);
  if (auto it = writer.result.find(field); it != writer.result.end()) return *it;
  error = std::string(type) + "." + field + ": there is no such field";
  return std::nullopt;
}

}  // namespace

bool readSceneField(Component& component, const std::string& field, const Json& value,
                    std::string& error) {
  const bool read =
      readField(component, component.type().name, component.scene(), field, value, error);
  component.scene().markChanged();  // a volume or a placement may have changed
  return read;
}

std::optional<Json> writeSceneField(Component& component, const std::string& field,
                                    std::string& error) {
  return writeField(component, component.type().name, component.scene(), field, error);
}

std::optional<Json> sceneFieldAfter(Component& component, const std::string& field,
                                    const Json& value, std::string& error) {
  // A copy on no object takes the value, so that the component itself stays as it is.
  const Scene& scene = component.scene();
  const IdCodec ids(scene);
  ComponentWriter fields(ids);
  component.visit(fields);
  const std::unique_ptr<Component> copy = component.type().create();
  ComponentReader same(fields.result, ids, "copy");
  copy->visit(same);
  const std::string_view type = component.type().name;
  if (!readField(*copy, type, scene, field, value, error)) return std::nullopt;
  return writeField(*copy, type, scene, field, error);
}

void editComponent(Component& component, FieldVisitor& editor) {
  const auto fields = [&component] {
    const PathCodec codec(component.scene());
    ComponentWriter writer(codec);
    component.visit(writer);
    return std::move(writer.result);
  };
  const Json before = fields();
  component.visit(editor);
  if (fields() != before) component.scene().markChanged();
}

SceneLoad loadScene(Engine& engine, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {nullptr, file + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  return loadSceneText(engine, text.str(), file);
}

}  // namespace farm
