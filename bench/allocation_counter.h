#pragma once
// Every allocation of the benchmark program is counted, so that a benchmark can hold a steady frame to
// allocating nothing.

namespace nimbrel::bench {

/// Allocations the calling thread has made so far.
long long AllocationCount();

}  // namespace nimbrel::bench
