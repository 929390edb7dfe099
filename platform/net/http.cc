/*
 * Runs blocking HTTP requests over one libcurl easy handle per connection. A server name is parsed
 * into an address, opening a connection turns that into a base URL and sets the options that hold
 * for its whole life, and each send adds the URL, headers, body and timeouts of one request. The
 * handle carries cookies and network connections from one request to the next, and the cookie
 * functions read or clear that same store. Since the handle and its error buffer are shared by all
 * calls on a connection, only one thread may use a connection at a time.
 */
#include "platform/net/http.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <mutex>

namespace platform
{
// Lives on the heap from open to close and isn't moved, because curl keeps a pointer to errorText
// for as long as the handle exists.
struct HttpConnection
{
    CURL* curl = nullptr;
    // Kept beside baseUrl because cookie matching needs the bare host and the secure flag.
    HttpServerAddress address;
    std::string baseUrl;  // "http://host:port", no trailing slash
    std::string agent;
    std::string user;
    std::string password;
    char errorText[CURL_ERROR_SIZE];
};

namespace
{
void InitCurlOnce()
{
    // Global initialisation isn't thread-safe in every libcurl build, so call_once makes threads
    // that open their first connections together wait for a single run.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsHostChar(char c)
{
    // The cast matters: isalnum is undefined for negative values, which a plain char above 127 can
    // have.
    return isalnum(static_cast<unsigned char>(c)) || ('.' == c) || ('-' == c) || ('_' == c);
}

// A leading slash is added; spaces and bytes above 126 are percent-encoded so the request line
// stays one line; control bytes cannot be part of a request line at all.
bool MakeObjectUrl(const HttpConnection* conn, const char* objectPath, std::string& url, std::string& error)
{
    url = conn->baseUrl;
    if ('/' != objectPath[0])
    {
        url += '/';
    }
    for (const char* p = objectPath; *p; p++)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if ((c < 32) || (127 == c))
        {
            error = "object path holds a control character";
            return false;
        }
        if ((' ' == c) || (c > 126))
        {
            static const char hex[] = "0123456789ABCDEF";
            url += '%';
            // The high four bits give the first digit and the low four the second: byte 0xE9
            // becomes "%E9".
            url += hex[c >> 4];
            url += hex[c & 15];
        }
        else
        {
            url += static_cast<char>(c);
        }
    }
    return true;
}

// Curl calls this for each piece of the body as it arrives, so the pieces are appended. Returning
// any other count than the one received would make curl abort the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// The header lines of a request; curl's own POST content type and its Expect header are
// switched off so exactly the caller's headers go out.
curl_slist* MakeHeaders(const HttpRequest& request, bool isPost)
{
    curl_slist* list = nullptr;
    const char* p = request.extraHeaders ? request.extraHeaders : "";
    while (*p)
    {
        // Takes one line up to its CR or LF. The loop below then skips the whole run of line ends,
        // so CR LF, LF and blank lines all work: "A: 1\r\n\r\nB: 2" gives two headers.
        const size_t len = strcspn(p, "\r\n");
        if (len > 0)
        {
            list = curl_slist_append(list, std::string(p, len).c_str());
        }
        p += len;
        while (('\r' == *p) || ('\n' == *p))
        {
            p++;
        }
    }
    if (isPost)
    {
        // A header name with nothing after the colon tells curl to leave out the header it would
        // add itself.
        list = curl_slist_append(list, "Expect:");
        bool hasType = false;
        for (curl_slist* h = list; h; h = h->next)
        {
            hasType = hasType || (0 == strncasecmp(h->data, "content-type:", 13));
        }
        // The caller's own content type wins. Only when there is none is curl's form type for POST
        // suppressed.
        if (!hasType)
        {
            list = curl_slist_append(list, "Content-Type:");
        }
    }
    return list;
}

// whether a cookie of the store (domain, tail-match flag, path, secure flag) applies
bool CookieApplies(const HttpConnection* conn, std::string domain, const std::string& tailMatch,
                   const std::string& path, const std::string& secure, const std::string& objectPath)
{
    // Curl's cookie list puts this prefix before the domain of HttpOnly cookies. It has to go
    // before the domain can be compared.
    const char* const httpOnly = "#HttpOnly_";
    if (0 == domain.compare(0, strlen(httpOnly), httpOnly))
    {
        domain.erase(0, strlen(httpOnly));
    }
    if (!domain.empty() && ('.' == domain[0]))
    {
        domain.erase(0, 1);
    }
    const std::string& host = conn->address.host;
    bool hostMatches = (0 == strcasecmp(domain.c_str(), host.c_str()));
    if (!hostMatches && ("TRUE" == tailMatch) && (host.size() > domain.size() + 1))
    {
        const size_t at = host.size() - domain.size();
        hostMatches = ('.' == host[at - 1]) && (0 == strcasecmp(host.c_str() + at, domain.c_str()));
    }
    if (!hostMatches)
    {
        return false;
    }
    if (("TRUE" == secure) && !conn->address.secure)
    {
        return false;
    }
    // appended rather than joined with +: g++ 12 warns falsely on a literal + a temporary string
    std::string object;
    if ('/' != objectPath[0])
    {
        object = "/";
    }
    object += objectPath;
    return 0 == object.compare(0, path.size(), path);
}
}

//------------------------------------------------------------------------------
bool ParseHttpServerName(const char* name, HttpServerAddress& address, std::string& error)
{
    // Starting from a fresh address clears leftovers of an earlier parse. After a false return the
    // address may still hold the parts read before the error.
    address = HttpServerAddress();
    std::string rest = name ? name : "";
    const size_t schemeEnd = rest.find("://");
    if (std::string::npos != schemeEnd)
    {
        std::string scheme = rest.substr(0, schemeEnd);
        for (char& c : scheme)
        {
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        }
        if ("https" == scheme)
        {
            address.secure = true;
        }
        else if ("http" != scheme)
        {
            error = "unsupported scheme '" + scheme + "'";
            return false;
        }
        rest.erase(0, schemeEnd + 3);
    }
    if (!rest.empty() && ('/' == rest.back()))
    {
        rest.pop_back();
    }
    size_t hostEnd = 0;
    if (!rest.empty() && ('[' == rest[0]))
    {
        const size_t close = rest.find(']');
        // A closing bracket at index 1 means "[]", an address with nothing in it.
        if ((std::string::npos == close) || (close < 2))
        {
            error = "malformed IPv6 host";
            return false;
        }
        for (size_t i = 1; i < close; i++)
        {
            if (!isxdigit(static_cast<unsigned char>(rest[i])) && (':' != rest[i]) && ('.' != rest[i]))
            {
                error = "malformed IPv6 host";
                return false;
            }
        }
        // The brackets stay part of the host, as a URL needs them: "[::1]:80" gives the host
        // "[::1]" and the port 80.
        hostEnd = close + 1;
    }
    else
    {
        while ((hostEnd < rest.size()) && IsHostChar(rest[hostEnd]))
        {
            hostEnd++;
        }
    }
    if (0 == hostEnd)
    {
        error = "empty host name";
        return false;
    }
    address.host = rest.substr(0, hostEnd);
    if (hostEnd < rest.size())
    {
        if (':' != rest[hostEnd])
        {
            error = "malformed server name";
            return false;
        }
        const std::string port = rest.substr(hostEnd + 1);
        // Checking for at most five digits first keeps the value at 99999 or less, so atoi can't
        // overflow. Port 0 is refused below because 0 in the address stands for the scheme's
        // default.
        if (port.empty() || (port.size() > 5) || (std::string::npos != port.find_first_not_of("0123456789")))
        {
            error = "malformed port";
            return false;
        }
        address.port = atoi(port.c_str());
        if ((address.port < 1) || (address.port > 65535))
        {
            error = "port out of range";
            return false;
        }
    }
    return true;
}

//------------------------------------------------------------------------------
HttpConnection* OpenHttpConnection(const char* agent, const HttpServerAddress& address, const char* user,
                                   const char* password, std::string& error)
{
    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl)
    {
        error = "cannot create a transfer handle";
        return nullptr;
    }
    HttpConnection* conn = new HttpConnection;
    conn->curl = curl;
    conn->address = address;
    conn->agent = agent ? agent : "";
    conn->user = user ? user : "";
    conn->password = password ? password : "";
    conn->baseUrl = (address.secure ? "https://" : "http://") + address.host;
    if (address.port > 0)
    {
        conn->baseUrl += ':';
        conn->baseUrl += std::to_string(address.port);
    }
    conn->errorText[0] = 0;

