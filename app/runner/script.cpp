/*
 * Cuts a play script into numbered lines of words in one pass over the text. Blank and
 * comment-only lines are dropped, but the count still moves past them, so the number kept in a
 * ScriptLine matches the file. The first unclosed quote ends the parse with no script at all.
 */
#include "app/runner/script.h"

namespace farm {

std::optional<Script> parseScript(const std::string& text, const std::string& file,
                                  std::string& error) {
  Script script{file, {}};
  std::size_t start = 0;
  for (int number = 1; start <= text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    ScriptLine parsed{number, {}};
    std::size_t i = 0;
    while (i < line.size()) {
      const char c = line[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        std::string word;
        bool closed = false;
        for (++i; i < line.size(); ++i) {
          // Only these three escapes are read; any other backslash stays in the word, so `\t`
          // remains two characters.
          if (line[i] == '\\' && i + 1 < line.size() &&
              (line[i + 1] == '"' || line[i + 1] == '\\' || line[i + 1] == 'n')) {
            ++i;
            word += line[i] == 'n' ? '\n' : line[i];
          } else if (line[i] == '"') {
            closed = true;
            ++i;
            break;
          } else {
            word += line[i];
          }
        }
        if (!closed) {
          error = file + ":" + std::to_string(number) + ": the quoted text is not closed";
          return std::nullopt;
        }
        parsed.words.push_back(word);
      } else {
        // Quotes and # count only at the start of a word: `a#b` is one word.
        const std::size_t wordEnd = line.find_first_of(" \t\r", i);
        parsed.words.push_back(line.substr(i, wordEnd - i));
        i = wordEnd == std::string::npos ? line.size() : wordEnd;
      }
    }
    if (!parsed.words.empty()) script.lines.push_back(std::move(parsed));
    if (end == text.size()) break;
  }
  return script;
}

}  // namespace farm
