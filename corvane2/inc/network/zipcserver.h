#pragma once
//------------------------------------------------------------------------------
//  zIpcServer: a TCP listener on a zIpcAddress, with one zIpcMiniServer per
//  client.
//
//  A listener thread accepts clients and adds them to the mini-server list;
//  the main thread polls that list once per frame (Poll), which reads every
//  client without blocking and turns what arrived into events, and answers
//  through Send. Both sides hold the list's mutex while they touch the list.
//  The listener thread does not write to the log itself (the log is the main
//  thread's): its lines wait in a queue that Poll and the destructor empty.
//------------------------------------------------------------------------------
#include "network/zipcaddress.h"
#include "util/zarray.h"
#include "util/zlist.h"
#include "util/zstring.h"

namespace platform
{
struct Mutex;
}
class zIpcMiniServer;
class zThread;

class zIpcServer
{
public:
    // what a poll found, in the order it happened per client
    struct Event
    {
        enum Type
        {
            Connected,     // a new client; text is its address
            Line,          // a complete line from the client
            BadLine,       // a line that was refused; text is the reason
            Disconnected,  // the client has gone (a started line is dropped)
        };
        Type type = Line;
        int clientId = 0;
        zString text;
    };

    // Binds a socket to the address, listens and starts the listener thread. IsOpen tells
    // whether that worked; the reason of a failure is logged.
    explicit zIpcServer(const zIpcAddress& selfAddr);
    // stops the listener thread, drops every client, closes the socket
    ~zIpcServer();
    zIpcServer(const zIpcServer&) = delete;
    zIpcServer& operator=(const zIpcServer&) = delete;

    bool IsOpen() const;
    zIpcAddress& GetAddress();

    //--- main thread -------------------------------------------------------------------
    // reads every client, appends what happened to events, drops clients that have gone
    void Poll(zArray<Event>& events);
    // queues data for a client and sends what the socket takes now. A client whose replies
    // no longer fit the send buffer is not reading them: it is dropped (false).
    bool Send(int clientId, const char* data, int size);
    // clients connected now
    int GetNumClients();

    //--- for the mini servers and the thread --------------------------------------------
    int GetListenSocket() const;
    // the next client id (the counter then increases by 1)
    int NextClientId();
    // appends to the mini-server list under its mutex
    void AddMiniServer(zIpcMiniServer* miniServer);
    // the list's mutex, for a mini server that changes state the main thread reads
    void LockMiniServerList();
    void UnlockMiniServerList();
    // takes a mini server off the list under its mutex and destroys it
    void DeleteMiniServer(zIpcMiniServer* miniServer);
    // keeps a log line for the main thread
    void QueueLog(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

private:
    static int ListenerThreadFunc(zThread* thread);
    static void ListenerWakeupFunc(zThread* thread);
    // writes the queued log lines
    void FlushLog();
    zIpcMiniServer* FindClient(int clientId);

    zIpcAddress selfAddr;
    int listenSocket;               // -1 when not open
    zThread* thread;                // owned; null when not open
    int clientCounter;              // the next client id
    zList miniServerList;           // owned zIpcMiniServers
    platform::Mutex* miniServerListMutex;  // owned
    zArray<int> reportedClients;    // ids the main thread has reported as connected
    zArray<zString> logQueue;       // guarded by logMutex
    platform::Mutex* logMutex;      // owned
};

//------------------------------------------------------------------------------
inline bool zIpcServer::IsOpen() const
{
    return nullptr != this->thread;
}

inline zIpcAddress& zIpcServer::GetAddress()
{
    return this->selfAddr;
}

inline int zIpcServer::GetListenSocket() const
{
    return this->listenSocket;
}
