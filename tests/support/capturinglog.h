#pragma once
// A log handler that keeps what the engine log prints, for tests that check a message. The
// failure path's report still goes to standard output, where the death tests read it.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "kernel/zloghandler.h"

namespace testenv
{
class CapturingLog : public zLogHandler
{
public:
    void Print(const char* msg, va_list args) override
    {
        char buf[8192];
        vsnprintf(buf, sizeof(buf), msg, args);
        this->text += buf;
    }
    void Error(const char* msg, va_list args) override
    {
        vprintf(msg, args);
        fflush(stdout);
    }
    bool Contains(const std::string& part) const
    {
        return std::string::npos != this->text.find(part);
    }

    std::string text;  // everything printed so far
};
}
