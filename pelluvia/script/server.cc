/*
 * Bridges reference-counted command objects to the Tcl interpreter. Open borrows the interpreter,
 * RegisterCommand ties a Tcl name to a raw pointer at the command, and Dispatch turns a call back
 * into text for Execute. The array holds the reference that keeps each pointer valid, so Tcl entry
 * and array element come and go together.
 */
#include "script/server.h"

#include <tcl.h>

#include "foundation/server.h"
#include "kernel/zassert.h"
#include "script/ztclserver.h"

FOUNDATION_IMPLEMENT_CLASS(Script::Server, "Script::Server", Foundation::RefCounted);

namespace Script
{
Server* Server::Singleton = 0;

namespace
{
//------------------------------------------------------------------------------
//  The Tcl side of every registered command; its client data is the command.
//------------------------------------------------------------------------------
int Dispatch(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    z_assert(objc > 0);
    // every word followed by one blank, the text made in one block
    int textLength = 0;
    // The words DoAction, action and GotoEntity give 8 + 6 + 10 and three blanks, 27, so Reserve
    // is asked for 28.
    for (int i = 0; i < objc; i++)
    {
        int length = 0;
        Tcl_GetStringFromObj(objv[i], &length);
        textLength += length + 1;
    }
    zString cmdLine;
    cmdLine.Reserve(textLength + 1);
    for (int i = 0; i < objc; i++)
    {
        int length = 0;
        const char* word = Tcl_GetStringFromObj(objv[i], &length);
        cmdLine.AppendRange(word, length);
        cmdLine.AppendRange(" ", 1);
    }
    // Tested before args is built: "DoAction action", a name and one lone word, returns here and
    // never reaches Execute.
    if (!Util::CmdLineArgs::IsWellFormed(cmdLine))
    {
        zString message = Util::CmdLineArgs::FormatParseError(cmdLine);
        Tcl_SetObjResult(interp, Tcl_NewStringObj(message.Get(), message.Length()));
        return TCL_ERROR;
    }
    Util::CmdLineArgs args(cmdLine);
    // Held for the call: a command may unregister itself, or close the server, while it
    // runs.
    Ptr<Command> cmd = static_cast<Command*>(clientData);
    const bool ok = cmd->Execute(args);
    // Drops whatever the command left as result, on success too. The parameter is used because
    // Close may have nulled the server's own pointer during Execute.
    Tcl_ResetResult(interp);
    return ok ? TCL_OK : TCL_ERROR;
}
}

//------------------------------------------------------------------------------
Server::Server() :
    isOpen(false),
    interp(0),
    commandArray(128, 128)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
Server::~Server()
{
    z_assert(!this->IsOpen());
    z_assert(this->commandArray.IsEmpty());
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
Server* Server::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool Server::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool Server::Open()
{
    z_assert(!this->IsOpen());
    // The cast gives null for a script server of another kind, which the assertion below then
    // catches.
    zTclServer* tclServer = dynamic_cast<zTclServer*>(Foundation::Server::Instance()->GetScriptServer());
    this->interp = tclServer ? tclServer->GetInterp() : 0;
    z_assert(0 != this->interp);
    this->isOpen = true;
    return true;
}

//------------------------------------------------------------------------------
void Server::Close()
{
    z_assert(this->IsOpen());
    // Each pass removes the front element, so the loop ends. It must run before the interpreter is
    // cleared, since UnregisterCommand needs it and asserts that the server is open.
    while (!this->commandArray.IsEmpty())
    {
        this->UnregisterCommand(this->commandArray[0]->GetCommandName());
    }
    this->interp = 0;
    this->isOpen = false;
}

//------------------------------------------------------------------------------
void Server::RegisterCommand(Command* cmd)
{
    z_assert(this->IsOpen());
    z_assert(cmd);
    z_assert(!this->CommandExists(cmd->GetCommandName()));
    // Tcl gets a bare pointer and no delete procedure, so it never releases the command; the Ptr
    // appended next owns the reference.
    Tcl_CreateObjCommand(this->interp, cmd->GetCommandName().Get(), Dispatch, cmd, 0);
    this->commandArray.Append(Ptr<Command>(cmd));
}

//------------------------------------------------------------------------------
void Server::UnregisterCommand(const zString& name)
{
    z_assert(this->IsOpen());
    z_assert(this->CommandExists(name));
    const int index = this->FindCommand(name);
    // The Tcl entry goes first, because erasing the element may destroy the command it points to.
    Tcl_DeleteCommand(this->interp, name.Get());
    this->commandArray.Erase(index);
}

//------------------------------------------------------------------------------
bool Server::CommandExists(const zString& name) const
{
    return InvalidIndex != this->FindCommand(name);
}

//------------------------------------------------------------------------------
int Server::FindCommand(const zString& name) const
{
    for (int i = 0; i < this->commandArray.Size(); i++)
    {
        // Names derive from the class, so two objects of one class count as the same command.
        if (this->commandArray[i]->GetCommandName() == name)
        {
            return i;
        }
    }
    return InvalidIndex;
}
}
