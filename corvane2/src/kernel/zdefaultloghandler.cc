/*
 * Sends a log message to two places: a line buffer that callers can fetch, and standard output.
 * Errors and debug output are also flushed at once, while ordinary messages may wait in the stdout
 * buffer.
 */
#include "kernel/zdefaultloghandler.h"

#include <cstdio>
#include <cstring>

#include "kernel/zassert.h"

zDefaultLogHandler::zDefaultLogHandler()
{
}

zDefaultLogHandler::~zDefaultLogHandler()
{
}

void zDefaultLogHandler::PutLineBuffer(const char* msg, va_list args)
{
    z_assert(msg);
    z_assert(strlen(msg) < 1024);
    char buf[2048];
    // Text beyond 2047 characters is cut in the line buffer only.
    vsnprintf(buf, sizeof(buf), msg, args);
    this->lineBuffer.Put(buf);
}

void zDefaultLogHandler::Print(const char* msg, va_list args)
{
    // The line buffer checks the format first, so a bad format never reaches printf.
    va_list copy;
    // Formatting uses up a va_list, so each of the two passes needs its own.
    va_copy(copy, args);
    this->PutLineBuffer(msg, copy);
    va_end(copy);
    vprintf(msg, args);
}

void zDefaultLogHandler::Message(const char* msg, va_list args)
{
    zDefaultLogHandler::Print(msg, args);
}

void zDefaultLogHandler::Error(const char* msg, va_list args)
{
    zDefaultLogHandler::Print(msg, args);
    fflush(stdout);
}

void zDefaultLogHandler::OutputDebug(const char* msg, va_list args)
{
    zDefaultLogHandler::Print(msg, args);
    fflush(stdout);
}

zLineBuffer* zDefaultLogHandler::GetLineBuffer()
{
    return &this->lineBuffer;
}
