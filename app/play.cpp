/*
 * Runs the game in its window, from the command's options to its exit code. The free function play
 * checks for a display, then takes a Play object through open and play and prints the error text
 * that either leaves. Opening prepares the save folder, the log, the preferences, the recording
 * and the scene in that order, and the window comes last. Closing notes the window's size and the
 * recording's end, ends the scene, and only then judges the recording and writes the dump. Engine
 * and window live as long as the Play, and the window is built on that engine.
 */
#include "app/play.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>

#include "app/screen_size.h"
#include "app/start_up.h"
#include "app/state_dump.h"

namespace farm {
namespace {

// The window's last size, in the preferences: the next start opens the window as it was left.
constexpr const char* kWindowSizeKey = "WindowSize";

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// The player's own time zone: $TZ, else the zone /etc/localtime links to, else UTC.
TimeZone localZone() {
  std::string name = isSet("TZ") ? std::getenv("TZ") : "";
  // TZ may begin with a colon, as in `:Europe/Moscow`; the colon is not part of the zone's name.
  if (name.starts_with(':')) name.erase(0, 1);
  if (name.empty()) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink("/etc/localtime", error).string();
    // A link to /usr/share/zoneinfo/Europe/Moscow gives Europe/Moscow: "zoneinfo/" has 9
    // characters. When the file is no link, read_symlink sets `error` and returns an empty path,
    // so nothing is found and `name` stays empty.
    if (const auto at = target.find("zoneinfo/"); at != std::string::npos)
      name = target.substr(at + 9);
  }
  if (auto zone = TimeZone::parse(name)) return *zone;
  return *TimeZone::parse("UTC");
}

}  // namespace

