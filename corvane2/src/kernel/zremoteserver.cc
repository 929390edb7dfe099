/*
 * Offers a script console over a local port. Trigger polls the connection server and handles its
 * events in order: a connect makes a ClientContext, a line is run by RunLine in that client's own
 * current object, and a disconnect removes the context. Each line run or refused is answered by
 * Answer with one line of text. Nothing is received unless Trigger is called regularly between
 * Open and Close.
 */
#include "kernel/zremoteserver.h"

#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "network/zipcaddress.h"
#include "network/zipcpackethandler.h"
#include "network/zipcserver.h"
#include "script/zscriptserver.h"

z_implement_class(zremoteserver, zRemoteServer, "zroot", nullptr)

zRemoteServer* zRemoteServer::Singleton = nullptr;

zRemoteServer::zRemoteServer() :
    refScriptServer("/sys/servers/script"),
    isOpen(false),
    ipcServer(nullptr)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

zRemoteServer::~zRemoteServer()
{
    if (this->isOpen)
    {
        this->Close();
    }
    z_assert(0 == this->ipcServer);
    z_assert(0 != Singleton);
    Singleton = nullptr;
    z_assert(this->clientContexts.IsEmpty());
}

//------------------------------------------------------------------------------
bool zRemoteServer::Open(const char* portName)
{
    z_assert(!this->isOpen);
    z_assert(portName);
    // The console runs any script command: it is offered to this computer only.
    zIpcAddress address("127.0.0.1", portName);
    this->ipcServer = new zIpcServer(address);
    // The zIpcServer constructor reports failure only through IsOpen. On failure the server is
    // deleted again, so a later Open starts from the same state.
    if (!this->ipcServer->IsOpen())
    {
        LogPrintf("zRemoteServer::Open(): cannot open port name '%s' (port %d).\n", portName,
                  address.GetPortNum());
        delete this->ipcServer;
        this->ipcServer = nullptr;
        return false;
    }
    LogPrintf("zRemoteServer: console on 127.0.0.1 port %d.\n", this->GetPortNum());
    this->isOpen = true;
    return true;
}

void zRemoteServer::Close()
{
    z_assert(this->isOpen);
    z_assert(this->ipcServer);
    // RemHead unlinks a context before it is deleted and returns null once the list is empty,
    // which ends the loop.
    while (ClientContext* context = static_cast<ClientContext*>(this->clientContexts.RemHead()))
    {
        delete context;
    }
    delete this->ipcServer;
    this->ipcServer = nullptr;
    this->isOpen = false;
}

int zRemoteServer::GetPortNum() const
{
    // Depends on ipcServer and not on isOpen, because Open logs the port before it sets isOpen.
    // The result is 0 while closed.
    return this->ipcServer ? this->ipcServer->GetAddress().GetPortNum() : 0;
}

int zRemoteServer::GetNumClients() const
{
    int num = 0;
    for (zNode* n = this->clientContexts.GetHead(); n; n = n->GetSucc())
    {
        num++;
    }
    return num;
}

//------------------------------------------------------------------------------
void zRemoteServer::Trigger()
{
    if (!this->isOpen)
    {
        return;
    }
    zArray<zIpcServer::Event> events;
    this->ipcServer->Poll(events);
    for (int i = 0; i < events.Size(); i++)
    {
        const zIpcServer::Event& e = events[i];
        switch (e.type)
        {
        case zIpcServer::Event::Connected:
        {
            ClientContext* context = new ClientContext;
            context->clientId = e.clientId;
            // Each client starts at the root and keeps its own current object from line to line.
            context->cwd.set(zKernelServer::Instance()->GetRoot());
            this->clientContexts.AddTail(context);
            LogPrintf("zRemoteServer: client %d connected from %s.\n", e.clientId, e.text.Get());
            break;
        }
        case zIpcServer::Event::Line:
            // A line from a client without a context is dropped.
            if (ClientContext* context = this->FindContext(e.clientId))
            {
                this->RunLine(context, e.text);
            }
            break;
        case zIpcServer::Event::BadLine:
            // The event's text is the error message here; nothing is run.
            this->Answer(e.clientId, false, e.text);
            break;
        case zIpcServer::Event::Disconnected:
            this->RemoveContext(e.clientId);
            LogPrintf("zRemoteServer: client %d disconnected.\n", e.clientId);
            break;
        }
        // a line may have closed the server
        if (!this->isOpen)
        {
            return;
        }
    }
}

void zRemoteServer::RunLine(ClientContext* context, const zString& line)
{
    zScriptServer* script = this->refScriptServer.check();
    if (!script)
    {
        this->Answer(context->clientId, false, "no script server");
        return;
    }
    zKernelServer* ks = zKernelServer::Instance();
    // The line runs with the client's current object as cwd, or the root if that object has been
    // deleted. The cwd it ends in is stored in the context before PopCwd puts the kernel's own
    // back, so a change of directory lasts until the client's next line.
    ks->PushCwd(context->cwd.isvalid() ? context->cwd.get() : ks->GetRoot());
    // a typed line's error is answered, not fatal
    const bool failOnError = script->GetFailOnError();
    script->SetFailOnError(false);
    zString result;
    const bool ok = script->Run(line.Get(), result);
    script->SetFailOnError(failOnError);
    context->cwd.set(ks->GetCwd());
    ks->PopCwd();
    this->Answer(context->clientId, ok, result);
}

void zRemoteServer::Answer(int clientId, bool ok, const zString& text)
{
    // After Close there is no connection left to answer on.
    if (!this->ipcServer)
    {
        return;
    }
    zString reply = ok ? "ok " : "error ";
    // Escaping leaves the final line feed as the only one, so the client can read exactly one line
    // per reply.
    reply.Append(EscapeReplyText(text));
    reply.Append("\n");
    // Measured on the finished text, with prefix, escapes and line feed. Even a successful result
    // is replaced by an error line when it is longer than the send buffer; one of exactly
    // SendBufferSize bytes still goes out.
    if (reply.Length() > zIpcPacketHandler::SendBufferSize)
    {
        zString tooLong;
        tooLong.Format("error reply of %d bytes is too long\n", reply.Length());
        reply = tooLong;
    }
    this->ipcServer->Send(clientId, reply.Get(), reply.Length());
}

zString zRemoteServer::EscapeReplyText(const zString& text)
{
    zString escaped;
    for (int i = 0; i < text.Length(); i++)
    {
        const char c = text[i];
        if ('\\' == c)
        {
            // The backslash is doubled so that a backslash followed by n in the text stays
            // different from an escaped line feed.
            escaped.Append("\\\\");
        }
        else if ('\n' == c)
        {
            escaped.Append("\\n");
        }
        else if ('\r' == c)
        {
            escaped.Append("\\r");
        }
        else
        {
            // c is a single character without a terminator, so its length has to be given.
            escaped.AppendRange(&c, 1);
        }
    }
    return escaped;
}

//------------------------------------------------------------------------------
zRemoteServer::ClientContext* zRemoteServer::FindContext(int clientId) const
{
    for (zNode* n = this->clientContexts.GetHead(); n; n = n->GetSucc())
    {
        ClientContext* context = static_cast<ClientContext*>(n);
        if (context->clientId == clientId)
        {
            return context;
        }
    }
    return nullptr;
}

void zRemoteServer::RemoveContext(int clientId)
{
    if (ClientContext* context = this->FindContext(clientId))
    {
        // Unlinked before the delete, so the list never holds a dead context. An unknown id
        // changes nothing.
        context->Remove();
        delete context;
    }
}
