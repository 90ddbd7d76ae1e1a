#pragma once

#include "engine/scene/game_object.h"

namespace veltrane::Brenvik::Tcp {
class TcpSocket;
}

namespace veltrane::Infra::Socket {

// Brings the events of the event-style sockets to their handlers, before any other component's frame. The
// list of sockets is process-wide. They are disconnected at quit, and disposed of with this component.
class SocketManager : public Component {
public:
    static void Describe(Class<SocketManager>& type);

    // A socket is listed at most once, and kept alive while it is.
    static void Add(Brenvik::Tcp::TcpSocket& socket);
    static void Remove(const Brenvik::Tcp::TcpSocket& socket);

private:
    int GetExecutionOrder() const override { return -10000; }
    void OnFrame() override;
    void OnQuit() override;
    void OnDestroy() override;
};

}  // namespace veltrane::Infra::Socket
