#pragma once

#include <string>
#include <utility>

#include "net/socket_failure.h"
#include "reflect/object.h"

namespace veltrane::inline Engine {

// A failed socket operation, as an object for scripts.
class SocketException : public Object {
public:
    static void Describe(Class<SocketException>& type);

    explicit SocketException(Net::SocketFailure failure) : failure(std::move(failure)) {}

    const std::string& GetMessage() const { return failure.message; }
    // 0 when the failure did not come from the system.
    int32_t GetErrorCode() const { return failure.errorCode; }
    std::string ToString() const override { return "SocketException: " + failure.message; }

private:
    Net::SocketFailure failure;
};

}  // namespace veltrane::inline Engine
