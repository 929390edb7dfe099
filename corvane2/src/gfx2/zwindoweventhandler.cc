/*
 * The base for receivers of window events. zWindowHandler calls OnRegister and OnUnregister as it
 * adds and removes a handler, and the flag lets the asserts catch double registration and
 * destruction while still listed.
 */
#include "gfx2/zwindoweventhandler.h"

#include "kernel/zassert.h"

zWindowEventHandler::zWindowEventHandler() :
    isRegistered(false)
{
}

zWindowEventHandler::~zWindowEventHandler()
{
    z_assert(!this->isRegistered);
}

void zWindowEventHandler::OnRegister()
{
    z_assert(!this->isRegistered);
    this->isRegistered = true;
}

void zWindowEventHandler::OnUnregister()
{
    z_assert(this->isRegistered);
    this->isRegistered = false;
}

void zWindowEventHandler::OnEvent(const zWindowEvent&)
{
}
