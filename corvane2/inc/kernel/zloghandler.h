#pragma once
//------------------------------------------------------------------------------
//  zLogHandler: where the kernel sends every message of the program.
//
//  The free functions of kernel/zlog.h (LogPrintf, LogMessage, FatalError)
//  reach the installed handler; this base does nothing with the text.
//  Installing a handler opens it, replacing it closes it.
//------------------------------------------------------------------------------
#include <cstdarg>

class zLineBuffer;

class zLogHandler
{
public:
    zLogHandler();
    virtual ~zLogHandler();

    // asserts that it is closed, then opens; false when the handler's output cannot be opened
    // (it still takes messages then)
    virtual bool Open();
    // asserts that it is open, then closes
    virtual void Close();

    // --- output; msg is a printf format, args its arguments ---
    // ordinary output
    virtual void Print(const char* msg, va_list args);
    // a notice the user should see
    virtual void Message(const char* msg, va_list args);
    // the text of a fatal error, just before the program ends
    virtual void Error(const char* msg, va_list args);
    // text for a debugger
    virtual void OutputDebug(const char* msg, va_list args);

    // the recent output lines, owned by the handler and valid while it lives; null when the
    // handler keeps none
    virtual zLineBuffer* GetLineBuffer();

    bool IsOpen() const;

protected:
    bool isOpen;
};

//------------------------------------------------------------------------------
inline bool zLogHandler::IsOpen() const
{
    return this->isOpen;
}
