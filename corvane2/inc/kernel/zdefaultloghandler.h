#pragma once
//------------------------------------------------------------------------------
//  zDefaultLogHandler: the console handler the kernel starts with. Text goes
//  to standard output and into a line buffer of the newest 256 lines, which
//  the console and the GUI's command entry read back.
//------------------------------------------------------------------------------
#include "kernel/zloghandler.h"
#include "util/zlinebuffer.h"

class zDefaultLogHandler : public zLogHandler
{
public:
    zDefaultLogHandler();
    ~zDefaultLogHandler() override;

    // to standard output, then into the line buffer
    void Print(const char* msg, va_list args) override;
    // as Print
    void Message(const char* msg, va_list args) override;
    // as Print, then standard output is flushed
    void Error(const char* msg, va_list args) override;
    // as Print, then standard output is flushed
    void OutputDebug(const char* msg, va_list args) override;
    // the handler's own line buffer
    zLineBuffer* GetLineBuffer() override;

protected:
    // formats the text (at most 2047 characters) and appends it to the line buffer; the
    // format text must be shorter than 1024 characters
    void PutLineBuffer(const char* msg, va_list args);

    zLineBuffer lineBuffer;
};
