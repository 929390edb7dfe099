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

//------------------------------------------------------------------------------
//  A message is a line of the log (or lines) of its own, however its writer
//  ended it: one written without a line feed (a console trace, a message
//  from the sound engine) would otherwise run on into the next message. The
//  format gets the line feed, so that the handler still sees one message
//  with its arguments. An empty message stays empty.
//------------------------------------------------------------------------------
std::string LineFormat(const char* fmt, va_list args)
{
    char shortText[1024];
    va_list copy;
    va_copy(copy, args);
    const int length = vsnprintf(shortText, sizeof(shortText), fmt, copy);
    va_end(copy);
    std::string line(fmt);
    if (length <= 0)
    {
        return line;
    }
    char last = '\0';
    if (size_t(length) < sizeof(shortText))
    {
        last = shortText[length - 1];
    }
    else
    {
        // longer than the buffer: its last character is known only once it is written whole
        std::string text(size_t(length) + 1, '\0');
        va_copy(copy, args);
        vsnprintf(text.data(), text.size(), fmt, copy);
        va_end(copy);
        last = text[size_t(length) - 1];
    }
    if ('\n' != last)
    {
        line += '\n';
    }
    return line;
}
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
    const std::string line = LineFormat(fmt, args);
    if (logHandler)
    {
        logHandler->Print(line.c_str(), args);
    }
    else
    {
        vprintf(line.c_str(), args);
    }
    va_end(args);
}

void LogMessage(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const std::string line = LineFormat(fmt, args);
    if (logHandler)
    {
        logHandler->Message(line.c_str(), args);
    }
    else
    {
        vprintf(line.c_str(), args);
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
