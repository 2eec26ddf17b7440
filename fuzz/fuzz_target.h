// What every fuzz target defines: one input, run through the code under test.
// libFuzzer calls it; without libFuzzer the replay driver does.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
