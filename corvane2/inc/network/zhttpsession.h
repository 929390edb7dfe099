#pragma once
//------------------------------------------------------------------------------
//  zHttpSession: a blocking HTTP client for one web server at a time.
//
//  Set the server name ("host", "host:port", "http://host[:port]" or
//  "https://host[:port]"), connect, then send GET and POST requests for
//  object paths on that server; each returns the response body as text.
//
//  Rules:
//  - A request counts as done only when a response with a status below 400
//    arrived; an error page is a failed request (its body is still handed
//    back), as are refused connections and time-outs. The reason is in
//    GetLastError and in the log.
//  - HTTPS certificates are always verified.
//  - A user name and password travel over HTTPS only, unless the caller
//    allows plain HTTP for them explicitly.
//  - Cookies the server sets are reported (GetCookie) and, over HTTPS, kept
//    and sent back to it; over plain HTTP they are forgotten after each
//    request unless the caller allows plain HTTP for them (a caller can always
//    send one itself as an extra header). Their text never goes to the log.
//  - Requests block the calling thread for at most the time-out.
//------------------------------------------------------------------------------
#include "util/zstring.h"

namespace platform
{
struct HttpConnection;
}

class zHttpSession
{
public:
    // not connected, the default agent name, a time-out of 60 seconds
    zHttpSession();
    // disconnects a connected session
    ~zHttpSession();
    zHttpSession(const zHttpSession&) = delete;
    zHttpSession& operator=(const zHttpSession&) = delete;

    //--- connection ------------------------------------------------------------
    // needs a server and agent name and no connection; false with the reason in GetLastError
    bool Connect();
    void Disconnect();
    bool IsConnected() const;

    //--- requests (connected sessions only) ------------------------------------------
    // extraHeaders: "Name: value" lines separated by CR LF, or empty
    bool Get(const zString& object, const zString& extraHeaders, zString& response);
    // sends exactly the body's bytes, with no content type of its own
    bool Post(const zString& object, const zString& extraHeaders, const zString& body, zString& response);

    //--- settings and results -------------------------------------------------------
    void SetServerName(const zString& name);
    const zString& GetServerName() const;
    void SetAgentName(const zString& name);
    const zString& GetAgentName() const;
    void SetUserName(const zString& name);
    const zString& GetUserName() const;
    void SetPassword(const zString& pw);
    const zString& GetPassword() const;
    // lets a user name, password and cookies go over plain HTTP, where anyone on the way can
    // read them
    void SetAllowPlainHttpSecrets(bool b);
    bool GetAllowPlainHttpSecrets() const;
    // seconds a whole request may take (also the connection's limit); 0 for none
    void SetTimeout(double seconds);
    double GetTimeout() const;
    const zString& GetLastError() const;
    // the HTTP status of the last request that got a response, else 0
    int GetLastStatus() const;
    // the cookies held for the last requested object
    const zString& GetCookie() const;

private:
    bool Request(const char* verb, const zString& object, const zString& extraHeaders, const zString* body,
                 zString& response);

    bool isConnected;
    zString userName;
    zString password;
    zString serverName;
    zString agentName;
    zString lastError;
    zString cookie;
    bool allowPlainHttpSecrets;
    bool isSecure;  // the connected server is spoken to over https
    double timeout;
    int lastStatus;
    platform::HttpConnection* hInternet;  // owned; null while closed
};

//------------------------------------------------------------------------------
inline bool zHttpSession::IsConnected() const
{
    return this->isConnected;
}

inline void zHttpSession::SetServerName(const zString& name)
{
    this->serverName = name;
}

inline const zString& zHttpSession::GetServerName() const
{
    return this->serverName;
}

inline void zHttpSession::SetAgentName(const zString& name)
{
    this->agentName = name;
}

inline const zString& zHttpSession::GetAgentName() const
{
    return this->agentName;
}

inline void zHttpSession::SetUserName(const zString& name)
{
    this->userName = name;
}

inline const zString& zHttpSession::GetUserName() const
{
    return this->userName;
}

inline void zHttpSession::SetPassword(const zString& pw)
{
    this->password = pw;
}

inline const zString& zHttpSession::GetPassword() const
{
    return this->password;
}

inline void zHttpSession::SetAllowPlainHttpSecrets(bool b)
{
    this->allowPlainHttpSecrets = b;
}

inline bool zHttpSession::GetAllowPlainHttpSecrets() const
{
    return this->allowPlainHttpSecrets;
}

inline void zHttpSession::SetTimeout(double seconds)
{
    this->timeout = seconds;
}

inline double zHttpSession::GetTimeout() const
{
    return this->timeout;
}

inline const zString& zHttpSession::GetLastError() const
{
    return this->lastError;
}

inline int zHttpSession::GetLastStatus() const
{
    return this->lastStatus;
}

inline const zString& zHttpSession::GetCookie() const
{
    return this->cookie;
}
