#pragma once
// A line client of the remote console for tests: it sends raw bytes and reads reply lines
// while it keeps the remote server's per-frame call going, for a bounded time.
#include <chrono>
#include <string>

#include "kernel/zremoteserver.h"
#include "platform/net/socket.h"

namespace nettest
{
class RemoteClient
{
public:
    explicit RemoteClient(int port) : sock(platform::ConnectTcp(platform::LoopbackIPv4(), uint16_t(port), 2000)) {}
    ~RemoteClient() { this->Close(); }

    bool IsConnected() const { return platform::InvalidSocket != this->sock; }
    // a small receive buffer, so that replies left unread soon back up to the server
    void ShrinkReceiveBuffer() { platform::SetSocketReceiveBuffer(this->sock, 4096); }
    void Send(const std::string& bytes)
    {
        size_t done = 0;
        while (done < bytes.size())
        {
            const long n = platform::SendSocket(this->sock, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
            {
                return;
            }
            done += size_t(n);
        }
    }
    void Close()
    {
        platform::CloseSocket(this->sock);
        this->sock = platform::InvalidSocket;
    }
    // the next reply line (without its LF); "<timeout>" after 5 s, "<closed>" when the
    // server closed the connection
    std::string ReadLine(zRemoteServer* remote)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end)
        {
            const size_t lf = this->pending.find('\n');
            if (std::string::npos != lf)
            {
                std::string line = this->pending.substr(0, lf);
                this->pending.erase(0, lf + 1);
                return line;
            }
            remote->Trigger();
            if (platform::WaitSocketReadable(this->sock, 2))
            {
                char buf[65536];
                const long n = platform::ReceiveSocket(this->sock, buf, sizeof(buf));
                if (n <= 0)
                {
                    return "<closed>";
                }
                this->pending.append(buf, size_t(n));
            }
        }
        return "<timeout>";
    }
    // sends one line and reads its reply
    std::string Ask(zRemoteServer* remote, const std::string& line)
    {
        this->Send(line + "\n");
        return this->ReadLine(remote);
    }

private:
    platform::Socket sock;
    std::string pending;
};
}
