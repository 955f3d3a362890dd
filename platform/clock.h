#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace farm {

// A span of time in whole seconds. Its parts are a clock's: whole days, then the hours (0 to 23),
// minutes and seconds (0 to 59) left over, each with the span's sign.
struct TimeSpan {
  std::int64_t totalSeconds = 0;
  std::int64_t days() const { return totalSeconds / 86400; }
  int hours() const { return int(totalSeconds / 3600 % 24); }
  int minutes() const { return int(totalSeconds / 60 % 60); }
  int seconds() const { return int(totalSeconds % 60); }
  std::int64_t totalMinutes() const { return totalSeconds / 60; }  // truncated towards zero
  auto operator<=>(const TimeSpan&) const = default;
};

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int utcOffsetSeconds = 0;
  std::string iso() const;  // "2026-12-23T10:00:00+03:00"
  auto operator<=>(const LocalDateTime&) const = default;
};

// The span from `earlier` to `later` as two clock readings give it: their dates and times only,
// their zones left out, so a clock set back or a change of zone shows in the span as on the clock
// face. Any date of the years 1 to 9999 counts, in the Gregorian calendar.
TimeSpan operator-(const LocalDateTime& later, const LocalDateTime& earlier);

// A time zone: "UTC", a fixed offset ("UTC+3", "+03:00", "-05:30") or a zone name of the system's
// time-zone database ("Europe/Moscow").
class TimeZone {
 public:
  static std::optional<TimeZone> parse(const std::string& text);
  int offsetAt(std::int64_t unixSeconds) const;  // seconds east of UTC
  const std::string& name() const { return name_; }

 private:
  std::string name_ = "UTC";
  std::optional<int> fixedOffset_ = 0;
};

// The one source of time for the game. Game time (frame time, time since start) is advanced by the
// frame loop. Wall time moves on with game time, and is either the system's, taken afresh when the
// window follows it (before the scene starts, before every frame and before the game closes), so
// that every reading within a frame agrees, or a manual one that scripts, tests and replays set
// and shift.
class Clock {
 public:
  enum class Wall { Manual, System };
  // The manual wall's range, 0001-01-01 00:00:00 to 9999-12-31 23:59:59 UTC: it is set and
  // shifted no further than these ends.
  static constexpr std::int64_t kEarliestUnix = -62135596800;
  static constexpr std::int64_t kLatestUnix = 253402300799;
  explicit Clock(Wall wall = Wall::Manual);

  double frameTime() const { return frameTime_; }  // seconds of the current frame or physics step
  double timeSinceStart() const { return double(sinceStartMicros_) / 1e6; }
  double realTime() const;  // seconds since the clock was made, never paused
  std::int64_t unixSeconds() const;
  double unixTime() const;          // with the fraction
  std::int64_t unixMicros() const;  // in whole microseconds, as a game's journal keeps it
  LocalDateTime localNow() const;
  LocalDateTime localAt(std::int64_t unixSeconds) const;
  const TimeZone& zone() const { return zone_; }

  // The frame loop's side.
  void advance(double seconds);  // a new frame of that length
  void setFrameTime(double seconds) { frameTime_ = seconds; }
  void restart();           // a new run of the game: game time starts again at 0, the wall goes on
  void followSystemWall();  // a system wall takes the system's time now; a manual one stays

  // Scripts' and tests' side (manual wall only).
  void setUnix(std::int64_t unixSeconds);
  void setUnixMicros(std::int64_t unixMicros);  // held within the range like the others
  void shiftUnix(double seconds);
  void setZone(TimeZone zone) { zone_ = std::move(zone); }

 private:
  Wall wall_;
  // Game and wall time count whole microseconds, so that fifty frames of 0.02 seconds make
  // exactly one second.
  double frameTime_ = 0;
  std::int64_t sinceStartMicros_ = 0;
  std::int64_t wallMicros_ = 1767225600'000'000;  // a manual wall: 2026-01-01 00:00 UTC until set
  double realStart_ = 0;
  TimeZone zone_;
};

}  // namespace farm
