/*
 * Wraps POSIX calls for IPv4 TCP so that callers deal with plain descriptors and simple results
 * instead of errno. A server binds a socket, puts it into listening state and accepts from it; a
 * client gets a connected socket from one call with a time limit. Both then use the same send,
 * receive and wait functions. No state is kept here, so each descriptor belongs to its caller
 * until it is closed.
 */
#include "platform/net/socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform
{
namespace
{
// Only the port is converted, because addresses are already in network order throughout.
sockaddr_in MakeAddr(uint32_t addr, uint16_t port)
{
    sockaddr_in sa;
    memset(&sa, 0, sizeof(sa));
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = addr;
    return sa;
}
}

//------------------------------------------------------------------------------
bool GetLocalHostName(std::string& name)
{
    char buf[512];
    if (0 != gethostname(buf, sizeof(buf)))
    {
        return false;
    }
    // A name that was cut to fit may come back without its ending zero.
    buf[sizeof(buf) - 1] = 0;
    name = buf;
    return true;
}

bool ResolveIPv4(const char* name, std::vector<uint32_t>& addrs)
{
    addrs.clear();
    addrinfo hints;
    memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_INET;
    // Without a socket type the resolver returns each address once per type, as stream, datagram
    // and raw.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if ((0 != getaddrinfo(name, nullptr, &hints, &list)) || !list)
    {
        return false;
    }
    for (addrinfo* ai = list; ai; ai = ai->ai_next)
    {
        if ((AF_INET == ai->ai_family) && ai->ai_addr)
        {
            const uint32_t a = reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr.s_addr;
            bool seen = false;
            for (uint32_t b : addrs)
            {
                seen = seen || (a == b);
            }
            // Drops repeated addresses but keeps the resolver's order, which puts the preferred
            // address first.
            if (!seen)
            {
                addrs.push_back(a);
            }
        }
    }
    freeaddrinfo(list);
    return !addrs.empty();
}

std::string IPv4ToString(uint32_t addr)
{
    in_addr in;
    in.s_addr = addr;
    char buf[INET_ADDRSTRLEN];
    if (!inet_ntop(AF_INET, &in, buf, sizeof(buf)))
    {
        return std::string();
    }
    return buf;
}

uint32_t LoopbackIPv4()
{
    return htonl(INADDR_LOOPBACK);
}

//------------------------------------------------------------------------------
Socket OpenTcpSocketBound(uint32_t addr, uint16_t port, std::string& error)
{
    // The close-on-exec flag is set as the socket is created, so no program started by another
    // thread can inherit it in between.
    const Socket sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock < 0)
    {
        error = std::string("socket(): ") + strerror(errno);
        return InvalidSocket;
    }
    const int one = 1;
    // Has to come before bind to have an effect. It lets a restarted server take its port again
    // while old connections are still in TIME_WAIT.
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    const sockaddr_in sa = MakeAddr(addr, port);
    if (0 != bind(sock, reinterpret_cast<const sockaddr*>(&sa), sizeof(sa)))
    {
        // The text is built before close, which may change errno.
        error = std::string("bind(): ") + strerror(errno);
        close(sock);
        return InvalidSocket;
    }
    return sock;
}

bool ListenSocket(Socket sock, int backlog)
{
    return 0 == listen(sock, backlog);
}

Socket AcceptSocket(Socket listener, uint32_t& peerAddr)
{
    sockaddr_in sa;
    socklen_t len = sizeof(sa);
    Socket sock;
    do
    {
        // A signal can interrupt the wait, so EINTR simply starts it again. On any other failure
        // peerAddr is left untouched.
        sock = accept4(listener, reinterpret_cast<sockaddr*>(&sa), &len, SOCK_CLOEXEC);
    } while ((sock < 0) && (EINTR == errno));
    if (sock < 0)
    {
        return InvalidSocket;
    }
    peerAddr = sa.sin_addr.s_addr;
    return sock;
}

