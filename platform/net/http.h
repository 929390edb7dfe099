#pragma once
//------------------------------------------------------------------------------
//  HTTP and HTTPS requests to one web server, over libcurl.
//
//  A connection keeps one transfer handle: later requests reuse its network
//  connection and its cookie store (cookies the server set are sent back to
//  it as a browser would; secure cookies only over HTTPS). TLS certificates
//  and host names are always verified against the system's certificate store.
//  Only http and https are spoken, redirects included, and a redirect never
//  leaves HTTPS. Credentials go with requests to the connection's own host
//  only. Nothing here logs; errors come back as text.
//------------------------------------------------------------------------------
#include <cstddef>
#include <string>

namespace platform
{
// where the requests of a connection go
struct HttpServerAddress
{
    bool secure = false;  // https
    std::string host;     // a name, a dotted address or a bracketed IPv6 address
    int port = 0;         // 0: the scheme's default
};

// Reads "host", "host:port", "http://host[:port]" or "https://host[:port]" (a trailing slash is
// allowed). False, with the reason in error, for another scheme, an empty or malformed host,
// a bad port, or anything after the host and port.
bool ParseHttpServerName(const char* name, HttpServerAddress& address, std::string& error);

struct HttpConnection;

// A new connection; user and password (empty: none) are offered when the server asks for
// them. No network traffic happens yet. Null, with the reason in error, when libcurl cannot
// make a transfer handle.
HttpConnection* OpenHttpConnection(const char* agent, const HttpServerAddress& address, const char* user,
                                   const char* password, std::string& error);
// closes the network connection and forgets the cookies; null is ignored
void CloseHttpConnection(HttpConnection* connection);

struct HttpRequest
{
    const char* verb = "GET";          // "GET" or "POST"
    const char* objectPath = "/";      // the object on the server; a leading slash is added
    const char* extraHeaders = "";     // "Name: value" lines separated by CR LF or LF
    const char* body = nullptr;        // POST only: the request's data, sent as it is
    size_t bodyLength = 0;
    long connectTimeoutMs = 30000;     // 0: libcurl's default
    long timeoutMs = 120000;           // the whole transfer; 0: no limit
};

struct HttpResponse
{
    long status = 0;    // the final HTTP status code; 0 when no response arrived
    std::string body;   // exactly the bytes of the body, chunked transfers joined in order
    std::string error;  // why no response arrived
};

// Sends one request. True when a response arrived, whatever its status; false when the
// request could not be made or sent, the connection failed, or the time ran out.
bool SendHttpRequest(HttpConnection* connection, const HttpRequest& request, HttpResponse& response);

// The cookies the connection holds for objectPath on its server, as "name=value" pairs joined
// by "; "; empty when there are none.
std::string GetHttpCookies(HttpConnection* connection, const char* objectPath);
// empties the connection's cookie store, so nothing is sent back
void ForgetHttpCookies(HttpConnection* connection);
}
