/*
 * Writes a recording as lines of JSON and reads it back strictly. A frame is stored as its
 * difference from what the frame before leaves behind, so writer and reader both carry a previous
 * frame along, beginning with firstBefore, and the lines make sense only in order. When reading,
 * the checks throw a Refusal at the first thing wrong, and parseRecording catches it and adds the
 * line number. The writing functions check no limits.
 */
#include "platform/recording.h"

#include <array>
#include <cmath>
#include <set>

#include "platform/byte_text.h"
#include "platform/clock.h"
#include "platform/json_text.h"
#include "platform/json_value.h"

namespace farm {
namespace {

// The four limits from here to kLongestKey are also spelled out as numbers in the refusal texts
// below, so a change here needs the same change there.
constexpr double kLongestFrame = 10;
constexpr float kLargestScreen = 16384;
constexpr int kMostTouches = 100;
constexpr std::size_t kLongestKey = 64;
constexpr std::int64_t kEarliestMicros = Clock::kEarliestUnix * 1'000'000;
constexpr std::int64_t kLatestMicros = Clock::kLatestUnix * 1'000'000 + 999'999;
constexpr std::array<const char*, 2> kButtonNames = {"primary", "secondary"};

// A path inside the save folder: words between single slashes, none of them "." or "..".
bool staysInside(std::string_view path) {
  if (path.empty()) return false;
  std::size_t from = 0;
  for (;;) {
    // Without a further slash the word runs to the end of the path. A trailing slash still gives
    // one more word, an empty one, so "a/" is refused, as are "/a" and "a//b".
    const std::size_t to = std::min(path.find('/', from), path.size());
    const std::string_view word = path.substr(from, to - from);
    // The length 2 is given because the set begins with a zero byte, where a plain C string would
    // end. The backslash is in it since Windows takes it as a folder separator.
    if (word.empty() || word == "." || word == ".." ||
        word.find_first_of(std::string_view("\0\\", 2)) != std::string_view::npos)
      return false;
    if (to == path.size()) return true;
    from = to + 1;
  }
}

// Writing

Json pairJson(Vector2 v) { return Json::array({floatJson(v.x), floatJson(v.y)}); }

// An empty list is a real value: it states that the button is neither down, held nor up, while a
// missing member means that the carried-over state stands.
Json buttonJson(const Input::Button& b) {
  Json words = Json::array();
  if (b.down) words.push_back("down");
  if (b.held) words.push_back("held");
  if (b.up) words.push_back("up");
  return words;
}

Json fileJson(const RecordedFile& file) {
  // JSON strings hold Unicode text, so other bytes go through base64 to come back unchanged.
  if (isUtf8(file.bytes)) return {{"path", file.path}, {"text", file.bytes}};
  return {{"path", file.path}, {"base64", toBase64(file.bytes)}};
}

// Reading: a refusal unwinds to parseRecording, which names the line.

struct Refusal {
  std::string text;
};

[[noreturn]] void refuse(std::string text) { throw Refusal{std::move(text)}; }

std::string inQuotes(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The members of one object, each taken at most once; any left over is refused.
class Members {
 public:
  // Keeps a reference, so the object must outlive this one; the pointers that find returns lead
  // into it as well.
  Members(const Json& object, std::string_view what) : object_(object) {
    if (!object.is_object()) refuse(std::string(what) + " is not a JSON object");
  }
  const Json* find(std::string_view name) {
    const auto it = object_.find(name);
    if (it == object_.end()) return nullptr;
    // Noted only when present. noOthers must come after the last find, or a member not yet asked
    // for counts as unknown.
    taken_.insert(std::string(name));
    return &*it;
  }
  const Json& get(std::string_view name) {
    const Json* value = find(name);
    if (!value) refuse("no " + inQuotes(name));
    return *value;
  }
  void noOthers() const {
    for (const auto& [key, value] : object_.items())
      if (!taken_.contains(key)) refuse("unknown member " + inQuotes(key));
  }

 private:
  const Json& object_;
  std::set<std::string, std::less<>> taken_;
};

std::string textOf(const Json& json, std::string_view name) {
  if (!json.is_string()) refuse(inQuotes(name) + " is " + jsonKind(json) + ", not a string");
  return json.get<std::string>();
}

std::int64_t wallOf(const Json& json, std::string_view name) {
  std::int64_t micros = 0;
  if (!readInteger(json, micros) || micros < kEarliestMicros || micros > kLatestMicros)
    refuse(inQuotes(name) + " is a wall clock in Unix microseconds, from " +
           std::to_string(kEarliestMicros) + " to " + std::to_string(kLatestMicros));
  return micros;
}

Vector2 pairOf(const Json& json, std::string_view name) {
  Vector2 v;
  if (!json.is_array() || json.size() != 2 || !readNumber(json[0], v.x) ||
      !readNumber(json[1], v.y))
    refuse(inQuotes(name) + " is two numbers, each within a 32-bit float");
  return v;
}

Vector2 screenOf(const Json& json, std::string_view name) {
  const Vector2 v = pairOf(json, name);
  if (v.x < 1 || v.y < 1 || v.x > kLargestScreen || v.y > kLargestScreen)
    refuse(inQuotes(name) + " is a width and a height from 1 to 16384 pixels");
  return v;
}

Input::Button buttonOf(const Json& json, std::string_view name) {
  const std::string usage = inQuotes(name) + " is a list of the words \"down\", \"held\", \"up\"";
  if (!json.is_array()) refuse(usage);
  Input::Button b;
  for (const Json& word : json) {
    const std::string w = word.is_string() ? word.get<std::string>() : "";
    bool* part = w == "down" ? &b.down : w == "held" ? &b.held : w == "up" ? &b.up : nullptr;
    if (!part) refuse(usage);
    if (*part) refuse(inQuotes(name) + " names " + inQuotes(w) + " twice");
    *part = true;
  }
  // Six of the eight combinations pass. A press leaves the button either still held or released
  // within the same frame, so "down" cannot stand alone; "held" with "up" means released and
  // pressed again, which needs a "down".
  if (b.down && !b.held && !b.up)
    refuse(inQuotes(name) + ": a button that went down is held or up");
  if (!b.down && b.held && b.up)
    refuse(inQuotes(name) + ": a button held again after going up went down");
  return b;
}

std::set<std::string, std::less<>> keysOf(const Json& json) {
  const std::string usage = "\"keys\" is a list of key names, each of 1 to 64 bytes";
  if (!json.is_array()) refuse(usage);
  std::set<std::string, std::less<>> keys;
  for (const Json& key : json) {
    if (!key.is_string() || key.get<std::string>().empty() ||
        key.get<std::string>().size() > kLongestKey)
      refuse(usage);
    keys.insert(key.get<std::string>());
  }
  return keys;
}

std::vector<RecordedFile> filesOf(const Json& json) {
  if (!json.is_array()) refuse("\"files\" is a list of files");
  std::vector<RecordedFile> files;
  std::set<std::string, std::less<>> paths;
  for (const Json& entry : json) {
    Members m(entry, "a file of \"files\"");
    RecordedFile file{textOf(m.get("path"), "path"), {}};
    if (!staysInside(file.path))
      refuse("the file path " + inQuotes(file.path) +
             " leaves the save folder: it is words between single slashes, none \".\" or \"..\"");
    if (!paths.insert(file.path).second) refuse("the file " + inQuotes(file.path) + " comes twice");
    const Json* text = m.find("text");
    const Json* base64 = m.find("base64");
    // Equal when both are present or both are missing, so exactly one of them must be there.
    if (!text == !base64)
      refuse("the file " + inQuotes(file.path) + " has a \"text\" or a \"base64\"");
    if (text) {
      file.bytes = textOf(*text, "text");
    } else {
      const std::optional<std::string> bytes = fromBase64(textOf(*base64, "base64"));
      if (!bytes)
        refuse("the file " + inQuotes(file.path) + " has a \"base64\" that is not base64");
      file.bytes = *bytes;
    }
    m.noOthers();
    files.push_back(std::move(file));
  }
  return files;
}

RecordingStart startOf(const Json& json) {
  Members m(json, "the first line");
  RecordingStart start;
  const Json& version = m.get("farm-recording");
  // Checked before the other members, so a recording of another version is refused for its version
  // rather than for a member this one does not know.
  if (version != kRecordingVersion)
    refuse("this is a recording of version " + dumpJson(version) + "; this game reads version " +
           std::to_string(kRecordingVersion));
  start.scene = textOf(m.get("scene"), "scene");
  if (!readInteger(m.get("seed"), start.seed)) refuse("\"seed\" is an integer from 0 to 2^64 - 1");
  start.zone = textOf(m.get("zone"), "zone");
  if (!TimeZone::parse(start.zone)) refuse("\"zone\" names no time zone: " + inQuotes(start.zone));
  const std::string platform = textOf(m.get("platform"), "platform");
  if (platform != "phone" && platform != "desktop")
    refuse("\"platform\" is \"phone\" or \"desktop\"");
  start.platform = platform == "phone" ? PlatformKind::Phone : PlatformKind::Desktop;
  start.screen = screenOf(m.get("screen"), "screen");
  start.wallMicros = wallOf(m.get("wall"), "wall");
  start.files = filesOf(m.get("files"));
  m.noOthers();
  return start;
}

// Starts from the screen and the carried-over input of the frame before and overwrites what the
// line names, the reverse of recordedFrameLine. The length and the wall clock are not inherited
// and must be on the line.
RecordedFrame frameOf(const Json& json, const RecordedFrame& before) {
  Members m(json, "a frame's line");
  RecordedFrame frame{0, 0, before.screen, Input::carriedOver(before.input)};
  const Json& dt = m.get("dt");
  if (!readNumber(dt, frame.seconds) || !(frame.seconds > 0) || frame.seconds > kLongestFrame)
    refuse("\"dt\" is a frame's length, more than 0 and at most 10 seconds");
  frame.wallMicros = wallOf(m.get("wall"), "wall");
  Input::State& in = frame.input;
  if (const Json* screen = m.find("screen")) frame.screen = screenOf(*screen, "screen");
  if (const Json* pointer = m.find("pointer")) in.pointer = pairOf(*pointer, "pointer");
  if (const Json* touches = m.find("touches"))
    if (!readInteger(*touches, in.touches) || in.touches < 0 || in.touches > kMostTouches)
      refuse("\"touches\" is a number of fingers from 0 to 100");
  if (const Json* scroll = m.find("scroll"))
    if (!readNumber(*scroll, in.scroll)) refuse("\"scroll\" is a number within a 32-bit float");
  if (const Json* keys = m.find("keys")) in.keys = keysOf(*keys);
  for (std::size_t i = 0; i < kButtonNames.size(); ++i)
    if (const Json* button = m.find(kButtonNames[i]))
      in.buttons[i] = buttonOf(*button, kButtonNames[i]);
  m.noOthers();
  return frame;
}

// An object with an "end" is taken as the last line, and then nothing else may be in it; nullopt
// sends the line on to frameOf.
std::optional<std::int64_t> endOf(const Json& json) {
  if (!json.is_object() || !json.contains("end")) return std::nullopt;
  Members m(json, "the last line");
  const std::int64_t wall = wallOf(m.get("end"), "end");
  m.noOthers();
  return wall;
}

}  // namespace

std::string recordingStartLine(const RecordingStart& start) {
  Json files = Json::array();
  for (const RecordedFile& file : start.files) files.push_back(fileJson(file));
  return dumpJson(Json{{"farm-recording", kRecordingVersion},
                       {"scene", start.scene},
                       {"seed", start.seed},
                       {"zone", start.zone},
                       {"platform", start.platform == PlatformKind::Phone ? "phone" : "desktop"},
                       {"screen", pairJson(start.screen)},
                       {"wall", start.wallMicros},
                       {"files", std::move(files)}});
}

// Gives the first frame something to differ from, the starting screen and a default input, so that
// neither writer nor reader needs a special case for it.
RecordedFrame firstBefore(const RecordingStart& start) {
  return {0, start.wallMicros, start.screen, {}};
}

std::string recordedFrameLine(const RecordedFrame& frame, const RecordedFrame& before) {
  Json line{{"dt", frame.seconds}, {"wall", frame.wallMicros}};
  // The comparison is with the carried-over input, not the raw input of the frame before, because
  // frameOf fills its gaps from the same carriedOver; the two must stay alike. If the pointer
  // carries over at [640, 360] and is still there, it is left out; at [650, 360] it is written.
  const Input::State carried = Input::carriedOver(before.input);
  const Input::State& in = frame.input;
  if (frame.screen != before.screen) line["screen"] = pairJson(frame.screen);
  if (in.pointer != carried.pointer) line["pointer"] = pairJson(in.pointer);
  if (in.touches != carried.touches) line["touches"] = in.touches;
  if (in.scroll != carried.scroll) line["scroll"] = floatJson(in.scroll);
  // Keys are written whenever there are some, without comparing them with the carried ones.
  if (!in.keys.empty()) line["keys"] = in.keys;
  for (std::size_t i = 0; i < kButtonNames.size(); ++i)
    if (in.buttons[i] != carried.buttons[i]) line[kButtonNames[i]] = buttonJson(in.buttons[i]);
  return dumpJson(line);
}

std::string recordingEndLine(std::int64_t wallMicros) {
  return dumpJson(Json{{"end", wallMicros}});
}

std::string recordingText(const Recording& recording) {
  std::string text = recordingStartLine(recording.start) + "\n";
  RecordedFrame before = firstBefore(recording.start);
  for (const RecordedFrame& frame : recording.frames) {
    text += recordedFrameLine(frame, before) + "\n";
    before = frame;
  }
  if (recording.endWallMicros) text += recordingEndLine(*recording.endWallMicros) + "\n";
  return text;
}

std::optional<Recording> parseRecording(std::string_view text, std::string& error) {
  Recording recording;
  std::size_t number = 0;
  try {
    RecordedFrame before;
    while (!text.empty()) {
      ++number;
      const std::size_t end = std::min(text.find('\n'), text.size());
      const std::string_view line = text.substr(0, end);
      // The last line may lack its break: end is then the size of the text, and end + 1 is cut
      // back so as not to remove more than there is.
      text.remove_prefix(std::min(end + 1, text.size()));
      std::string why;
      const std::optional<Json> parsed = parseJson(line, why);
      if (!parsed) refuse("not a line of JSON: " + why);
      const Json& json = *parsed;
      if (recording.endWallMicros) refuse("a line after the end");
      if (number == 1) {
        recording.start = startOf(json);
        before = firstBefore(recording.start);
      } else if ((recording.endWallMicros = endOf(json))) {
        // The condition assigns as well as tests: an end is stored, while nullopt leaves the
        // recording open and the line is read as a frame.
        continue;
      } else {
        recording.frames.push_back(frameOf(json, before));
        before = recording.frames.back();
      }
    }
    if (number == 0) refuse("empty: a recording starts with its first line");
  } catch (const Refusal& refusal) {
    error = "line " + std::to_string(std::max<std::size_t>(number, 1)) + ": " + refusal.text;
    return std::nullopt;
  }
  return recording;
}

}  // namespace farm
