#include "microtcl/ztclcmds.h"

#include <tcl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kernel/zassert.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "microtcl/ztclevalfile.h"
#include "script/zpersistserver.h"
#include "script/ztclserver.h"

namespace
{
// the names of the commands, in registration order
const char* const CommandNames[] = {"puts", "unknown", "new", "delete", "sel", "psel",
                                    "get", "exit", "dir", "exists", "source"};

void SetResult(Tcl_Interp* interp, const char* text)
{
    Tcl_SetObjResult(interp, Tcl_NewStringObj(text, -1));
}

int SyntaxError(Tcl_Interp* interp, const char* syntax)
{
    SetResult(interp, syntax);
    return TCL_ERROR;
}

int NoObjectError(Tcl_Interp* interp, const char* path)
{
    Tcl_Obj* res = Tcl_NewStringObj("Object '", -1);
    Tcl_AppendToObj(res, path, -1);
    Tcl_AppendToObj(res, "' does not exist.", -1);
    Tcl_SetObjResult(interp, res);
    return TCL_ERROR;
}

// One of the three messages naming an object and a command: the Tcl result and a log line.
int ObjectCmdError(Tcl_Interp* interp, const char* fmt, zRoot* obj, const char* cmdName)
{
    char buf[1024];
    snprintf(buf, sizeof(buf), fmt, obj->GetFullName().Get(), cmdName);
    SetResult(interp, buf);
    LogPrintf("*** %s\n", buf);
    return TCL_ERROR;
}

void SetPathResult(Tcl_Interp* interp, const zRoot* obj)
{
    SetResult(interp, obj ? obj->GetFullName().Get() : "");
}

zKernelServer* Kernel()
{
    zKernelServer* ks = zKernelServer::Instance();
    z_assert(ks);
    return ks;
}

//------------------------------------------------------------------------------
int tclcmd_Puts(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    if (objc < 2)
    {
        return TCL_OK;
    }
    bool newline = true;
    for (int i = 1; i < objc - 1; i++)
    {
        if (0 == strcmp(Tcl_GetString(objv[i]), "-nonewline"))
        {
            newline = false;
        }
    }
    Tcl_Obj* text = objv[objc - 1];
    zKernelServer* ks = Kernel();
    ks->Print("%s", Tcl_GetString(text));
    if (newline)
    {
        ks->Print("\n");
    }
    Tcl_SetObjResult(interp, text);
    return TCL_OK;
}

// A command word "path.command", ".command" or "command" split at its separating dot: the
// first one not followed by another dot or a slash, so the steps of a relative path ("../",
// "./") stay in the path. The whole word counts: a path longer than the kernel takes is
// refused by the kernel's lookup (with its log line) and named whole in the error, never
// cut to another path.
class CommandWord
{
public:
    explicit CommandWord(const char* word)
    {
        const char* dot = strchr(word, '.');
        while (dot && ((dot[1] == '.') || (dot[1] == '/')))
        {
            dot = strchr(dot + 1, '.');
        }
        const int pathLength = dot ? static_cast<int>(dot - word) : 0;
        this->cmdName = dot ? dot + 1 : word;
        this->dotted = (nullptr != dot);
        if (pathLength <= zKernelServer::MaxPathLength)
        {
            memcpy(this->pathBuf, word, static_cast<size_t>(pathLength));
            this->pathBuf[pathLength] = 0;
        }
        else
        {
            this->longPath.Set(word, pathLength);
        }
    }

