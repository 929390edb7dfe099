/*
 * Accepts clients on a TCP port and exchanges text lines with them. A listener thread creates one
 * zIpcMiniServer after the other and waits in its Listen; the main thread calls Poll, which reads,
 * flushes and turns all that happened into events, and Send, which answers a client by its id. The
 * two threads share the list of mini servers and the queue of log lines, each under its own mutex.
 * The constructor binds and listens before the thread starts, and the destructor ends the thread
 * before it takes anything down.
 */
#include "network/zipcserver.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <thread>

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zthread.h"
#include "network/zipcminiserver.h"
#include "platform/net/socket.h"
#include "platform/sys/thread.h"

zIpcServer::zIpcServer(const zIpcAddress& addr) :
    selfAddr(addr),
    listenSocket(platform::InvalidSocket),
    thread(nullptr),
    clientCounter(0),
    miniServerListMutex(platform::CreateMutex()),
    logMutex(platform::CreateMutex())
{
    z_assert(this->miniServerListMutex && this->logMutex);
    // This call also fills the address cache. The thread starts only if it succeeded, so the
    // thread's later GetAddrStruct calls find a finished struct and need no null check.
    const zIpcAddress::AddrStruct* sa = this->selfAddr.GetAddrStruct();
    if (!sa)
    {
        LogPrintf("zIpcServer: cannot resolve host '%s'.\n", this->selfAddr.GetHostName().Get());
        return;
    }
    std::string error;
    this->listenSocket = platform::OpenTcpSocketBound(sa->ipAddr, sa->portNum, error);
    // listening before the thread runs, so a client that connects at once is not refused
    if ((platform::InvalidSocket == this->listenSocket) || !platform::ListenSocket(this->listenSocket, 5))
    {
        LogPrintf("zIpcServer: cannot listen on %s:%d: %s\n", this->selfAddr.GetIpAddrString().Get(),
                  int(sa->portNum), error.c_str());
        platform::CloseSocket(this->listenSocket);
        this->listenSocket = platform::InvalidSocket;
        return;
    }
    // After an early return above the thread stays null. The object is then still usable: it has
    // no clients, and the destructor copes with the null pointer.
    this->thread = new zThread(ListenerThreadFunc, zThread::PriorityNormal, 0, ListenerWakeupFunc, nullptr, this);
}

zIpcServer::~zIpcServer()
{
    // the thread first: nobody adds clients while they are dropped
    delete this->thread;
    this->thread = nullptr;

    platform::LockMutex(this->miniServerListMutex);
    while (zIpcMiniServer* miniServer = static_cast<zIpcMiniServer*>(this->miniServerList.RemHead()))
    {
        delete miniServer;
    }
    platform::UnlockMutex(this->miniServerListMutex);

    if (platform::InvalidSocket != this->listenSocket)
    {
        platform::ShutdownSocket(this->listenSocket, platform::SocketShutdown::Receive);
        platform::CloseSocket(this->listenSocket);
        this->listenSocket = platform::InvalidSocket;
    }
    // The thread's last lines are printed here, after it has ended and while logMutex still
    // exists.
    this->FlushLog();
    platform::CloseMutex(this->miniServerListMutex);
    platform::CloseMutex(this->logMutex);
}

