/*
 * Moves recordings, and the save files they start from, between disk and memory. RecordingWriter
 * must be opened before its first frame, since open writes the starting line and sets the frame
 * that the first difference is taken from. Later lines build on the frame before, so frames must
 * go in as they ran.
 */
#include "platform/recording_file.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace farm {
namespace fs = std::filesystem;

std::vector<RecordedFile> saveFolderFiles(const std::string& folder) {
  std::vector<RecordedFile> files;
  std::error_code error;
  // With error codes rather than exceptions, a folder that does not exist gives an empty list.
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!it->is_regular_file(error) || name.starts_with('.') || name.ends_with(".jsonl")) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files.push_back({fs::relative(it->path(), folder).generic_string(), bytes.str()});
  }
  // Directory order is unspecified; sorting makes equal folders give equal lists.
  std::sort(files.begin(), files.end(),
            [](const RecordedFile& a, const RecordedFile& b) { return a.path < b.path; });
  return files;
}

bool writeSaveFolderFiles(const std::string& folder, const std::vector<RecordedFile>& files,
                          std::string& error) {
  for (const RecordedFile& file : files) {
    const fs::path path = fs::path(folder) / file.path;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A folder that could not be made shows up here as a failed write; the flush brings out errors
    // the buffer would still hide.
    if (!(out << file.bytes) || !out.flush()) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

std::optional<Recording> readRecording(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the recording " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::optional<Recording> recording = parseRecording(text.str(), error);
  if (!recording) error = path + ": " + error;
  return recording;
}

bool RecordingWriter::open(const std::string& path, const RecordingStart& start,
                           std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write the recording " + path;
    return false;
  }
  before_ = firstBefore(start);
  write(recordingStartLine(start));
  return !failed_;
}

void RecordingWriter::frame(const RecordedFrame& frame) {
  write(recordedFrameLine(frame, before_));
  before_ = frame;
}

void RecordingWriter::end(std::int64_t wallMicros) { write(recordingEndLine(wallMicros)); }

void RecordingWriter::write(const std::string& line) {
  // Once set, failed_ stays set, so a caller may ask after any number of lines.
  if (!(out_ << line << '\n' << std::flush)) failed_ = true;
}

}  // namespace farm
