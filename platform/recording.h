#pragma once
// A recorded game: everything the game read from outside, frame by frame, so that a replay reads
// the same and ends in the same state. It is text, one JSON object a line:
//
//   {"farm-recording": 1, "scene": "scenes/farm.json", "seed": 7, "zone": "Europe/Moscow",
//    "platform": "phone", "screen": [1280, 720], "wall": 1767225600000000,
//    "files": [{"path": "Resources.json", "text": "..."}, {"path": "x.json", "base64": "..."}]}
//   {"dt": 0.016, "wall": 1767225600016000, "pointer": [640, 360], "primary": ["down", "held"]}
//   ...
//   {"end": 1767225601000000}
//
// The first line is how the game started: the scene, the random seed, the local time zone, the
// file layout, the screen in pixels, the wall clock in Unix microseconds and the save folder's
// files (recording_file.h; a file that is not UTF-8 text in base64). Then a line a frame: its
// length in seconds, the wall clock as the frame began, and of the screen and the input only what
// differs from what the frame before left behind: "screen", "pointer" (pixels from the bottom
// left), "touches", "scroll" (the axis), "keys" that went down, and the state of the "primary" and
// "secondary" buttons ("down", "held", "up"). The last line is the wall clock when the game closed;
// a game cut short (killed, crashed) has none.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/input.h"
#include "platform/math.h"

namespace farm {

inline constexpr int kRecordingVersion = 1;

struct RecordedFile {
  std::string path;   // relative to the save folder, "/" between folders
  std::string bytes;  // the whole content
  bool operator==(const RecordedFile&) const = default;
};

struct RecordingStart {
  std::string scene;
  std::uint64_t seed = 1;
  std::string zone = "UTC";
  PlatformKind platform = PlatformKind::Phone;
  Vector2 screen{1280.0f, 720.0f};
  std::int64_t wallMicros = 0;
  std::vector<RecordedFile> files;
  bool operator==(const RecordingStart&) const = default;
};

struct RecordedFrame {
  double seconds = 0.02;
  std::int64_t wallMicros = 0;
  Vector2 screen{1280.0f, 720.0f};
  Input::State input;
  bool operator==(const RecordedFrame&) const = default;
};

struct Recording {
  RecordingStart start;
  std::vector<RecordedFrame> frames;
  std::optional<std::int64_t> endWallMicros;  // none: the game did not close
  bool operator==(const Recording&) const = default;
};

// The lines, each without its line break. A frame's line leaves out what `before` (the frame
// before, or `firstBefore` for the first) already gives.
std::string recordingStartLine(const RecordingStart& start);
RecordedFrame firstBefore(const RecordingStart& start);
std::string recordedFrameLine(const RecordedFrame& frame, const RecordedFrame& before);
std::string recordingEndLine(std::int64_t wallMicros);
// The whole recording as its file holds it, each line ended by a line break.
std::string recordingText(const Recording& recording);

// The recording in `text`; nullopt, with the line and what is wrong with it in `error`, for
// anything else: a line that is not one JSON object, an unknown member, a value of the wrong kind
// or out of its range (a frame of more than 10 seconds, a wall clock outside the years 1 to 9999,
// a screen side outside 1 to 16384 pixels), a button state no input can reach, a file path that
// leaves the save folder or comes twice, a line after the end.
std::optional<Recording> parseRecording(std::string_view text, std::string& error);

}  // namespace farm
