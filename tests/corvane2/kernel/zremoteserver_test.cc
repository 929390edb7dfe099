/*
 * Drives the kernel's remote console over real TCP connections that the test process itself holds.
 * The fixture opens the console on a port name of its own, clients send script lines, and a
 * complete line is answered by one line that starts with ok or error. The client count moves on
 * through calls to Trigger, so a test that waits for a count has to keep making that call. Bad
 * input, vanishing or stalled clients and a close with a client connected must leave the console
 * usable.
 */
#include "kernel/zremoteserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "corvane2/kernel/remoteclient.h"
#include "corvane2/script/scriptfixture.h"
#include "network/zipcaddress.h"
#include "network/zipcserver.h"

using nettest::RemoteClient;

namespace
{
// A Tcl kernel whose remote console is open on a port name of this test process.
class RemoteServerTest : public scripttest::ScriptTest
{
protected:
    // Builds names from the process id and the attempt, such as remote-test-1234-0, and goes on to
    // -1 and up to -49 while the console stays closed. The base set-up has to run first, because
    // the console is created by the kernel. portName ends up holding the name that worked, which
    // tests need to compute the port or to open it again.
    void SetUp() override
    {
        scripttest::ScriptTest::SetUp();
        this->remote = zRemoteServer::Instance();
        ASSERT_NE(nullptr, this->remote);
        // another test process may hold a port: try the next name
        for (int i = 0; (i < 50) && !this->remote->IsOpen(); i++)
        {
            this->portName = "remote-test-" + std::to_string(getpid()) + "-" + std::to_string(i);
            scripttest::CaptureOutput([&] { this->remote->Open(this->portName.c_str()); });
        }
        ASSERT_TRUE(this->remote->IsOpen());
    }

    // A failed connection is recorded as a test failure, but the client is returned all the same.
    // The console may not have counted it yet, so a test that relies on the count calls
    // WaitForClients as well.
    std::unique_ptr<RemoteClient> NewClient()
    {
        auto client = std::make_unique<RemoteClient>(this->remote->GetPortNum());
        EXPECT_TRUE(client->IsConnected());
        return client;
    }

    // keeps the per-frame call going until there are num clients (at most 5 s)
    bool WaitForClients(int num)
    {
        // The steady clock keeps the limit right even if the system time is changed during the
        // wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((this->remote->GetNumClients() != num) && (std::chrono::steady_clock::now() < end))
        {
            this->remote->Trigger();
            usleep(2000);
        }
        // The count is read once more after the loop, so the result is right whether the loop
        // ended by the count or by the time limit.
        return this->remote->GetNumClients() == num;
    }

    // Borrowed from the kernel, which creates it; the fixture does not delete it.
    zRemoteServer* remote = nullptr;
    std::string portName;
};
}

// Works without the fixture, so that nothing but the kernel server can have created the console.
// While closed it reports port 0 and no clients.
TEST(RemoteServer, TheKernelCreatesItClosed)
{
    zKernelServer ks;
    zRoot* obj = ks.Lookup("/sys/servers/remote");
    ASSERT_NE(nullptr, obj);
    EXPECT_TRUE(obj->IsInstanceOf("zremoteserver"));
    EXPECT_EQ(obj, zRemoteServer::Instance());
    EXPECT_FALSE(zRemoteServer::Instance()->IsOpen());
    EXPECT_EQ(0, zRemoteServer::Instance()->GetPortNum());
    EXPECT_EQ(0, zRemoteServer::Instance()->GetNumClients());
}

TEST_F(RemoteServerTest, ItListensOnTheNamedPortOfTheLoopbackOnly)
{
    // The port number is derived from the name alone: an address made here from the same name must
    // give the number the console reports.
    zIpcAddress address("any", this->portName.c_str());
    EXPECT_EQ(address.GetPortNum(), this->remote->GetPortNum());
    const uint16_t port = uint16_t(this->remote->GetPortNum());
    // 127.0.1.1 is this computer too, but not the address the console is bound to
    std::vector<uint32_t> other;
    ASSERT_TRUE(platform::ResolveIPv4("127.0.1.1", other));
    EXPECT_EQ(platform::InvalidSocket, platform::ConnectTcp(other[0], port, 1000));
    auto client = this->NewClient();
    EXPECT_EQ("ok 3", client->Ask(this->remote, "expr {1 + 2}"));
}

TEST_F(RemoteServerTest, ASecondListenerOnTheSamePortNameIsRefused)
{
    std::string log = scripttest::CaptureOutput([&] {
        // The fixture's console holds the port during this call. The capture spans the whole life
        // of the second server, so it includes the message logged on the refusal.
        zIpcServer second(zIpcAddress("127.0.0.1", this->portName.c_str()));
        EXPECT_FALSE(second.IsOpen());
    });
    EXPECT_NE(std::string::npos, log.find("zIpcServer: cannot listen on 127.0.0.1")) << log;
}

TEST_F(RemoteServerTest, SeveralClientsAreServedTheirOwnAnswersInOrder)
{
    const int numClients = 4;
    const int numLines = 10;
    std::vector<std::unique_ptr<RemoteClient>> clients;
    for (int c = 0; c < numClients; c++)
    {
        clients.push_back(this->NewClient());
    }
    // every client sends all its lines before any answer is read
    for (int c = 0; c < numClients; c++)
    {
        std::string lines;
        for (int i = 0; i < numLines; i++)
        {
            lines += "expr {" + std::to_string(c) + " * 100 + " + std::to_string(i) + "}\n";
        }
        clients[c]->Send(lines);
    }
    for (int c = 0; c < numClients; c++)
    {
        for (int i = 0; i < numLines; i++)
        {
            ASSERT_EQ("ok " + std::to_string(c * 100 + i), clients[c]->ReadLine(this->remote))
                << "client " << c << " line " << i;
        }
    }
    EXPECT_EQ(numClients, this->remote->GetNumClients());
}

