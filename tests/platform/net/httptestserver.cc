/*
 * Runs a small HTTP server inside the test process so that client code can be tried over real
 * loopback connections. The constructor starts one thread that accepts connections, and each
 * accepted connection gets a worker thread that reads one request, records it and sends the answer
 * chosen by its path. The recorded requests are shared between the workers and the test under a
 * mutex, and an atomic stop flag ends both the accept loop and the page that holds its connection
 * open. Shutdown runs from the destructor to the accepting thread, which joins the workers before
 * it ends.
 */
#include "platform/net/httptestserver.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/net/socket.h"

namespace nettest
{
namespace
{
// A send may take only part of the data, so the loop goes on from the first unsent byte. A failed
// send ends it without a report, and the client then sees a shortened answer.
void SendAll(int sock, const std::string& data)
{
    size_t done = 0;
    while (done < data.size())
    {
        const long n = platform::SendSocket(sock, data.data() + done, data.size() - done);
        if (n <= 0)
        {
            return;
        }
        done += static_cast<size_t>(n);
    }
}

// Each line in extra must bring its own line end, because the blank line that closes the head
// follows it directly.
std::string Reply(int status, const char* reason, const std::string& body, const std::string& extra = "")
{
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

// the value of a header (any case), empty when missing
std::string HeaderValue(const std::string& head, const std::string& name)
{
    // The search starts at the first line end, so the request line is never taken for a header.
    size_t pos = 0;
    while ((pos = head.find("\r\n", pos)) != std::string::npos)
    {
        pos += 2;
        if (0 == strncasecmp(head.c_str() + pos, (name + ":").c_str(), name.size() + 1))
        {
            size_t start = pos + name.size() + 1;
            // Stops at the end of the text as well, since indexing a string at its size gives a
            // null character.
            while (' ' == head[start])
            {
                start++;
            }
            // The head is stored without its closing blank line, so the last header has no line
            // end after it. The find then gives npos, and substr cuts the oversized count down to
            // what is left.
            return head.substr(start, head.find("\r\n", start) - start);
        }
    }
    return std::string();
}
}

HttpTestServer::HttpTestServer()
{
    std::string error;
    // Port 0 lets the system pick a free one. If binding or listening fails, no thread starts and
    // the port stays 0.
    this->listener = platform::OpenTcpSocketBound(platform::LoopbackIPv4(), 0, error);
    if ((this->listener >= 0) && platform::ListenSocket(this->listener, 8))
    {
        this->port = platform::GetBoundPort(this->listener);
        this->thread = std::thread([this] { this->Serve(); });
    }
}

HttpTestServer::~HttpTestServer()
{
    // Must come before the join: the accept loop and the workers held by /slow end only once they
    // see the flag.
    this->stop = true;
    if (this->thread.joinable())
    {
        this->thread.join();
    }
    platform::CloseSocket(this->listener);
}

std::string HttpTestServer::HostAndPort() const
{
    return "127.0.0.1:" + std::to_string(this->port);
}

std::vector<HttpTestServer::Request> HttpTestServer::Requests()
{
    std::lock_guard<std::mutex> lock(this->mutex);
    return this->requests;
}

bool HttpTestServer::HasHeader(const Request& request, const std::string& name)
{
    // The exact-case search also finds a header with an empty value, which HeaderValue cannot tell
    // from a missing one.
    return std::string::npos != request.head.find("\r\n" + name + ":") ||
           !HeaderValue(request.head, name).empty();
}

void HttpTestServer::Serve()
{
    while (!this->stop)
    {
        // The short wait bounds how long a stop goes unnoticed while no client connects.
        if (!platform::WaitSocketReadable(this->listener, 20))
        {
            continue;
        }
        uint32_t peer = 0;
        const int sock = platform::AcceptSocket(this->listener, peer);
        if (sock >= 0)
        {
            // a slow page must not hold up the others
            this->workers.emplace_back([this, sock] {
                this->Handle(sock);
                platform::ShutdownSocket(sock, platform::SocketShutdown::Both);
                platform::CloseSocket(sock);
            });
        }
    }
    // Only this thread adds to workers and walks it, so the list needs no lock.
    for (std::thread& worker : this->workers)
    {
        worker.join();
    }
}

void HttpTestServer::Handle(int sock)
{
    std::string data;
    char buf[4096];
    size_t headEnd;
    // The head may arrive in several pieces, so the whole buffer is searched again after each one.
    // A client that stays silent for two seconds or closes early is dropped without being
    // recorded.
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
    {
        if (!platform::WaitSocketReadable(sock, 2000))
        {
            return;
        }
        const long n = platform::ReceiveSocket(sock, buf, sizeof(buf));
        if (n <= 0)
        {
            return;
        }
        data.append(buf, static_cast<size_t>(n));
    }
    Request request;
    request.head = data.substr(0, headEnd);
    const size_t sp1 = request.head.find(' ');
    const size_t sp2 = request.head.find(' ', sp1 + 1);
    request.method = request.head.substr(0, sp1);
    // For "GET /hello HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters from
    // 4. A query string stays part of it and would miss the exact comparisons below.
    request.path = request.head.substr(sp1 + 1, sp2 - sp1 - 1);
    // Without the header atol reads an empty string as 0, so no body is waited for.
    const size_t length = static_cast<size_t>(atol(HeaderValue(request.head, "Content-Length").c_str()));
    // The last read may have brought body bytes along with the head; they are kept here and count
    // towards the length.
    request.body = data.substr(headEnd + 4);
    while (request.body.size() < length)
    {
        if (!platform::WaitSocketReadable(sock, 2000))
        {
            break;
        }
        const long n = platform::ReceiveSocket(sock, buf, sizeof(buf));
        if (n <= 0)
        {
            break;
        }
        request.body.append(buf, static_cast<size_t>(n));
    }
    {
        // Recorded before answering, so a client that has its answer will find its request in
        // Requests(). The block releases the lock before any page is sent, or /slow would block
        // every other worker.
        std::lock_guard<std::mutex> lock(this->mutex);
        this->requests.push_back(request);
    }

    const std::string& path = request.path;
    if ("/hello" == path)
    {
        SendAll(sock, Reply(200, "OK", "hello world"));
    }
    else if ("/echo" == path)
    {
        std::string type = HeaderValue(request.head, "Content-Type");
        SendAll(sock, Reply(200, "OK",
                            (type.empty() ? "none" : type) + "|" + std::to_string(request.body.size()) + "|" +
                                request.body));
    }
    else if ("/chunked" == path)
    {
        SendAll(sock, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
        const char* parts[] = {"first,", "second,", "third"};
        for (const char* part : parts)
        {
            char size[32];
            // Chunk sizes are in hexadecimal and count the data without its line end: 6, 7 and 5
            // here.
            snprintf(size, sizeof(size), "%zx\r\n", strlen(part));
            SendAll(sock, std::string(size) + part + "\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // A chunk of size zero marks the end of the body.
        SendAll(sock, "0\r\n\r\n");
    }
    else if ("/big" == path)
    {
        std::string body(100000, ' ');
        for (size_t i = 0; i < body.size(); i++)
        {
            body[i] = static_cast<char>('a' + (i % 26));
        }
        SendAll(sock, Reply(200, "OK", body));
    }
    else if ("/setcookie" == path)
    {
        SendAll(sock, Reply(200, "OK", "cookie set", "Set-Cookie: sid=s3cret; Path=/\r\n"));
    }
    else if ("/securecookie" == path)
    {
        SendAll(sock, Reply(200, "OK", "secure cookie set", "Set-Cookie: tok=hidden; Secure; Path=/\r\n"));
    }
    else if ("/private" == path)
    {
        if (HeaderValue(request.head, "Authorization").empty())
        {
            SendAll(sock, Reply(401, "Unauthorized", "who are you", "WWW-Authenticate: Basic realm=\"t\"\r\n"));
        }
        else
        {
            SendAll(sock, Reply(200, "OK", "welcome"));
        }
    }
    else if ("/slow" == path)
    {
        while (!this->stop)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    else
    {
        SendAll(sock, Reply(404, "Not Found", "<html><body>no such page</body></html>"));
    }
}
}
