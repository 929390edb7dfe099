#include "platform/sys/singleinstance.h"

#include "platform/sys/sysfolders.h"
#include "platform/sys/termination.h"
#include "platform/window/window.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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
// How often a copy waiting for a closing one looks at the claim again.
constexpr int ClosingPollMs = 100;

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

// Whether the process at the other end is this user's; its process id then, when asked for.
bool SameUser(int fd, int* pid = nullptr)
{
    ucred cred;
    socklen_t len = sizeof(cred);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
    {
        return false;
    }
    if (pid)
    {
        *pid = int(cred.pid);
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

// The replies to a raise request: raised, not raised (no window of that title), unseen (a
// window no screen shows: nothing to bring to the front), and closing (the window is going:
// the asker waits for this process's end).
constexpr char Raised = '1';
constexpr char NotRaised = '0';
constexpr char Unseen = 'u';
constexpr char Closing = 'c';

void Answer(int client)
{
    SetTimeouts(client, AnswerTimeoutMs);
    std::string title;
    char reply = NotRaised;
    if (SameUser(client) && ReadLine(client, title))
    {
        if (IsMainWindowClosing())
        {
            reply = Closing;
        }
        else if (IsMainWindowUnseen())
        {
            reply = Unseen;
        }
        else if (RequestRaiseMainWindow(title.c_str()))
        {
            reply = Raised;
        }
    }
    send(client, &reply, 1, MSG_NOSIGNAL);
}

// Sends the raise request to the holder's socket in the folder; its reply, or 0 when there is no
// socket or no reply in time. holderPid, when given, is the answering process's id (0 without
// an answer).
char AskToRaise(const std::string& folder, const std::string& name, const char* title, int* holderPid = nullptr)
{
    if (holderPid)
    {
        *holderPid = 0;
    }
    const std::string path = folder + "/" + name + ".sock";
    sockaddr_un addr;
    struct stat info;
    // a link could lead the request to a socket anywhere
    if (!FillAddress(path, addr) || (lstat(path.c_str(), &info) != 0) || !S_ISSOCK(info.st_mode))
    {
        return 0;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
    {
        return 0;
    }
    char reply = 0;
    SetTimeouts(fd, AnswerTimeoutMs);
    int pid = 0;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 && SameUser(fd, &pid))
    {
        std::string request = title ? title : "";
        request = request.substr(0, request.find('\n')) + "\n";
        if ((send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) ||
            (recv(fd, &reply, 1, 0) != 1))
        {
            reply = 0;
        }
    }
    close(fd);
    if (holderPid && (reply != 0))
    {
        *holderPid = pid;
    }
    return reply;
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

// The lock file of the folder as it stands, or made new as a plain file; never through a link.
int OpenLockFile(int folderFd, const std::string& path, const std::string& fileName, InstanceClaim& claim,
                 std::string& why)
{
    // a second pass only when another process made the file between the two opens
    for (int pass = 0; pass < 2; pass++)
    {
        int fd = openat(folderFd, fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if ((fd < 0) && (errno == ENOENT))
        {
            fd = openat(folderFd, fileName.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if ((fd < 0) && (errno == EEXIST))
            {
                continue;
            }
            if (fd < 0)
            {
                claim = InstanceClaim::NoLockFile;
                why = "cannot make the lock file '" + path + "': " + std::strerror(errno);
                return -1;
            }
        }
        else if (fd < 0)
        {
            claim = InstanceClaim::BadLockFile;
            why = "the lock file '" + path + "' " +
                  ((errno == ELOOP) ? std::string("is a symbolic link") : "cannot be read: " + std::string(std::strerror(errno)));
            return -1;
        }
        struct stat info;
        const char* wrong = nullptr;
        if (fstat(fd, &info) != 0)
        {
            wrong = "cannot be examined";
        }
        else if (S_ISDIR(info.st_mode))
        {
            wrong = "is a folder";
        }
        else if (!S_ISREG(info.st_mode))
        {
            wrong = "is no plain file";
        }
        else if (info.st_nlink != 1)
        {
            // another name of the same file may stand anywhere on the disk
            wrong = "has other names (hard links)";
        }
        if (wrong)
        {
            close(fd);
            claim = InstanceClaim::BadLockFile;
            why = "the lock file '" + path + "' " + wrong;
            return -1;
        }
        return fd;
    }
    claim = InstanceClaim::NoLockFile;
    why = "the lock file '" + path + "' keeps changing";
    return -1;
}

// The lock file of the folder, locked by this process; -1 with claim and why set otherwise.
int LockFileIn(const std::string& folder, const std::string& name, InstanceClaim& claim, std::string& why)
{
    why.clear();
    const std::string lockPath = folder + "/" + name + ".lock";
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
    {
        claim = InstanceClaim::NoLockFile;
        why = "cannot open the folder '" + folder + "': " + std::strerror(errno);
        return -1;
    }
    const int fd = OpenLockFile(folderFd, lockPath, name + ".lock", claim, why);
    close(folderFd);
    if (fd < 0)
    {
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK)
        {
            claim = InstanceClaim::OtherRunning;
            return -1;
        }
        claim = InstanceClaim::NoLockFile;
        why = "cannot lock '" + lockPath + "': " + std::strerror(error);
        return -1;
    }
    claim = InstanceClaim::Claimed;
    return fd;
}
}

//------------------------------------------------------------------------------
InstanceLock* ClaimInstanceIn(const std::string& folder, const std::string& name, InstanceClaim& claim,
                              std::string& why)
{
    const int fd = LockFileIn(folder, name, claim, why);
    if (fd < 0)
    {
        return nullptr;
    }
    InstanceLock* lock = new InstanceLock;
    lock->lockFd = fd;
    lock->socketPath = folder + "/" + name + ".sock";
    StartListener(lock);
    return lock;
}

InstanceLock* ClaimInstance(const char* name, bool& otherRunning)
{
    InstanceClaim claim = InstanceClaim::NoLockFile;
    std::string why;
    InstanceLock* lock = ClaimInstanceIn(Folder(), SafeName(name ? name : ""), claim, why);
    otherRunning = (claim == InstanceClaim::OtherRunning);
    if (otherRunning)
    {
        // this claim holds nothing
        return new InstanceLock;
    }
    if (!lock)
    {
        std::fprintf(stderr, "platform: %s\n", why.c_str());
    }
    return lock;
}

void StopAnsweringRaises(InstanceLock* lock)
{
    if (!lock || !lock->listener.joinable())
    {
        return;
    }
    const char wake = 1;
    (void)!write(lock->wakePipe[1], &wake, 1);
    lock->listener.join();
    close(lock->wakePipe[0]);
    close(lock->wakePipe[1]);
    close(lock->listenFd);
    lock->wakePipe[0] = lock->wakePipe[1] = lock->listenFd = -1;
    // gone with the listener: a copy that looks finds a holder that no longer answers
    unlink(lock->socketPath.c_str());
}

void ReleaseInstance(InstanceLock* lock)
{
    if (!lock)
    {
        return;
    }
    StopAnsweringRaises(lock);
    // the lock file stays: removing it could let two processes lock different files
    if (lock->lockFd >= 0)
    {
        close(lock->lockFd);
    }
    delete lock;
}

bool WaitWhileInstanceCloses(const char* name, const char* title, int waitMs)
{
    return WaitWhileInstanceClosesIn(Folder(), SafeName(name ? name : ""), title, waitMs);
}

bool WaitWhileInstanceClosesIn(const std::string& folder, const std::string& name, const char* title, int waitMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs > 0 ? waitMs : 0);
    bool waited = false;
    for (;;)
    {
        InstanceClaim claim = InstanceClaim::NoLockFile;
        std::string why;
        const int fd = LockFileIn(folder, name, claim, why);
        if (fd >= 0)
        {
            // free: the look lets go at once; the caller claims it as every start does
            close(fd);
            return waited;
        }
        if ((claim != InstanceClaim::OtherRunning) || TerminationRequested() ||
            (std::chrono::steady_clock::now() >= until))
        {
            return false;
        }
        // a holder that answers with its window, raised or not, is running: not waited for
        const char reply = AskToRaise(folder, name, title);
        if ((reply == Raised) || (reply == NotRaised) || (reply == Unseen))
        {
            return false;
        }
        waited = true;
        timespec pause = {0, long(ClosingPollMs) * 1000000L};
        nanosleep(&pause, nullptr);
    }
}

RaiseAnswer AskInstanceToRaise(const char* name, const char* title, int* holderPid)
{
    return AskInstanceToRaiseIn(Folder(), SafeName(name ? name : ""), title, holderPid);
}

RaiseAnswer AskInstanceToRaiseIn(const std::string& folder, const std::string& name, const char* title,
                                 int* holderPid)
{
    switch (AskToRaise(folder, name, title, holderPid))
    {
        case Raised: return RaiseAnswer::Raised;
        case Unseen: return RaiseAnswer::Unseen;
        default: return RaiseAnswer::NotRaised;
    }
}
}