TEST_F(RemoteServerTest, GarbageIsAnsweredAndTheServerGoesOn)
{
    auto client = this->NewClient();
    // The 20000 bytes must give exactly one error reply. A second one would be read as the answer
    // to the next request on this connection.
    EXPECT_EQ("error line longer than 4095 bytes", client->Ask(this->remote, std::string(20000, 'x')));
    // The length 9 is given because the text holds a zero byte; without it the string would end
    // after "set a".
    EXPECT_EQ("error line holds control bytes", client->Ask(this->remote, std::string("set a\0b 1", 9)));
    EXPECT_EQ("error line holds control bytes", client->Ask(this->remote, "\x01\x02\xff\xfe"));
    std::string reply;
    // The error goes to the log as well as to the client, so both are caught and checked.
    const std::string log = scripttest::CaptureOutput([&] { reply = client->Ask(this->remote, "nosuchcommand 1"); });
    EXPECT_EQ("error unknown command 'nosuchcommand'", reply);
    EXPECT_NE(std::string::npos, log.find("*** Tcl error")) << log;
    // a script error is fatal again outside the console
    EXPECT_TRUE(this->tcl->GetFailOnError());
    EXPECT_EQ("ok 2", client->Ask(this->remote, "expr 1+1"));
}

TEST_F(RemoteServerTest, RepliesAreOneLineEach)
{
    auto client = this->NewClient();
    // Two layers of escapes: Tcl receives return "a\nb\\c\r" and yields a, newline, b, backslash,
    // c, carriage return. The console writes those three special characters as two-character
    // escapes, which keeps the reply on one line.
    EXPECT_EQ("ok a\\nb\\\\c\\r", client->Ask(this->remote, "return \"a\\nb\\\\c\\r\""));
    // The reported size is 4 bytes more than the 60000 characters of the result, so the limit
    // applies to the whole reply and not just to the result.
    EXPECT_EQ("error reply of 60004 bytes is too long", client->Ask(this->remote, "string repeat x 60000"));
    EXPECT_EQ("ok ", client->Ask(this->remote, "set empty {}"));
}

TEST_F(RemoteServerTest, AClientLeavingMidLineIsDroppedAndItsHalfLineNeverRuns)
{
    auto staying = this->NewClient();
    auto leaving = this->NewClient();
    // Both clients must be counted before one leaves. Otherwise the later wait for 1 could succeed
    // before the second was ever accepted.
    ASSERT_TRUE(this->WaitForClients(2));
    // There is no newline at the end, so the console holds an unfinished line when the connection
    // closes.
    leaving->Send("set ::halfline 1");
    leaving->Close();
    ASSERT_TRUE(this->WaitForClients(1));
    EXPECT_EQ("ok 0", staying->Ask(this->remote, "info exists ::halfline"));
}

TEST_F(RemoteServerTest, EachClientKeepsItsOwnCurrentObject)
{
    auto first = this->NewClient();
    auto second = this->NewClient();
    EXPECT_EQ("ok /sys/servers", first->Ask(this->remote, "sel /sys/servers"));
    EXPECT_EQ("ok /sys/servers", first->Ask(this->remote, "psel"));
    EXPECT_EQ("ok /", second->Ask(this->remote, "psel"));
    // The sel of the first client must not move the kernel's own current object either; it is
    // still the root after the requests.
    EXPECT_EQ(this->ks->GetRoot(), this->ks->GetCwd());
}

TEST_F(RemoteServerTest, AClientThatNeverReadsItsRepliesIsDropped)
{
    auto reader = this->NewClient();
    auto sink = this->NewClient();
    // A small receive buffer makes the replies pile up on the console's side sooner. The 300 lines
    // ask for 300 * 50000 bytes, about 15 MB, and nobody reads them.
    sink->ShrinkReceiveBuffer();
    ASSERT_TRUE(this->WaitForClients(2));
    std::string lines;
    for (int i = 0; i < 300; i++)
    {
        lines += "string repeat y 50000\n";
    }
    sink->Send(lines);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Ends when the stalled client is dropped, or after 20 seconds, in which case the count check
    // below fails. The reader must still be served afterwards.
    while ((this->remote->GetNumClients() > 1) && (std::chrono::steady_clock::now() < end))
    {
        scripttest::CaptureOutput([&] { this->remote->Trigger(); });
    }
    EXPECT_EQ(1, this->remote->GetNumClients());
    EXPECT_EQ("ok 4", reader->Ask(this->remote, "expr 2*2"));
}

TEST_F(RemoteServerTest, ClosingWithClientsAndAListenerWaitingInAcceptReturnsAtOnce)
{
    auto client = this->NewClient();
    // The client has to be counted first, so that Close really has an open connection to end.
    ASSERT_TRUE(this->WaitForClients(1));
    const auto start = std::chrono::steady_clock::now();
    const std::string log = scripttest::CaptureOutput([&] { this->remote->Close(); });
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(this->remote->IsOpen());
    EXPECT_EQ(0, this->remote->GetNumClients());
    // (whether the thread was back in accept, and so logs its wake-up, depends on timing)
    EXPECT_NE(std::string::npos, log.find("zIpcServer: shutting down listener thread.")) << log;
    EXPECT_EQ("<closed>", client->ReadLine(this->remote));
    // and it opens again
    EXPECT_TRUE(scripttest::CaptureOutput([&] { this->remote->Open(this->portName.c_str()); }).size() > 0);
    EXPECT_TRUE(this->remote->IsOpen());
}