    // the object's path, terminated; empty: the current object
    const char* Path() const { return this->longPath.IsEmpty() ? this->pathBuf : this->longPath.Get(); }
    // points into the word the split was made of
    const char* CmdName() const { return this->cmdName; }
    // the word names the object with a dot
    bool Dotted() const { return this->dotted; }

private:
    char pathBuf[zKernelServer::MaxPathLength + 1];
    zString longPath;  // a path too long for pathBuf, which the kernel will refuse
    const char* cmdName;
    bool dotted;
};

// The command of a word on its engine object, with its argument words.
int DispatchWord(zTclServer* server, Tcl_Interp* interp, const CommandWord& word, int objc, Tcl_Obj* const objv[])
{
    zKernelServer* ks = Kernel();
    const char* objPath = word.Path();
    zRoot* obj = objPath[0] ? ks->Lookup(objPath) : ks->GetCwd();
    if (!obj)
    {
        return NoObjectError(interp, objPath);
    }
    const char* cmdName = word.CmdName();
    if (!cmdName[0])
    {
        SetResult(interp, "No command.");
        return TCL_ERROR;
    }

    zCmdProto* proto = obj->GetClass()->FindCmdByName(cmdName);
    if (!proto)
    {
        if (word.Dotted())
        {
            return ObjectCmdError(interp, "Object '%s' doesn't accept command '%s'", obj, cmdName);
        }
        Tcl_Obj* res = Tcl_NewStringObj("unknown command '", -1);
        Tcl_AppendToObj(res, cmdName, -1);
        Tcl_AppendToObj(res, "'", -1);
        Tcl_SetObjResult(interp, res);
        return TCL_ERROR;
    }

    zCmd* cmd = proto->NewCmd();
    if (!server->_getInArg(cmd, objc, objv))
    {
        proto->RelCmd(cmd);
        return ObjectCmdError(interp, "Broken input args, object '%s', command '%s'", obj, cmdName);
    }
    int code = TCL_OK;
    if (obj->Dispatch(cmd))
    {
        server->_putOutArgs(cmd);
    }
    else
    {
        code = ObjectCmdError(interp, "Dispatch error, object '%s', command '%s'", obj, cmdName);
    }
    proto->RelCmd(cmd);
    return code;
}

// Engine words that dispatched once through "unknown" become Tcl commands of their own
// (in the global namespace, under the word itself), so the next call is found by Tcl at
// once instead of failing a lookup and going round through "unknown". Such a command
// keeps its word split once, and resolves the object afresh on every call, exactly as
// "unknown" does, so a deleted object or a changed current object answers as before. Only
// dotted words ("path.command", ".command") get one, none with a namespace separator, and
// at most MaxWordCommands per interpreter, so words a script makes up on the fly cannot
// fill the command table.
const int MaxWordCommands = 4096;
const char* const WordCommandCount = "zTclServer word commands";

// the word a word command was made for, split once; owned by the Tcl command
struct WordCommand
{
    WordCommand(zTclServer* server, const char* text) :
        server(server),
        text(text),
        word(this->text.Get())
    {
    }
    WordCommand(const WordCommand&) = delete;
    WordCommand& operator=(const WordCommand&) = delete;

