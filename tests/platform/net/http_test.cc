/*
 * Checks the HTTP client against a small server that runs inside the test. A server name is first
 * parsed into an address, a connection is opened on it, and requests go through that connection.
 * The tests look at both ends: the response the client returns and the requests the server
 * recorded. HttpTest gives each test its own server and connection; the HttpConnection tests build
 * theirs by hand because they need other credentials, a closed port or https.
 */
#include "platform/net/http.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/net/httptestserver.h"

using nettest::HttpTestServer;

namespace
{
struct ServerNameRow
{
    const char* name;
    bool ok;
    bool secure;
    const char* host;
    // 0 when the name gives no port.
    int port;
};

// A scheme is optional and may be in capitals, but only http and https pass. A lone slash at the
// end is accepted, a path is not. An IPv6 host keeps its brackets. Ports 0 and 65536 lie just
// outside the valid range.
const ServerNameRow ServerNames[] = {
    {"example.org", true, false, "example.org", 0},
    {"example.org:8080", true, false, "example.org", 8080},
    {"http://127.0.0.1:81/", true, false, "127.0.0.1", 81},
    {"HTTPS://secure.example.org", true, true, "secure.example.org", 0},
    {"https://[::1]:8443", true, true, "[::1]", 8443},
    {"ftp://example.org", false, false, "", 0},
    {"file:///etc/passwd", false, false, "", 0},
    {"", false, false, "", 0},
    {"example.org/path", false, false, "", 0},
    {"example.org:0", false, false, "", 0},
    {"example.org:65536", false, false, "", 0},
    {"exa mple.org", false, false, "", 0},
    {"user@example.org", false, false, "", 0},
};

class HttpTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The server is a member, so it already exists here; port 0 would mean it isn't listening.
        ASSERT_NE(0, this->server.Port());
        platform::HttpServerAddress address;
        std::string error;
        ASSERT_TRUE(platform::ParseHttpServerName(this->server.HostAndPort().c_str(), address, error)) << error;
        this->conn = platform::OpenHttpConnection("Tests", address, "", "", error);
        ASSERT_NE(nullptr, this->conn) << error;
    }
    void TearDown() override { platform::CloseHttpConnection(this->conn); }

    platform::HttpResponse Get(const char* path)
    {
        platform::HttpRequest request;
        request.objectPath = path;
        platform::HttpResponse response;
        // True means that a reply arrived, whatever its status: a 404 passes here too.
        EXPECT_TRUE(platform::SendHttpRequest(this->conn, request, response)) << response.error;
        return response;
    }

    HttpTestServer server;
    platform::HttpConnection* conn = nullptr;
};
}

