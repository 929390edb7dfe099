/*
 * Base log handler that discards all output and only tracks whether it is open. Open and Close
 * must alternate, which zSetLogHandler keeps to by closing the old handler before opening the
 * next.
 */
#include "kernel/zloghandler.h"

#include "kernel/zassert.h"

zLogHandler::zLogHandler() : isOpen(false)
{
}

zLogHandler::~zLogHandler()
{
}

bool zLogHandler::Open()
{
    z_assert(!this->isOpen);
    this->isOpen = true;
    return true;
}

void zLogHandler::Close()
{
    z_assert(this->isOpen);
    this->isOpen = false;
}

void zLogHandler::Print(const char* /*msg*/, va_list /*args*/)
{
}

void zLogHandler::Message(const char* /*msg*/, va_list /*args*/)
{
}

void zLogHandler::Error(const char* /*msg*/, va_list /*args*/)
{
}

void zLogHandler::OutputDebug(const char* /*msg*/, va_list /*args*/)
{
}

zLineBuffer* zLogHandler::GetLineBuffer()
{
    // Null tells the caller that this handler keeps no lines.
    return nullptr;
}
