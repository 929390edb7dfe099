#include "platform/sys/singleinstance.h"

#include "platform/sys/sysfolders.h"
#include "platform/window/window.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace platform
{
struct InstanceLock
{
    int lockFd = -1;
    int listenFd = -1;
    int wakePipe[2] = {-1, -1};
    std::string socketPath;
    std::thread listener;
};

namespace
{
// How long either side waits for the other.
constexpr int AnswerTimeoutMs = 2000;
// A request is one title and a newline.
constexpr size_t MaxRequest = 1024;

std::string Folder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
    {
        return runtime;
    }
    std::string state = GetUserFolder(UserFolder::State);
    MakeFolders(state);
    return state;
}

std::string SafeName(const char* name)
{
    // An empty name or one starting with '.' (hidden, or "." and "..") gets a leading '_'.
    std::string out = (name[0] == '\0' || name[0] == '.') ? "_" : "";
    for (const char* c = name; *c; c++)
    {
        const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                           *c == '.' || *c == '-' || *c == '_';
        out += plain ? *c : '_';
    }
    return out;
}

bool FillAddress(const std::string& path, sockaddr_un& addr)
{
    std::memset(&addr, 0, sizeof(addr));
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof(addr.sun_path))
    {
        return false;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

void SetTimeouts(int fd, int ms)
{
    timeval tv;
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
}

bool SameUser(int fd)
{
    ucred cred;
    socklen_t len = sizeof(cred);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
    {
        return false;
    }
    return cred.uid == getuid();
}

// Reads one request line; false when it does not arrive whole in time.
bool ReadLine(int fd, std::string& line)
{
    char buf[256];
    while (line.size() < MaxRequest)
    {
        const ssize_t n = recv(fd, buf, sizeof(buf), 0);
        if (n <= 0)
        {
            return false;
        }
        line.append(buf, size_t(n));
        const size_t end = line.find('\n');
        if (end != std::string::npos)
        {
            line.resize(end);
            return true;
        }
    }
    return false;
}

void Answer(int client)
{
    SetTimeouts(client, AnswerTimeoutMs);
    std::string title;
    char reply = '0';
    if (SameUser(client) && ReadLine(client, title) && RequestRaiseMainWindow(title.c_str()))
    {
        reply = '1';
    }
    send(client, &reply, 1, MSG_NOSIGNAL);
}

void Listen(InstanceLock* lock)
{
    for (;;)
    {
        pollfd fds[2] = {{lock->listenFd, POLLIN, 0}, {lock->wakePipe[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return;
        }
        if (fds[1].revents)
        {
            return;
        }
        if (fds[0].revents & POLLIN)
        {
            const int client = accept4(lock->listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0)
            {
                Answer(client);
                close(client);
            }
        }
    }
}

// The socket on which raise requests arrive; false leaves the claim without one.
bool StartListener(InstanceLock* lock)
{
    sockaddr_un addr;
    if (!FillAddress(lock->socketPath, addr))
    {
        std::fprintf(stderr, "platform: instance socket path too long: %s\n", lock->socketPath.c_str());
        return false;
    }
    lock->listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (lock->listenFd < 0)
    {
        return false;
    }
    // a socket left by a holder that died; the lock says nobody serves it now
    unlink(lock->socketPath.c_str());
    const mode_t old = umask(0077);
    const bool bound = bind(lock->listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    umask(old);
    if (!bound || listen(lock->listenFd, 4) != 0 || pipe2(lock->wakePipe, O_CLOEXEC) != 0)
    {
        std::fprintf(stderr, "platform: cannot listen on %s: %s\n", lock->socketPath.c_str(), std::strerror(errno));
        close(lock->listenFd);
        lock->listenFd = -1;
        return false;
    }
    lock->listener = std::thread(Listen, lock);
    return true;
}
}

//------------------------------------------------------------------------------
InstanceLock* ClaimInstance(const char* name, bool& otherRunning)
{
    otherRunning = false;
    const std::string base = Folder() + "/" + SafeName(name ? name : "");
    const std::string lockPath = base + ".lock";
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        std::fprintf(stderr, "platform: cannot open %s: %s\n", lockPath.c_str(), std::strerror(errno));
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        if (errno != EWOULDBLOCK)
        {
            std::fprintf(stderr, "platform: cannot lock %s: %s\n", lockPath.c_str(), std::strerror(errno));
            close(fd);
            return nullptr;
        }
        // another process holds it: this claim holds nothing
        close(fd);
        otherRunning = true;
        return new InstanceLock;
    }
    InstanceLock* lock = new InstanceLock;
    lock->lockFd = fd;
    lock->socketPath = base + ".sock";
    StartListener(lock);
    return lock;
}

void ReleaseInstance(InstanceLock* lock)
{
    if (!lock)
    {
        return;
    }
    if (lock->listener.joinable())
    {
        const char wake = 1;
        (void)!write(lock->wakePipe[1], &wake, 1);
        lock->listener.join();
        close(lock->wakePipe[0]);
        close(lock->wakePipe[1]);
        close(lock->listenFd);
        unlink(lock->socketPath.c_str());
    }
    // the lock file stays: removing it could let two processes lock different files
    if (lock->lockFd >= 0)
    {
        close(lock->lockFd);
    }
    delete lock;
}

bool AskInstanceToRaise(const char* name, const char* title)
{
    const std::string path = Folder() + "/" + SafeName(name ? name : "") + ".sock";
    sockaddr_un addr;
    if (!FillAddress(path, addr))
    {
        return false;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
    {
        return false;
    }
    bool raised = false;
    SetTimeouts(fd, AnswerTimeoutMs);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 && SameUser(fd))
    {
        std::string request = title ? title : "";
        request = request.substr(0, request.find('\n')) + "\n";
        char reply = 0;
        if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size()) &&
            recv(fd, &reply, 1, 0) == 1)
        {
            raised = (reply == '1');
        }
    }
    close(fd);
    return raised;
}
}
