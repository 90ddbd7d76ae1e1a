#pragma once

#include <string_view>

// What strangers write, read the way the client reads it. A target may throw `Error` for damage that it
// recognises; any other exception, a crash or a sanitizer report is a fault.
//
// Each target is built twice: as a libFuzzer program (scripts/fuzz.sh), and as a test that replays the
// inputs kept below cases/, among them every one that once found a fault.
namespace veltrane::fuzz {

// Once per process, before the first input.
void SetUp();
void Run(std::string_view bytes);

}  // namespace veltrane::fuzz