Socket ConnectTcp(uint32_t addr, uint16_t port, int timeoutMs)
{
    const Socket sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock < 0)
    {
        return InvalidSocket;
    }
    // In blocking mode connect would wait as long as the system likes. Non-blocking, it returns at
    // once with EINPROGRESS and poll applies the time limit; a negative timeoutMs waits without
    // one.
    SetSocketNonBlocking(sock, true);
    const sockaddr_in sa = MakeAddr(addr, port);
    if (0 != connect(sock, reinterpret_cast<const sockaddr*>(&sa), sizeof(sa)))
    {
        if (EINPROGRESS != errno)
        {
            close(sock);
            return InvalidSocket;
        }
        pollfd pfd = {sock, POLLOUT, 0};
        int err = 0;
        socklen_t errLen = sizeof(err);
        // The socket becomes writable when the attempt ends, whether it worked or not, so SO_ERROR
        // has to tell the two apart. A refused connection shows up there as ECONNREFUSED.
        if ((1 != poll(&pfd, 1, timeoutMs)) || (0 != getsockopt(sock, SOL_SOCKET, SO_ERROR, &err, &errLen)) ||
            (0 != err))
        {
            close(sock);
            return InvalidSocket;
        }
    }
    // Callers get an ordinary blocking socket, whichever way the connection came about.
    SetSocketNonBlocking(sock, false);
    return sock;
}

// Mainly useful after binding to port 0, when the system has chosen the port.
uint16_t GetBoundPort(Socket sock)
{
    sockaddr_in sa;
    socklen_t len = sizeof(sa);
    if (0 != getsockname(sock, reinterpret_cast<sockaddr*>(&sa), &len))
    {
        return 0;
    }
    return ntohs(sa.sin_port);
}

//------------------------------------------------------------------------------
bool SetSocketNonBlocking(Socket sock, bool nonBlocking)
{
    const int flags = fcntl(sock, F_GETFL, 0);
    if (flags < 0)
    {
        return false;
    }
    // Changes this one flag and writes the others back as they were.
    const int newFlags = nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return 0 == fcntl(sock, F_SETFL, newFlags);
}

bool SetSocketNoDelay(Socket sock)
{
    const int one = 1;
    // Turns off Nagle's algorithm, so small writes go out at once instead of waiting to be joined.
    return 0 == setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
}

bool SetSocketReceiveBuffer(Socket sock, int bytes)
{
    return 0 == setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof(bytes));
}

//------------------------------------------------------------------------------
long ReceiveSocket(Socket sock, char* buffer, size_t size)
{
    ssize_t n;
    do
    {
        // A size of 0 also returns 0, which would look like the peer's close, so ask for at least
        // one byte.
        n = recv(sock, buffer, size, 0);
    } while ((n < 0) && (EINTR == errno));
    if (n >= 0)
    {
        return static_cast<long>(n);
    }
    return ((EAGAIN == errno) || (EWOULDBLOCK == errno)) ? SocketWouldBlock : SocketFailed;
}

long SendSocket(Socket sock, const char* data, size_t size)
{
    ssize_t n;
    do
    {
        // May take fewer bytes than offered, so callers must send the rest themselves.
        // MSG_NOSIGNAL turns a SIGPIPE into an ordinary error.
        n = send(sock, data, size, MSG_NOSIGNAL);
    } while ((n < 0) && (EINTR == errno));
    if (n >= 0)
    {
        return static_cast<long>(n);
    }
    return ((EAGAIN == errno) || (EWOULDBLOCK == errno)) ? SocketWouldBlock : SocketFailed;
}

bool WaitSocketReadable(Socket sock, int timeoutMs)
{
    pollfd pfd = {sock, POLLIN, 0};
    // Poll also reports errors and hang-ups, so true can mean that the next receive returns 0 or a
    // failure rather than data.
    return poll(&pfd, 1, timeoutMs) > 0;
}

//------------------------------------------------------------------------------
void ShutdownSocket(Socket sock, SocketShutdown how)
{
    const int h = (SocketShutdown::Receive == how) ? SHUT_RD : ((SocketShutdown::Send == how) ? SHUT_WR : SHUT_RDWR);
    // Ends traffic in the chosen direction but keeps the descriptor open, so CloseSocket is still
    // needed.
    shutdown(sock, h);
}

void CloseSocket(Socket sock)
{
    // InvalidSocket is ignored, so cleanup code needn't test for it. After closing, the system may
    // give the same number to a new socket, so the old value must not be used again.
    if (sock >= 0)
    {
        close(sock);
    }
}
}
