/*
 * Turns JSON text into a scene, and reads, writes and previews single component fields of a
 * running one. Loading takes two passes: the first makes the assets, objects and templates and
 * queues the JSON of their fields, the second reads that queue, when references can point at
 * anything made. An object built from templates is described by a stack of layers, its own first,
 * from which values are picked or gathered. A refusal while loading throws LoadError, which
 * loadSceneText turns into an error text and no scene.
 */
#include "platform/scene_loader.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/component_json.h"
#include "platform/engine.h"

namespace farm {
namespace {

constexpr std::string_view kTemplatePrefix = "template:";
constexpr int kDeepestFrom = 8;       // templates built on templates, at most this deep
constexpr int kDeepestObject = 64;    // children of children, at most this deep
constexpr int kMostObjects = 100000;  // objects and templates, with every template's copies

struct LoadError {
  std::string text;
};

// Throws, so the code after a call can count on the condition that was checked.
[[noreturn]] void refuse(const std::string& place, const std::string& what) {
  throw LoadError{place + ": " + what};
}

// In a scene file a reference is a path: "HUD/Money" names a scene object from its root down,
// "template:Грядка/Leaf" an object of a template, and null no object. An asset is named.
class PathCodec : public RefCodec {
 public:
  explicit PathCodec(const Scene& scene) : scene_(scene) {}
  Json writeObject(const ObjectRef& ref) const override { return ref ? Json(ref->name()) : Json(); }
  // On failure ref is left alone and the reason is put in error. An empty component accepts any
  // object; otherwise the object found must carry that component.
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
    // With the prefix off, "template:Bed/Leaf" is looked up as "Bed/Leaf" among the templates.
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
    // A value that is not text becomes a null asset, so the check for an unknown name refuses it
    // too.
    asset = value.is_string() ? scene_.findAsset(value.get<std::string>()) : nullptr;
    if (!asset) {
      error = "expected the name of a " + std::string(type) + " asset";
      return false;
    }
    if (asset->type != type) {
      error = "\"" + asset->name + "\" is a " + std::string(asset->type) + " asset, not a " +
              std::string(type);
      // Cleared so that a failed read hands back no asset, here as in the case above.
      asset = nullptr;
      return false;
    }
    return true;
  }

 private:
  // Borrowed, so a codec must not outlive the scene it looks in.
  const Scene& scene_;
};

class Loader {
 public:
  Loader(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

  // Good for one call: the finished scene is moved out. The queue holds pointers into root, which
  // has to stay unchanged until load returns. When something is refused, the half-made scene goes
  // with the loader.
  std::unique_ptr<Scene> load(const Json& root) {
    if (!root.is_object()) refuse("the file", "expected a JSON object");
    expectOnly(root, "the file", {"name", "objects", "templates", "assets"});
    // Checked first, as value() below would throw the library's own exception for a wrong type,
    // and loadSceneText catches only LoadError.
    if (root.contains("name") && !root["name"].is_string())
      refuse("the file", "\"name\" must be text");
    scene_ = std::make_unique<Scene>(engine_, root.value("name", "scene"));
    // templateLayers looks templates up in the file itself, so an object can be built from a
    // template that the last of these loops has yet to make.
    root_ = &root;
    // First every object, template and asset, so that references can point anywhere...
    for (const auto& [i, asset] : enumerate(root, "assets")) makeAsset(asset, i);
    for (const auto& [i, object] : enumerate(root, "objects"))
      makeObject(object, nullptr, false, {"", "objects", i});
    for (const auto& [i, object] : enumerate(root, "templates"))
      makeObject(object, nullptr, true, {"", "templates", i});
    // ...then every field.
    const PathCodec codec(*scene_);
    // Runs in the order queued: where several layers describe one component, the template's fields
    // are read first and the object's own then replace them.
    for (auto& pending : pending_) {
      ComponentReader reader(*pending.json, codec, std::move(pending.place));
      if (pending.component)
        pending.component->visit(reader);
      else
        pending.asset->visit(reader);
      reader.finish();
      if (reader.failed()) throw LoadError{reader.error};
    }
    // The move has to be spelled out, because a member is not moved from implicitly on return.
    return std::move(scene_);
  }

 private:
  struct Pending {
    // Points into the file's JSON or into ownedJson_. Just one of component and asset is set.
    const Json* json;
    Component* component;
    DataAsset* asset;
    std::string place;
  };

  static std::vector<std::pair<std::size_t, const Json&>> enumerate(const Json& root,
                                                                    const char* key) {
    std::vector<std::pair<std::size_t, const Json&>> items;
    // A missing list counts as an empty one. This is tested first because a constant JSON object
    // must not be indexed by a key it lacks.
    if (!root.contains(key)) return items;
    if (!root[key].is_array()) refuse(key, "expected a list");
    // The pairs refer to elements of root itself, so their addresses can be kept after this list
    // is gone.
    for (std::size_t i = 0; i < root[key].size(); ++i) items.emplace_back(i, root[key][i]);
    return items;
  }

  // Stops at the first stranger, so that a misspelt member is reported and not passed over.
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
    // Looked up before the asset is added, or it would find itself.
    if (scene_->findAsset(asset->name)) refuse(place, "a second asset named " + asset->name);
    // A copy without name and type leaves the reader just the asset's own fields. It is held by
    // pointer, so the address in the queue stays good while ownedJson_ grows.
    Json fields = json;
    fields.erase("name");
    fields.erase("type");
    ownedJson_.push_back(std::make_unique<Json>(std::move(fields)));
    DataAsset& added = scene_->addAsset(std::move(asset));
    pending_.push_back({ownedJson_.back().get(), nullptr, &added, "asset " + added.name});
  }

