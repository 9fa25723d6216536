// A libFuzzer entry for one reader; FUZZ_TARGET names its function in
// fuzz/targets.h (set by fuzz/CMakeLists.txt for each target).
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzz::FUZZ_TARGET(data, size);
}