//------------------------------------------------------------------------------
//  The listener thread
//------------------------------------------------------------------------------
int zIpcServer::ListenerThreadFunc(zThread* thread)
{
    thread->ThreadStarted();
    zIpcServer* self = static_cast<zIpcServer*>(thread->LockUserData());
    thread->UnlockUserData();

    while (!thread->ThreadStopRequested())
    {
        self->QueueLog("zIpcServer: listening on port %d...", self->selfAddr.GetAddrStruct()->portNum);
        // The new mini server enters the list unconnected, and Poll passes over it until its
        // accept succeeds. From then on Poll owns it and deletes it when the client leaves.
        zIpcMiniServer* miniServer = new zIpcMiniServer(self);
        if (miniServer->Listen())
        {
            // The connection may be the one ListenerWakeupFunc makes to end the wait, not a
            // client. It is closed at once; the object stays in the list for the destructor to
            // delete.
            if (thread->ThreadStopRequested())
            {
                miniServer->Close();
                self->QueueLog("zIpcServer: woke up for shutting down.");
            }
            else
            {
                self->QueueLog("zIpcServer: a client has connected.");
            }
        }
        else
        {
            // Kept, a failed mini server would pile up with every failure; and a failure that
            // repeats (no descriptors left) must not spin the processor.
            self->DeleteMiniServer(miniServer);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::yield();
    }
    self->QueueLog("zIpcServer: shutting down listener thread.");
    thread->WaitForShutdown();
    return 0;
}

// The listener sits in accept and cannot see the stop request. A short connection to the server's
// own port makes accept return, and the loop then checks the request.
void zIpcServer::ListenerWakeupFunc(zThread* thread)
{
    zIpcServer* self = static_cast<zIpcServer*>(thread->LockUserData());
    thread->UnlockUserData();
    const zIpcAddress::AddrStruct* sa = self->selfAddr.GetAddrStruct();
    const int sock = platform::ConnectTcp(platform::LoopbackIPv4(), sa->portNum, 1000);
    if (platform::InvalidSocket != sock)
    {
        platform::ShutdownSocket(sock, platform::SocketShutdown::Both);
        platform::CloseSocket(sock);
    }
    else
    {
        // without a connection, stopping the reception ends a blocking accept all the same
        platform::ShutdownSocket(self->listenSocket, platform::SocketShutdown::Receive);
    }
}

//------------------------------------------------------------------------------
//  The mini-server list
//------------------------------------------------------------------------------
void zIpcServer::LockMiniServerList()
{
    platform::LockMutex(this->miniServerListMutex);
}

void zIpcServer::UnlockMiniServerList()
{
    platform::UnlockMutex(this->miniServerListMutex);
}

int zIpcServer::NextClientId()
{
    // Counts up from 0, so a client that leaves does not pass its id on to the next. An accept
    // that fails uses up a number too, which leaves gaps.
    return this->clientCounter++;
}

void zIpcServer::AddMiniServer(zIpcMiniServer* miniServer)
{
    platform::LockMutex(this->miniServerListMutex);
    this->miniServerList.AddTail(miniServer);
    platform::UnlockMutex(this->miniServerListMutex);
}

// Takes the mutex itself and is meant for callers that do not hold it. Unlinked first, the object
// is out of Poll's reach when it is deleted.
void zIpcServer::DeleteMiniServer(zIpcMiniServer* miniServer)
{
    platform::LockMutex(this->miniServerListMutex);
    miniServer->Remove();
    platform::UnlockMutex(this->miniServerListMutex);
    delete miniServer;
}

// The caller must hold the list's mutex, and for as long as it uses the result: Poll may delete
// the client once the mutex is free. A mini server still waiting for its client is not found.
zIpcMiniServer* zIpcServer::FindClient(int clientId)
{
    for (zNode* n = this->miniServerList.GetHead(); n; n = n->GetSucc())
    {
        zIpcMiniServer* miniServer = static_cast<zIpcMiniServer*>(n);
        if (miniServer->IsConnected() && (miniServer->GetClientId() == clientId))
        {
            return miniServer;
        }
    }
    return nullptr;
}

//------------------------------------------------------------------------------
//  The main thread's side
//------------------------------------------------------------------------------
void zIpcServer::Poll(zArray<Event>& events)
{
    this->FlushLog();
    platform::LockMutex(this->miniServerListMutex);
    zNode* n = this->miniServerList.GetHead();
    while (n)
    {
        zIpcMiniServer* miniServer = static_cast<zIpcMiniServer*>(n);
        // The successor is taken before the work, as this node may be deleted at the end of the
        // pass.
        n = n->GetSucc();
        const int id = miniServer->GetClientId();
        // reportedClients tells apart two kinds of unconnected entries: one that still waits for
        // its client, and one that Send has closed and whose end has yet to be reported.
        const bool reported = (-1 != this->reportedClients.FindIndex(id));
        if (!miniServer->IsConnected() && !reported)
        {
            // still waiting in accept: the listener thread's own
            continue;
        }
        // Connected is appended before any line of the same client, so the reader of the events
        // knows an id before it is used.
        if (!reported)
        {
            this->reportedClients.Append(id);
            Event e;
            e.type = Event::Connected;
            e.clientId = id;
            e.text = miniServer->GetClientIp();
            events.Append(e);
        }
        // For a client closed by Send, Receive returns false at once and the pass ends in a
        // Disconnected event. Flush also sends what an earlier attempt had to leave behind.
        const bool alive = miniServer->Receive() && miniServer->Flush();
        zArray<zIpcPacketHandler::Packet>& packets = miniServer->GetPacketHandler().GetPackets();
        // The lines are handed out before the connection's end is dealt with: a client that sends
        // "quit\n" and closes gives Line, then Disconnected.
        for (int i = 0; i < packets.Size(); i++)
        {
            Event e;
            e.type = packets[i].isError ? Event::BadLine : Event::Line;
            e.clientId = id;
            e.text = packets[i].text;
            events.Append(e);
        }
        packets.Clear();
        if (!alive)
        {
            Event e;
            e.type = Event::Disconnected;
            e.clientId = id;
            events.Append(e);
            this->reportedClients.Erase(this->reportedClients.FindIndex(id));
            // The mutex is already held here, so the entry is unlinked directly and not through
            // DeleteMiniServer, which would lock it again.
            miniServer->Remove();
            delete miniServer;
        }
    }
    platform::UnlockMutex(this->miniServerListMutex);
}

// True means that the data was queued and the socket reported no error; part of it may still wait
// for the next Flush. False means an unknown id, a full send buffer or a broken connection.
bool zIpcServer::Send(int clientId, const char* data, int size)
{
    platform::LockMutex(this->miniServerListMutex);
    zIpcMiniServer* miniServer = this->FindClient(clientId);
    bool ok = false;
    if (miniServer)
    {
        ok = miniServer->GetPacketHandler().QueueSend(data, size) && miniServer->Flush();
        if (!ok)
        {
            // closed here, reported as gone by the next poll
            LogPrintf("zIpcServer: client %d does not take its replies; dropped.\n", clientId);
            // The entry stays in the list and in reportedClients. Deleting it here would leave the
            // reader of the events without a Disconnected.
            miniServer->Close();
        }
    }
    platform::UnlockMutex(this->miniServerListMutex);
    return ok;
}

int zIpcServer::GetNumClients()
{
    platform::LockMutex(this->miniServerListMutex);
    int num = 0;
    for (zNode* n = this->miniServerList.GetHead(); n; n = n->GetSucc())
    {
        num += static_cast<zIpcMiniServer*>(n)->IsConnected() ? 1 : 0;
    }
    platform::UnlockMutex(this->miniServerListMutex);
    return num;
}

//------------------------------------------------------------------------------
//  The thread's log lines
//------------------------------------------------------------------------------
void zIpcServer::QueueLog(const char* fmt, ...)
{
    char line[256];
    va_list args;
    va_start(args, fmt);
    // Longer texts are cut to 255 characters and the terminator. The line is formatted before
    // locking, which keeps the time under the mutex short.
    vsnprintf(line, sizeof(line), fmt, args);
    va_end(args);
    platform::LockMutex(this->logMutex);
    this->logQueue.Append(line);
    platform::UnlockMutex(this->logMutex);
}

void zIpcServer::FlushLog()
{
    platform::LockMutex(this->logMutex);
    // The lines are copied and the queue emptied under the mutex, but printed after it is
    // released, so slow output does not hold up the listener thread.
    zArray<zString> lines = this->logQueue;
    this->logQueue.Clear();
    platform::UnlockMutex(this->logMutex);
    for (int i = 0; i < lines.Size(); i++)
    {
        LogPrintf("%s\n", lines[i].Get());
    }
}
