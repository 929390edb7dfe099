#include "microtcl/ztclcmds.h"

#include <tcl.h>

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

// "path.command args...", ".command args..." or "command args..." on an engine object
int tclcmd_Unknown(ClientData cd, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    zTclServer* server = static_cast<zTclServer*>(cd);
    zKernelServer* ks = Kernel();
    if (objc < 2)
    {
        SetResult(interp, "No command.");
        return TCL_ERROR;
    }

    char buf[512];
    snprintf(buf, sizeof(buf), "%s", Tcl_GetString(objv[1]));

    // The separating dot is the first one not followed by another dot or a slash, so the
    // steps of a relative path ("../", "./") stay in the path.
    char* dot = strchr(buf, '.');
    while (dot && ((dot[1] == '.') || (dot[1] == '/')))
    {
        dot = strchr(dot + 1, '.');
    }
    const char* objPath = "";
    const char* cmdName = buf;
    if (dot)
    {
        *dot = 0;
        objPath = buf;
        cmdName = dot + 1;
    }

    zRoot* obj = objPath[0] ? ks->Lookup(objPath) : ks->GetCwd();
    if (!obj)
    {
        return NoObjectError(interp, objPath);
    }
    if (!cmdName[0])
    {
        SetResult(interp, "No command.");
        return TCL_ERROR;
    }

    zCmdProto* proto = obj->GetClass()->FindCmdByName(cmdName);
    if (!proto)
    {
        if (dot)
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
    if (!server->_getInArg(cmd, objc - 2, objv + 2))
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
