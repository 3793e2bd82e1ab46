#pragma once
// What the fuzz entry points share: a silent log and the game's way of refusing data.

#include <exception>
#include <new>

namespace nimbrel::FuzzInputs {

/// Millions of refusals a minute: the log would cost more than the decoding.
void Quiet();

/// Runs one refusal-prone step the way the game's callers do: an exception is a refusal and is
/// dropped. Running out of memory is not a refusal; it is left to end the run.
template <class Step>
void Refusable(Step&& step) {
  try {
    step();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
  }
}

}  // namespace nimbrel::FuzzInputs
