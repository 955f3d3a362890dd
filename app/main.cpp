// farm: the game. `farm` (or `farm play`) opens its window; `farm run` plays a scene headless
// from a script.
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/components.h"
#include "app/runner/runner.h"
#include "app/screen_size.h"
#ifdef FARM_WINDOW
#include "app/play.h"
#endif

namespace {

// The player's save folder: $XDG_DATA_HOME/farm, else ~/.local/share/farm.
std::string defaultSaveDir() {
  // A variable that is set but empty counts as unset, so `XDG_DATA_HOME=` falls through to the
  // folder under HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return (std::filesystem::path(xdg) / "farm").string();
  const char* home = std::getenv("HOME");
  // Without HOME the path starts at ".", which puts the saves in .local/share/farm under the
  // working directory. The test is needed because a path cannot be built from a null pointer.
  return (std::filesystem::path(home ? home : ".") / ".local" / "share" / "farm").string();
}

// A new folder for a replay's save files, so that a replay never empties the player's own.
std::string replayFolder() {
  // The process id keeps two replays that run at once apart: process 4211 gets farm-replay-4211.
  // Only the name is made here, not the folder.
  return (std::filesystem::temp_directory_path() / ("farm-replay-" + std::to_string(::getpid())))
      .string();
}

// Tries the working directory first, then the source tree whose path is compiled in, so that a
// program started from another folder still finds the scene there.
std::string defaultScene() {
  for (const char* candidate : {"scenes/farm.json", FARM_SOURCE_DIR "/scenes/farm.json"})
    if (std::filesystem::exists(candidate)) return candidate;
  // With neither file present the relative name is still returned: --help can show it, and the
  // failure is left to the loading of the scene.
  return "scenes/farm.json";
}

// Shared by `run` and `play`. The lambda keeps a reference to `platform`, so the options struct it
// belongs to must outlive the parse; main keeps both structs on its stack.
void addPlatformOption(CLI::App& command, farm::PlatformKind& platform) {
  command
      .add_option_function<std::string>(
          "--platform",
          [&platform](const std::string& text) {
            // The exception goes to CLI11, and the parse macro in main turns it into a message and
            // an exit code. The field keeps the value it had.
            if (text != "phone" && text != "desktop")
              throw CLI::ValidationError("--platform",
                                         "expected phone or desktop, not \"" + text + "\"");
            platform = text == "phone" ? farm::PlatformKind::Phone : farm::PlatformKind::Desktop;
          },
          "where the files go: phone, every file in the save folder (the default), or desktop, "
          "the game's own data beside it in data/ and streaming/")
      ->type_name("phone|desktop");
}

// `--size WIDTHxHEIGHT` into a screen size (or an optional one).
template <class Size>
void addSizeOption(CLI::App& command, Size& size, const char* what) {
  // The lambda runs only when --size is given. Without it a plain size keeps its default and an
  // optional one stays empty, which Play::windowSize takes as leave to use the remembered size.
  command
      .add_option_function<std::string>(
          "--size",
          [&size](const std::string& text) {
            const auto parsed = farm::parseScreenSize(text);
            if (!parsed)
              throw CLI::ValidationError("--size",
                                         "expected WIDTHxHEIGHT, each from 100 to 16384 "
                                         "pixels, not \"" +
                                             text + "\"");
            size = *parsed;
          },
          what)
      ->type_name("WIDTHxHEIGHT");
}

// Must run before main declares --replay, which looks up --seed, --utc, --tz, --platform and
// --fresh by name to exclude them.
void addRunOptions(CLI::App& command, farm::RunOptions& options) {
  // capture_default_str takes the value the field holds at this moment as the default in the help
  // text, so main fills in the scene and the save folder first.
  command.add_option("--scene", options.scene, "the scene file to load")->capture_default_str();
  command.add_option("--save-dir", options.saveDir, "the folder that holds the saves")
      ->capture_default_str();
  command.add_option("--seed", options.seed, "seed of the random generator")->capture_default_str();
  // No default to capture: Runner::prepare sets the clock only when a time was given.
  command.add_option("--utc", options.utc, "the wall clock at start, in Unix seconds (UTC)");
  command.add_option("--tz", options.zone, "local time zone: UTC, UTC+3, +05:30 or Europe/Moscow")
      ->capture_default_str();
  addPlatformOption(command, options.platform);
  command.add_flag("--fresh", options.fresh,
                   "start from an empty save folder (only a folder farm made is emptied)");
  command
      .add_option_function<std::string>(
          "--analytics-check",
          [&options](const std::string& name) {
            const auto status = farm::parseDependencyStatus(name);
            if (!status)
              throw CLI::ValidationError("--analytics-check",
                                         "expected Available or one of the Unavailable... "
                                         "statuses, such as UnavailableMissing, not \"" +
                                             name + "\"");
            options.analyticsCheck = *status;
          },
          "what the analytics service's dependency checks find (default Available)")
      ->type_name("STATUS");
}

#ifdef FARM_WINDOW
void addPlayOptions(CLI::App& command, farm::PlayOptions& play) {
  command.add_option("--scene", play.scene, "the scene file to load")->capture_default_str();
  command.add_option("--save-dir", play.saveDir, "the folder that holds the saves and farm.log")
      ->capture_default_str();
  command.add_option("--seed", play.seed, "seed of the random generator (default: a new one)");
  addPlatformOption(command, play.platform);
  addSizeOption(command, play.size, "the window's size (default: the size it had last time)");
  // Kept so that --screenshot can require it: the picture is taken after the last of a known
  // number of frames.
  CLI::Option* frames =
      command.add_option("--frames", play.frames, "close the game after this many frames");
  command.add_option("--screenshot", play.screenshot, "write the last frame to this PNG file")
      ->needs(frames);
  command.add_option("--record", play.record,
                     "write everything the game reads from outside to this file, for `farm run "
                     "--replay`");
  command.add_option("--dump", play.dump,
                     "when the game closes, write its state as JSON to this file");
  command.add_flag("--verbose", play.verbose,
                   "show every log line on the terminal, not only the errors (all of them are in "
                   "farm.log in the save folder)");
}
#endif

}  // namespace

