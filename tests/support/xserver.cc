// An X server of the test's own: Xvfb, told to write its display number to a pipe once it
// takes clients.
#include "support/xserver.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/testenv.h"

// Runs Xvfb as a child process and learns its display number from it. The constructor spawns the
// child with the write end of a pipe, blocks in ReadDisplayNumber until a whole line arrives, and
// stores ":" plus the number. A failure is recorded as a non-fatal test failure and leaves the
// display empty. The destructor stops the child through the stored pid.
extern char** environ;

namespace testenv
{
namespace
{
// far longer than Xvfb takes to start, even on a loaded machine
const int StartTimeoutMs = 30000;

// the display number Xvfb writes (digits, then a newline); empty when the pipe closed first
// or the time ran out
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StartTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        pollfd p = {fd, POLLIN, 0};
        // Waits in slices of 100 ms, so that the deadline is checked again even when nothing
        // arrives; an interrupted poll simply goes round again.
        const int ready = poll(&p, 1, 100);
        if ((ready < 0) && (errno != EINTR))
        {
            return std::string();
        }
        if (ready <= 0)
        {
            continue;
        }
        char c = 0;
        // One byte at a time, stopping at the newline; a read of 0 bytes means that the write end
        // is closed.
        if (read(fd, &c, 1) != 1)
        {
            return std::string();
        }
        if (c == '\n')
        {
            return number;
        }
        number += c;
    }
    return std::string();
}
}

bool XServer::Available()
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size())
    {
        const size_t end = folders.find(':', start);
        // For "/usr/bin:/bin", the first pass takes 8 characters from 0, the second starts at 9
        // and runs to the end.
        const std::string folder = folders.substr(start, (end == std::string::npos ? folders.size() : end) - start);
        if (!folder.empty() && (access((folder + "/Xvfb").c_str(), X_OK) == 0))
        {
            return true;
        }
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    return false;
}

XServer::XServer()
{
    int fds[2];
    if (pipe(fds) != 0)
    {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return;
    }
    const std::string logPath = MakeTempDir("xvfb") + "/xvfb.log";
    std::vector<std::string> args = {"Xvfb",   "-displayfd", std::to_string(fds[1]), "-screen",
                                     "0",      "1280x800x24", "-nolisten",           "tcp"};
    // These pointers refer to the strings in args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
    {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int spawned = posix_spawnp(&this->pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child holds its own copy; with this one left open, a child that exits early would not
    // end the pipe, and the read would wait out the whole timeout.
    close(fds[1]);
    if (spawned != 0)
    {
        close(fds[0]);
        // Keeps the destructor from signalling a process that was not started.
        this->pid = -1;
        ADD_FAILURE() << "cannot start Xvfb: " << std::strerror(spawned);
        return;
    }
    const std::string number = ReadDisplayNumber(fds[0]);
    close(fds[0]);
    if (number.empty())
    {
        ADD_FAILURE() << "Xvfb did not start:\n" << ReadFile(logPath);
        return;
    }
    this->display = ":" + number;
}

XServer::~XServer()
{
    if (this->pid > 0)
    {
        kill(this->pid, SIGTERM);
        int status = 0;
        // Reaps the child, so no zombie is left, and blocks until it has exited.
        waitpid(this->pid, &status, 0);
    }
}
}
