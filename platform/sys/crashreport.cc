/*
 * Routes fatal signals to one process-wide handler, and separately writes a text with a backtrace
 * to a file or descriptor. Installing stores the handler and binds the signals to OnCrashSignal,
 * which passes on the signal's name and then raises the signal again. The handler itself decides
 * whether to write a report.
 */
#include "platform/sys/crashreport.h"

#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace platform
{
namespace
{
CrashSignalHandler crashHandler = nullptr;

bool WriteAll(int fd, const char* text)
{
    size_t left = std::strlen(text);
    while (left > 0)
    {
        ssize_t n = write(fd, text, left);
        if (n <= 0)
        {
            return false;
        }
        // write may take only part: 3 of 10 bytes leaves 7 for the next pass.
        text += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

const char* CrashSignalName(int signal)
{
    switch (signal)
    {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

void OnCrashSignal(int signal)
{
    // The handler is installed with SA_RESETHAND: a crash inside it takes the default course.
    if (crashHandler)
    {
        crashHandler(CrashSignalName(signal));
    }
    // The signal is blocked while its handler runs, so this one stays pending and takes the
    // default action on return.
    raise(signal);
}
}

bool WriteCrashReport(const char* path, const char* text)
{
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        return false;
    }
    const bool ok = WriteCrashReport(fd, text);
    close(fd);
    return ok;
}

bool WriteCrashReport(int fd, const char* text)
{
    bool ok = WriteAll(fd, text) && WriteAll(fd, "\nbacktrace:\n");
    if (ok)
    {
        void* frames[64];
        int count = backtrace(frames, 64);
        // Writes straight to the descriptor, where backtrace_symbols would allocate its result.
        backtrace_symbols_fd(frames, count, fd);
    }
    return ok;
}

namespace
{
void Install(CrashSignalHandler handler, std::initializer_list<int> signals)
{
    // backtrace() loads the unwinder on its first call, which allocates: do it here, not in
    // the signal handler.
    void* frames[4];
    backtrace(frames, 4);

    // Static because the kernel keeps using this memory after Install returns.
    static char altStack[64 * 1024];
    stack_t stack = {};
    stack.ss_sp = altStack;
    stack.ss_size = sizeof(altStack);
    sigaltstack(&stack, nullptr);

    // Set before the first sigaction, so a signal arriving during the loop already finds it.
    crashHandler = handler;
    struct sigaction action = {};
    action.sa_handler = OnCrashSignal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : signals)
    {
        sigaction(signal, &action, nullptr);
    }
}
}

void InstallCrashSignalHandlers(CrashSignalHandler handler)
{
    Install(handler, {SIGSEGV, SIGBUS, SIGILL, SIGFPE});
}

void InstallCrashSignalHandlersWithAbort(CrashSignalHandler handler)
{
    Install(handler, {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT});
}
}
