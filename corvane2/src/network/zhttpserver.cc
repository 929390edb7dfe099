/*
 * Wraps an HTTP session in a kernel class, so that scripts can connect to a web server and send it
 * GET and POST requests. The work is done by the httpSession member; a connection must stand
 * before a request is made.
 */
#include "network/zhttpserver.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"

void zhttpserver_initcmds(zClass* cl);
z_implement_class(zhttpserver, zHttpServer, "zroot", zhttpserver_initcmds)

zHttpServer::zHttpServer()
{
}

zHttpServer::~zHttpServer()
{
}

bool zHttpServer::Connect(const zString& serverName)
{
    // zHttpSession::Connect asserts that it is not connected, so a second Connect has to close the
    // old session first.
    if (this->httpSession.IsConnected())
    {
        this->httpSession.Disconnect();
    }
    this->httpSession.SetServerName(serverName);
    if (!this->httpSession.Connect())
    {
        LogPrintf("zHttpServer::Connect(): error '%s'\n", this->httpSession.GetLastError().Get());
        return false;
    }
    return true;
}

void zHttpServer::Disconnect()
{
    this->httpSession.Disconnect();
}

bool zHttpServer::Get(const zString& object, zString& response)
{
    z_assert(this->httpSession.IsConnected());
    return this->httpSession.Get(object, zString(), response);
}

bool zHttpServer::Post(const zString& object, const zString& body, zString& response)
{
    z_assert(this->httpSession.IsConnected());
    return this->httpSession.Post(object, zString(), body, response);
}
