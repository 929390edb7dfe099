#pragma once
//------------------------------------------------------------------------------
//  Script::Server: makes framework commands callable from the engine's Tcl
//  interpreter.
//
//  Each registered Script::Command becomes a Tcl command named after its
//  class (see Command::GetCommandName). A call joins its words, each followed
//  by a blank, into one command text and hands the parsed text to the
//  command's Execute: a word holding blanks, tabs, newlines or "=" therefore
//  splits into several, and a word beginning with a double quote runs to the
//  next one. Execute's true is Tcl success, false a Tcl error with an empty
//  result. A call whose words do not pair up (the name followed by an odd
//  number of words) fails as a Tcl error carrying the parser's message: such
//  a call comes from a person at the console or from a script, and a script
//  error is the script server's to judge (fatal while it fails on errors,
//  logged for the console), never the parser's.
//
//  The server holds every registered command until it is unregistered or the
//  server closes. A singleton; the application opens it once the engine is up
//  (the interpreter is the Foundation server's script server's) and closes it
//  before the engine goes. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "script/command.h"
#include "util/zarray.h"
#include "util/zstring.h"

struct Tcl_Interp;

namespace Script
{
class Server : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Server);

public:
    // fatal when a script server exists already
    Server();
    // fatal while open or while commands remain
    ~Server() override;
    // fatal when there is none
    static Server* Instance();
    static bool HasInstance();

    // takes the interpreter of the engine's script server; fatal when open already
    bool Open();
    // unregisters every command, then lets the interpreter go; fatal when closed
    void Close();
    bool IsOpen() const;

    // adds the command to the interpreter under its name and holds it; fatal for a null
    // command, a name registered already, or a closed server
    void RegisterCommand(Command* cmd);
    // removes the command of that name from the interpreter and drops it; fatal when no
    // command of that name is registered
    void UnregisterCommand(const zString& name);
    // exact, case-sensitive
    bool CommandExists(const zString& name) const;

private:
    // the index of the first command of that name, or InvalidIndex
    int FindCommand(const zString& name) const;

    static Server* Singleton;

    bool isOpen;
    Tcl_Interp* interp;                  // the engine's; null while closed
    zArray<Ptr<Command>> commandArray;   // registration order
};

//------------------------------------------------------------------------------
inline bool Server::IsOpen() const
{
    return this->isOpen;
}
}
