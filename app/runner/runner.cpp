/*
 * Plays a scene without a window, either from a script or from a recording, and reports the
 * outcome as an exit code. A script is parsed into lines of words; each line's first word picks a
 * handler from a table, and the handler drives the engine between frames. Handlers signal a failed
 * check or bad words by throwing, and runLine turns that into the error text that stops the
 * script. Time moves only when frames are run, and the wall clock is a manual one, so the script
 * decides both. One engine serves the whole run, and a restart only gives it a new scene.
 */
#include "app/runner/runner.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "app/runner/words.h"
#include "app/screen_size.h"
#include "app/start_up.h"
#include "app/state_dump.h"
#include "platform/component_json.h"
#include "platform/scene_loader.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "platform/utf8.h"
#include "state/resources_controller.h"

namespace farm {
namespace fs = std::filesystem;
using namespace script;
namespace {

// One line runs no more frames than this: at 0.02 s a frame, over five hours of play. Longer
// waits take a longer frame-time, or `clock shift` for the wall clock.
constexpr int kMostFrames = 1'000'000;
const std::string kWallRange = "Unix seconds from " + std::to_string(Clock::kEarliestUnix) +
                               " to " + std::to_string(Clock::kLatestUnix) + " (years 1 to 9999)";

// Both ends of the range are allowed. On failure `error` gets the text, which the caller returns
// or throws.
bool inWallRange(std::int64_t unix, std::string& error) {
  if (unix >= Clock::kEarliestUnix && unix <= Clock::kLatestUnix) return true;
  error = "the wall clock is set in " + kWallRange;
  return false;
}

std::string dependencyStatusNames() {
  std::string names;
  // Walks the enum by number, so its values must run from 0 without gaps and UnavailableOther must
  // stay the last.
  for (int i = 0; i <= int(DependencyStatus::UnavailableOther); ++i)
    names += (i ? "|" : "") + std::string(dependencyStatusName(DependencyStatus(i)));
  return names;
}

// A file that cannot be opened reads as empty text, with no error; loadScript therefore checks
// that the script is a regular file first.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Sets up what does not depend on the save folder. The zone, the clock and the folder wait for
// prepare, which can report an error where a constructor could not return one.
Runner::Runner(RunOptions options)
    : options_(std::move(options)),
      engine_(std::make_unique<Engine>(Clock::Wall::Manual)),
      memory_(std::make_shared<MemorySink>()) {
  engine_->log.addSink(memory_);
  engine_->seedRandom(options_.seed);
  engine_->screenSize = options_.screenSize;
  engine_->analytics.checkResult = options_.analyticsCheck;
  // The hook is set only when a witness folder was named; it copies each text before the file is
  // replaced.
  if (!options_.witness.empty())
    engine_->files.beforeReplace = [this](const std::string& path, std::string_view text) {
      keepWitness(path, text);
    };
  addCommands();
}

// The text goes to WITNESS/PATH/PID-N, PATH being the file's path in the save folder with its
// slashes written as "%".
void Runner::keepWitness(const std::string& path, std::string_view text) {
  // A save at slots/1.json becomes the folder name slots%1.json, so the witness folder needs only
  // one level of folders.
  std::string name = fs::relative(path, options_.saveDir).string();
  std::ranges::replace(name, '/', '%');
  const fs::path folder = fs::path(options_.witness) / name;
  std::error_code error;
  fs::create_directories(folder, error);
  // One counter serves all files, so the numbers give the order of the writes across the whole
  // run. The process id keeps apart the copies of runs that share a witness folder.
  std::ofstream(folder / (std::to_string(::getpid()) + "-" + std::to_string(++witnessed_)),
                std::ios::binary)
      << text;
}

Runner::~Runner() = default;

// Used for the first start and for each restart. prepare runs only while no start has succeeded: a
// second run of it would set the clock back to --utc and, with --fresh, empty the saves that the
// restart is meant to find.
bool Runner::startScene(std::string& error) {
  return (starts_ > 0 || prepare(error)) && load(error);
}

// The checks come before prepareSaveDir, so an unknown zone or a time out of range is reported
// before the save folder is touched.
bool Runner::prepare(std::string& error) {
  const auto zone = TimeZone::parse(options_.zone);
  if (!zone) {
    error = "unknown time zone \"" + options_.zone + "\"";
    return false;
  }
  engine_->clock.setZone(*zone);
  if (options_.utc && !inWallRange(*options_.utc, error)) return false;
  if (options_.utc) engine_->clock.setUnix(*options_.utc);
  return prepareSaveDir(options_.saveDir, options_.platform, options_.fresh, engine_->log, error);
}

bool Runner::load(std::string& error) {
  if (!loadAndStart(*engine_, options_.scene, saveDirectories(options_.saveDir, options_.platform),
                    error))
    return false;
  // Counted only after a successful load, since startScene takes a count above 0 to mean that the
  // folder is prepared.
  ++starts_;
  return true;
}

void Runner::frames(int count) {
  for (int i = 0; i < count; ++i) {
    // Checked before each frame, because any frame may ask to close. A game that closes in the
    // last frame of one command fails only when a later command wants another frame.
    if (closed_) fail("the game has closed (it asked to); `restart` starts it again");
    engine_->frame(frameSeconds_);
    ++framesRun_;
    carryOutWindowRequests();
  }
}

// As the window would: a new size is the screen's at once, and a close ends the game as the
// player closing the window does.
void Runner::carryOutWindowRequests() {
  WindowRequests& requests = engine_->windowRequests;
  // exchange takes the request and clears it in one step, so it is carried out once and not again
  // after the next frame.
  if (const auto size = std::exchange(requests.size, std::nullopt)) engine_->screenSize = *size;
  if (!std::exchange(requests.close, false)) return;
  engine_->quit();
  closed_ = true;
}

// Turns a span into whole frames, rounding up so that at least the span goes by: 0.05 s at 0.02 s
// a frame is 2.5, so 3 frames. The 1e-9 taken off absorbs rounding in the division: a quotient of
// 3.0000000000000004 gives 3 frames and not 4.
int Runner::framesFor(const std::string& seconds) const {
  const double count = std::ceil(atLeastZero(seconds, "a span of seconds") / frameSeconds_ - 1e-9);
  // Compared while still a double, since a count too large for an int could not be converted.
  if (count > kMostFrames)
    fail(seconds + " s are more than " + std::to_string(kMostFrames) + " frames of " +
         Json(frameSeconds_).dump() + " s, the most a line runs");
  return int(count);
}

// Ends the running game in one of two ways and starts the scene again on the same engine and save
// folder. `clean` lets the game write what it writes on closing; `killed` drops the writes still
// waiting. The frame-time and the frame count carry over.
void Runner::restart(bool clean) {
  if (closed_)
    closed_ = false;  // it has ended already, having written what it must
  else if (clean)
    engine_->quit();
  else
    engine_->files.abandon();  // a killed game writes nothing more
  // The old scene goes before the clock restarts and the new one loads, so nothing of it runs in
  // the new game.
  engine_->setScene(nullptr);
  engine_->clock.restart();
  engine_->display = {};  // a new window
  std::string error;
  if (!startScene(error)) fail(error);
}

// Finds an object by a prefix or, without one, by its path in the scene; each substr drops exactly
// the prefix, such as 5 characters for "name:". It never returns null: a miss is thrown as a
// failure, so callers use the result directly.
GameObject& Runner::object(const std::string& path) const {
  Scene& scene = *engine_->scene();
  GameObject* found = nullptr;
  if (path.starts_with("name:"))
    found = scene.find(path.substr(5));
  else if (path.starts_with("tag:"))
    found = scene.findWithTag(path.substr(4));
  else if (path.starts_with("template:"))
    found = scene.findTemplate(path.substr(9));
  else
    found = scene.findPath(path);
  if (!found) fail("no object " + path);
  return *found;
}

const DataAsset& Runner::asset(const std::string& name, std::string_view type) const {
  const DataAsset* found = engine_->scene()->findAsset(name);
  if (!found) fail("no asset " + name);
  // The type is checked here because the caller hands the asset on as a plain DataAsset, with
  // nothing further to tell a wrong kind.
  if (found->type != type)
    fail(name + " is a " + std::string(found->type) + " asset, not a " + std::string(type));
  return *found;
}

// Takes two words, the object at `at` and the component after it. Callers check the arity first,
// since the indexes are not checked here.
Component& Runner::component(const Words& w, std::size_t at) const {
  Component* found = object(w[at]).getComponent(w[at + 1]);
  if (!found) fail(w[at] + " has no component " + w[at + 1]);
  return *found;
}

// Calls an operation on a component. The component's type says which argument the operation takes,
// and that kind decides how the last word is read: `5` becomes an int, a float or a string
// accordingly.
void Runner::invoke(const Words& w) {
  arity(w, 4, 5, "invoke OBJECT COMPONENT OPERATION [ARGUMENT]");
  GameObject& target = object(w[1]);
  const Operation* operation = component(w, 1).type().operation(w[3]);
  if (!operation) fail(w[2] + " has no operation " + w[3]);
  const bool given = w.size() == 5;
  // Catches both mistakes at once: an argument where none is taken, and none where one is needed.
  if (given != (operation->argument != ArgumentKind::None))
    fail(w[2] + "." + w[3] + " takes " + argumentKindName(operation->argument));
  Argument argument;
  switch (operation->argument) {
    case ArgumentKind::None:
      break;
    case ArgumentKind::Bool:
      argument = boolean(w[4]);
      break;
    case ArgumentKind::Int:
      // The limits are checked before the cast, so a number too large for an int is an error and
      // not a different number.
      argument = int(integer(w[4], INT32_MIN, INT32_MAX, "an integer argument"));
      break;
    case ArgumentKind::Float:
      argument = single(w[4]);
      break;
    case ArgumentKind::String:
      argument = w[4];
      break;
    case ArgumentKind::Object:
      argument = ObjectRef(&object(w[4]));
      break;
    case ArgumentKind::Asset:
      argument = &asset(w[4], operation->assetType);
      break;
  }
  // The `farm::` is needed: inside the class, plain `invoke` would find this method and not the
  // free function.
  farm::invoke({&target, w[2], w[3], argument});
}

void Runner::set(const Words& w) {
  arity(w, 5, 5, "set OBJECT COMPONENT FIELD VALUE");
  std::string error;
  // The text is first read as a scene value, so a field is set by the same rules as one in a scene
  // file.
  if (!readSceneField(component(w, 1), w[3], sceneValue(w[4]), error)) fail(error);
}

void Runner::writeSaveFile(const Words& w) {
  arity(w, 3, 3, "write PATH \"TEXT\"");
  // Resolves dots in the text alone, without looking at the disk: `a/../b` becomes `b`, while
  // `a/../../b` becomes `../b` and is refused by the test on its first part.
  const fs::path path = fs::path(w[1]).lexically_normal();
  if (path.is_absolute() || path.empty() || *path.begin() == "..")
    fail("write: " + w[1] + " is not a file under the save folder");
  engine_->files.drain();  // the other program comes after the game's saves so far
  std::ofstream out(fs::path(options_.saveDir) / path, std::ios::binary | std::ios::trunc);
  // The flush makes an error show here that would otherwise stay in the stream's buffer until it
  // closes.
  if (!(out << w[2]) || !out.flush()) fail("write: cannot write " + w[1]);
}

// Picks the check by its second word and returns quietly when it holds; otherwise it throws and
// the script stops at this line. Each branch checks its own word count before it reads further
// words.
void Runner::expect(const Words& w) {
  if (w.size() < 2) fail("usage: expect WHAT ...");
  const std::string& what = w[1];
  // Reads w[2] and w[3], so it may be called only from branches whose arity makes sure of four
  // words.
  const auto check = [&](bool ok, const std::string& got) {
    if (!ok) fail("expected " + what + " of " + w[2] + ": \"" + w[3] + "\", got " + got);
  };
  if (what == "text") {
    arity(w, 4, 4, "expect text OBJECT \"TEXT\"");
    const Text* text = object(w[2]).getComponent<Text>();
    if (!text) fail(w[2] + " has no Text");
    check(text->text == w[3], "\"" + text->text + "\"");
  } else if (what == "active") {
    arity(w, 4, 4, "expect active OBJECT true|false");
    const bool active = object(w[2]).activeInHierarchy();
    check(active == boolean(w[3]), active ? "true" : "false");
  } else if (what == "found" || what == "missing") {
    arity(w, 3, 3, "expect found|missing NAME");
    const bool found = engine_->scene()->find(w[2]) != nullptr;
    if (found != (what == "found")) fail("expected " + what + " " + w[2]);
  } else if (what == "count") {
    arity(w, 4, 4, "expect count NAME N");
    const std::int64_t want = integer(w[3], 0, INT32_MAX, "a count");
    std::int64_t count = 0;
    // Each comparison adds 0 or 1. An object counts only when it is active together with its
    // parents.
    for (const GameObject* o : engine_->scene()->allObjects())
      count += o->name() == w[2] && o->activeInHierarchy();
    check(count == want, std::to_string(count));
  } else if (what == "name") {
    arity(w, 4, 4, "expect name OBJECT \"NAME\"");
    const std::string& name = object(w[2]).name();
    check(name == w[3], "\"" + name + "\"");
  } else if (what == "position" || what == "scale") {
    arity(w, 6, 7, "expect position|scale OBJECT X Y Z [TOLERANCE]");
    const Transform& t = object(w[2]).transform();
    const Vector3 v = what == "position" ? t.position() : t.localScale();
    const Vector3 want(single(w[3]), single(w[4]), single(w[5]));
    // The tolerance holds for each axis by itself, not for the distance: with 0.1, an error of
    // 0.09 on all three axes passes.
    const float within = w.size() == 7 ? tolerance(w[6]) : 1e-4f;
    if (glm::any(glm::greaterThan(glm::abs(v - want), Vector3(within))))
      fail("expected " + what + " of " + w[2] + " " + vectorJson(want).dump() + ", got " +
           vectorJson(v).dump());
  } else if (what == "file") {
    arity(w, 4, 5, "expect file PATH exists|missing|contains \"TEXT\"|equals \"TEXT\"");
    // What the game itself would read: a write on its way counts.
    const std::string path = (fs::path(options_.saveDir) / w[2]).string();
    const bool exists = engine_->files.exists(path);
    if (w[3] == "exists" || w[3] == "missing") {
      if (exists != (w[3] == "exists")) fail("expected file " + w[2] + " " + w[3]);
      return;
    }
    if (w.size() != 5) fail("usage: expect file PATH contains|equals \"TEXT\"");
    if (!exists)
      fail("expected file " + w[2] + " " + w[3] + " \"" + w[4] + "\", but it is missing");
    const std::string content = engine_->files.readText(path).value_or("");
    // An unknown word reaches fail, which throws; the `false` after the comma only gives the
    // expression its type.
    const bool ok = w[3] == "equals" ? content == w[4]
                    : w[3] == "contains"
                        ? content.find(w[4]) != std::string::npos
                        : (fail("expect file: exists, missing, contains or equals"), false);
    if (!ok)
      fail("expected file " + w[2] + " " + w[3] + " \"" + w[4] + "\", it holds:\n" + content);
  } else if (what == "log" || what == "no-log") {
    arity(w, 3, 3, "expect log|no-log \"LINE\"");
    // One comparison serves both words: it fails when a line is absent for `log` and when it is
    // present for `no-log`.
    if (memory_->contains(w[2]) != (what == "log"))
      fail(what == "log" ? "no log line \"" + w[2] + "\""
                         : "log line \"" + w[2] + "\" was written");
  } else if (what == "report" || what == "reports") {
    expectEvents(w, engine_->reports);
  } else if (what == "analytics" || what == "analytics-count") {
    expectEvents(w, engine_->analytics);
  } else if (what == "store") {
    arity(w, 3, 3, "expect store PRODUCT|none");
    // An empty dialog reads as "none", so a closed dialog and a product's name are compared in the
    // same way.
    const std::optional<std::string>& dialog = engine_->store.dialog();
    if (dialog.value_or("none") != w[2])
      fail("expected the store's dialog " + (w[2] == "none" ? "closed" : "for " + w[2]) +
           ", it is " + (dialog ? "for " + *dialog : "closed"));
  } else if (what == "sounds") {
    arity(w, 4, 4, "expect sounds CLIP COUNT");
    const auto played = std::ranges::count(engine_->audio.played(), w[2], &PlayedSound::clip);
    check(played == integer(w[3]), std::to_string(played));
  } else if (what == "shadows") {
    arity(w, 3, 3, "expect shadows none|hard|soft");
    // The enum's value is the index, so the names must stay in the enum's order.
    const char* names[] = {"none", "hard", "soft"};
    const char* shown = names[int(engine_->display.shadows)];
    if (shown != w[2]) fail("expected shadows " + w[2] + ", they are " + shown);
  } else if (what == "pointer") {
    arity(w, 3, 3, "expect pointer shown|hidden");
    const char* shown = engine_->display.pointerVisible ? "shown" : "hidden";
    if (shown != w[2]) fail("expected the system's pointer " + w[2] + ", it is " + shown);
  } else if (what == "hit") {
    expectHit(w);
  } else if (what == "color") {
    expectColor(w);
  } else if (what == "rotation") {
    expectRotation(w);
  } else if (what == "field") {
    expectField(w);
  } else {
    fail("unknown expectation \"" + what + "\"");
  }
}

// `expect report NAME [PARAMS]` and `expect reports NAME COUNT`, and the same of the analytics
// events: `expect analytics NAME [PARAMS]`, `expect analytics-count NAME COUNT`.
void Runner::expectEvents(const Words& w, const EventJournal& journal) {
  const bool counting = w[1] == "reports" || w[1] == "analytics-count";
  const std::string kind = w[1] == "report" || w[1] == "reports" ? "report" : "analytics";
  if (counting)
    arity(w, 4, 4, ("expect " + w[1] + " NAME COUNT").c_str());
  else
    arity(w, 3, 4, ("expect " + w[1] + " NAME [PARAMS-JSON]").c_str());
  int count = 0;
  std::string error;
  // Parsed and written out again, so that spacing makes no difference: `{"n": 1}` matches
  // `{"n":1}`. Words that are not JSON are taken as a JSON string, which is why the parse error is
  // ignored.
  const std::string params =
      !counting && w.size() == 4 ? dumpJson(parseJson(w[3], error).value_or(w[3])) : "";
  // Parameters matter only when the line gave some; a count, or a name alone, takes every event of
  // that name.
  for (const ServiceEvent& e : journal.events())
    if (e.name == w[2] && (counting || w.size() == 3 || dumpJson(e.params) == params)) ++count;
  if (counting && count != integer(w[3]))
    fail("expected " + w[1] + " of " + w[2] + ": \"" + w[3] + "\", got " + std::to_string(count));
  if (!counting && count == 0)
    fail("no " + kind + " event " + w[2] + (w.size() == 4 ? " " + w[3] : ""));
}

// Fills the table that runLine searches by a line's first word. Each handler gets all the words,
// the command itself at 0, so its first argument is w[1].
void Runner::addCommands() {
  commands_["frame-time"] = [this](const Words& w) {
    arity(w, 2, 2, "frame-time SECONDS");
    frameSeconds_ = number(w[1]);
    if (frameSeconds_ <= 0 || frameSeconds_ > 10)
      fail("a frame lasts more than 0 and at most 10 s");
  };
  commands_["frames"] = [this](const Words& w) {
    arity(w, 2, 2, "frames COUNT");
    frames(int(integer(w[1], 0, kMostFrames, "a frame count")));
  };
  commands_["seconds"] = [this](const Words& w) {
    arity(w, 2, 2, "seconds SECONDS");
    frames(framesFor(w[1]));
  };
  commands_["screen"] = [this](const Words& w) {
    arity(w, 3, 3, "screen WIDTH HEIGHT");
    // Joins the two words into WIDTHxHEIGHT, so that the script and --size share one parser and
    // its limits.
    const auto size = parseScreenSize(w[1] + "x" + w[2]);
    if (!size) fail("a screen is from 100 to 16384 pixels a side, in whole pixels");
    engine_->screenSize = *size;
  };
  commands_["clock"] = [this](const Words& w) {
    arity(w, 3, 3, "clock set UNIX | clock shift SECONDS | clock zone ZONE");
    std::string error;
    Clock& clock = engine_->clock;
    if (w[1] == "set") {
      const std::int64_t unix = integer(w[2]);
      if (!inWallRange(unix, error)) fail(error);
      clock.setUnix(unix);
    } else if (w[1] == "shift") {
      const double seconds = number(w[2]), to = clock.unixTime() + seconds;
      // The upper bound is one second past kLatestUnix, so that fractions of that last second are
      // still allowed. Written as a negated test, it also refuses a result that is not a number.
      if (!(to >= double(Clock::kEarliestUnix) && to < double(Clock::kLatestUnix) + 1))
        fail("the shift takes the wall clock out of " + kWallRange);
      clock.shiftUnix(seconds);
    } else if (w[1] == "zone") {
      const auto zone = TimeZone::parse(w[2]);
      if (!zone) fail("unknown time zone \"" + w[2] + "\"");
      engine_->clock.setZone(*zone);
    } else
      fail("usage: clock set UNIX | clock shift SECONDS | clock zone ZONE");
  };
  commands_["analytics"] = [this](const Words& w) {
    arity(w, 3, 3, "analytics check STATUS");
    const auto status = parseDependencyStatus(w[2]);
    if (w[1] != "check" || !status) fail("usage: analytics check " + dependencyStatusNames());
    engine_->analytics.checkResult = *status;
  };
  commands_["store"] = [this](const Words& w) {
    arity(w, 3, 3, "store buy|cancel PRODUCT");
    if (w[1] != "buy" && w[1] != "cancel") fail("usage: store buy|cancel PRODUCT");
    StoreService& store = engine_->store;
    if (!store.dialog()) store.purchase(w[2]);  // as the product's store button would
    // Compares the optional itself: a dialog that is not open differs from any product, so a
    // purchase that opened none fails here, as does a dialog for another product.
    if (store.dialog() != w[2])
      fail("the store's dialog is " + (store.dialog() ? "for " + *store.dialog() : "not open"));
    w[1] == "buy" ? store.buy() : store.cancel();
  };
  commands_["invoke"] = [this](const Words& w) { invoke(w); };
  commands_["set"] = [this](const Words& w) { set(w); };
  commands_["place"] = [this](const Words& w) {
    arity(w, 5, 5, "place OBJECT X Y Z");
    object(w[1]).transform().setPosition({single(w[2]), single(w[3]), single(w[4])});
  };
  commands_["restart"] = [this](const Words& w) {
    arity(w, 2, 2, "restart clean|killed");
    if (w[1] != "clean" && w[1] != "killed") fail("usage: restart clean|killed");
    restart(w[1] == "clean");
  };
  commands_["write"] = [this](const Words& w) { writeSaveFile(w); };
  commands_["screenshot"] = [this](const Words& w) {
    arity(w, 2, 2, "screenshot FILE");
    if (!options_.screenshot) fail("screenshot: this build of farm has no window to draw with");
    std::string error;
    if (!options_.screenshot(*engine_, w[1], error)) fail("screenshot: " + error);
  };
  commands_["expect"] = [this](const Words& w) { expect(w); };
  addInputCommands();
}

// The one place where a Failure is caught, so handlers can throw from any depth. Other exceptions
// pass through.
bool Runner::runLine(const ScriptLine& line, std::string& error) {
  try {
    if (line.words.empty()) fail("a line without a command");
    auto it = commands_.find(line.words[0]);
    if (it == commands_.end()) fail("unknown command \"" + line.words[0] + "\"");
    it->second(line.words);
  } catch (const Failure& f) {
    error = f.text;
    return false;
  }
  return true;
}

std::string Runner::dump() const { return dumpState(*engine_, memory_->lines); }

std::optional<Script> Runner::loadScript(std::string& error) const {
  // Without a script the scene runs for one second, through the same path as a written line. The
  // line number is 0, as there is no file.
  if (options_.script.empty()) return Script{"", {{0, {"seconds", "1"}}}};
  if (!fs::is_regular_file(options_.script)) {
    error = "cannot read the script " + options_.script;
    return std::nullopt;
  }
  return parseScript(readFile(options_.script), options_.script, error);
}

// Returns 2 when the script cannot be read or the game cannot start, with no summary. A line that
// fails gives 1, but the dump and the summary still follow, so the state at the failure can be
// looked at.
int Runner::run(std::ostream& out, std::ostream& err) {
  std::string error;
  int status = 0;
  if (!options_.replay.empty()) {
    if (!replay(error)) {
      err << "farm: " << error << "\n";
      return 2;
    }
  } else {
    const std::optional<Script> lines = loadScript(error);
    // The script is parsed before the scene starts, so a mistake in its text is reported before
    // the save folder is prepared.
    if (!lines || !startScene(error)) {
      err << "farm: " << error << "\n";
      return 2;
    }
    for (const ScriptLine& line : lines->lines) {
      if (!runLine(line, error)) {
        err << "farm: " << lines->file << ":" << line.number << ": " << error << "\n";
        status = 1;
        break;
      }
    }
  }
  engine_->files.drain();  // the script's end closes the game
  // The stream is a temporary: it is flushed and closed at the end of this statement.
  if (!options_.dump.empty()) std::ofstream(options_.dump, std::ios::binary) << dump();

  // The frames are the total over all starts, while the time counts from the last start, so after
  // a `restart` the two do not belong to the same span.
  out << "farm: scene \"" << engine_->scene()->name() << "\", " << starts_ << " start(s), "
      << framesRun_ << " frames, " << engine_->clock.timeSinceStart()
      << " s since the last start\n";
  for (const ServiceEvent& e : engine_->reports.events())
    out << "  report " << validUtf8(e.name) << " " << dumpJson(e.params) << "\n";
  // A scene without a ledger gives null, and the line is left out.
  if (const ResourcesController* ledger = findLedger(*engine_->scene()))
    out << "  counts: " << ledger->countsText() << "\n";
  for (const std::string& path : engine_->files.written())
    out << "  wrote " << fs::relative(path, options_.saveDir).string() << "\n";
  if (!options_.replay.empty())
    out << "farm: replayed " << options_.replay << " in " << options_.saveDir << "\n";
  else
    out << (status == 0 ? "farm: every line of the script passed\n" : "farm: the script failed\n");
  // A replay has no lines to fail, so it returns 0 once it has been played through.
  return status;
}

}  // namespace farm
