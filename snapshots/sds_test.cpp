/*
 * Passes key presses to the snapshot tool. `start` must run before `frameStep`, which uses the
 * tool unchecked.
 */
#include "snapshots/sds_test.h"

#include "platform/engine.h"

namespace farm {

void SDSTest::start() { _serializer = SceneDiffSerializer::GetSerializer(engine()); }

void SDSTest::frameStep() {
  const Input& input = engine().input;
  // Separate tests, so S and F in one frame leave no record.
  if (input.keyDown("s")) _serializer->Save();
  if (input.keyDown("f")) _serializer->Flush();
  if (input.keyDown("l")) _serializer->Recreate();
}

}  // namespace farm
