// A recorded game played headless: it starts as the recorded game started, from the save files it
// found, every frame reads what the recorded frame read, and the game closes where it closed.
#include "app/runner/runner.h"
#include "app/start_up.h"
#include "platform/recording_file.h"

namespace farm {

bool Runner::replay(std::string& error) {
  const std::optional<Recording> recording = readRecording(options_.replay, error);
  if (!recording) return false;
  const RecordingStart& start = recording->start;
  if (options_.scene.empty()) options_.scene = start.scene;
  options_.zone = start.zone;
  options_.platform = start.platform;
  options_.utc.reset();
  options_.fresh = true;  // the save folder holds what the recorded game found, and nothing else
  engine_->seedRandom(start.seed);
  engine_->screenSize = start.screen;
  if (!prepare(error) || !writeSaveFolderFiles(options_.saveDir, start.files, error)) return false;
  engine_->clock.setUnixMicros(start.wallMicros);
  if (!load(error)) return false;
  for (const RecordedFrame& frame : recording->frames) {
    engine_->screenSize = frame.screen;
    engine_->input.restore(frame.input);
    engine_->clock.setUnixMicros(frame.wallMicros);
    engine_->frame(frame.seconds);
    ++framesRun_;
  }
  if (recording->endWallMicros) {
    engine_->clock.setUnixMicros(*recording->endWallMicros);
    engine_->quit();
  } else {
    engine_->files.abandon();  // cut short: the last frame's writes were lost with the game
  }
  return true;
}

}  // namespace farm
