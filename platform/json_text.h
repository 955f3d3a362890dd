#pragma once
// JSON text in and out. Every JSON the game reads (save files, pay requests, preferences, scene
// files, script values) goes through `parseJson`, which turns every fault into an error text, and
// everything it writes goes through `dumpJson`, which never fails.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace farm {

using Json = nlohmann::ordered_json;

// Values nested deeper than this are refused: no file of the game comes near it, and copying or
// writing such a value would recurse as deep.
inline constexpr int kDeepestJson = 100;

// The JSON value of `text`; nullopt, with the reason in `error`, for text that is not JSON, a
// number beyond a double's range or a value nested deeper than kDeepestJson.
std::optional<Json> parseJson(std::string_view text, std::string& error);

// The text of `json` (compact for a negative indent). Text that is not valid UTF-8 is written with
// replacement characters.
std::string dumpJson(const Json& json, int indent = -1);

// "line 2, column 16" of the byte at `byte`, counting characters, not bytes.
std::string lineAndColumn(std::string_view text, std::size_t byte);

}  // namespace farm
