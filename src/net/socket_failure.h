#pragma once

#include <cstdint>
#include <string>

namespace veltrane::Net {

// Why an operation failed, in a form that can cross threads.
struct SocketFailure {
    std::string message;
    int32_t errorCode = 0;  // 0 unless the system's socket calls or its name look-up reported it
};

}  // namespace veltrane::Net
