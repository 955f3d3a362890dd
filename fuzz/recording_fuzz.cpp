// A recorded game's file on any text: what the parser takes is written back line by line and read
// again as the very same recording, and what it refuses it refuses with the line and a reason.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/recording.h"

namespace farm {
namespace {

[[noreturn]] void fault(std::string_view what, std::string_view text) {
  std::cerr << what << ":\n" << text << "\n";
  std::abort();
}

}  // namespace
}  // namespace farm

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace farm;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<Recording> recording = parseRecording(text, error);
  if (!recording) {
    if (!error.starts_with("line ")) fault("a refusal that names no line: " + error, text);
    return 0;
  }
  const std::string again = recordingText(*recording);
  const std::optional<Recording> reread = parseRecording(again, error);
  if (!reread) fault("what was written is refused: " + error, again);
  if (!(*reread == *recording)) fault("what was written reads back otherwise", again);
  return 0;
}
