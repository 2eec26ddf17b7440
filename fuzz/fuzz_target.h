// What every fuzz target defines: one input, run through the code under test.
// libFuzzer calls it; without libFuzzer the replay driver does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace kombi::fuzz {

// A property every input must keep. Where one breaks, its words go to
// standard error before the run is stopped, so that the report says which.
inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::fflush(stderr);
    __builtin_trap();
}

}  // namespace kombi::fuzz
