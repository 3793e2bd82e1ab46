/*
 * Passes control between a task and the tasks it awaits, keeping the run's `current` on the
 * innermost one, and reports frame and time waits to the scene.
 */
#include "platform/scene/task.h"

#include "platform/scene/scene.h"

namespace nimbrel {

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  // Only an awaited task has a continuation; the root returns control to whoever resumed it.
  if (promise.continuation) {
    promise.run->current = promise.continuation;
    return promise.continuation;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Task::Awaiter::await_suspend(Handle parent) noexcept {
  promise_type& promise = child.promise();
  promise.run = parent.promise().run;
  // Must be set before the child starts, since FinalAwaiter reads it to get back here.
  promise.continuation = parent;
  promise.run->current = child;
  return child;
}

void Task::Awaiter::await_resume() const {
  // Raises the child's exception inside the awaiting task, which may catch it.
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void NextFrame::await_suspend(Task::Handle waiting) const noexcept {
  waiting.promise().run->scene->NoteWait(waiting, TaskRun::Wait::Frame, 0);
}

void EndOfFrame::await_suspend(Task::Handle waiting) const noexcept {
  waiting.promise().run->scene->NoteWait(waiting, TaskRun::Wait::EndOfFrame, 0);
}

void Seconds::await_suspend(Task::Handle waiting) const noexcept {
  waiting.promise().run->scene->NoteWait(waiting, TaskRun::Wait::Seconds, seconds);
}

bool TaskHandle::IsRunning() const {
  const auto state = run.lock();
  return state && !state->finished;
}

}  // namespace nimbrel