// Fills the defaults, declares the options, parses, then hands over to the runner or the window.
// The exit code is theirs: 0 for success, 1 for a script that failed, 2 for a game that could not
// start or finish its output.
int main(int argc, char** argv) {
  farm::registerAllTypes();
  CLI::App app{
      "farm: a farming game. Without a command it plays in its window, on the default farm scene."};
  // From no subcommand to one: a bare `farm` is valid and goes on to play in the window.
  app.require_subcommand(0, 1);

  farm::RunOptions options;
  options.scene = defaultScene();
  options.saveDir = defaultSaveDir();
  CLI::App* run = app.add_subcommand("run", "play a scene headless from a play script");
  addRunOptions(*run, options);
  run->add_option("--script", options.script,
                  "the play script (docs/play-scripts.md); without one the scene runs for 1 s");
  run->add_option("--dump", options.dump, "write the final state as JSON to this file");
  addSizeOption(*run, options.screenSize, "the screen the scene is laid out on (default 1280x720)");
  CLI::Option* replay =
      run->add_option("--replay", options.replay,
                      "play a game recorded with `farm play --record` (in a new save folder "
                      "unless --save-dir names one, which is emptied first)");
  // A recording brings its own seed, clock, zone, platform and screen, so these options are
  // refused beside --replay at the parse, where Runner::replay would otherwise override them
  // without a word.
  for (const char* taken :
       {"--script", "--seed", "--utc", "--tz", "--platform", "--size", "--fresh"})
    replay->excludes(run->get_option(taken));
  run->add_option("--witness", options.witness,
                  "copy every text the game writes into this folder first (for the crash test)");
  run->footer(
      "Saves: each save file keeps its previous content beside it as NAME.prev, and a damaged "
      "one is set aside as NAME.broken-TIME while the previous content takes its place. To restore "
      "by hand, with the game closed, copy NAME.prev (or a mended NAME.broken-TIME) over NAME in "
      "the save folder; docs/saves.md says more.");

#ifdef FARM_WINDOW
  farm::PlayOptions play;
  play.scene = options.scene;
  play.saveDir = options.saveDir;
  // The window's options belong to the game itself too, so that `farm --save-dir D` plays as
  // `farm play --save-dir D` does.
  addPlayOptions(app, play);
  // Both sets of options write to the one `play` struct, so it makes no difference which side of
  // the word `play` an option stands on.
  addPlayOptions(*app.add_subcommand("play", "play in a window (the default command)"), play);
#endif

  // Returns from main on --help and on a bad command line; nothing below runs then.
  CLI11_PARSE(app, argc, argv);
#ifdef FARM_WINDOW
  // The runner reaches the window code only through this member. In a build without a window it
  // stays unset, and the script's `screenshot` command says so.
  options.screenshot = farm::screenshot;
#endif
  if (run->parsed()) {
    if (!options.replay.empty()) {
      // The recording names its scene, and its save files go to a folder of their own.
      if (run->count("--scene") == 0) options.scene.clear();
      // count tells a typed option from a default, which the field cannot: saveDir already holds
      // the player's folder by now.
      if (run->count("--save-dir") == 0) options.saveDir = replayFolder();
    }
    return farm::Runner(options).run(std::cout, std::cerr);
  }
#ifdef FARM_WINDOW
  return farm::play(play, std::cout, std::cerr);
#else
  std::cerr << "farm: this build has no window; play a scene headless with `farm run`\n";
  return 2;
#endif
}
