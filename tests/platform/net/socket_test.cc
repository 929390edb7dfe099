/*
 * Exercises the socket layer against the real loopback interface, with both ends of a connection
 * in one thread. Listeners are bound to port 0 and the port chosen by the system is read back, so
 * no test depends on a fixed number.
 */
#include "platform/net/socket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Socket, DottedAddressesResolveWithoutALookupAndPrintBack)
{
    std::vector<uint32_t> addrs;
    ASSERT_TRUE(platform::ResolveIPv4("127.0.0.1", addrs));
    ASSERT_EQ(1u, addrs.size());
    EXPECT_EQ(platform::LoopbackIPv4(), addrs[0]);
    EXPECT_EQ("127.0.0.1", platform::IPv4ToString(addrs[0]));
    // The .invalid domain is reserved and has no hosts.
    EXPECT_FALSE(platform::ResolveIPv4("no-such-host.invalid", addrs));
}

TEST(Socket, AClientConnectsSendsAndIsSeenClosing)
{
    std::string error;
    const platform::Socket listener = platform::OpenTcpSocketBound(platform::LoopbackIPv4(), 0, error);
    ASSERT_NE(platform::InvalidSocket, listener) << error;
    ASSERT_TRUE(platform::ListenSocket(listener, 5));
    const uint16_t port = platform::GetBoundPort(listener);
    ASSERT_NE(0, port);

    // Connecting before accepting does not deadlock, because the system completes the connection
    // in the listener's queue.
    const platform::Socket client = platform::ConnectTcp(platform::LoopbackIPv4(), port, 1000);
    ASSERT_NE(platform::InvalidSocket, client);
    uint32_t peer = 0;
    const platform::Socket server = platform::AcceptSocket(listener, peer);
    ASSERT_NE(platform::InvalidSocket, server);
    EXPECT_EQ("127.0.0.1", platform::IPv4ToString(peer));
    ASSERT_TRUE(platform::SetSocketNonBlocking(server, true));
    EXPECT_TRUE(platform::SetSocketNoDelay(server));

    char buf[16];
    // Nothing has been sent yet; on a blocking socket this call would hang.
    EXPECT_EQ(platform::SocketWouldBlock, platform::ReceiveSocket(server, buf, sizeof(buf)));
    EXPECT_EQ(3, platform::SendSocket(client, "abc", 3));
    ASSERT_TRUE(platform::WaitSocketReadable(server, 1000));
    EXPECT_EQ(3, platform::ReceiveSocket(server, buf, sizeof(buf)));
    platform::CloseSocket(client);
    ASSERT_TRUE(platform::WaitSocketReadable(server, 1000));
    // Zero bytes means the peer closed in an orderly way, unlike the would-block result above.
    EXPECT_EQ(0, platform::ReceiveSocket(server, buf, sizeof(buf)));
    // the peer has gone: sending fails instead of raising a signal
    long sent = 0;
    // The first sends may still succeed, until the peer's reset arrives, so the failure is looked
    // for over up to 100 tries.
    for (int i = 0; (i < 100) && (sent >= 0); i++)
    {
        sent = platform::SendSocket(server, "x", 1);
    }
    EXPECT_EQ(platform::SocketFailed, sent);
    platform::CloseSocket(server);
    platform::CloseSocket(listener);
}

TEST(Socket, AConnectionToAPortNobodyListensOnIsRefused)
{
    std::string error;
    const platform::Socket sock = platform::OpenTcpSocketBound(platform::LoopbackIPv4(), 0, error);
    const uint16_t port = platform::GetBoundPort(sock);
    // The socket never listened, and closing it leaves a port number that was free a moment ago.
    platform::CloseSocket(sock);
    EXPECT_EQ(platform::InvalidSocket, platform::ConnectTcp(platform::LoopbackIPv4(), port, 1000));
}
