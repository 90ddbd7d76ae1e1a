/*
 * Sends requests to small servers running in the test, or to local files, and checks the result
 * together with the body or error. Requests progress while frames run, so each is awaited by
 * running frames until it no longer asks to wait. Servers can be told to cut, refuse or stall a
 * path, and they record what reached them.
 */
#include "engine/platform/http/web_request.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "base/error.h"
#include "base/files.h"
#include "support/frames.h"
#include "support/http/http_server.h"
#include "support/temporary_folder.h"

namespace veltrane::test {
namespace {

using Result = WebRequest::Result;
using testing::FieldsAre;
using testing::HasSubstr;

// The result, with the body after a success and the error otherwise.
std::pair<Result, std::string> Fetch(WebRequest::Options options) {
    const WebRequest request(std::move(options));
    EXPECT_TRUE(RunUntil([&] { return !request.KeepWaiting(); }));
    const bool succeeded = request.GetResult() == Result::Success;
    return {request.GetResult(), succeeded ? std::string(request.GetBody().View()) : request.GetError()};
}

TEST(WebRequest, GetsPostsAndFollowsRedirectsOverOneConnection) {
    HttpServer server;
    server.Serve("a b/图.txt", {"picture"});
    server.Serve("moved", {"ignored", 302, {{"Location", "/echo"}}});
    server.Serve("echo", [](const HttpRequest& request) { return HttpReply{request.method + request.body}; });

    EXPECT_THAT(Fetch({server.Url("a b/图.txt?v=1")}), FieldsAre(Result::Success, "picture"));
    // The redirect is followed with a plain GET and no body, so the echo returns the method alone.
    EXPECT_THAT(Fetch({server.Url("moved")}), FieldsAre(Result::Success, "GET"));
    // Giving a body is what makes the request a POST.
    EXPECT_THAT(Fetch({server.Url("echo"), {{"X-Game", "7"}}, "a=1"}), FieldsAre(Result::Success, "POSTa=1"));

    const std::vector<HttpRequest> seen = server.Requests();
    EXPECT_EQ(seen.front().query, "v=1");
    EXPECT_EQ(seen.back().headers.at("x-game"), "7");
    // Equal connections for the first and last request show that it was kept open through the
    // redirect as well.
    EXPECT_EQ(seen.front().connection, seen.back().connection);
}

TEST(WebRequest, TellsHttpErrorsFromNetworkErrors) {
    HttpServer server;
    server.Serve("cut", {"0123456789"});
    server.Spoil("cut", HttpFault::Cut);
    server.Spoil("refused", HttpFault::Refuse);

    EXPECT_THAT(Fetch({server.Url("missing")}), FieldsAre(Result::HttpError, "HTTP/1.1 404 Not Found"));
    // A reply that breaks off midway counts as a network error although its status had already
    // arrived.
    for (const std::string& url : {server.Url("cut"), server.Url("refused"), std::string()})
        EXPECT_THAT(Fetch({url}), FieldsAre(Result::NetworkError, testing::Not(""))) << url;
}

TEST(WebRequest, ShowsProgressBeforeTheBody) {
    HttpServer server;
    server.Serve("slow", {std::string(1000, 'x')});
    server.Spoil("slow", HttpFault::Stall);
    const WebRequest request({server.Url("slow")});
    // The server stops halfway through 1000 bytes. Those 500 count as progress, but there is no
    // body until the rest has come.
    ASSERT_TRUE(RunUntil([&] { return request.GetDownloadedBytes() == 500; }));
    EXPECT_EQ(request.GetProgress(), 0.5f);
    EXPECT_FALSE(request.GetBody());

    server.Mend();
    ASSERT_TRUE(RunUntil([&] { return !request.KeepWaiting(); }));
    EXPECT_EQ(request.GetBody().size(), 1000u);
}

TEST(WebRequest, ReadsLocalFilesButIsNeverRedirectedToOne) {
    const TemporaryFolder folder;
    // The name holds characters with a meaning in URLs. A bare path and an unescaped file URL have
    // to be taken literally, while "50%25%20%231" decodes to "50% #1".
    const std::string path = folder / "50% #1.txt";
    WriteFile(path, "local");
    for (const std::string& url :
         {path, "file://" + path, "file://" + (folder / "50%25%20%231.txt").string()})
        EXPECT_THAT(Fetch({url}), FieldsAre(Result::Success, "local")) << url;
    // A missing file is reported like a missing page, not as a network failure.
    EXPECT_EQ(Fetch({"file://" + path + "x"}).first, Result::HttpError);

    HttpServer server;
    server.Serve("trap", {"", 302, {{"Location", "file:///etc/hostname"}}});
    EXPECT_EQ(Fetch({server.Url("trap")}).first, Result::NetworkError);
}

TEST(WebRequest, RefusesAHeaderThatWouldAddAnother) {
    // The line break would end the header early and turn the rest of the value into a second one.
    // It is refused on construction, before anything is sent.
    EXPECT_THROW(WebRequest({"http://127.0.0.1/", {{"A", "1\r\nB: 2"}}}), Error);
}

TEST(WebRequest, AcceptsOnlyATrustedCertificateForTheRightHost) {
    const TemporaryFolder folder;
    const std::string makeCertificate =
        "cd " + folder.Path().string() +
        " && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test"
        " -addext subjectAltName=IP:127.0.0.1 -keyout key.pem -out certificate.pem 2>/dev/null";
    ASSERT_EQ(std::system(makeCertificate.c_str()), 0);
    HttpServer server;
    HttpServer plain;
    server.UseTls(folder / "certificate.pem", folder / "key.pem");
    server.Serve("secret", {"safe"});
    server.Serve("downgrade", {"", 302, {{"Location", plain.Url("secret")}}});
    EXPECT_THAT(Fetch({server.Url("secret")}), FieldsAre(Result::NetworkError, HasSubstr("certificate")));

    // Makes the certificate known from here on. The earlier request has already used TLS, so the
    // variable must be looked up again for later ones.
    setenv("SSL_CERT_FILE", (folder / "certificate.pem").c_str(), true);
    EXPECT_THAT(Fetch({server.Url("secret")}), FieldsAre(Result::Success, "safe"));
    EXPECT_THAT(Fetch({server.Url("secret").replace(8, 9, "localhost")}),
                FieldsAre(Result::NetworkError, HasSubstr("host name")));
    // The certificate is accepted by now, so the failure comes from the redirect to plain HTTP.
    // The empty record shows that it was stopped before a request went out.
    EXPECT_EQ(Fetch({server.Url("downgrade")}).first, Result::NetworkError);
    EXPECT_TRUE(plain.Requests().empty());
}

}  // namespace
}  // namespace veltrane::test