  // The members an object's description may have, found in one pass over it.
  enum Member {
    kName,
    kFrom,
    kTag,
    kLayer,
    kActive,
    kPosition,
    kRotation,
    kScale,
    kComponents,
    kChildren,
    // The count, which sizes the arrays below, so it has to stay last.
    kMembers
  };
  // Must keep the order of Member: a name's position here becomes its index, as "tag" at 2 gives
  // kTag.
  static constexpr std::string_view kMemberNames[kMembers] = {
      "name",     "from",     "tag",   "layer",      "active",
      "position", "rotation", "scale", "components", "children"};
  using Members = std::array<const Json*, kMembers>;  // null for a member it does not have

  // A template's members are checked when the template itself is made.
  static Members membersOf(const Json& described, const std::string& place, bool checked) {
    // The braces set the pointers to null, which means absent.
    Members members{};
    for (const auto& [key, value] : described.items()) {
      const auto* known = std::find(std::begin(kMemberNames), std::end(kMemberNames), key);
      if (known != std::end(kMemberNames))
        members[std::size_t(known - std::begin(kMemberNames))] = &value;
      else if (checked)
        refuse(place, "unknown member \"" + key + "\"");
    }
    return members;
  }

  // What describes an object, most particular first: its own description, then that of the
  // template it is built from, then that template's, and so on. A member comes from the first
  // that has it: the object's own members replace the template's. Components and children gather
  // from the last to the first: the object's component fields replace the template's one by one,
  // and its children follow the template's. Each template's list is made once.
  using Layers = std::vector<Members>;

  // Puts the description's own members in front of its template's layers. For an object from B,
  // where B is from A, the result is object, B, A, read at depths 0, 1 and 2. Only depth 0 is
  // checked for unknown members.
  Layers layersOf(const Json& described, const std::string& place, int depth = 0) {
    Layers layers{membersOf(described, place, depth == 0)};
    const Json* from = layers.front()[kFrom];
    if (!from) return layers;
    if (!from->is_string()) refuse(place, "\"from\" must name a template");
    // This ends a loop of templates. A template enters built_ only after its own chain is done, so
    // one built on itself finds no stored list and descends until it is refused here at depth 8.
    if (depth == kDeepestFrom) refuse(place, "templates built on each other too deep (a loop?)");
    const Layers& base = templateLayers(from->get_ref<const std::string&>(), place, depth);
    layers.insert(layers.end(), base.begin(), base.end());
    return layers;
  }

  const Layers& templateLayers(const std::string& name, const std::string& place, int depth) {
    if (auto built = built_.find(name); built != built_.end()) return built->second;
    // Filled at the first use, with pointers into the file's JSON. A template without a proper
    // name is passed over here and refused when load comes to make it.
    if (templates_.empty())
      for (const auto& [i, t] : enumerate(*root_, "templates"))
        if (t.is_object() && t.contains("name") && t["name"].is_string())
          templates_[t["name"]] = &t;  // the last of a name, as a search through them all finds
    auto found = templates_.find(name);
    if (found == templates_.end()) refuse(place, "\"from\": there is no template \"" + name + "\"");
    // Faults within the template are reported under its own name, not under the object that asked
    // for it.
    Layers layers = layersOf(*found->second, "template:" + name, depth + 1);
    // Entries of a map stay where they are as others are added, so the returned reference remains
    // good.
    return built_.emplace(name, std::move(layers)).first->second;
  }

