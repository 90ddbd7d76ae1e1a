/*
 * Serves HTTP and WebSocket traffic on one loopback port and queues what the client does as events
 * for DebugServer::Next. An accepted connection first sends one HTTP request; Route answers it
 * with JSON or an error, or upgrades it to become the single client. From then on ReadMessages
 * turns incoming messages into events, while Send queues outgoing ones. Handlers run only inside
 * Next, so a caller must keep calling it, even just to get queued output sent.
 */
#include "script/debugger/debug_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <fmt/format.h>

#include <deque>

namespace veltrane::script {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using Tcp = asio::ip::tcp;
using Request = http::request<http::empty_body>;
// One handler type for every operation keeps the compile time of this file bearable.
using Handler = std::function<void(boost::system::error_code, size_t)>;

// Any other name could have been pointed at loopback by the site that owns it.
bool IsLocalHost(std::string_view host) {
    // Cuts off the port, so "localhost:9229" is compared as "localhost"; without a colon rfind
    // gives npos and the whole host stays.
    const std::string_view name = host.substr(0, host.rfind(':'));
    return name == "localhost" || name == "127.0.0.1";
}

// Editors send no origin, and the browser's own tools send theirs. Web pages cannot do either.
bool IsTrusted(const Request& request) {
    return IsLocalHost(request[http::field::host]) &&
           (!request.count(http::field::origin) || request[http::field::origin] == "devtools://devtools");
}

// Each pending handler holds a shared pointer to its connection, so the buffers here outlive the
// operation that uses them, and the socket closes when the last pointer goes.
struct Connection {
    explicit Connection(Tcp::socket socket) : stream(std::move(socket)) {}

    websocket::stream<Tcp::socket, false> stream;
    boost::beast::flat_buffer input;
    Request request;
    std::deque<std::string> output;
};

}  // namespace

class DebugServer::Listener {
public:
    explicit Listener(uint16_t port) : acceptor(io, {asio::ip::address_v4::loopback(), port}) { Accept(); }

    std::optional<Event> Next(std::chrono::milliseconds longestWait) {
        io.poll();
        // Waits for a single handler, which need not yield an event: an accepted connection, for
        // instance, ends the wait early with none.
        if (events.empty() && longestWait.count() > 0) io.run_one_for(longestWait);
        if (events.empty()) return std::nullopt;
        Event event = std::move(events.front());
        events.pop_front();
        return event;
    }

    void Send(std::string message) {
        if (!client) return;
        client->output.push_back(std::move(message));
        // A size above 1 means that a write is already under way, and a stream allows just one at
        // a time; its handler sends the rest in order.
        if (client->output.size() == 1) WriteMessages(client);
    }

private:
    using Link = std::shared_ptr<Connection>;

    void Accept() {
        acceptor.async_accept([this](boost::system::error_code error, Tcp::socket socket) {
            // Trying again after any other failure, such as a want of descriptors, would spin.
            if (error && error != asio::error::connection_aborted) return;
            // Waits for the next connection before this one is handled, so that discovery requests
            // are still answered while a client is attached.
            Accept();
            if (error) return;
            socket.set_option(Tcp::no_delay(true), error);
            ReadRequest(std::make_shared<Connection>(std::move(socket)));
        });
    }

    void ReadRequest(const Link& link) {
        http::async_read(link->stream.next_layer(), link->input, link->request,
                         Handler([this, link](auto error, size_t) {
                             if (!error) Route(link);
                         }));
    }

    void Route(const Link& link) {
        const Request& request = link->request;
        const std::string_view target = request.target();
        const std::string_view path = target.substr(0, target.find('?'));
        if (!IsTrusted(request)) return Answer(link, "403 Forbidden");
        if (websocket::is_upgrade(request)) return client ? Answer(link, "409 Conflict") : Attach(link);
        if (path == "/json" || path == "/json/list") return Answer(link, "200 OK", TargetList());
        if (path == "/json/version")
            return Answer(link, "200 OK", R"({"Browser":"Veltrane","Protocol-Version":"1.3"})");
        Answer(link, "404 Not Found");
    }

    std::string TargetList() const {
        return fmt::format(
            R"([{{"id":"scripts","type":"node","title":"Veltrane","description":"Game scripts","url":"file://",)"
            R"("devtoolsFrontendUrl":"devtools://devtools/bundled/js_app.html?v8only=true&ws={0}",)"
            R"("webSocketDebuggerUrl":"ws://{0}"}}])",
            fmt::format("127.0.0.1:{}/scripts", acceptor.local_endpoint().port()));
    }

    // The text is stored in the connection because the write outlasts this call. The empty handler
    // holds the link until the write ends; then the last pointer goes and the socket closes, as
    // the header announces.
    static void Answer(const Link& link, std::string_view status, std::string_view json = "") {
        link->output.push_back(
            fmt::format("HTTP/1.1 {}\r\nContent-Type: application/json\r\nContent-Length: {}\r\nConnection: "
                        "close\r\n\r\n{}",
                        status, json.size(), json));
        asio::async_write(link->stream.next_layer(), asio::buffer(link->output.back()),
                          Handler([link](auto, size_t) {}));
    }

    void Attach(const Link& link) {
        // The answer is a few bytes on a fresh connection, so writing it cannot block.
        boost::system::error_code error;
        link->stream.accept(link->request, error);
        if (error) return;
        link->input.clear();
        link->stream.auto_fragment(false);
        client = link;
        events.push_back({Event::Attached});
        ReadMessages(link);
    }

    void ReadMessages(const Link& link) {
        link->stream.async_read(
            link->input, Handler([this, link](auto error, size_t size) {
                if (error) {
                    // From here Send drops messages and Route accepts a new client, whose Attached
                    // event queues up behind this Detached.
                    client = nullptr;
                    return events.push_back({Event::Detached});
                }
                // Copies the text out, since the buffer is emptied for the next message before the
                // caller sees the event.
                events.push_back(
                    {Event::Message, {static_cast<const char*>(link->input.data().data()), size}});
                link->input.clear();
                ReadMessages(link);
            }));
    }

    static void WriteMessages(const Link& link) {
        link->stream.async_write(asio::buffer(link->output.front()), Handler([link](auto error, size_t) {
                                     link->output.pop_front();
                                     if (!error && !link->output.empty()) WriteMessages(link);
                                 }));
    }

    asio::io_context io;
    // Keeps the context from stopping when no operation is pending; once stopped, it would run no
    // handlers until restarted.
    asio::executor_work_guard<asio::io_context::executor_type> workGuard{io.get_executor()};
    Tcp::acceptor acceptor;
    Link client;
    std::deque<Event> events;
};

DebugServer::DebugServer(uint16_t port) : listener(std::make_unique<Listener>(port)) {}

DebugServer::~DebugServer() = default;

std::optional<DebugServer::Event> DebugServer::Next(std::chrono::milliseconds longestWait) {
    return listener->Next(longestWait);
}

void DebugServer::Send(std::string message) { listener->Send(std::move(message)); }

}  // namespace veltrane::script