    // Keeps curl from using signals for its timeouts, which don't mix with a multithreaded
    // program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, conn->errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, conn->agent.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A connection that began on HTTPS may only be redirected to HTTPS; a plain one may move up to
    // it.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, address.secure ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Setting this option is what switches on curl's cookie engine; without it cookies would be
    // neither kept nor sent back.
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
    if (!conn->user.empty() || !conn->password.empty())
    {
        curl_easy_setopt(curl, CURLOPT_USERNAME, conn->user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, conn->password.c_str());
        // Curl picks the strongest method the server offers, which can cost an extra round trip to
        // learn the choices.
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
        curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
    }
    return conn;
}

void CloseHttpConnection(HttpConnection* connection)
{
    if (connection)
    {
        // The handle goes first, since it still points to the error buffer inside the connection.
        curl_easy_cleanup(connection->curl);
        delete connection;
    }
}

//------------------------------------------------------------------------------
bool SendHttpRequest(HttpConnection* conn, const HttpRequest& request, HttpResponse& response)
{
    // Clears the response before the request is read, so the request's pointers must not point
    // into the same response object.
    response = HttpResponse();
    const bool isPost = (0 == strcmp(request.verb, "POST"));
    if (!isPost && (0 != strcmp(request.verb, "GET")))
    {
        response.error = std::string("unsupported verb '") + request.verb + "'";
        return false;
    }
    std::string url;
    if (!MakeObjectUrl(conn, request.objectPath, url, response.error))
    {
        return false;
    }
    CURL* curl = conn->curl;
    curl_slist* headers = MakeHeaders(request, isPost);
    // Curl copies the URL, but not the header list or the POST data. Those must stay alive until
    // the transfer ends.
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    if (isPost)
    {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes; curl would otherwise measure it with
        // strlen.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.bodyLength));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body ? request.body : "");
    }
    else
    {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    // Curl doesn't fill the buffer for every error, so an old message could otherwise be reported.
    // If it stays empty, the general text for the result code is used.
    conn->errorText[0] = 0;
    const CURLcode rc = curl_easy_perform(curl);
    // The handle outlives this call, so it must let go of the header list, the body and the
    // response before they disappear.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    curl_slist_free_all(headers);
    if (CURLE_OK != rc)
    {
        response.error = conn->errorText[0] ? conn->errorText : curl_easy_strerror(rc);
        // A transfer that broke off may have delivered part of the body, which is dropped so that
        // a failed request never looks half answered.
        response.body.clear();
        return false;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    return true;
}

void ForgetHttpCookies(HttpConnection* conn)
{
    // "ALL" is a command to curl that erases every cookie held in memory, not a cookie line.
    curl_easy_setopt(conn->curl, CURLOPT_COOKIELIST, "ALL");
}

std::string GetHttpCookies(HttpConnection* conn, const char* objectPath)
{
    curl_slist* cookies = nullptr;
    if ((CURLE_OK != curl_easy_getinfo(conn->curl, CURLINFO_COOKIELIST, &cookies)) || !cookies)
    {
        return std::string();
    }
    std::string result;
    for (curl_slist* c = cookies; c; c = c->next)
    {
        // domain, tail match, path, secure, expiry, name, value
        std::string fields[7];
        int n = 0;
        const char* p = c->data;
        // Splits the line at its tabs. A line that runs out of tabs early leaves n below 7 and is
        // skipped.
        while (n < 7)
        {
            const char* tab = strchr(p, '\t');
            fields[n++] = tab ? std::string(p, tab - p) : std::string(p);
            if (!tab)
            {
                break;
            }
            p = tab + 1;
        }
        if ((7 == n) && CookieApplies(conn, fields[0], fields[1], fields[2], fields[3], objectPath))
        {
            if (!result.empty())
            {
                result += "; ";
            }
            result += fields[5] + "=" + fields[6];
        }
    }
    // Curl hands over its own copy of the list, and the caller has to free it.
    curl_slist_free_all(cookies);
    return result;
}
}
