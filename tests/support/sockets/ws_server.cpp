/*
 * Starts a Node child process and waits until it prints its port and process id, which the URL and
 * the final signal need.
 */
#include "support/sockets/ws_server.h"

#include <fmt/format.h>
#include <signal.h>

#include "base/error.h"

namespace veltrane::test {

WsServer::WsServer(const std::string& pemFile)
    : process(
          popen(fmt::format("exec node tests/support/sockets/ws_server.mjs '{}'", pemFile).c_str(), "re")),
      secure(!pemFile.empty()) {
    if (!process || std::fscanf(process, "%d %d", &port, &processId) != 2) {
        throw Error("the ws server did not start; has scripts/setup.sh been run?");
    }
}

WsServer::~WsServer() {
    // The signal comes first because `pclose` waits for the child to exit.
    kill(processId, SIGTERM);
    pclose(process);
}

std::string WsServer::Url(const std::string& host) const {
    return fmt::format("{}://{}:{}", secure ? "wss" : "ws", host, port);
}

}  // namespace veltrane::test
