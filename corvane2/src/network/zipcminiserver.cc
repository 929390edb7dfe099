/*
 * Serves one client of a zIpcServer: accepts its connection, collects the lines it sends and sends
 * out the replies queued for it. The constructor puts the object into the server's list before any
 * client exists, and Listen then waits on the listener thread. Once isConnected is set, the
 * server's Poll and Send drive Receive and Flush, with the list's mutex held.
 */
#include "network/zipcminiserver.h"

#include "kernel/zassert.h"
#include "network/zipcserver.h"
#include "platform/net/socket.h"

zIpcMiniServer::zIpcMiniServer(zIpcServer* server) :
    ipcServer(server),
    clientId(0),
    sock(platform::InvalidSocket),
    isConnected(false)
{
    z_assert(server);
    // The id is taken before the object enters the list, so whoever walks the list finds it
    // complete.
    this->clientId = server->NextClientId();
    server->AddMiniServer(this);
}

zIpcMiniServer::~zIpcMiniServer()
{
    this->Close();
}

//------------------------------------------------------------------------------
bool zIpcMiniServer::Listen()
{
    const int listener = this->ipcServer->GetListenSocket();
    if (!platform::ListenSocket(listener, 5))
    {
        this->ipcServer->QueueLog("zIpcMiniServer::Listen(): listen() failed!");
        return false;
    }
    uint32_t peer = 0;
    const int client = platform::AcceptSocket(listener, peer);
    if (platform::InvalidSocket == client)
    {
        this->ipcServer->QueueLog("zIpcMiniServer::Listen(): accept() failed!");
        return false;
    }
    // Receive and Flush run while the server's list is locked. A blocking socket would hold up the
    // main thread and the other clients with it.
    platform::SetSocketNonBlocking(client, true);
    platform::SetSocketNoDelay(client);
    // the main thread reads these under the list's mutex
    this->ipcServer->LockMiniServerList();
    this->sock = client;
    this->clientIp = platform::IPv4ToString(peer).c_str();
    this->isConnected = true;
    this->ipcServer->UnlockMiniServerList();
    return true;
}

// May be called repeatedly: the socket is marked invalid after the first time, so the destructor
// can follow an earlier Close. The packet handler keeps lines that are already complete.
void zIpcMiniServer::Close()
{
    if (platform::InvalidSocket != this->sock)
    {
        platform::ShutdownSocket(this->sock, platform::SocketShutdown::Both);
        platform::CloseSocket(this->sock);
        this->sock = platform::InvalidSocket;
        this->isConnected = false;
    }
}

//------------------------------------------------------------------------------
bool zIpcMiniServer::Receive()
{
    if (!this->isConnected)
    {
        return false;
    }
    char data[1024];
    for (;;)
    {
        const long n = platform::ReceiveSocket(this->sock, data, sizeof(data));
        if (n > 0)
        {
            this->packetHandler.Receive(data, static_cast<int>(n));
        }
        else if (platform::SocketWouldBlock == n)
        {
            return true;
        }
        else
        {
            // The rest of an unfinished line can no longer arrive. Lines completed before the end
            // stay queued, and Poll still reports them.
            this->packetHandler.DiscardPartialLine();
            return false;
        }
    }
}

bool zIpcMiniServer::Flush()
{
    if (!this->isConnected)
    {
        return false;
    }
    while (this->packetHandler.GetSendSize() > 0)
    {
        const long n = platform::SendSocket(this->sock, this->packetHandler.GetSendData(),
                                            static_cast<size_t>(this->packetHandler.GetSendSize()));
        if (platform::SocketWouldBlock == n)
        {
            // The socket takes no more for now. The unsent bytes stay queued, and the next Flush
            // goes on from there.
            return true;
        }
        if (n < 0)
        {
            return false;
        }
        // A send may take just a part: of 100 bytes with 60 taken, 40 remain and the loop tries
        // again.
        this->packetHandler.ConsumeSend(static_cast<int>(n));
    }
    return true;
}
