#pragma once
// Timed routines: C++20 coroutines that wait seconds of game time or one frame.
//
//   Routine SaveResources() { for (;;) { Save(); co_await seconds(10); } }
//
// A routine is started with Component::startRoutine, which runs it up to its first wait; the
// scene resumes it between frames and destroys it with its component.
#include <coroutine>
#include <utility>

namespace farm {

struct Wait {
  enum class Kind { Frame, Seconds } kind = Kind::Frame;
  double seconds = 0;
  bool inTurn = false;  // see WaitAwaiter::inTurn
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

struct WaitAwaiter {
  Wait wait;
  // The same wait, after which the routine resumes in turn with the others that wait so: a few a
  // frame (Scene::kTurnsPerFrame), in the scene's order, the rest in the frames that follow. Many
  // that come due together (a farm's beds on one save beat) spread over frames instead of
  // stalling one.
  WaitAwaiter inTurn() const { return {{wait.kind, wait.seconds, true}}; }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = wait; }
  void await_resume() const noexcept {}
};

inline WaitAwaiter seconds(double s) { return {{Wait::Kind::Seconds, s}}; }
inline WaitAwaiter nextFrame() { return {{Wait::Kind::Frame, 0}}; }

}  // namespace farm
