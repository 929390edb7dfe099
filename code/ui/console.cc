/*
 * Registers the one console and turns formatted messages into lines of the engine log. Printf
 * hands its finished line to the virtual Print, so a derived console receives it too; Show and
 * Hide here only record the flag.
 */
#include "ui/console.h"

#include <cstdarg>
#include <cstdio>

#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(UI::Console, "UI::Console", Foundation::RefCounted);

namespace UI
{
Console* Console::Singleton = 0;

//------------------------------------------------------------------------------
Console::Console() :
    visible(false)
{
    z_assert(Singleton == 0);
    Singleton = this;
}

Console::~Console()
{
    z_assert(Singleton == this);
    Singleton = 0;
}

Console* Console::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

bool Console::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void Console::Print(const zString& text)
{
    // Passed as an argument, not as the format, so a percent sign in the text is printed as it
    // stands.
    LogPrintf("%s", text.Get());
}

void Console::Show()
{
    this->visible = true;
}

void Console::Hide()
{
    this->visible = false;
}

//------------------------------------------------------------------------------
void Console::Printf(const char* fmt, ...)
{
    static char buffer[PrintfBufferSize];
    va_list args;
    va_start(args, fmt);
    vsnprintf(buffer, sizeof(buffer), fmt, args);
    va_end(args);
    zString line(buffer);
    line.Append("\n");
    this->Print(line);
}
}
