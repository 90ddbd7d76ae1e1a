#include <cstddef>
#include <cstdint>

#include "engine/scene/logger.h"
#include "fuzz_target.h"
#include "support/frames.h"

// The libFuzzer program around one target. The engine runs on the hand-stepped clock, as in tests.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        veltrane::test::UseManualClock();
        veltrane::fuzz::SetUp();
        return true;
    }();
    (void)ready;
    veltrane::fuzz::Run({reinterpret_cast<const char*>(data), size});
    return 0;
}