  // Where a description lies in the file, for the faults found before its object has a place:
  // "objects[3]", "Farm/Beds: children[2]".
  struct At {
    // A view of the place string held by the makeObject call that makes the parent, which lasts as
    // long as the child is being made.
    std::string_view parent;  // its parent's place; empty at the top
    std::string_view list;
    std::size_t index;
    // Called only to report a fault, so making an object does not build this text.
    std::string text() const {
      const std::string item = std::string(list) + "[" + std::to_string(index) + "]";
      return parent.empty() ? item : std::string(parent) + ": " + item;
    }
  };

  // A member written as null still counts as present, so it hides the template's value.
  static const Json* member(const Layers& layers, Member key) {
    for (const Members& layer : layers)
      if (layer[key]) return layer[key];
    return nullptr;
  }

  // Makes one object or template, then its children, depth first. Components are created on the
  // way, but their fields are only queued. The name must stand in the object's own description and
  // is not taken from a template.
  void makeObject(const Json& described, GameObject* parent, bool isTemplate, const At& at,
                  int depth = 0) {
    if (!described.is_object() || !described.contains("name") || !described["name"].is_string())
      refuse(at.text(), "expected an object with a \"name\"");
    // Both limits are tested before the object is created. A template that holds itself goes
    // straight down and stops here, with levels 0 to 63 made. The count below catches wide growth
    // instead: ten copies within ten, five times over, is 100000 at the last level alone.
    if (depth == kDeepestObject)
      refuse(at.text(), "objects nested more than " + std::to_string(kDeepestObject) +
                            " deep (a template that holds itself?)");
    if (++objectsMade_ > kMostObjects)
      refuse(at.text(), "more than " + std::to_string(kMostObjects) + " objects and templates");
    const std::string name = described["name"];
    // Grows from the parent's place: "template:Bed", then "template:Bed/Leaf", the form in which
    // references name objects.
    const std::string place = (parent       ? std::string(at.parent) + "/"
                               : isTemplate ? "template:"
                                            : "") +
                              name;
    const Layers layers = layersOf(described, place);
    GameObject& object =
        isTemplate ? scene_->createTemplate(name, parent) : scene_->createObject(name, parent);
    // Where no layer has a member, the object keeps what it was created with.
    if (const Json* tag = member(layers, kTag)) {
      if (!tag->is_string()) refuse(place, "\"tag\" must be text");
      object.setTag(*tag);
    }
    if (const Json* layer = member(layers, kLayer)) {
      // The type is tested before the range, and a number written as 3.0 does not pass as an
      // integer.
      if (!layer->is_number_integer() || *layer < 0 || *layer > 31)
        refuse(place, "\"layer\" must be an integer from 0 to 31");
      object.setLayer(*layer);
    }
    if (const Json* active = member(layers, kActive)) {
      if (!active->is_boolean()) refuse(place, "\"active\" must be true or false");
      object.setActive(*active);
    }
    readPlacement(layers, object, place);
    addComponents(layers, object, place);
    // Runs on through the layers: after two children from the template, the object's own first
    // child is reported as children[2].
    std::size_t child = 0;
    // Goes from the deepest template to the object itself, which puts the template's children
    // first among the siblings. A path therefore finds a template's child before the object's own
    // child of the same name.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
      const Json* children = (*layer)[kChildren];
      if (!children) continue;
      if (!children->is_array()) refuse(place, "\"children\" must be a list");
      // isTemplate is handed down, so children that come from a template are made as scene objects
      // when the object being built is one.
      for (const Json& described : *children)
        makeObject(described, &object, isTemplate, {place, "children", child++}, depth + 1);
    }
  }

