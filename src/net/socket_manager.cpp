/*
 * Holds a process-wide list of sockets and passes the component's frame, quit and destroy calls on
 * to them. Each pass walks a copy of the list, newest first, whose references keep the sockets
 * alive even if a handler removes them.
 */
#include "net/socket_manager.h"

#include <algorithm>
#include <vector>

#include "base/never_destroyed.h"
#include "net/event_socket/tcp_socket.h"
#include "reflect/class.h"

namespace veltrane::Infra::Socket {
namespace {

using Brenvik::Tcp::TcpSocket;
using SocketList = std::vector<Ref<TcpSocket>>;

SocketList& Sockets() { return NeverDestroyed<SocketList>(); }

// A copy, because handlers add and remove sockets.
SocketList NewestFirst() { return {Sockets().rbegin(), Sockets().rend()}; }

}  // namespace

void SocketManager::Describe(Class<SocketManager>& type) { type.Base<Component>(); }

void SocketManager::Add(TcpSocket& socket) {
    if (std::find(Sockets().begin(), Sockets().end(), &socket) == Sockets().end())
        Sockets().emplace_back(socket);
}

void SocketManager::Remove(const TcpSocket& socket) { std::erase(Sockets(), &socket); }

void SocketManager::OnFrame() {
    // A socket removed during the pass still gets this update, while one added during it waits for
    // the next frame.
    for (const auto& socket : NewestFirst()) socket->Update();
}

void SocketManager::OnQuit() {
    for (const auto& socket : NewestFirst()) socket->Disconnect();
}

void SocketManager::OnDestroy() {
    for (const auto& socket : NewestFirst()) {
        socket->Dispose();
        // Dropping after the disposal also clears what is in the queue by then.
        socket->DropEvents();
    }
    Sockets().clear();
}

}  // namespace veltrane::Infra::Socket
