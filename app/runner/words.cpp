/*
 * Turns the words of a script line into typed values. A word that is refused leaves through fail,
 * which throws Failure, so callers have no error result to check. sceneValue refuses nothing and
 * falls back to plain text instead.
 */
#include "app/runner/words.h"

#include <cmath>
#include <exception>
#include <limits>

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
  // The length check refuses a word read only in part, such as `2.5x`, where stod stops after 3 of
  // 4 characters; isfinite is needed because stod also accepts `inf` and `nan`.
  if (used != word.size() || !std::isfinite(value)) fail("\"" + word + "\" is not a number");
  return value;
}

float single(const std::string& word) {
  const double value = number(word);
  // Compared while still a double, since converting a value beyond float's range is undefined;
  // `1e39` fails here.
  if (std::abs(value) > std::numeric_limits<float>::max())
    fail("\"" + word + "\" is beyond the range of a 32-bit float");
  return float(value);
}

double atLeastZero(const std::string& word, const std::string& what) {
  const double value = number(word);
  if (value < 0) fail(what + " is 0 or more");
  return value;
}

float tolerance(const std::string& word) {
  // Called only for its sign check; single then reads the word again and checks the float range.
  atLeastZero(word, "a tolerance");
  return single(word);
}

Json sceneValue(const std::string& word) {
  std::string error;
  return parseJson(word, error).value_or(Json(word));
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

std::int64_t integer(const std::string& word, std::int64_t min, std::int64_t max,
                     const std::string& what) {
  const std::int64_t value = integer(word);
  if (value < min || value > max)
    fail(what + " is from " + std::to_string(min) + " to " + std::to_string(max));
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
