#pragma once

#include <cstdint>
#include <vector>

#include "core/singleton.h"
#include "reflect/object.h"

namespace veltrane::Net {

class TcpWebSocket;

// Keeps the script sockets alive while they are open, and reports their failures. Main thread only.
class TcpWebSocketMgr : public Singleton<TcpWebSocketMgr> {
public:
    TcpWebSocketMgr();

    void Add(TcpWebSocket& socket);
    void Remove(const TcpWebSocket& socket);

    // Once each fixed step: reports the failed sockets in the order registered. Sockets that their
    // handlers make have their turn in the same pass; those that these make wait for the next.
    void Update();
    // Closes every socket without calling a handler. The manager stays usable.
    void Destroy();

private:
    struct Entry {
        uint64_t serial;
        Ref<TcpWebSocket> socket;
    };

    void UpdateFrom(uint64_t firstSerial);

    std::vector<Entry> list;
    uint64_t nextSerial = 0;
};

}  // namespace veltrane::Net
