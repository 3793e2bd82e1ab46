#pragma once
// Work that spans frames, written top to bottom as a coroutine:
//
//   Task Flicker(Ref<SceneObject> element, int times, float pause) {
//     for (int count = 0; count < times; ++count) {
//       element->SetActive(!element->IsActiveSelf());
//       co_await Seconds(pause);
//     }
//   }
//
// A task belongs to the component that starts it. Its first step runs inside StartTask; it then
// waits for the next frame, the end of this frame, some seconds of game time or another task. It
// stops when stopped by handle, when its component's tasks are all stopped, or when its object is
// deactivated or destroyed. An exception ends the task and goes to the engine log.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace nimbrel {

class Component;
class Scene;
struct TaskRun;

class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    TaskRun* run = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  /// Waits for another task, which runs inside this one and stops with it.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;
  };

  Task() = default;
  Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (handle) handle.destroy();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle) handle.destroy();
  }

  bool Valid() const { return static_cast<bool>(handle); }
  Awaiter operator co_await() const noexcept { return {handle}; }
  /// Hands the coroutine over to the scene that runs it.
  Handle Release() { return std::exchange(handle, {}); }

 private:
  explicit Task(Handle handle) : handle(handle) {}
  Handle handle;
};

/// Waits until the next frame's task step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle waiting) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits until this frame has been drawn (or the next frame's, when already past that point).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle waiting) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits for seconds of game time, so a slowed time scale slows the wait; at least until the next
/// frame, even for no seconds.
struct Seconds {
  float seconds = 0;
  explicit Seconds(float seconds) : seconds(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle waiting) const noexcept;
  void await_resume() const noexcept {}
};

/// The scene's record of one started task.
struct TaskRun {
  enum class Wait : uint8_t { None, Frame, EndOfFrame, Seconds };

  Scene* scene = nullptr;
  Component* owner = nullptr;
  Task::Handle root;
  std::coroutine_handle<> current;
  Wait wait = Wait::None;
  double wakeTime = 0;
  int64_t waitFrame = 0;
  bool running = false;
  bool stopped = false;
  bool finished = false;

  ~TaskRun() {
    if (root) root.destroy();
  }
};

/// A started task, to ask whether it still runs or to stop it.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::weak_ptr<TaskRun> run) : run(std::move(run)) {}
  bool IsRunning() const;

 private:
  friend class Scene;
  std::weak_ptr<TaskRun> run;
};

}  // namespace nimbrel
