#include "app/runner/words.h"

#include <cmath>
#include <exception>

namespace farm::script {

void fail(const std::string& text) { throw Failure{text}; }

double number(const std::string& word) {
  std::size_t used = 0;
  double value = 0;
  try {
    value = std::stod(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != word.size() || !std::isfinite(value)) fail("\"" + word + "\" is not a number");
  return value;
}

std::int64_t integer(const std::string& word) {
  std::size_t used = 0;
  std::int64_t value = 0;
  try {
    value = std::stoll(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != word.size()) fail("\"" + word + "\" is not an integer");
  return value;
}

bool boolean(const std::string& word) {
  if (word == "true") return true;
  if (word == "false") return false;
  fail("\"" + word + "\" is not true or false");
}

void arity(const std::vector<std::string>& w, std::size_t min, std::size_t max, const char* usage) {
  if (w.size() < min || w.size() > max) fail(std::string("usage: ") + usage);
}

}  // namespace farm::script
