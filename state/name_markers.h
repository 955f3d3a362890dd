#pragma once
// Data carried in scene-object names. A name holds parts set off by delimiters, the markers:
//
//   =moving=Грядка{Грядка}[1000000]↑↑      flag part "moving", template key "Грядка",
//   @Rybi5;exp10;energy-2;destroy1@[70000003]   resource list, object id "70000003"
//
// A marker's value runs from the first opener that has a closer after it to the last closer, on
// one line: these are the designers' greedy patterns "\[(.*)\]" and the like, where "." stops at
// a line feed. They are scanned directly; the results are those of the patterns.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace farm {

inline constexpr std::string_view kCloneSuffix = "(Clone)";
inline constexpr std::string_view kMovingFlag = "moving";     // in the flag part: movable
inline constexpr std::string_view kCropBedWord = "Грядка";    // in the bed span: a crop bed
inline constexpr std::string_view kDestroyFlag = "destroy1";  // in the resource list: used up

// The value of the pattern open + "(.*)" + close in `name`; empty when it does not match.
std::string markerValue(std::string_view name, std::string_view open, std::string_view close);

std::string objectId(std::string_view name);       // "[" ... "]": names the object's own file
std::string templateKey(std::string_view name);    // "{" ... "}": the template it came from
std::string resourceList(std::string_view name);   // "@" ... "@": what a tap exchanges
std::string locationPart(std::string_view name);   // "↑" ... "↑": also an option's duration
std::string productName(std::string_view option);  // "→" ... "→" of a production option
std::string flagPart(std::string_view name);       // "=" ... "="
std::string bedSpan(std::string_view name);        // "=" ... "["
std::string keyPart(std::string_view name);        // "(.*)}": what lies before the last "}"

// The entry value for `resource` in a resource list: the pattern resource + "(.+?);", that is at
// least one character after the name up to the next ";" (Rybi5; gives "5"). nullopt when there
// is none. The caller parses it as a count.
std::optional<std::string> entryValue(std::string_view list, std::string_view resource);

bool containsText(std::string_view text, std::string_view part);
std::string withoutCloneSuffix(std::string_view name);  // every "(Clone)" deleted
// The name a player reads: without the clone suffix and without each marker's span (opener,
// value and closer, found as above), spaces trimmed. "Шахта↑Шахта↑@exp5;@[mine]" reads "Шахта".
std::string plainName(std::string_view name);

// The name of a newly placed object: the key part of its clone's name, "}[", the id, "]↑", the
// clone's location part and "↑". The clone suffix and all else after the last "}" are dropped.
std::string placedName(std::string_view cloneName, int id);
// A background object's name with its id replaced by "7000000" + its place in its list.
std::string backgroundName(std::string_view name, std::size_t position);

}  // namespace farm
