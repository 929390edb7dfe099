#include "kernel/zlog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kernel/zcrashdump.h"
#include "kernel/zfuzzstop.h"
#include "kernel/zloghandler.h"
#include "platform/sys/library.h"

namespace
{
zLogHandler* logHandler = nullptr;
// set while FatalError runs: a failure on the fatal path itself must not loop
bool inFatalError = false;
}

#ifdef BRINHOLT_FUZZ
void (*zFuzzStopHandler)() = nullptr;
#endif

bool zSetLogHandler(zLogHandler* handler)
{
    if (logHandler)
    {
        logHandler->Close();
    }
    logHandler = handler;
    return handler ? handler->Open() : true;
}

zLogHandler* zGetLogHandler()
{
    return logHandler;
}

void LogPrintf(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    if (logHandler)
    {
        logHandler->Print(fmt, args);
    }
    else
    {
        vprintf(fmt, args);
    }
    va_end(args);
}

void LogMessage(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    if (logHandler)
    {
        logHandler->Message(fmt, args);
    }
    else
    {
        vprintf(fmt, args);
    }
    va_end(args);
}

void FatalError(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
#ifdef BRINHOLT_FUZZ
    if (zFuzzStopHandler)
    {
        // the text goes to the log as an ordinary line (a harness that keeps the log shows it)
        if (logHandler)
        {
            va_list copy;
            va_copy(copy, args);
            logHandler->Print(fmt, copy);
            va_end(copy);
        }
        zFuzzStopHandler();
    }
#endif
    if (inFatalError)
    {
        // the handler or the report failed while handling a fatal error: print and stop
        vprintf(fmt, args);
        fflush(stdout);
        abort();
    }
    inFatalError = true;

    char text[4096];
    va_list copy;
    va_copy(copy, args);
    vsnprintf(text, sizeof(text), fmt, copy);
    va_end(copy);
    WriteCrashDump(text);

    if (logHandler)
    {
        logHandler->Error(fmt, args);
    }
    else
    {
        vprintf(fmt, args);
        fflush(stdout);
    }
    va_end(args);
    abort();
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

void* LoadLibraryWithMessage(const char* name)
{
    std::string error;
    void* handle = platform::OpenLibrary(name, error);
    if (!handle)
    {
        LogPrintf("Could not load dll '%s'\nError was:\n%s\n", name, error.c_str());
    }
    return handle;
}
