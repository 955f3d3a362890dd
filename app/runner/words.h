#pragma once
// Reading the words of a script line; a word that does not fit fails the line.
#include <cstdint>
#include <string>
#include <vector>

namespace farm::script {

struct Failure {
  std::string text;
};

[[noreturn]] void fail(const std::string& text);
double number(const std::string& word);
std::int64_t integer(const std::string& word);
bool boolean(const std::string& word);
// Fails with the usage unless the line has from `min` to `max` words, the command included.
void arity(const std::vector<std::string>& w, std::size_t min, std::size_t max, const char* usage);

}  // namespace farm::script
