// One fuzzer: the entry point it drives is chosen when it is built (NIMBREL_FUZZ_INPUT).
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nimbrel::FuzzInputs::NIMBREL_FUZZ_INPUT({data, size});
  return 0;
}
