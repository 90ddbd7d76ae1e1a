/*
 * Serves HTTP or HTTPS on a loopback port and spoils chosen replies on request. One thread accepts
 * connections and gives each a worker, which reads requests in turn and answers them until the
 * client leaves or a fault ends the connection. An answer comes from the handler set for its path,
 * or else from a file in the folder, and a planned fault may then alter it or stop it halfway. One
 * mutex guards what tests and workers share; it is not held while a handler runs or bytes are
 * sent.
 */
#include "support/http/http_server.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "base/error.h"
#include "base/files.h"
#include "support/http/http_connection.h"

namespace veltrane::test {
namespace {

const HttpReply notFound{"not found", 404};
const HttpReply serverError{"internal error", 500};

std::string HeadOf(const HttpReply& reply) {
    const char* reason = reply.status == 200   ? "OK"
                         : reply.status == 404 ? "Not Found"
                         : reply.status == 500 ? "Internal Server Error"
                                               : "Other";
    std::string head =
        fmt::format("HTTP/1.1 {} {}\r\nContent-Length: {}\r\n", reply.status, reason, reply.body.size());
    for (const auto& [name, value] : reply.headers) head += fmt::format("{}: {}\r\n", name, value);
    return head + "\r\n";
}

// So that writing to a client that has gone fails instead of ending the process.
void BlockBrokenPipeSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

HttpServer::HttpServer(std::filesystem::path folder)
    : folder(std::move(folder)), listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // Port 0 lets the kernel pick a free one, so servers can run side by side; getsockname then
    // reads back which it was.
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t length = sizeof address;
    if (bind(listener, generic, length) || listen(listener, SOMAXCONN) ||
        getsockname(listener, generic, &length))
        throw Error("cannot listen on loopback");
    port = ntohs(address.sin_port);
    acceptor = std::thread([this] { Accept(); });
}

HttpServer::~HttpServer() {
    // Makes the blocked accept4 fail with EINVAL, which ends the acceptor. Once it is joined,
    // `connections` and `workers` can no longer grow, so the loops below need no lock.
    shutdown(listener, SHUT_RDWR);
    acceptor.join();
    close(listener);
    {
        const std::lock_guard lock(mutex);
        // Set under the mutex, so that a stalled worker cannot miss it between testing its
        // condition and going to sleep.
        stopping = true;
    }
    mended.notify_all();
    for (const auto& watched : connections) {
        // Locking the weak pointer keeps the socket open during the call. A connection whose
        // worker has already let go of it gives null and is skipped.
        if (const auto connection = watched.lock()) connection->Interrupt();
    }
    for (std::thread& worker : workers) worker.join();
}

void HttpServer::UseTls(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile) {
    const std::lock_guard lock(mutex);
    // Applies to connections accepted from now on, since each gets its context when it is
    // accepted.
    tls = {SSL_CTX_new(TLS_server_method()), SSL_CTX_free};
    if (SSL_CTX_use_certificate_chain_file(tls.get(), certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls.get(), keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
        throw Error("cannot use " + certificateFile.string());
}

std::string HttpServer::Url(std::string_view path) const {
    const std::lock_guard lock(mutex);
    return fmt::format("{}://127.0.0.1:{}/{}", tls ? "https" : "http", port, path);
}

void HttpServer::Serve(std::string path, HttpReply reply) {
    Serve(std::move(path), [reply](const HttpRequest&) { return reply; });
}

void HttpServer::Serve(std::string path, Handler handler) {
    const std::lock_guard lock(mutex);
    handlers[std::move(path)] = std::move(handler);
}

void HttpServer::Spoil(std::string pathPart, HttpFault fault, int times) {
    const std::lock_guard lock(mutex);
    faults.push_back({std::move(pathPart), fault, times});
}

void HttpServer::Mend() {
    const std::lock_guard lock(mutex);
    faults.clear();
    ++mendings;
    mended.notify_all();
}

std::vector<HttpRequest> HttpServer::Requests(std::string_view pathPart) const {
    const std::lock_guard lock(mutex);
    std::vector<HttpRequest> found;
    // An empty `pathPart` is found in every path, so it selects the whole log, in the order of
    // arrival.
    std::ranges::copy_if(requests, back_inserter(found), [&](const HttpRequest& request) {
        return request.path.find(pathPart) != pathPart.npos;
    });
    return found;
}

void HttpServer::Accept() {
    // New threads inherit the signal mask, so blocking here, before the first worker starts,
    // covers the workers too.
    BlockBrokenPipeSignal();
    for (int number = 1;; ++number) {
        const int socket = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0 && errno == EINVAL) return;
        // Other failures concern a single connection attempt. They still use up a number, so the
        // numbers rise but may have gaps.
        if (socket < 0) continue;

        const std::lock_guard lock(mutex);
        auto connection = std::make_shared<HttpConnection>(socket, tls.get());
        connections.push_back(connection);
        workers.emplace_back([this, number, connection = std::move(connection)] {
            while (std::optional<HttpRequest> request = connection->ReadRequest()) {
                request->connection = number;
                if (!Answer(*connection, *request)) break;
            }
            // Lets the client see the end at once, also when a fault broke the loop.
            connection->Interrupt();
        });
    }
}

bool HttpServer::Answer(HttpConnection& connection, const HttpRequest& request) {
    std::unique_lock lock(mutex);
    requests.push_back(request);
    // The first plan that matches and has uses left is taken, and the search itself spends one
    // use. `times--` yields the old value, which is above 0 here, so the match holds: a plan with
    // 2 spoils two requests, then is passed over.
    const auto planned = std::ranges::find_if(faults, [&](PlannedFault& plan) {
        return plan.times > 0 && request.path.find(plan.pathPart) != request.path.npos && plan.times--;
    });
    const HttpFault fault = planned == faults.end() ? HttpFault::None : planned->fault;
    const Handler handler = handlers.contains(request.path) ? handlers[request.path] : nullptr;
    // Read under the same lock as the fault, so a Mend that comes before the wait below still
    // counts as a change and ends the stall.
    const int mendingsBefore = mendings;
    lock.unlock();

    if (fault == HttpFault::Refuse) return false;
    HttpReply reply = handler ? handler(request) : ServeFromFolder(request.path);
    if (fault == HttpFault::NotFound) reply = notFound;
    if (fault == HttpFault::ServerError) reply = serverError;
    if (fault == HttpFault::Html) reply = {"<html><body>Please log in</body></html>"};
    // The XOR always changes the byte but not the length, so only a check of the content can
    // notice. In a body of 10 bytes it hits index 5.
    if (fault == HttpFault::Corrupt && !reply.body.empty()) reply.body[reply.body.size() / 2] ^= 0x55;
    // The head is made afterwards and states the shorter length, so the reply looks complete. Cut,
    // by contrast, promises the full length and sends half.
    if (fault == HttpFault::Truncate && !reply.body.empty()) reply.body.pop_back();

    const std::string_view body = reply.body;
    // For 5 bytes the halves are 2 and 3. Both go out in turn even without a fault, so Cut and
    // Stall need only act between them.
    const size_t half = body.size() / 2;
    if (!connection.Write(HeadOf(reply).append(body.substr(0, half))) || fault == HttpFault::Cut)
        return false;
    if (fault == HttpFault::Stall) {
        lock.lock();
        // The lock is released during the wait, so other connections are still answered. After a
        // Mend the second half follows and the reply ends up whole.
        mended.wait(lock, [&] { return stopping || mendings != mendingsBefore; });
        if (stopping) return false;
        lock.unlock();
    }
    return connection.Write(body.substr(half));
}

HttpReply HttpServer::ServeFromFolder(const std::string& path) const try {
    // Checked before the path is joined to the folder, so that a request cannot climb out of it. A
    // server without a folder answers only through handlers.
    if (folder.empty() || !StaysInsideFolder(path)) return notFound;
    return {ReadFile(folder.string() + "/" + path)};
} catch (const Error&) {
    return notFound;
}

}  // namespace veltrane::test
