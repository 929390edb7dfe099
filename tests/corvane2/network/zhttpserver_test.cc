/*
 * Drives an HTTP server object through its script commands, and in places through its C++
 * interface, against web servers that run on the loopback while a test lasts. Cmd runs one command
 * under "/usr/http", returns its result as text and replaces log with what was printed meanwhile,
 * so a check of log belongs before the next Cmd. A request's result is a Tcl list of a success
 * flag and the page. ConnectTo has to come before a request, while settings such as the timeout or
 * the credentials are made directly on the session the server object holds.
 */
#include "network/zhttpserver.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane2/script/scriptfixture.h"
#include "platform/net/httptestserver.h"
#include "support/testenv.h"

using nettest::HttpTestServer;

namespace
{
// A Tcl kernel with an HTTP server object at "/usr/http" and a web server on the loopback.
class HttpServerTest : public scripttest::ScriptTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since Run and ks are used right below it.
        scripttest::ScriptTest::SetUp();
        ASSERT_NE(0, this->web.Port());
        this->Run("new zhttpserver /usr/http");
        this->http = static_cast<zHttpServer*>(this->ks->Lookup("/usr/http"));
        ASSERT_NE(nullptr, this->http);
    }

    // "/usr/http.<cmd>" and its result; the log it wrote goes to log
    std::string Cmd(const std::string& cmd)
    {
        std::string result;
        // The result leaves the lambda by reference because CaptureOutput itself returns the
        // captured text.
        this->log = scripttest::CaptureOutput([&] { result = this->Run(("/usr/http." + cmd).c_str()); });
        return result;
    }

    // A failed ASSERT leaves only this helper: the test that called it runs on and reports its
    // later failures too.
    void ConnectTo(HttpTestServer& server) { ASSERT_EQ("true", this->Cmd("connect " + server.HostAndPort())); }

    HttpTestServer web;
    // Looked up by name in SetUp and only borrowed, so the fixture does not delete it.
    zHttpServer* http = nullptr;
    std::string log;
};
}

TEST_F(HttpServerTest, AScriptConnectsGetsPostsAndDisconnects)
{
    EXPECT_EQ("false", this->Cmd("isconnected"));
    this->ConnectTo(this->web);
    EXPECT_EQ("true", this->Cmd("isconnected"));
    EXPECT_EQ("true {hello world}", this->Cmd("get /hello"));
    // The bars belong to the echo page's reply: 9 is the length of "x=1 & y=2", which follows it.
    // The outer braces are Tcl's quoting of a list element that holds spaces.
    EXPECT_EQ("true {none|9|x=1 & y=2}", this->Cmd("post /echo {x=1 & y=2}"));
    // The chunks come back joined into one text, which has no space and so gets no braces.
    EXPECT_EQ("true first,second,third", this->Cmd("get /chunked"));
    this->Cmd("disconnect");
    EXPECT_EQ("false", this->Cmd("isconnected"));
    // disconnecting a closed server does nothing
    this->Cmd("disconnect");
    EXPECT_EQ("false", this->Cmd("isconnected"));
}

TEST_F(HttpServerTest, AnErrorStatusIsAFailedRequestThatStillReturnsThePage)
{
    this->ConnectTo(this->web);
    EXPECT_EQ("false {<html><body>no such page</body></html>}", this->Cmd("get /missing"));
    EXPECT_NE(std::string::npos, this->log.find("HTTP status 404")) << this->log;
    // The session keeps the text and the number of the failure, so a caller can tell a 404 from a
    // broken connection without reading the log.
    EXPECT_EQ("HTTP status 404", std::string(this->http->GetSession().GetLastError().Get()));
    EXPECT_EQ(404, this->http->GetSession().GetLastStatus());
    // the session stays usable
    EXPECT_EQ("true {hello world}", this->Cmd("get /hello"));
}

TEST_F(HttpServerTest, ALongBodyArrivingInManyBlocksIsReturnedWholeAndInOrder)
{
    this->ConnectTo(this->web);
    zString response;
    ASSERT_TRUE(this->http->Get("/big", response));
    ASSERT_EQ(100000, response.Length());
    // 997 leaves 9 when divided by 26, so neighbouring samples expect different letters and the
    // 101 samples pass through the whole alphabet. A lost or swapped block would shift the letters
    // after it.
    for (int i = 0; i < response.Length(); i += 997)
    {
        ASSERT_EQ('a' + (i % 26), response[i]) << "at " << i;
    }
}

TEST_F(HttpServerTest, APostWithAnEmptyBodySendsNoData)
{
    this->ConnectTo(this->web);
    // The length is 0 and nothing follows the last bar, yet the request still goes out as a POST.
    EXPECT_EQ("true none|0|", this->Cmd("post /echo {}"));
    EXPECT_EQ("POST", this->web.Requests().back().method);
}

TEST_F(HttpServerTest, ConnectingWhileConnectedMovesToTheNewServer)
{
    HttpTestServer other;
    this->ConnectTo(this->web);
    this->ConnectTo(other);
    EXPECT_EQ("true {hello world}", this->Cmd("get /hello"));
    // The first server saw nothing at all, so connecting by itself sends no request.
    EXPECT_TRUE(this->web.Requests().empty());
    EXPECT_EQ(1u, other.Requests().size());
}

