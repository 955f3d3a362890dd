#pragma once
// Keeps the ledger's counts: reads Resources.json into the resource labels when the scene starts,
// writes the labels back at once and then every 10 seconds (and when the game closes), and applies
// the pay requests of the ledger's four slots.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/routine.h"
#include "state/resources_controller.h"

namespace farm {

class Resources : public Component {
 public:
  static constexpr std::string_view typeName = "Resources";
  static void operations(Operations<Resources>& o);
  void visit(FieldVisitor& v) override;
  void earlyStart() override;
  void onQuit() override;

  // One record of Resources.json; `level` is always written as 1.
  struct Player {
    std::string name;
    std::int32_t count = 0;
    std::int32_t level = 0;
    template <class V>
    void fields(V& v) {
      v("name", name);
      v("count", count);
      v("level", level);
    }
  };
  // A pay request.
  struct Resource {
    std::string name;
    std::int32_t count = 0;
    template <class V>
    void fields(V& v) {
      v("name", name);
      v("count", count);
    }
  };

  // Reads Resources.json (made empty when missing) into the labels of the same names. False when
  // it cannot be read: the labels keep the scene's texts and the file is not written again until
  // the next start.
  bool Load();
  void Save();                                      // writes one record per label, in label order
  void UpdateValue(const std::string& jsonString);  // applies one pay request
  void Pay();  // applies the filled slots in the order A, B, C, D, then empties them
  Routine SaveResources();
  bool loaded() const { return loaded_; }  // the counts came from Resources.json, which is saved

  // A save of the counts as it would go now: the file, the text it holds and the text it gets.
  struct Change {
    std::string path, before, after;
  };
  // nullopt, logged, when the counts were not read at start or the file cannot be read.
  std::optional<Change> nextSave();

  std::string path;  // of Resources.json, set by every load and save
  std::string data;  // the text last read from it
  ObjectRef resources;
  ObjectRef shop;

 private:
  ResourcesController* ledger();
  bool loaded_ = false;
};

// Saves the counts at once. An operation that writes a progress file because counts changed (a
// used-up producer, say) saves the ledger first, in the same frame, so that a kill between the two
// never keeps the consequence without the counts that came with it.
void saveLedger(const Scene& scene);  // the ledger on the object tagged "resourcesController"
void saveLedger(const ObjectRef& resources);  // the ledger on that object

}  // namespace farm
