/*
 * Each method hands its work to one scene or engine call and keeps no progress itself.
 */
#include "ui/field_helpers.h"

#include "platform/engine.h"

namespace farm {

void DestToTime::start() { scene().destroyAfter(gameObject(), kSeconds); }

void SimpleClick::onPointerDown() { scene().destroy(gameObject()); }

void LoadSceneByName::LoadLevel() { engine().loadLevel(SceneName); }

void Test::start() { engine().display.updateEnvironment(); }

}  // namespace farm
