#pragma once
// Reading the words of a script line; a word that does not fit fails the line.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene_loader.h"

namespace farm::script {

struct Failure {
  std::string text;
};

[[noreturn]] void fail(const std::string& text);
double number(const std::string& word);  // finite
float single(const std::string& word);   // within a 32-bit float's range
double atLeastZero(const std::string& word, const std::string& what);
float tolerance(const std::string& word);  // 0 or more
// A value as a scene file writes it (`2.5`, `[1, 0, 2]`, `"\"5\""`); a word that is not JSON is
// a text.
Json sceneValue(const std::string& word);
std::int64_t integer(const std::string& word);
// Fails with "WHAT is from MIN to MAX" outside that range.
std::int64_t integer(const std::string& word, std::int64_t min, std::int64_t max,
                     const std::string& what);
bool boolean(const std::string& word);
// Fails with the usage unless the line has from `min` to `max` words, the command included.
void arity(const std::vector<std::string>& w, std::size_t min, std::size_t max, const char* usage);

}  // namespace farm::script
