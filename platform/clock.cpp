/*
 * Keeps game time and wall time as whole microseconds and turns moments into local dates. The
 * frame loop calls advance, which moves both; followSystemWall then replaces the wall with the
 * system's time when the clock follows it. Wall changes are held between kEarliestUnix and
 * kLatestUnix. Local readings add the zone's offset at that very moment, so daylight saving
 * changes are respected.
 */
#include "platform/clock.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>

namespace farm {
namespace {

double systemUnix() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The steady clock does not jump when the system's time is set, so it suits measuring elapsed
// time.
double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Offset of a named zone from the system's time-zone database at one moment.
int namedOffset(const std::string& name, std::int64_t unixSeconds) {
  // The C library reads the zone from TZ, so the variable is switched for one conversion. The old
  // value is copied first because setenv may invalidate the pointer from getenv.
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  setenv("TZ", name.c_str(), 1);
  tzset();
  std::time_t t = std::time_t(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  const int offset = int(local.tm_gmtoff);
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  return offset;
}

}  // namespace

std::string LocalDateTime::iso() const {
  // The sign is printed apart from the digits, so they come from the absolute value: -19800 gives
  // "-05:30".
  const int offset = std::abs(utcOffsetSeconds);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", year, month, day,
                hour, minute, second, utcOffsetSeconds < 0 ? '-' : '+', offset / 3600,
                offset / 60 % 60);
  return text;
}

namespace {

// Counts the clock face's seconds as if it were UTC; utcOffsetSeconds is deliberately not used, as
// the subtraction below needs.
std::int64_t secondsOf(const LocalDateTime& t) {
  using namespace std::chrono;
  const sys_days date{year(t.year) / month(unsigned(t.month)) / day(unsigned(t.day))};
  return std::int64_t(date.time_since_epoch().count()) * 86400 + std::int64_t(t.hour) * 3600 +
         std::int64_t(t.minute) * 60 + t.second;
}

// A zone name of the database: words of letters, digits, "_", "+" and "-" between slashes, the
// first starting with a letter or "_", as the database's files are named. Checked by hand: a
// regular expression would recurse once for every character of a long name.
bool isZoneName(const std::string& text) {
  constexpr std::size_t kLongest = 64;  // the database's longest names have about 30 characters
  if (text.empty() || text.size() > kLongest) return false;
  if (!std::isalpha(static_cast<unsigned char>(text[0])) && text[0] != '_') return false;
  bool wordStart = true;
  for (const char c : text) {
    const bool word =
        std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '+' || c == '-';
    // A slash must follow a word, so a doubled slash fails here, and a trailing one fails at the
    // return. Dots are refused too, which keeps the path built from the name inside the zone
    // folder.
    if (c == '/' ? wordStart : !word) return false;
    wordStart = c == '/';
  }
  return !wordStart;
}

}  // namespace

TimeSpan operator-(const LocalDateTime& later, const LocalDateTime& earlier) {
  return {secondsOf(later) - secondsOf(earlier)};
}

std::optional<TimeZone> TimeZone::parse(const std::string& text) {
  TimeZone zone;
  zone.name_ = text;
  static const std::regex fixed(R"((?:UTC|GMT)?([+-])(\d{1,2})(?::?(\d{2}))?)");
  std::smatch m;
  // A new zone has a fixed offset of 0, so these names need nothing more.
  if (text == "UTC" || text == "GMT" || text == "Z") return zone;
  // The longest fixed form, "UTC+03:00", has 9 characters; the length check keeps longer texts
  // away from the regular expression.
  if (text.size() <= 9 && std::regex_match(text, m, fixed)) {
    const int hours = std::stoi(m[2]), minutes = m[3].matched ? std::stoi(m[3]) : 0;
    if (hours > 14 || minutes > 59) return std::nullopt;
    // The sign covers hours and minutes together: "-05:30" gives -(5 * 3600 + 30 * 60) = -19800.
    zone.fixedOffset_ = (m[1] == "-" ? -1 : 1) * (hours * 3600 + minutes * 60);
    return zone;
  }
  // A database zone: it must exist, which the database shows by a file of that name.
  std::error_code error;
  if (!isZoneName(text) || !std::filesystem::is_regular_file("/usr/share/zoneinfo/" + text, error))
    return std::nullopt;
  // Without a fixed offset, offsetAt asks the database for each moment.
  zone.fixedOffset_.reset();
  return zone;
}

int TimeZone::offsetAt(std::int64_t unixSeconds) const {
  return fixedOffset_ ? *fixedOffset_ : namedOffset(name_, unixSeconds);
}

Clock::Clock(Wall wall) : wall_(wall), realStart_(steadySeconds()) { followSystemWall(); }

double Clock::realTime() const {
  // With a manual wall, real time is game time, so it depends only on the frames advanced and not
  // on the machine's speed.
  return wall_ == Wall::Manual ? timeSinceStart() : steadySeconds() - realStart_;
}

double Clock::unixTime() const { return double(wallMicros_) / 1e6; }

std::int64_t Clock::unixMicros() const { return wallMicros_; }

std::int64_t Clock::unixSeconds() const {
  const std::int64_t micros = wallMicros_;
  // Rounds down before 1970 as well, where plain division would round towards zero: -1500000
  // microseconds give -2, not -1.
  return micros >= 0 ? micros / 1'000'000 : -((-micros + 999'999) / 1'000'000);
}

LocalDateTime Clock::localNow() const { return localAt(unixSeconds()); }

LocalDateTime Clock::localAt(std::int64_t unixSeconds) const {
  const int offset = zone_.offsetAt(unixSeconds);
  // Shifting by the offset and reading the result as UTC gives the local date without touching the
  // process's zone.
  std::time_t shifted = std::time_t(unixSeconds + offset);
  std::tm t{};
  gmtime_r(&shifted, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, offset};
}

namespace {

std::int64_t toMicros(double seconds) { return std::llround(seconds * 1e6); }

// Keeps the manual wall within its range; a shift of any size moves it at most to an end.
std::int64_t wallMicros(std::int64_t micros, double shiftSeconds) {
  // The whole range plus a second is enough to reach either end from anywhere within it, and
  // limiting the shift first keeps the conversion to microseconds from overflowing. A NaN shift
  // moves nothing.
  constexpr double kSpan = double(Clock::kLatestUnix - Clock::kEarliestUnix) + 1;
  if (!std::isnan(shiftSeconds)) micros += toMicros(std::clamp(shiftSeconds, -kSpan, kSpan));
  return std::clamp(micros, Clock::kEarliestUnix * 1'000'000,
                    Clock::kLatestUnix * 1'000'000 + 999'999);
}

}  // namespace

void Clock::advance(double seconds) {
  frameTime_ = seconds;
  // Rounded for each frame, so that 0.02 seconds adds exactly 20000 microseconds.
  sinceStartMicros_ += toMicros(seconds);
  wallMicros_ = wallMicros(wallMicros_, seconds);
}

void Clock::restart() {
  frameTime_ = 0;
  sinceStartMicros_ = 0;
  // Real time starts again too, while the wall is left as it was.
  realStart_ = steadySeconds();
}

void Clock::followSystemWall() {
  if (wall_ == Wall::System) setUnixMicros(toMicros(systemUnix()));
}

void Clock::setUnix(std::int64_t unixSeconds) {
  // Clamped before multiplying, so that extreme seconds cannot overflow.
  wallMicros_ = std::clamp(unixSeconds, kEarliestUnix, kLatestUnix) * 1'000'000;
}

// A shift of 0 leaves just the clamping to the range.
void Clock::setUnixMicros(std::int64_t unixMicros) { wallMicros_ = wallMicros(unixMicros, 0); }

void Clock::shiftUnix(double seconds) { wallMicros_ = wallMicros(wallMicros_, seconds); }

}  // namespace farm
