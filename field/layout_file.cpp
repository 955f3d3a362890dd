/*
 * Passes layout records to the shared record-file helpers, along with the path and text strings
 * the caller owns. A recorded move is a full read, change and write: the object is looked up in
 * the scene, its record is replaced or appended, and the whole list is stored. A missing object or
 * a failed read returns before the write.
 */
#include "field/layout_file.h"

#include "platform/engine.h"
#include "state/name_markers.h"
#include "ui/update_scale_ui.h"

namespace farm {

std::optional<LayoutRecords> readLayout(Engine& engine, std::string& path, std::string& data,
                                        const ReadRules& rules) {
  return readRecords<LayoutRecord>(engine, {GameFile::Save, path, data}, rules);
}

bool writeLayout(Engine& engine, std::string& path, std::string& data,
                 const LayoutRecords& records) {
  return writeRecords(engine, {GameFile::Save, path, data}, records);
}

void switchHints(const std::vector<ObjectRef>& listHelp,
                 const std::function<bool(const GameObject& hint)>& pulses) {
  for (const ObjectRef& hint : listHelp)
    if (UpdateScaleUI* pulse = hint ? hint->getComponent<UpdateScaleUI>() : nullptr)
      pulse->on = pulses(*hint);
}

void recordMove(Engine& engine, const std::string& moveName, const std::vector<ObjectRef>& listHelp,
                std::string& path, std::string& data) {
  const GameObject* moved = engine.scene() ? engine.scene()->find(moveName) : nullptr;
  if (!moved) {
    engine.log.warning("\"" + moveName + "\" is not on the field; its place is not recorded");
    return;
  }
  std::optional<LayoutRecords> records = readLayout(engine, path, data);
  if (!records) return;
  // Tested before the new record is appended, since only then does an empty list still mean that
  // nothing was stored.
  if (records->empty())
    switchHints(listHelp, [](const GameObject& hint) { return hint.name() == kQuestsHint; });

  const LayoutRecord now{withoutCloneSuffix(moveName), moved->transform().position(),
                         moved->transform().rotation()};
  const std::string id = objectId(moveName);
  bool recorded = false;
  // The loop runs on past a match because the remaining names still have to lose their suffix.
  // Matching by id rather than by name finds the record whether or not its stored name carries
  // "(Clone)".
  for (LayoutRecord& record : *records) {
    if (objectId(record.name) == id) {
      record = now;
      recorded = true;
    } else {
      record.name = withoutCloneSuffix(record.name);
    }
  }
  if (!recorded) records->push_back(now);
  writeLayout(engine, path, data, *records);
}

}  // namespace farm
