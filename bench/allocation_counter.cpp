#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread, so that the workers of the network and the bundle cache, which wake on their own, do
// not count against the frame.
thread_local long long allocations = 0;

}  // namespace

// GCC warns when it inlines the replaced pair and sees malloc meet delete, which is exactly what this
// replacement means.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

long long nimbrel::bench::AllocationCount() {
  return allocations;
}
