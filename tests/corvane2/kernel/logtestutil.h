#pragma once
// Helpers of the log tests: calling a handler's operations with printf-style arguments,
// reading its newest line, and giving a test a state folder of its own.
#include <cstdarg>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kernel/zloghandler.h"
#include "support/testenv.h"
#include "util/zlinebuffer.h"

namespace logtest
{
using Operation = void (zLogHandler::*)(const char*, va_list);

// Calls the handler's operation (&zLogHandler::Print, ::Error, ...) with a format and arguments.
inline void Call(zLogHandler& handler, Operation operation, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    (handler.*operation)(fmt, args);
    va_end(args);
}

// The newest non-empty line of the handler's line buffer; empty when there is none.
inline std::string NewestLine(zLogHandler& handler)
{
    const char* lines[1];
    return handler.GetLineBuffer()->GetLines(lines, 1) == 1 ? lines[0] : "";
}

// Points $XDG_STATE_HOME at a folder named after the test. The name is fixed, so a death
// test's child, which runs the test body again, writes where the parent looks.
inline std::string UseStateFolder(const std::string& name)
{
    std::string folder = testenv::Root() + "/" + name;
    std::filesystem::create_directories(folder);
    setenv("XDG_STATE_HOME", folder.c_str(), 1);
    return folder;
}
}