TEST(HttpServerName, ServerNamesAreReadOrRefusedAsTheTableSays)
{
    for (const ServerNameRow& row : ServerNames)
    {
        SCOPED_TRACE(row.name);
        platform::HttpServerAddress address;
        std::string error;
        EXPECT_EQ(row.ok, platform::ParseHttpServerName(row.name, address, error));
        if (row.ok)
        {
            EXPECT_EQ(row.secure, address.secure);
            EXPECT_EQ(row.host, address.host);
            EXPECT_EQ(row.port, address.port);
        }
        else
        {
            // A refused name must come with a reason.
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST_F(HttpTest, AGetReturnsTheStatusAndTheBody)
{
    const platform::HttpResponse response = this->Get("hello");
    EXPECT_EQ(200, response.status);
    EXPECT_EQ("hello world", response.body);
    ASSERT_EQ(1u, this->server.Requests().size());
    // The caller left out the leading slash; the client adds it.
    EXPECT_EQ("/hello", this->server.Requests()[0].path);
}

TEST_F(HttpTest, AnErrorPageArrivesWithItsStatus)
{
    const platform::HttpResponse response = this->Get("/missing");
    EXPECT_EQ(404, response.status);
    EXPECT_EQ("<html><body>no such page</body></html>", response.body);
}

TEST_F(HttpTest, AChunkedBodyIsJoinedInOrder)
{
    EXPECT_EQ("first,second,third", this->Get("/chunked").body);
    // A body this large is likely to arrive in several pieces, and all of them must be kept.
    EXPECT_EQ(100000u, this->Get("/big").body.size());
}

TEST_F(HttpTest, APostSendsExactlyTheBodyAndNoContentTypeOfItsOwn)
{
    platform::HttpRequest request;
    request.verb = "POST";
    request.objectPath = "/echo";
    request.body = "a=1&b=2";
    // The length is given by the caller: "a=1&b=2" has 7 bytes.
    request.bodyLength = 7;
    platform::HttpResponse response;
    ASSERT_TRUE(platform::SendHttpRequest(this->conn, request, response)) << response.error;
    // The echo answers with content type, length and body. "none" matters because libcurl adds a
    // form content type to a POST by itself, and the client has to hold that back.
    EXPECT_EQ("none|7|a=1&b=2", response.body);

    // Several headers go in one string with a line break between them and none after the last.
    request.extraHeaders = "Content-Type: text/plain\r\nX-Test: 1";
    ASSERT_TRUE(platform::SendHttpRequest(this->conn, request, response)) << response.error;
    EXPECT_EQ("text/plain|7|a=1&b=2", response.body);
    EXPECT_TRUE(HttpTestServer::HasHeader(this->server.Requests().back(), "X-Test"));
}

TEST_F(HttpTest, AGetAfterAPostIsAGetAgain)
{
    platform::HttpRequest request;
    request.verb = "POST";
    // No body is set, so the server must see a length of 0.
    request.objectPath = "/echo";
    platform::HttpResponse response;
    ASSERT_TRUE(platform::SendHttpRequest(this->conn, request, response));
    EXPECT_EQ("none|0|", response.body);
    // Both requests share one connection, so the settings of the POST must not stick to it.
    this->Get("/hello");
    EXPECT_EQ("GET", this->server.Requests().back().method);
}

// (libcurl counts the loopback host as secure and sends it secure cookies even over plain http;
// any other host gets them only over https, which this loopback server cannot show)
TEST_F(HttpTest, CookiesAreKeptForTheServerAndSecureOnesAreNotReportedOverPlainHttp)
{
    this->Get("/securecookie");
    EXPECT_EQ("", platform::GetHttpCookies(this->conn, "/hello"));
    this->Get("/setcookie");
    // Exactly one cookie: the secure one from before is still left out of the report.
    EXPECT_EQ("sid=s3cret", platform::GetHttpCookies(this->conn, "/hello"));
    this->Get("/hello");
    const std::string head = this->server.Requests().back().head;
    // Looks at the raw request, to show that the cookie is really sent and not just reported.
    EXPECT_NE(std::string::npos, head.find("sid=s3cret"));
    platform::ForgetHttpCookies(this->conn);
    EXPECT_EQ("", platform::GetHttpCookies(this->conn, "/hello"));
    this->Get("/hello");
    // Forgetting must empty what is sent as well as what is reported.
    EXPECT_EQ(std::string::npos, this->server.Requests().back().head.find("sid=s3cret"));
}

TEST_F(HttpTest, ControlCharactersInTheObjectPathAreRefusedAndSpacesEncoded)
{
    platform::HttpRequest request;
    // The line break would end the request line and turn the rest into a header of its own. The
    // path has to be refused before anything is sent, hence no recorded request.
    request.objectPath = "/hello\r\nX-Injected: 1";
    platform::HttpResponse response;
    EXPECT_FALSE(platform::SendHttpRequest(this->conn, request, response));
    EXPECT_FALSE(response.error.empty());
    EXPECT_TRUE(this->server.Requests().empty());

    // The 404 shows that this request did reach the server, with the space sent as %20.
    EXPECT_EQ(404, this->Get("/a b").status);
    EXPECT_EQ("/a%20b", this->server.Requests().back().path);
}

TEST_F(HttpTest, ATimeOutIsAFailedRequestWithItsReason)
{
    platform::HttpRequest request;
    request.objectPath = "/slow";
    request.timeoutMs = 300;
    platform::HttpResponse response;
    EXPECT_FALSE(platform::SendHttpRequest(this->conn, request, response));
    EXPECT_EQ(0, response.status);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(std::string::npos, response.error.find("imed out")) << response.error;
}

TEST(HttpConnection, CredentialsAreGivenOnlyWhenTheServerAsksForThem)
{
    HttpTestServer server;
    platform::HttpServerAddress address;
    std::string error;
    ASSERT_TRUE(platform::ParseHttpServerName(server.HostAndPort().c_str(), address, error));
    platform::HttpConnection* conn = platform::OpenHttpConnection("Tests", address, "ann", "pw", error);
    platform::HttpRequest request;
    request.objectPath = "/hello";
    platform::HttpResponse response;
    ASSERT_TRUE(platform::SendHttpRequest(conn, request, response));
    // The first request goes out without credentials, although the connection has them.
    EXPECT_FALSE(HttpTestServer::HasHeader(server.Requests().back(), "Authorization"));
    request.objectPath = "/private";
    ASSERT_TRUE(platform::SendHttpRequest(conn, request, response));
    // The caller sees only the final reply: the server's demand and the second try with
    // credentials happen within the one call.
    EXPECT_EQ(200, response.status);
    EXPECT_EQ("welcome", response.body);
    platform::CloseHttpConnection(conn);
}

TEST(HttpConnection, ARefusedConnectionIsAFailedRequest)
{
    int freePort;
    {
        HttpTestServer server;
        freePort = server.Port();
    }
    platform::HttpServerAddress address;
    std::string error;
    ASSERT_TRUE(platform::ParseHttpServerName(("127.0.0.1:" + std::to_string(freePort)).c_str(), address, error));
    platform::HttpConnection* conn = platform::OpenHttpConnection("Tests", address, "", "", error);
    platform::HttpRequest request;
    platform::HttpResponse response;
    EXPECT_FALSE(platform::SendHttpRequest(conn, request, response));
    EXPECT_FALSE(response.error.empty());
    platform::CloseHttpConnection(conn);
}

TEST(HttpConnection, AnHttpsServerNameNeverFallsBackToPlainHttp)
{
    HttpTestServer server;
    platform::HttpServerAddress address;
    std::string error;
    ASSERT_TRUE(platform::ParseHttpServerName(("https://" + server.HostAndPort()).c_str(), address, error));
    platform::HttpConnection* conn = platform::OpenHttpConnection("Tests", address, "", "", error);
    platform::HttpRequest request;
    request.objectPath = "/hello";
    // Keeps the test short should the handshake hang instead of failing at once.
    request.timeoutMs = 500;
    platform::HttpResponse response;
    // the plain server cannot answer a TLS handshake: no request of plain text reaches it
    EXPECT_FALSE(platform::SendHttpRequest(conn, request, response));
    EXPECT_FALSE(response.error.empty());
    EXPECT_TRUE(server.Requests().empty());
    platform::CloseHttpConnection(conn);
}
