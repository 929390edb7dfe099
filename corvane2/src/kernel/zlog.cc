#include "kernel/zlog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

// First cut: standard output only. The log handlers and the crash report plug in here.

void LogPrintf(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::vprintf(fmt, args);
    va_end(args);
}

void LogMessage(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::vprintf(fmt, args);
    va_end(args);
}

void FatalError(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::vprintf(fmt, args);
    va_end(args);
    std::fflush(stdout);
    std::abort();
}

void AssertFailed(const char* exp, const char* file, int line)
{
    FatalError("*** CORVANE ASSERTION ***\nexpression: %s\nfile: %s\nline: %d\n", exp, file, line);
}

void AssertFailedMsg(const char* exp, const char* msg, const char* file, int line)
{
    FatalError("*** CORVANE ASSERTION ***\nprogrammer says: %s\nexpression: %s\nfile: %s\nline: %d\n",
               msg, exp, file, line);
}
