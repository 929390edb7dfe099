/*
 * Keeps one connection to a web server and runs requests over it. Connect parses the server name,
 * checks the credentials against the scheme and opens the handle that Request uses until
 * Disconnect closes it. Get and Post differ in the verb and the body they pass to Request.
 * Failures come back as false, with the reason in lastError; lastStatus holds the status of the
 * last reply.
 */
#include "network/zhttpsession.h"

#include <string>

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "platform/net/http.h"

zHttpSession::zHttpSession() :
    isConnected(false),
    agentName("Corvane2::HttpSession"),
    allowPlainHttpSecrets(false),
    isSecure(false),
    timeout(60.0),
    lastStatus(0),
    hInternet(nullptr)
{
}

zHttpSession::~zHttpSession()
{
    if (this->IsConnected())
    {
        this->Disconnect();
    }
}

//------------------------------------------------------------------------------
bool zHttpSession::Connect()
{
    z_assert(!this->IsConnected());
    z_assert(0 == this->hInternet);
    z_assert(!this->serverName.IsEmpty());
    z_assert(!this->agentName.IsEmpty());

    // There is no dial-up to bring up here: an unreachable server shows in the first request.
    platform::HttpServerAddress address;
    // The failure paths below leave hInternet null and isConnected false, so the caller can
    // correct the settings and call Connect again.
    std::string error;
    if (!platform::ParseHttpServerName(this->serverName.Get(), address, error))
    {
        this->lastError.Format("invalid server name: %s", error.c_str());
        return false;
    }
    // One of the two being set is enough to count as credentials. Over plain http they stop the
    // connection before it is opened, unless allowPlainHttpSecrets is set.
    const bool hasCredentials = !this->userName.IsEmpty() || !this->password.IsEmpty();
    if (hasCredentials && !address.secure && !this->allowPlainHttpSecrets)
    {
        this->lastError = "a user name and password are sent over https only";
        return false;
    }
    this->hInternet = platform::OpenHttpConnection(this->agentName.Get(), address, this->userName.Get(),
                                                  this->password.Get(), error);
    if (!this->hInternet)
    {
        this->lastError = "InternetOpen() failed!";
        return false;
    }
    // Request needs the scheme later to decide whether cookies may stay with the connection.
    this->isSecure = address.secure;
    this->isConnected = true;
    return true;
}

void zHttpSession::Disconnect()
{
    z_assert(this->IsConnected());
    platform::CloseHttpConnection(this->hInternet);
    this->hInternet = nullptr;
    this->isConnected = false;
}

//------------------------------------------------------------------------------
bool zHttpSession::Get(const zString& object, const zString& extraHeaders, zString& response)
{
    return this->Request("GET", object, extraHeaders, nullptr, response);
}

bool zHttpSession::Post(const zString& object, const zString& extraHeaders, const zString& body, zString& response)
{
    return this->Request("POST", object, extraHeaders, &body, response);
}

bool zHttpSession::Request(const char* verb, const zString& object, const zString& extraHeaders,
                           const zString* body, zString& response)
{
    z_assert(this->IsConnected());
    z_assert(!object.IsEmpty());

    platform::HttpRequest request;
    request.verb = verb;
    request.objectPath = object.Get();
    request.extraHeaders = extraHeaders.Get();
    // A null body means the verb has none (GET); an empty string from Post still sets the body
    // with length 0.
    if (body)
    {
        request.body = body->Get();
        request.bodyLength = static_cast<size_t>(body->Length());
    }
    // The timeout is kept in seconds and passed on in milliseconds: the default 60.0 becomes
    // 60000, for connecting and for the request alike.
    const long limitMs = static_cast<long>(this->timeout * 1000.0);
    request.timeoutMs = limitMs;
    request.connectTimeoutMs = limitMs;
    platform::HttpResponse reply;
    // Emptied before sending, so that a failed request leaves neither the text nor the status of
    // an earlier one. A lastStatus of 0 means that no reply came.
    response.Set(nullptr);
    this->lastStatus = 0;
    // The object path may carry tokens in its query: the log names the verb only.
    if (!platform::SendHttpRequest(this->hInternet, request, reply))
    {
        this->lastError = reply.error.c_str();
        LogPrintf("zHttpSession: %s request failed: %s\n", verb, this->lastError.Get());
        return false;
    }
    this->lastStatus = static_cast<int>(reply.status);

    // The cookies are copied into this->cookie before the connection may be told to forget them
    // below. The log line tells that one arrived, not its value.
    const std::string cookies = platform::GetHttpCookies(this->hInternet, object.Get());
    if (!cookies.empty())
    {
        this->cookie = cookies.c_str();
        LogPrintf("zHttpSession: a cookie arrived.\n");
    }
    if (!this->isSecure && !this->allowPlainHttpSecrets)
    {
        platform::ForgetHttpCookies(this->hInternet);
    }

    // Filled before the status is judged: a 404 returns false, yet the caller can still read the
    // page the server sent with it.
    response.Set(reply.body.data(), static_cast<int>(reply.body.size()));
    if (reply.status >= 400)
    {
        this->lastError.Format("HTTP status %ld", reply.status);
        LogPrintf("zHttpSession: %s request failed: %s\n", verb, this->lastError.Get());
        return false;
    }
    return true;
}
