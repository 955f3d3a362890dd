#pragma once
// Brings back the objects listed in Garden.json when the scene starts: a clone of the named
// template under `PrefabsParent` for each record, at the stored world position. The game writes
// no records itself; a missing file is made empty.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"

namespace farm {

class LoadGarden : public Component {
 public:
  static constexpr std::string_view typeName = "LoadGarden";
  void visit(FieldVisitor& v) override;
  void start() override { Load(); }

  // One record of Garden.json. Only `name` and `position` are used.
  struct Player {
    std::string name;
    Vector3 position{0.0f};
    Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
    std::int64_t startTime = 0;
    template <class V>
    void fields(V& v) {
      v("name", name);
      v("position", position);
      v("rotation", rotation);
      v("startTime", startTime);
    }
  };

  // Restores the records, in file order. A file that cannot be read or parsed restores nothing
  // and is left as it is.
  void Load();

  ObjectRef PrefabsParent;     // where the clones go
  std::vector<ObjectRef> all;  // the templates a record may name
  std::string data;            // the text last read from Garden.json

  inline static std::string path;  // of Garden.json

 private:
  void restore(const Player& record);
};

}  // namespace farm
