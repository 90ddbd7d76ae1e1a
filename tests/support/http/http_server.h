#pragma once

#include <climits>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ssl_ctx_st;

namespace veltrane::test {

class HttpConnection;

struct HttpRequest {
    std::string method;
    std::string path;                            // decoded, without the leading "/" and the query
    std::string query;                           // as sent, without the "?"
    std::map<std::string, std::string> headers;  // the names in lower case
    std::string body;
    int connection = 0;  // equal for requests that came over one connection
};

struct HttpReply {
    std::string body;
    int status = 200;
    std::map<std::string, std::string> headers;
};

enum class HttpFault {
    None,
    NotFound,
    ServerError,  // answers 500, as a server in trouble does
    Refuse,    // closes the connection unanswered; on a reused connection, the client then asks again itself
    Stall,     // sends half of the body, and the rest after Mend
    Cut,       // sends half of the body and closes
    Corrupt,   // changes one byte of the body
    Truncate,  // answers properly, with one byte too few
    Html,      // answers with a log-in page, as a captive network does
};

// A real server on a free loopback port, with a thread for each connection. Any thread may use it.
class HttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    // Serves the files of `folder`, if one is given.
    explicit HttpServer(std::filesystem::path folder = {});
    HttpServer(const HttpServer&) = delete;
    ~HttpServer();

    // Switches to HTTPS. Call it before the first request.
    void UseTls(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile);

    // Such as "http://127.0.0.1:40123/" + path.
    std::string Url(std::string_view path = "") const;

    // These go before the folder. A handler runs on the connection's thread.
    void Serve(std::string path, HttpReply reply);
    void Serve(std::string path, Handler handler);

    // Spoils the next answers for paths that contain `pathPart`.
    void Spoil(std::string pathPart, HttpFault fault, int times = INT_MAX);
    // Ends all faults, and lets stalled answers go on.
    void Mend();

    // Those whose path contains `pathPart`, in order of arrival.
    std::vector<HttpRequest> Requests(std::string_view pathPart = "") const;

private:
    struct PlannedFault {
        std::string pathPart;
        HttpFault fault;
        int times;
    };

    void Accept();
    // False when the connection is to be closed.
    bool Answer(HttpConnection& connection, const HttpRequest& request);
    HttpReply ServeFromFolder(const std::string& path) const;

    const std::filesystem::path folder;
    int listener = -1;
    int port = 0;
    std::thread acceptor;

    mutable std::mutex mutex;
    std::condition_variable mended;
    int mendings = 0;
    bool stopping = false;
    std::shared_ptr<ssl_ctx_st> tls;
    std::map<std::string, Handler> handlers;
    std::vector<PlannedFault> faults;
    std::vector<HttpRequest> requests;
    std::vector<std::weak_ptr<HttpConnection>> connections;
    std::vector<std::thread> workers;
};

}  // namespace veltrane::test
