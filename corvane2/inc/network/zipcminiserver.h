#pragma once
//------------------------------------------------------------------------------
//  zIpcMiniServer: one client of an IPC server. The listener thread makes it
//  (it joins its owner's list at once) and blocks in Listen until a client
//  connects; from then on the main thread reads from and writes to it through
//  its owner, never blocking: the socket is non-blocking.
//------------------------------------------------------------------------------
#include "network/zipcpackethandler.h"
#include "util/znode.h"
#include "util/zstring.h"

class zIpcServer;

class zIpcMiniServer : public zNode
{
public:
    // takes the owner's next client id and joins the owner's list; server must not be null
    explicit zIpcMiniServer(zIpcServer* server);
    // closes; the node must be off the list (the node destructor checks)
    ~zIpcMiniServer();
    zIpcMiniServer(const zIpcMiniServer&) = delete;
    zIpcMiniServer& operator=(const zIpcMiniServer&) = delete;

    // waits for one client on the owner's socket; false (logged) when listen or accept fails
    bool Listen();
    // shuts the connection down and closes it
    void Close();

    //--- main thread -------------------------------------------------------------------
    // reads what has arrived into the packet handler; false once the client has gone
    bool Receive();
    // sends what the send buffer holds, as far as the socket takes it; false once the
    // client has gone
    bool Flush();

    int GetClientId() const;
    bool IsConnected() const;
    const zString& GetClientIp() const;
    zIpcPacketHandler& GetPacketHandler();

private:
    zIpcServer* ipcServer;  // the owner, which outlives it
    int clientId;
    int sock;               // -1 while not connected
    bool isConnected;
    zIpcPacketHandler packetHandler;
    zString clientIp;
};

//------------------------------------------------------------------------------
inline int zIpcMiniServer::GetClientId() const
{
    return this->clientId;
}

inline bool zIpcMiniServer::IsConnected() const
{
    return this->isConnected;
}

inline const zString& zIpcMiniServer::GetClientIp() const
{
    return this->clientIp;
}

inline zIpcPacketHandler& zIpcMiniServer::GetPacketHandler()
{
    return this->packetHandler;
}
