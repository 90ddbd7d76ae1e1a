/*
 * Registers the message and error code as properties read through getters, with no constructor for
 * scripts.
 */
#include "net/event_socket/socket_exception.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void SocketException::Describe(Class<SocketException>& type) {
    type.Property<&SocketException::GetMessage>("Message");
    type.Property<&SocketException::GetErrorCode>("ErrorCode");
}

}  // namespace veltrane::inline Engine
