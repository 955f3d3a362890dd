#pragma once
// ResourceProduction.json, a file the game keeps but never fills: its operations make it when it
// is missing, read it and log what they find. Nothing in the game calls them.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/component.h"

namespace farm {

class ResourceProduction : public Component {
 public:
  static constexpr std::string_view typeName = "ResourceProduction";
  static void operations(Operations<ResourceProduction>& o);
  void visit(FieldVisitor& v) override {
    v("path", path);
    v("data", data);
  }

  // One record of the file. `timerEnd` has no written form: it is not written, and a read leaves
  // it as it is.
  struct Player {
    std::string name;
    std::int32_t count = 0;
    std::chrono::sys_seconds timerEnd{};
    template <class V>
    void fields(V& v) {
      v("name", name);
      v("count", count);
    }
  };

  // Controls. Load logs "есть файл ResourceProduction" or "нет файла ResourceProduction" (and
  // makes the file), then the number of records; Save logs "есть файл" or "нет файла" and reads
  // the file, writing nothing more.
  void Load();
  void Save();

  inline static std::string path;  // of ResourceProduction.json, shared by every instance
  std::string data;                // the text last read from it
};

}  // namespace farm
