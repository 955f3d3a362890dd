/*
 * Turns a file kind or an object id into a path, from the platform and the folders in
 * `Directories`. Fixed files go through a name table and a switch; ids must first pass
 * `idFileRefusal`, and a refused id gets no path. The forms that take an engine pass on its
 * current directories, and the one for ids also logs the refusal.
 */
#include "state/game_paths.h"

#include <algorithm>
#include <array>

#include "platform/engine.h"
#include "platform/utf8.h"
#include "state/json_helper.h"

namespace farm {
namespace {

// The game's own files that an id file could land on: the fixed ones and the preferences, which
// share the phone's one folder.
constexpr std::array<std::string_view, 9> kBaseNames = {
    "Resources", "Save", "Garden", "ResourceProduction", "SceneObjects", "Quests",
    "Buildings", "Pose", "prefs"};

// Folds ASCII letters alone, so "QUESTS" equals "Quests"; other bytes, those of multi-byte UTF-8
// included, must match exactly.
bool sameLetters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

}  // namespace

std::string_view fileName(GameFile file) {
  // Indexed by the enumerator's value, so the names must keep the order of `GameFile`: `Garden` is
  // 2 and gives "Garden.json". A new enumerator needs its name at the same position.
  static constexpr std::array<std::string_view, 8> names = {
      "Resources.json",    "Save.json",   "Garden.json",    "ResourceProduction.json",
      "SceneObjects.json", "Quests.json", "Buildings.json", "Pose.json"};
  return names[std::size_t(file)];
}

std::string gameFilePath(const Directories& directories, GameFile file) {
  const std::string name(fileName(file));
  if (directories.platform == PlatformKind::Phone)
    return Files::join(directories.persistentData, name);
  switch (file) {
    case GameFile::Resources:
    case GameFile::Save:
    case GameFile::Pose:  // beside the layout, by its rule
    case GameFile::Garden:
    case GameFile::Buildings:
      return Files::join(directories.data, name);
    case GameFile::SceneObjects:
    case GameFile::Quests:
      return directories.streamingAssets + "/Locations/" + name;
    // Leaves the switch for the return below it, in the persistent-data folder.
    case GameFile::ResourceProduction:
      break;
  }
  return Files::join(directories.persistentData, name);
}

std::string gameFilePath(const Engine& engine, GameFile file) {
  return gameFilePath(engine.files.directories, file);
}

// The tests run in order and the first that matches gives the reason, so "../a" is refused for its
// separator, not for its dots.
std::string idFileRefusal(std::string_view id) {
  if (!isValidUtf8(id)) return "it is not valid UTF-8";
  if (id.find_first_of("/\\") != std::string_view::npos) return "it holds a path separator";
  if (id.find("..") != std::string_view::npos) return "it holds \"..\"";
  if (id.starts_with('.')) return "it starts with a dot";
  // Without the cast, bytes from 0x80 up would be negative where `char` is signed, and an id such
  // as "é" would count as a control character.
  if (std::ranges::any_of(id, [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; }))
    return "it holds a control character";
  if (id.find(':') != std::string_view::npos) return "it holds ':'";
  // Case aside too: on a file system that ignores case "quests" would still be Quests.json.
  for (std::string_view base : kBaseNames)
    if (sameLetters(id, base)) return "it would be the game's own " + std::string(base) + ".json";
  return "";
}

std::optional<std::string> idFilePath(const Directories& directories, IdFile file,
                                      std::string_view id) {
  if (!idFileRefusal(id).empty()) return std::nullopt;
  const std::string name = std::string(id) + ".json";
  if (directories.platform == PlatformKind::Phone)
    return Files::join(directories.persistentData, name);
  // Off the phone, the id "a" gives "/Locations/a.json" for a location and
  // "/Locations/Garden/a.json" for a bed.
  const char* folder = file == IdFile::Location ? "/Locations/" : "/Locations/Garden/";
  return directories.streamingAssets + folder + name;
}

std::optional<std::string> idFilePath(Engine& engine, IdFile file, std::string_view id) {
  const std::string refusal = idFileRefusal(id);
  if (!refusal.empty()) {
    // Written as JSON text, the id is quoted and its control characters are escaped, so a line
    // break in it cannot split the log line.
    engine.log.warning("no file for the object id " + jsonText(Json(std::string(id)), false) +
                       ": " + refusal);
    return std::nullopt;
  }
  return idFilePath(engine.files.directories, file, id);
}

std::string_view defaultText(GameFile file) {
  // The case of the key matters, since members are looked up by their exact names.
  if (file == GameFile::Quests) return "{\"items\":[]}";
  return file == GameFile::Pose ? "" : kEmptyRecordArray;
}

}  // namespace farm