bool hasDisplay() { return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"); }

// The window is local to this call and goes when it returns; the engine stays the caller's.
bool screenshot(Engine& engine, const std::string& file, std::string& error) {
  WindowOptions options;
  options.width = int(engine.screenSize.x);
  options.height = int(engine.screenSize.y);
  options.offscreen = !hasDisplay();
  GameWindow window(engine);
  if (!window.open(options, error)) return false;
  if (window.screenshot(file)) return true;
  error = "cannot write the screenshot " + file;
  return false;
}

std::string logFile(const std::string& saveDir) {
  return (std::filesystem::path(saveDir) / "farm.log").string();
}

// The initializers lean on the order of the members in the class: the seed is read from options_
// after the move, and the window is built on an engine that already exists.
Play::Play(PlayOptions options, std::ostream& terminal)
    : options_(std::move(options)),
      seed_(options_.seed ? *options_.seed : std::random_device{}()),
      engine_(std::make_unique<Engine>(Clock::Wall::System)),
      window_(std::make_unique<GameWindow>(*engine_)),
      log_(std::make_shared<MemorySink>()) {
  engine_->log.addSink(std::make_shared<ConsoleSink>(terminal, options_.verbose));
  // Lines are gathered in memory only when a dump will want them.
  if (!options_.dump.empty()) engine_->log.addSink(log_);
  engine_->seedRandom(seed_);
  engine_->clock.setZone(localZone());
}

Play::~Play() = default;

bool Play::open(std::string& error) {
  const Directories directories = saveDirectories(options_.saveDir, options_.platform);
  if (!prepareSaveDir(options_.saveDir, options_.platform, false, engine_->log, error))
    return false;
  const auto file = std::make_shared<FileSink>(logFile(options_.saveDir));
  engine_->log.addSink(file);
  if (!file->opened()) engine_->log.error("cannot write the log " + logFile(options_.saveDir));
  engine_->useDirectories(directories);  // the preferences know the window's last size
  const Vector2 size = windowSize();
  // Stored at once, so a size given with --size replaces the remembered one.
  engine_->prefs.setString(kWindowSizeKey, screenSizeText(size));
  engine_->screenSize = size;  // the scene starts on the screen it will be shown on
  engine_->clock.followSystemWall();
  // Has to come before the scene is loaded: the recording copies the save folder as the scene is
  // about to find it.
  if (!options_.record.empty() && !startRecording(error)) return false;
  if (!loadAndStart(*engine_, options_.scene, directories, error)) return false;
  WindowOptions window;
  window.width = int(size.x);
  window.height = int(size.y);
  // Without a display the window opens off the screen only when a picture is wanted.
  window.offscreen = !hasDisplay() && !options_.screenshot.empty();
  return window_->open(window, error);
}

Vector2 Play::windowSize() const {
  if (options_.size) return *options_.size;
  // A missing or unreadable preference does not parse as a size, and the default takes over.
  const auto remembered = parseScreenSize(engine_->prefs.getString(kWindowSizeKey));
  return remembered ? *remembered : Vector2(1280.0f, 720.0f);
}

// The recording starts with what the scene is about to start from: the save folder as the game
// will read it, every write asked for so far on disk.
bool Play::startRecording(std::string& error) {
  engine_->files.drain();
  const RecordingStart start{options_.scene,
                             seed_,
                             engine_->clock.zone().name(),
                             options_.platform,
                             engine_->screenSize,
                             engine_->clock.unixMicros(),
                             saveFolderFiles(options_.saveDir)};
  if (!recording_.open(options_.record, start, error)) return false;
  // The callback keeps `this`, which holds because a Play can be neither copied nor moved.
  window_->onFrame([this](double seconds) {
    recording_.frame(
        {seconds, engine_->clock.unixMicros(), engine_->screenSize, engine_->input.state()});
  });
  return true;
}

bool Play::play(std::string& error) {
  const bool pictured = window_->run(options_.frames, options_.screenshot);
  if (!pictured) error = "cannot write the screenshot " + options_.screenshot;
  // close stands first so that it runs even when the picture failed; the other way round, && would
  // skip it and the scene would not be ended.
  return close(error) && pictured;
}

bool Play::close(std::string& error) {
  engine_->prefs.setString(kWindowSizeKey, screenSizeText(window_->windowedSize()));
  engine_->clock.followSystemWall();
  // The end time is taken before quit because Runner::replay does the same: it sets the clock to
  // this time, then quits.
  if (!options_.record.empty()) recording_.end(engine_->clock.unixMicros());
  engine_->quit();
  if (!options_.record.empty() && recording_.failed()) {
    error = "cannot write the whole recording " + options_.record;
    return false;
  }
  // Comes after quit, so the dump shows the state after closing. writeNow reports at once whether
  // the file was written.
  if (!options_.dump.empty() &&
      !engine_->files.writeNow(options_.dump, dumpState(*engine_, log_->lines))) {
    error = "cannot write the dump " + options_.dump;
    return false;
  }
  return true;
}

int play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  if (!hasDisplay() && options.screenshot.empty()) {
    err << "farm: the game's window needs a display, and none is set ($DISPLAY, "
           "$WAYLAND_DISPLAY).\n"
           "farm: to play without one, run a play script headless: `farm run --scene "
           "scenes/farm.json --save-dir DIR --script FILE.play`;\n"
           "farm: or open the window on a virtual display: `xvfb-run -a farm play`, or take a "
           "picture of it: `farm play --frames 60 --screenshot farm.png`.\n";
    return 2;
  }
  Play game(options, err);
  std::string error;
  if (!game.open(error)) {
    err << "farm: " << error << std::endl;
    return 2;
  }
  out << "farm: saving in " << options.saveDir << ", the log in " << logFile(options.saveDir)
      << std::endl;
  if (!game.play(error)) {
    err << "farm: " << error << std::endl;
    return 2;
  }
  for (const std::string* file : {&options.screenshot, &options.record, &options.dump})
    if (!file->empty()) out << "farm: wrote " << *file << std::endl;
  return 0;
}

}  // namespace farm
