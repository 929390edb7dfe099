#pragma once
//------------------------------------------------------------------------------
//  zRemoteServer: the remote console. A singleton at "/sys/servers/remote",
//  created by the kernel server and closed until someone opens it (the
//  program itself never does).
//
//  Open listens on 127.0.0.1 only, at the port derived from a port name
//  (network/zipcaddress.h), so only programs on this computer reach it.
//  Trigger, called on the main thread, takes new clients and runs each
//  complete line a client sends as a console line through the main script
//  server ("/sys/servers/script"): script errors are answered, never fatal.
//  Every client has its own current object, kept between its lines.
//
//  The wire format, per line: the client sends one command line ended by LF
//  (a CR before it is dropped); the server answers one line, "ok <result>"
//  or "error <reason>", in which a backslash, CR and LF of the text are
//  written as \\, \r and \n. A line over 4095 bytes, or one with control
//  bytes other than tab, is answered with an error and not run; so is a
//  reply over 51200 bytes. A client that stops reading its replies is dropped.
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "util/zlist.h"
#include "util/znode.h"
#include "util/zstring.h"

class zIpcServer;
class zScriptServer;

class zRemoteServer : public zRoot
{
public:
    zRemoteServer();
    // closes an open server
    ~zRemoteServer() override;
    // the remote server, null while there is none
    static zRemoteServer* Instance();

    // listens on 127.0.0.1 at the port of portName; false (logged) when that port is taken
    bool Open(const char* portName);
    // drops every client and stops listening
    void Close();
    bool IsOpen() const;
    // the port listened on; 0 while closed
    int GetPortNum() const;
    // main thread, once per frame: takes clients, runs their lines, answers them
    void Trigger();
    // clients attached now
    int GetNumClients() const;

    // a reply line's text form (backslash, CR and LF escaped)
    static zString EscapeReplyText(const zString& text);

private:
    // one attached client
    class ClientContext : public zNode
    {
    public:
        // the node must be unlinked (the node destructor checks); releases the reference
        ~ClientContext() = default;

        int clientId = 0;
        zRef<zRoot> cwd;  // the client's current object; the root when it has died
    };

    ClientContext* FindContext(int clientId) const;
    void RemoveContext(int clientId);
    // runs one line for a client and answers it
    void RunLine(ClientContext* context, const zString& line);
    void Answer(int clientId, bool ok, const zString& text);

    static zRemoteServer* Singleton;

    zAutoRef<zScriptServer> refScriptServer;
    bool isOpen;
    zIpcServer* ipcServer;  // owned; null while closed
    zList clientContexts;   // owned ClientContexts
};

//------------------------------------------------------------------------------
inline zRemoteServer* zRemoteServer::Instance()
{
    return Singleton;
}

inline bool zRemoteServer::IsOpen() const
{
    return this->isOpen;
}
