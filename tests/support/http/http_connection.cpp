/*
 * Reads HTTP requests from one accepted socket and writes raw reply bytes to it, in the clear or
 * through TLS. ReadMore appends whatever arrives to `unread`, and ReadRequest cuts one request at
 * a time off its front. Bytes past that request stay there for the next call, so a connection can
 * carry several requests.
 */
#include "support/http/http_connection.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/percent_encoding.h"
#include "base/text.h"

namespace veltrane::test {

HttpConnection::HttpConnection(int socket, ssl_ctx_st* tls) : socket(socket) {
    const int on = 1;
    // Without this the kernel may hold back a small piece of a reply until earlier data is
    // acknowledged.
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (!tls) return;
    session = SSL_new(tls);
    SSL_set_fd(session, socket);
    // The handshake itself waits for the first SSL_read, so a slow client holds up the thread that
    // reads and not the one that constructs.
    SSL_set_accept_state(session);
}

HttpConnection::~HttpConnection() {
    // SSL_free accepts null, for a plain connection. It leaves the descriptor open, as SSL_set_fd
    // does not hand over ownership, hence the close.
    SSL_free(session);
    close(socket);
}

std::optional<HttpRequest> HttpConnection::ReadRequest() {
    constexpr std::string_view endOfHead = "\r\n\r\n";
    while (unread.find(endOfHead) == unread.npos) {
        if (!ReadMore()) return std::nullopt;
    }
    const size_t headLength = unread.find(endOfHead);
    const std::vector<std::string> lines = Split(unread.substr(0, headLength), '\n');
    unread.erase(0, headLength + endOfHead.size());

    const std::vector<std::string> words = Split(lines[0], ' ');
    if (words.size() != 3 || !words[1].starts_with('/')) return std::nullopt;
    const std::string target = words[1].substr(1);
    // Split before decoding, so that an encoded question mark stays in the path: "/a%3Fb?x=1"
    // gives the path "a?b" and the query "x=1".
    const size_t mark = target.find('?');
    HttpRequest request{words[0], PercentDecode(target.substr(0, mark))};
    if (mark != target.npos) request.query = target.substr(mark + 1);

    size_t bodyLength = 0;
    for (size_t index = 1; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        const size_t colon = line.find(':');
        const std::string name = ToLower(line.substr(0, colon));
        request.headers[name] = Trim(line.substr(colon + 1));
        if (name == "content-length") bodyLength = ParseInt32(request.headers[name]).value_or(0);
    }
    // Part of the body often arrives with the head, so only the rest is waited for. A length that
    // is absent or unreadable counts as 0.
    while (unread.size() < bodyLength) {
        if (!ReadMore()) return std::nullopt;
    }
    request.body = unread.substr(0, bodyLength);
    unread.erase(0, bodyLength);
    return request;
}

bool HttpConnection::Write(std::string_view bytes) {
    // One call may take only some of the bytes, so the rest is offered again until none is left.
    while (!bytes.empty()) {
        const ssize_t count = session ? SSL_write(session, bytes.data(), bytes.size())
                                      : write(socket, bytes.data(), bytes.size());
        if (count <= 0) return false;
        bytes.remove_prefix(count);
    }
    return true;
}

// Wakes a thread blocked on the socket but keeps the descriptor open, so its number cannot pass to
// another socket while that thread still uses it.
void HttpConnection::Interrupt() { shutdown(socket, SHUT_RDWR); }

bool HttpConnection::ReadMore() {
    char buffer[16 << 10];
    const ssize_t count =
        session ? SSL_read(session, buffer, sizeof buffer) : read(socket, buffer, sizeof buffer);
    if (count > 0) unread.append(buffer, count);
    // Zero is the end of the stream and a negative count an error; callers treat both as the
    // client having gone.
    return count > 0;
}

}  // namespace veltrane::test