    zTclServer* server;
    zString text;       // the word; word points into it
    CommandWord word;
};

int tclcmd_Word(ClientData cd, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    const WordCommand* command = static_cast<const WordCommand*>(cd);
    return DispatchWord(command->server, interp, command->word, objc - 1, objv + 1);
}

void DeleteWordCommand(ClientData cd)
{
    delete static_cast<WordCommand*>(cd);
}

void AddWordCommand(zTclServer* server, Tcl_Interp* interp, Tcl_Obj* wordObj)
{
    const char* word = Tcl_GetString(wordObj);
    if (std::strchr(word, ':'))
    {
        return;
    }
    const intptr_t count = reinterpret_cast<intptr_t>(Tcl_GetAssocData(interp, WordCommandCount, nullptr));
    if (count >= MaxWordCommands)
    {
        return;
    }
    Tcl_SetAssocData(interp, WordCommandCount, nullptr, reinterpret_cast<ClientData>(count + 1));
    Tcl_Obj* name = Tcl_NewStringObj("::", 2);
    Tcl_IncrRefCount(name);
    Tcl_AppendObjToObj(name, wordObj);
    Tcl_CreateObjCommand(interp, Tcl_GetString(name), tclcmd_Word, new WordCommand(server, word), DeleteWordCommand);
    Tcl_DecrRefCount(name);
}

// "path.command args...", ".command args..." or "command args..." on an engine object
int tclcmd_Unknown(ClientData cd, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    zTclServer* server = static_cast<zTclServer*>(cd);
    if (objc < 2)
    {
        SetResult(interp, "No command.");
        return TCL_ERROR;
    }
    const CommandWord word(Tcl_GetString(objv[1]));
    const int code = DispatchWord(server, interp, word, objc - 2, objv + 2);
    if (TCL_OK == code && word.Dotted())
    {
        // the result of the command stays the result: creating a command leaves it alone
        AddWordCommand(server, interp, objv[1]);
    }
    return code;
}

int tclcmd_New(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    if (objc != 3)
    {
        return SyntaxError(interp, "Syntax is 'name = new class name'");
    }
    const char* className = Tcl_GetString(objv[1]);
    const char* objName = Tcl_GetString(objv[2]);
    zKernelServer* ks = Kernel();

    // While an object script is being loaded only the classes its caller allows are made.
    zPersistServer* ps = ks->GetPersistServer();
    if (ps && !ps->IsClassAllowed(className))
    {
        Tcl_Obj* res = Tcl_NewStringObj("Class '", -1);
        Tcl_AppendToObj(res, className, -1);
        Tcl_AppendToObj(res, "' is not allowed here", -1);
        Tcl_SetObjResult(interp, res);
        return TCL_ERROR;
    }

    zRoot* obj = ks->NewNoFail(className, objName);
    if (!obj)
    {
        Tcl_ResetResult(interp);
        return TCL_ERROR;
    }
    SetPathResult(interp, obj);
    return TCL_OK;
}

int tclcmd_Delete(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    if (objc != 2)
    {
        return SyntaxError(interp, "Syntax is 'delete name'");
    }
    const char* path = Tcl_GetString(objv[1]);
    zRoot* obj = Kernel()->Lookup(path);
    if (!obj)
    {
        return NoObjectError(interp, path);
    }
    obj->Release();
    Tcl_ResetResult(interp);
    return TCL_OK;
}

int tclcmd_Sel(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    if (objc != 2)
    {
        return SyntaxError(interp, "Syntax is 'name = sel name'");
    }
    const char* path = Tcl_GetString(objv[1]);
    zKernelServer* ks = Kernel();
    zRoot* obj = ks->Lookup(path);
    if (!obj)
    {
        return NoObjectError(interp, path);
    }
    ks->SetCwd(obj);
    SetPathResult(interp, obj);
    return TCL_OK;
}

int tclcmd_Psel(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const[])
{
    if (objc != 1)
    {
        return SyntaxError(interp, "Syntax is 'name = psel'");
    }
    SetPathResult(interp, Kernel()->GetCwd());
    return TCL_OK;
}

int tclcmd_Get(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    if (objc != 2)
    {
        return SyntaxError(interp, "Syntax is 'name = get filename'");
    }
    const char* fileName = Tcl_GetString(objv[1]);
    zRoot* obj = Kernel()->Load(fileName);
    if (!obj)
    {
        Tcl_Obj* res = Tcl_NewStringObj("Could not load object '", -1);
        Tcl_AppendToObj(res, fileName, -1);
        Tcl_AppendToObj(res, "'", -1);
        Tcl_SetObjResult(interp, res);
        return TCL_ERROR;
    }
    SetPathResult(interp, obj);
    return TCL_OK;
}

int tclcmd_Exit(ClientData cd, Tcl_Interp* interp, int objc, Tcl_Obj* const[])
{
    if (objc != 1)
    {
        return SyntaxError(interp, "Syntax is 'exit'");
    }
    static_cast<zTclServer*>(cd)->SetQuitRequested(true);
    return TCL_OK;
}

int tclcmd_Dir(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const[])
{
    if (objc != 1)
    {
        return SyntaxError(interp, "Syntax is 'dir'");
    }
    Tcl_Obj* res = Tcl_NewObj();
    zRoot* cwd = Kernel()->GetCwd();
    for (zRoot* child = cwd ? cwd->GetHead() : nullptr; child; child = child->GetSucc())
    {
        Tcl_AppendToObj(res, child->GetName(), -1);
        Tcl_AppendToObj(res, " ", 1);
    }
    Tcl_SetObjResult(interp, res);
    return TCL_OK;
}

int tclcmd_Exists(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    if (objc != 2)
    {
        return SyntaxError(interp, "Syntax is 'exists name'");
    }
    SetResult(interp, Kernel()->Lookup(Tcl_GetString(objv[1])) ? "1" : "0");
    return TCL_OK;
}

// Tcl's own "source" reads through the operating system; this one through the file server.
// "-encoding name" is accepted and ignored: scripts are read as they are.
int tclcmd_Source(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    const bool withEncoding = (objc == 4) && (0 == strcmp(Tcl_GetString(objv[1]), "-encoding"));
    if ((objc != 2) && !withEncoding)
    {
        return SyntaxError(interp, "Syntax is 'source ?-encoding name? fileName'");
    }
    return zTcl_EvalFile(interp, Tcl_GetString(objv[objc - 1]));
}

Tcl_ObjCmdProc* const CommandProcs[] = {tclcmd_Puts, tclcmd_Unknown, tclcmd_New,  tclcmd_Delete,
                                        tclcmd_Sel,  tclcmd_Psel,    tclcmd_Get,  tclcmd_Exit,
                                        tclcmd_Dir,  tclcmd_Exists,  tclcmd_Source};
static_assert(sizeof(CommandNames) / sizeof(CommandNames[0]) ==
              sizeof(CommandProcs) / sizeof(CommandProcs[0]));
}

//------------------------------------------------------------------------------
void zTclRegisterCommands(Tcl_Interp* interp, zTclServer* server)
{
    z_assert(interp && server);
    for (size_t i = 0; i < sizeof(CommandNames) / sizeof(CommandNames[0]); i++)
    {
        Tcl_CreateObjCommand(interp, CommandNames[i], CommandProcs[i], server, nullptr);
    }
}

void zTclUnregisterCommands(Tcl_Interp* interp)
{
    z_assert(interp);
    for (const char* name : CommandNames)
    {
        Tcl_DeleteCommand(interp, name);
    }
}