TEST_F(HttpServerTest, AFailedConnectIsLoggedAndTheNextAttemptStartsClean)
{
    // A scheme other than http, a space in the name and a port above 65535 are each turned down by
    // connect itself.
    const char* badNames[] = {"ftp://example.org", "bad host", "example.org:99999"};
    for (const char* name : badNames)
    {
        SCOPED_TRACE(name);
        // The braces keep "bad host" one argument despite its space.
        EXPECT_EQ("false", this->Cmd(std::string("connect {") + name + "}"));
        EXPECT_NE(std::string::npos, this->log.find("zHttpServer::Connect(): error 'invalid server name"))
            << this->log;
        EXPECT_EQ("false", this->Cmd("isconnected"));
    }
    this->ConnectTo(this->web);
    EXPECT_EQ("true {hello world}", this->Cmd("get /hello"));
}

TEST_F(HttpServerTest, ATimeOutIsALoggedFailure)
{
    this->http->GetSession().SetTimeout(0.3);
    this->ConnectTo(this->web);
    // The empty braces are an empty list element: the flag is false and there is no page text.
    EXPECT_EQ("false {}", this->Cmd("get /slow"));
    EXPECT_NE(std::string::npos, this->log.find("zHttpSession: GET request failed: Operation timed out"))
        << this->log;
}

TEST_F(HttpServerTest, ARefusedConnectionIsALoggedFailure)
{
    int freePort;
    {
        // The server lives only to the end of this block. Its port was free a moment ago and
        // nothing listens there afterwards.
        HttpTestServer gone;
        freePort = gone.Port();
    }
    // Connect succeeds with nobody listening, so a dead server shows only in the first request.
    EXPECT_EQ("true", this->Cmd("connect 127.0.0.1:" + std::to_string(freePort)));
    EXPECT_EQ("false {}", this->Cmd("get /hello"));
    EXPECT_NE(std::string::npos, this->log.find("zHttpSession: GET request failed")) << this->log;
}

TEST_F(HttpServerTest, ACookieIsReportedButNeverWrittenToTheLog)
{
    this->ConnectTo(this->web);
    this->Cmd("get /setcookie");
    EXPECT_NE(std::string::npos, this->log.find("zHttpSession: a cookie arrived.")) << this->log;
    EXPECT_EQ(std::string::npos, this->log.find("s3cret")) << this->log;
    // The value is kept in the session, which is the one place to read it from.
    EXPECT_EQ("sid=s3cret", std::string(this->http->GetSession().GetCookie().Get()));
}

TEST_F(HttpServerTest, CookiesAreNotSentBackOverPlainHttpUnlessTheCallerAllowsIt)
{
    this->ConnectTo(this->web);
    this->Cmd("get /setcookie");
    this->Cmd("get /hello");
    // The cookie is withheld from the request but not dropped, as the next check shows.
    EXPECT_EQ(std::string::npos, this->web.Requests().back().head.find("s3cret"));
    EXPECT_EQ("sid=s3cret", std::string(this->http->GetSession().GetCookie().Get()));

    // With the flag set, the same two requests as before now carry the cookie back.
    this->http->GetSession().SetAllowPlainHttpSecrets(true);
    this->Cmd("get /setcookie");
    this->Cmd("get /hello");
    EXPECT_NE(std::string::npos, this->web.Requests().back().head.find("sid=s3cret"));
}

TEST_F(HttpServerTest, CredentialsAreRefusedOverPlainHttpUnlessTheCallerAllowsThem)
{
    zHttpSession& session = this->http->GetSession();
    session.SetUserName("ann");
    session.SetPassword("pw-secret");
    // The refusal comes at connect, before a request could carry the password.
    EXPECT_EQ("false", this->Cmd("connect " + this->web.HostAndPort()));
    EXPECT_NE(std::string::npos, this->log.find("https only")) << this->log;
    EXPECT_EQ(std::string::npos, this->log.find("pw-secret"));

    // User name and password stay set after the refusal, so the flag alone makes the second
    // connect pass.
    session.SetAllowPlainHttpSecrets(true);
    this->ConnectTo(this->web);
    EXPECT_EQ("true welcome", this->Cmd("get /private"));
}

TEST_F(HttpServerTest, ARequestOnAClosedServerIsAnAssertion)
{
    zString response;
    // The expected text is a regular expression, hence the escaped parentheses.
    EXPECT_ENGINE_DEATH(this->http->Get("/hello", response), "this->httpSession.IsConnected\\(\\)");
}

// Uses no fixture, because a session can be made without a kernel or a server object.
TEST(HttpSession, ANewSessionIsClosedWithTheDefaultAgent)
{
    zHttpSession session;
    EXPECT_FALSE(session.IsConnected());
    EXPECT_EQ("Corvane2::HttpSession", std::string(session.GetAgentName().Get()));
    EXPECT_TRUE(session.GetUserName().IsEmpty());
    EXPECT_TRUE(session.GetPassword().IsEmpty());
}
