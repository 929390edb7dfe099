//------------------------------------------------------------------------------
//  physics/odelibrary.cc
//------------------------------------------------------------------------------
#include "physics/odelibrary.h"

#include <cstdarg>
#include <cstdio>

#include <ode/ode.h>

#include "kernel/zassert.h"
#include "kernel/zlog.h"

namespace Physics
{
// Counts the users of the ODE library, so that the first Open() initialises it and installs the
// report handlers and the last Close() shuts it down. Errors and failed internal checks end the
// program, while plain messages are only logged.
int OdeLibrary::openCount = 0;

namespace
{
void FormatReport(char* buf, size_t size, int errnum, const char* msg, va_list ap)
{
    char text[1024];
    // Overlong text is cut at 1023 characters, which leaves room in the callers' 1100 bytes for
    // the number in front.
    vsnprintf(text, sizeof(text), msg, ap);
    snprintf(buf, size, "%d: %s", errnum, text);
}

// ODE must not be returned to after an error: the failure path ends the program
[[noreturn]] void OdeError(int errnum, const char* msg, va_list ap)
{
    char buf[1100];
    FormatReport(buf, sizeof(buf), errnum, msg, ap);
    FatalError("ODE Error %s\n", buf);
}

// a check inside ODE failed: the library's state is broken
[[noreturn]] void OdeDebug(int errnum, const char* msg, va_list ap)
{
    char buf[1100];
    FormatReport(buf, sizeof(buf), errnum, msg, ap);
    FatalError("ODE INTERNAL ERROR %s\n", buf);
}

void OdeMessage(int errnum, const char* msg, va_list ap)
{
    char buf[1100];
    FormatReport(buf, sizeof(buf), errnum, msg, ap);
    LogPrintf("ODE Message %s\n", buf);
}
}

//------------------------------------------------------------------------------
void OdeLibrary::Open()
{
    // The test sees the count before the increment, so nested calls only count up.
    if (0 == openCount++)
    {
        dInitODE2(0);
        dSetErrorHandler(&OdeError);
        dSetDebugHandler(&OdeDebug);
        dSetMessageHandler(&OdeMessage);
    }
}

void OdeLibrary::Close()
{
    z_assert(openCount > 0);
    // Here the count is tested after the decrement: two Open() calls need two Close() calls.
    if (0 == --openCount)
    {
        dCloseODE();
    }
}

bool OdeLibrary::IsOpen()
{
    return openCount > 0;
}
}