  void addComponents(const Layers& layers, GameObject& object, const std::string& place) {
    // Backwards, so that the queue gets the template's fields before the object's.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
      const Json* components = (*layer)[kComponents];
      if (!components) continue;
      if (!components->is_object()) refuse(place, "\"components\" must map type names to fields");
      for (const auto& [typeName, fields] : components->items()) {
        const ComponentType* type = TypeRegistry::global().component(typeName);
        if (!type) refuse(place, "unknown component \"" + typeName + "\"");
        if (!fields.is_object()) refuse(place + ": " + typeName, "expected an object of fields");
        // A component that an earlier layer added is reused and queued again. If the template
        // gives it size 2 and price 5 and the object gives price 9, the two readings leave size 2
        // and price 9.
        Component* component = object.getComponent(typeName);
        if (!component) component = &object.addComponent(*type);
        pending_.push_back({&fields, component, nullptr, place + ": " + typeName});
      }
    }
  }

  // Each of the three is taken whole from the first layer that has it: an object with just a
  // position keeps its template's rotation and scale.
  static void readPlacement(const Layers& layers, GameObject& object, const std::string& place) {
    Vector3 v;
    if (const Json* position = member(layers, kPosition)) {
      if (!readVector(*position, v)) refuse(place, "\"position\" must be [x, y, z]");
      object.transform().setLocalPosition(v);
    }
    if (const Json* rotation = member(layers, kRotation)) {
      if (!readVector(*rotation, v))
        refuse(place, "\"rotation\" must be Euler angles in degrees [x, y, z]");
      object.transform().setLocalEulerAngles(v);
    }
    if (const Json* scale = member(layers, kScale)) {
      if (!readVector(*scale, v)) refuse(place, "\"scale\" must be [x, y, z]");
      object.transform().setLocalScale(v);
    }
  }

  Engine& engine_;
  std::string file_;
  std::unique_ptr<Scene> scene_;
  const Json* root_ = nullptr;
  std::vector<Pending> pending_;
  std::vector<std::unique_ptr<Json>> ownedJson_;               // the assets' fields
  std::map<std::string, const Json*, std::less<>> templates_;  // by name
  std::map<std::string, Layers, std::less<>> built_;           // each template's layers, once made
  // Runs over the whole file, children and copies included, and is not reset between objects.
  int objectsMade_ = 0;
};

}  // namespace

SceneLoad loadSceneText(Engine& engine, const std::string& text, const std::string& file) {
  std::string error;
  const std::optional<Json> root = parseJson(text, error);
  if (!root) return {nullptr, file + ": " + error};
  try {
    // The loader keeps pointers into root, which outlives it here.
    return {Loader(engine, file).load(*root), ""};
  } catch (const LoadError& e) {
    return {nullptr, file + ": " + e.text};
  }
}

namespace {

// References as object ids, for copying a component's fields within its scene.
class IdCodec : public PathCodec {
 public:
  using PathCodec::PathCodec;
  // A bare name from PathCodec need not lead back to the same object, while an id does, so a
  // component's references survive being written and read again.
  Json writeObject(const ObjectRef& ref) const override { return ref.id(); }
  bool readObject(const Json& value, std::string_view, ObjectRef& ref,
                  std::string&) const override {
    // The value is taken for an id without a check, so this codec should read only what
    // writeObject above has written.
    ref = ObjectRef::fromId(value.get<ObjectId>());
    return true;
  }
};

// The type is named apart from the component, as a copy that is on no object does not know it.
bool readField(Component& component, std::string_view type, const Scene& scene,
               const std::string& field, const Json& value, std::string& error) {
  // A text and a value in inner braces make an object of one member, not a list.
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
  // The visit writes all the fields the component declares, and the one asked for is picked out
  // afterwards.
  if (auto it = writer.result.find(field); it != writer.result.end()) return *it;
  error = std::string(type) + "." + field + ": there is no such field";
  return std::nullopt;
}

}  // namespace

bool readSceneField(Component& component, const std::string& field, const Json& value,
                    std::string& error) {
  const bool read =
      readField(component, component.type().name, component.scene(), field, value, error);
  // Done even when the read failed, as the field may be partly set by then.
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
  // Two codecs are at work: ids carry the present fields over to the copy, while readField and
  // writeField use paths and names, the form of value and of the result.
  const IdCodec ids(scene);
  ComponentWriter fields(ids);
  component.visit(fields);
  const std::unique_ptr<Component> copy = component.type().create();
  ComponentReader same(fields.result, ids, "copy");
  copy->visit(same);
  const std::string_view type = component.type().name;
  // The scene is the original's, since the copy is on no object that could lead to one.
  if (!readField(*copy, type, scene, field, value, error)) return std::nullopt;
  return writeField(*copy, type, scene, field, error);
}

void editComponent(Component& component, FieldVisitor& editor) {
  // Takes a snapshot of the fields as JSON, once before the editor runs and once after.
  const auto fields = [&component] {
    const PathCodec codec(component.scene());
    ComponentWriter writer(codec);
    component.visit(writer);
    return std::move(writer.result);
  };
  const Json before = fields();
  component.visit(editor);
  // An editor that merely shows the fields leaves the snapshots equal, and the scene is not
  // marked.
  if (fields() != before) component.scene().markChanged();
}

SceneLoad loadScene(Engine& engine, const std::string& file) {
  // Binary, so that the parser gets the bytes as they are, without translated line ends.
  std::ifstream in(file, std::ios::binary);
  if (!in) return {nullptr, file + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  return loadSceneText(engine, text.str(), file);
}

}  // namespace farm
