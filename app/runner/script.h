#pragma once
// Play scripts: one command a line, words separated by spaces, "quoted text" (in which a
// backslash escapes a quote or a backslash) and # comments. The commands are listed in
// docs/play-scripts.md.
#include <optional>
#include <string>
#include <vector>

namespace farm {

struct ScriptLine {
  int number = 0;
  std::vector<std::string> words;
};

struct Script {
  std::string file;
  std::vector<ScriptLine> lines;
};

// Splits a script into lines of words; a line with an open quote is refused with its place.
std::optional<Script> parseScript(const std::string& text, const std::string& file,
                                  std::string& error);

}  // namespace farm
