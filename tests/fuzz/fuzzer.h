#ifndef ZENTRAVOX_TESTS_FUZZ_FUZZER_H
#define ZENTRAVOX_TESTS_FUZZ_FUZZER_H

#include <cstddef>
#include <cstdint>

// The entry point libFuzzer calls with each input; every harness defines it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

#endif
