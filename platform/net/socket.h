#pragma once
//------------------------------------------------------------------------------
//  IPv4 TCP sockets over POSIX.
//
//  Addresses are 32-bit IPv4 values in network byte order, ports are host
//  order. A socket is a plain descriptor, InvalidSocket when there is none;
//  whoever opened it closes it with CloseSocket. Sends never raise SIGPIPE:
//  a peer that has gone shows up as a failed send.
//------------------------------------------------------------------------------
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform
{
using Socket = int;
constexpr Socket InvalidSocket = -1;

//--- names and addresses -------------------------------------------------------------
// the computer's own name; false when the system does not tell
bool GetLocalHostName(std::string& name);
// every IPv4 address of a host name or dotted address, in the order the resolver gives them;
// false when the name does not resolve
bool ResolveIPv4(const char* name, std::vector<uint32_t>& addrs);
// "a.b.c.d"
std::string IPv4ToString(uint32_t addr);
// the loopback address 127.0.0.1, network order
uint32_t LoopbackIPv4();

//--- connections -------------------------------------------------------------------------
// a new TCP socket bound to addr:port (port 0: any free port) with SO_REUSEADDR; not yet
// listening. InvalidSocket with the reason in error on failure.
Socket OpenTcpSocketBound(uint32_t addr, uint16_t port, std::string& error);
// puts a bound socket into listening state
bool ListenSocket(Socket sock, int backlog);
// waits for one connection; peerAddr gets the client's address. InvalidSocket on failure.
Socket AcceptSocket(Socket listener, uint32_t& peerAddr);
// a connected TCP socket, or InvalidSocket when the connection is refused or takes longer
// than timeoutMs
Socket ConnectTcp(uint32_t addr, uint16_t port, int timeoutMs);
// the local port a socket is bound to; 0 when unknown
uint16_t GetBoundPort(Socket sock);

//--- options -------------------------------------------------------------------------------
bool SetSocketNonBlocking(Socket sock, bool nonBlocking);
bool SetSocketNoDelay(Socket sock);
// a fixed receive buffer of about bytes (the system's automatic sizing is then off)
bool SetSocketReceiveBuffer(Socket sock, int bytes);

//--- data ----------------------------------------------------------------------------------
enum
{
    SocketWouldBlock = -1,  // a non-blocking socket has nothing to give or take now
    SocketFailed = -2,      // the connection is broken
};
// bytes received (> 0), 0 when the peer closed the connection, or SocketWouldBlock / SocketFailed
long ReceiveSocket(Socket sock, char* buffer, size_t size);
// bytes sent (>= 0), or SocketWouldBlock / SocketFailed
long SendSocket(Socket sock, const char* data, size_t size);
// waits at most timeoutMs for data (or the peer's close) on sock; true when some is there
bool WaitSocketReadable(Socket sock, int timeoutMs);

//--- closing -------------------------------------------------------------------------------
enum class SocketShutdown
{
    Receive,
    Send,
    Both,
};
void ShutdownSocket(Socket sock, SocketShutdown how);
void CloseSocket(Socket sock);
}
