#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests, one request per connection, served on a
// thread of its own. Its pages:
//   GET  /hello          200 "hello world"
//   POST /echo           200 "<the request's Content-Type or 'none'>|<length>|<body>"
//   any  /missing        404 with a small error page
//   GET  /chunked        200 in three chunks: "first,", "second,", "third"
//   GET  /big            200 with 100000 bytes 'a'..'z' repeating
//   GET  /setcookie      200 "cookie set", setting sid=s3cret for "/"
//   GET  /securecookie   200 "secure cookie set", setting tok=hidden; Secure for "/"
//   GET  /private        401 with a Basic challenge unless credentials came, then 200 "welcome"
//   GET  /slow           no answer until the server stops (for time-outs)
//   anything else        404
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest
{
class HttpTestServer
{
public:
    struct Request
    {
        std::string method;
        std::string path;
        std::string head;  // the request line and header lines as they came
        std::string body;
    };

    // binds a free port on 127.0.0.1 and starts serving
    HttpTestServer();
    // stops serving and joins the thread
    ~HttpTestServer();

    int Port() const { return this->port; }
    // "127.0.0.1:<port>"
    std::string HostAndPort() const;
    // the requests served so far, oldest first
    std::vector<Request> Requests();
    // whether a header of that name (any case) came with request
    static bool HasHeader(const Request& request, const std::string& name);

private:
    void Serve();
    void Handle(int sock);

    int listener = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::mutex mutex;  // guards requests
    std::vector<Request> requests;
    std::thread thread;
    std::vector<std::thread> workers;  // one per connection, joined when serving stops
};
}
