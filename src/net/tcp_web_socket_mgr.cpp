/*
 * Registers sockets under rising serials and, on each Update, walks a copy of the list, whose
 * references keep the entries valid while handlers add and remove sockets.
 */
#include "net/tcp_web_socket_mgr.h"

#include "engine/scene/frame_loop.h"
#include "net/tcp_web_socket.h"

namespace veltrane::Net {

TcpWebSocketMgr::TcpWebSocketMgr() {
    FrameLoop::Add(Stage::Shutdown, [this] { Destroy(); });
}

void TcpWebSocketMgr::Add(TcpWebSocket& socket) { list.push_back({nextSerial++, socket}); }

void TcpWebSocketMgr::Remove(const TcpWebSocket& socket) {
    std::erase_if(list, [&](const Entry& entry) { return entry.socket == &socket; });
}

void TcpWebSocketMgr::Update() {
    // With serials 0 to 4 given out, this is 5. A socket 5 made by a handler is updated in the
    // second walk; a socket 6 made during that walk is not.
    const uint64_t firstNewcomer = nextSerial;
    UpdateFrom(0);
    if (nextSerial != firstNewcomer) UpdateFrom(firstNewcomer);
}

void TcpWebSocketMgr::UpdateFrom(uint64_t firstSerial) {
    for (const Entry& entry : std::vector(list)) {
        if (entry.serial >= firstSerial) entry.socket->Update();
    }
}

// Close removes the socket from the list, which is what ends the loop.
void TcpWebSocketMgr::Destroy() {
    while (!list.empty()) list.back().socket->Close(false);
}

}  // namespace veltrane::Net
