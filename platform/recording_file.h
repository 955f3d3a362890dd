#pragma once
// Recordings on disk: the save folder's files a recording starts from, the recording written as
// the game goes, and read back for a replay.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/recording.h"

namespace farm {

// Every file under the save folder, in path order: the saves with their previous and damaged
// copies and the preferences, all that the game reads of it. The services' journals (".jsonl"),
// which the game only appends to, and the hidden files (the folder's mark, a write cut short) stay
// out.
std::vector<RecordedFile> saveFolderFiles(const std::string& folder);
// Writes the files under `folder`, making their folders; false with the reason when one cannot
// be written.
bool writeSaveFolderFiles(const std::string& folder, const std::vector<RecordedFile>& files,
                          std::string& error);

// The recording in a file; nullopt with the file, the line and the reason when it cannot be read
// or is not a recording.
std::optional<Recording> readRecording(const std::string& path, std::string& error);

// A recording written as the game goes. Each line reaches the file at once, so a game that is
// killed or crashes leaves every frame it ran.
class RecordingWriter {
 public:
  bool open(const std::string& path, const RecordingStart& start, std::string& error);
  void frame(const RecordedFrame& frame);
  void end(std::int64_t wallMicros);
  bool failed() const { return failed_; }  // a line could not be written

 private:
  void write(const std::string& line);

  std::ofstream out_;
  RecordedFrame before_;
  bool failed_ = false;
};

}  // namespace farm
