#pragma once
//------------------------------------------------------------------------------
//  zHttpServer: a script's HTTP client. Owns one zHttpSession and offers it
//  through script commands; a script creates one in the object tree when it
//  needs it (nothing makes one at start-up). Requests block the main thread
//  until the response or the session's time-out (zhttpsession.h for what
//  counts as a failed request).
//------------------------------------------------------------------------------
#include "kernel/zroot.h"
#include "network/zhttpsession.h"
#include "util/zstring.h"

class zHttpServer : public zRoot
{
public:
    zHttpServer();
    // destroys the session, disconnecting it
    ~zHttpServer() override;

    // disconnects a connected session first; a failure is logged with the session's reason
    bool Connect(const zString& serverName);
    void Disconnect();
    bool IsConnected() const;
    // connected servers only
    bool Get(const zString& object, zString& response);
    bool Post(const zString& object, const zString& body, zString& response);

    // the session, for settings the commands do not reach (credentials, time-out)
    zHttpSession& GetSession();

private:
    zHttpSession httpSession;
};

//------------------------------------------------------------------------------
inline bool zHttpServer::IsConnected() const
{
    return this->httpSession.IsConnected();
}

inline zHttpSession& zHttpServer::GetSession()
{
    return this->httpSession;
}
