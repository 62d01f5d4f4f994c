// One libFuzzer executable per target; TALMORA_FUZZ_TARGET names the function.
#include "targets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  talmora::fuzz::initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talmora::fuzz::TALMORA_FUZZ_TARGET(data, size);
  return 0;
}
