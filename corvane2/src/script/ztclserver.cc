/*
 * Runs Tcl scripts in an interpreter of its own and writes objects out as Tcl scripts. For a
 * command called from Tcl, _getInArg turns the Tcl values into its arguments and _putOutArgs turns
 * its results into the interpreter's result. Writing starts with WriteBegin and ends with
 * WriteEnd; in between, WriteCmd writes state, and WriteBeginNewObject and WriteEndObject enclose
 * each nested object. The lines pass through PutLine, which indents them by indentLevel. As that
 * level is shared, one server writes one file at a time.
 */
#include "script/ztclserver.h"

#include <tcl.h>

#include <cstdio>
#include <mutex>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "microtcl/ztclcmds.h"
#include "microtcl/ztclevalfile.h"
#include "script/zscriptword.h"

z_implement_class(ztclserver, zTclServer, "zscriptserver", nullptr)

//------------------------------------------------------------------------------
zTclServer::zTclServer() :
    interp(nullptr),
    indentLevel(0)
{
    // Tcl finds its encodings once per process, before the first interpreter.
    static std::once_flag tclInit;
    std::call_once(tclInit, [] { Tcl_FindExecutable(nullptr); });

    this->interp = Tcl_CreateInterp();
    z_assert(this->interp);
    zTclRegisterCommands(this->interp, this);
}

zTclServer::~zTclServer()
{
    // Needs the interpreter, so it must come before the deletion.
    zTclUnregisterCommands(this->interp);
    Tcl_DeleteInterp(this->interp);
    this->interp = nullptr;
}

//------------------------------------------------------------------------------
bool zTclServer::Run(const char* cmdStr, zString& result)
{
    z_assert(cmdStr);
    result = "";
    // The length -1 makes Tcl read up to the terminating zero, and TCL_EVAL_DIRECT evaluates the
    // text without compiling it to bytecode first.
    const int code = Tcl_EvalEx(this->interp, cmdStr, -1, TCL_EVAL_DIRECT);
    // Copied before the code is tested, because after an error the interpreter's result is the
    // error message.
    result = Tcl_GetString(Tcl_GetObjResult(this->interp));
    if (TCL_ERROR == code)
    {
        // failOnError decides whether a script error ends the program or is only logged and
        // returned as false.
        if (this->failOnError)
        {
            FatalError("*** Tcl error '%s'\n", result.Get());
        }
        LogPrintf("*** Tcl error '%s'\n", result.Get());
        return false;
    }
    return true;
}

bool zTclServer::RunScript(const char* fileName, zString& result)
{
    z_assert(fileName);
    result = "";
    bool opened = false;
    // The return code alone cannot tell a file that did not open from a script that failed, so
    // opened reports the first case separately.
    const int code = zTcl_EvalFile(this->interp, fileName, &opened);
    result = Tcl_GetString(Tcl_GetObjResult(this->interp));
    if (!opened)
    {
        // a missing or unreadable file is no script error: zTcl_EvalFile has logged it
        return false;
    }
    if (TCL_ERROR == code)
    {
        const int line = Tcl_GetErrorLine(this->interp);
        if (this->failOnError)
        {
            FatalError("*** Tcl error '%s' in file %s line %d.\n", result.Get(), fileName, line);
        }
        LogPrintf("*** Tcl error '%s' in file %s line %d.\n", result.Get(), fileName, line);
        return false;
    }
    return true;
}

zString zTclServer::Prompt()
{
    // With "/usr" as the current directory the prompt reads "/usr> "; without one it is just "> ".
    zRoot* cwd = zKernelServer::Instance()->GetCwd();
    zString prompt = cwd ? cwd->GetFullName() : zString("");
    prompt.Append("> ");
    return prompt;
}

//------------------------------------------------------------------------------
bool zTclServer::_getInArg(zCmd* cmd, int objc, Tcl_Obj* const objv[])
{
    // objv holds the arguments only, without the command's name, and their number must match
    // exactly. On any false return the arguments before the bad one may already be set, so the
    // command must not be run.
    if (objc != cmd->GetNumInArgs())
    {
        return false;
    }
    cmd->Rewind();
    for (int i = 0; i < objc; i++)
    {
        zArg* arg = cmd->In();
        switch (arg->GetType())
        {
            case zArg::Int:
            {
                int value;
                // With a null interpreter Tcl leaves no error message behind; reporting the
                // failure is up to the caller.
                if (TCL_OK != Tcl_GetIntFromObj(nullptr, objv[i], &value))
                {
                    return false;
                }
                arg->SetI(value);
                break;
            }
            case zArg::Float:
            {
                double value;
                if (TCL_OK != Tcl_GetDoubleFromObj(nullptr, objv[i], &value))
                {
                    return false;
                }
                arg->SetF(static_cast<float>(value));
                break;
            }
            case zArg::String:
            {
                const char* text = Tcl_GetString(objv[i]);
                // The word :null: stands for a null string, as in NewOutObj, so a null result can
                // be passed back in as an argument.
                arg->SetS(0 == strcmp(text, ":null:") ? nullptr : text);
                break;
            }
            case zArg::Bool:
            {
                int value;
                // Accepts what Tcl takes as a boolean, such as yes, off or 1, and not only the
                // true and false written by this class.
                if (TCL_OK != Tcl_GetBooleanFromObj(nullptr, objv[i], &value))
                {
                    return false;
                }
                arg->SetB(0 != value);
                break;
            }
            case zArg::Object:
            {
                const char* path = Tcl_GetString(objv[i]);
                // Tested before the lookup, so the word null means no object rather than a failed
                // search.
                if (0 == strcmp(path, "null"))
                {
                    arg->SetO(nullptr);
                    break;
                }
                zRoot* obj = zKernelServer::Instance()->Lookup(path);
                if (!obj)
                {
                    LogPrintf("could not lookup '%s' as object!\n", path);
                    return false;
                }
                arg->SetO(obj);
                break;
            }
            case zArg::List:
                LogPrintf("List values aren't acceptable in arguments.");
                return false;
            default:
                FatalError("zTclServer::_getInArg(): unsupported data type!");
        }
    }
    return true;
}

Tcl_Obj* zTclServer::NewOutObj(zArg* arg, const char* errorText)
{
    // The Tcl objects made here have no owner yet; the list or interpreter result that receives
    // them takes them over. Void gives a null pointer, which callers must leave out.
    switch (arg->GetType())
    {
        case zArg::Void:
            return nullptr;
        case zArg::Int:
            return Tcl_NewIntObj(arg->GetI());
        case zArg::Float:
            return Tcl_NewDoubleObj(arg->GetF());
        case zArg::String:
            return Tcl_NewStringObj(arg->GetS() ? arg->GetS() : ":null:", -1);
        case zArg::Bool:
            return Tcl_NewStringObj(arg->GetB() ? "true" : "false", -1);
        case zArg::Object:
        {
            const zRoot* obj = static_cast<const zRoot*>(arg->GetO());
            return obj ? Tcl_NewStringObj(obj->GetFullName().Get(), -1) : Tcl_NewStringObj("null", -1);
        }
        case zArg::List:
            return this->_putOutListArg(arg);
        default:
            FatalError("%s", errorText);
    }
}

Tcl_Obj* zTclServer::_putOutListArg(zArg* listArg)
{
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    zArg* elements = nullptr;
    const int num = listArg->GetL(elements);
    for (int i = 0; i < num; i++)
    {
        // NewOutObj calls back into this method for an element that is itself a list, so nested
        // lists keep their shape. Void elements are dropped, and the Tcl list can then be shorter
        // than num.
        Tcl_Obj* element = this->NewOutObj(&elements[i], "zTclServer _putOutListArg(): unsupported argument type!");
        if (element)
        {
            Tcl_ListObjAppendElement(nullptr, list, element);
        }
    }
    return list;
}

void zTclServer::_putOutArgs(zCmd* cmd)
{
    cmd->Rewind();
    // Clears what an earlier command left, since a command without results, or with a single void
    // one, sets nothing below.
    Tcl_ResetResult(this->interp);
    const int numOut = cmd->GetNumOutArgs();
    const char* errorText = "zTclServer::_putOutArgs(): unsupported data type!";
    if (0 == numOut)
    {
        // the empty result: an empty list would read the same
        return;
    }
    // A single result is set as it is, not as a list of one: an int 3 reads as 3, while 3 and true
    // together read as the list 3 true.
    if (1 == numOut)
    {
        Tcl_Obj* value = this->NewOutObj(cmd->Out(), errorText);
        if (value)
        {
            Tcl_SetObjResult(this->interp, value);
        }
        return;
    }
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    for (int i = 0; i < numOut; i++)
    {
        Tcl_Obj* value = this->NewOutObj(cmd->Out(), errorText);
        if (value)
        {
            Tcl_ListObjAppendElement(nullptr, list, value);
        }
    }
    Tcl_SetObjResult(this->interp, list);
}

//------------------------------------------------------------------------------
bool zTclServer::PutLine(zFile* file, const zString& line)
{
    char tabs[MaxIndent + 1];
    int num = this->indentLevel;
    // Limits the tabs to the range 0 to MaxIndent, so that memset and the terminator stay within
    // the array; deeper objects are written with MaxIndent tabs.
    num = (num < 0) ? 0 : ((num > MaxIndent) ? MaxIndent : num);
    memset(tabs, '\t', num);
    tabs[num] = 0;
    zString text(tabs);
    text.Append(line);
    text.Append("\n");
    return file->PutS(text);
}

zFile* zTclServer::WriteBegin(const char* fileName, zRoot* root)
{
    z_assert(fileName && root);
    // Starts afresh, whatever depth an earlier file ended at.
    this->indentLevel = 0;
    zFile* file = zFileServer2::Instance()->NewFileObject();
    z_assert(file);
    if (!file->Open(fileName, "w"))
    {
        LogPrintf("zTclServer::WriteBegin(): failed to open file '%s' for writing!\n", fileName);
        file->Release();
        return nullptr;
    }
    char buf[512];
    // LoadObject finds the parser and the object's class by these tags, so the line must stay near
    // the top of the file. For a root of class zroot it reads "# $parser:ztclserver$
    // $class:zroot$", which Tcl skips as a comment.
    snprintf(buf, sizeof(buf), "# $parser:ztclserver$ $class:%s$", root->GetClass()->GetName());
    this->PutLine(file, "# ---");
    this->PutLine(file, buf);
    this->PutLine(file, "# ---");
    return file;
}

bool zTclServer::WriteBeginNewObject(zFile* file, zRoot* obj, zRoot* owner)
{
    z_assert(file && obj && owner);
    zString line("new ");
    zScriptWord::Append(line, obj->GetClass()->GetName());
    line.Append(" ");
    zScriptWord::Append(line, obj->GetName());
    // Written at the owner's depth; the sel line that follows goes one level deeper.
    this->PutLine(file, line);
    return this->WriteBeginSelObject(file, obj, owner);
}

bool zTclServer::WriteBeginSelObject(zFile* file, zRoot* obj, zRoot* owner)
{
    z_assert(file && obj && owner);
    // Raised before the line is written and lowered in WriteEndObject before its line. For a child
    // of the root, the opening sel and the child's commands get one tab and the closing sel none.
    this->indentLevel++;
    zString line("sel ");
    zScriptWord::Append(line, owner->GetRelPath(obj).Get());
    return this->PutLine(file, line);
}

bool zTclServer::WriteCmd(zFile* file, zCmd* cmd)
{
    z_assert(file && cmd);
    zString line(".");
    line.Append(cmd->GetProto()->GetName());
    // Filling in the arguments has moved the read position, so it goes back to the first one.
    cmd->Rewind();
    char num[64];
    for (int i = 0; i < cmd->GetNumInArgs(); i++)
    {
        zArg* arg = cmd->In();
        line.Append(" ");
        switch (arg->GetType())
        {
            case zArg::Int:
                snprintf(num, sizeof(num), "%d", arg->GetI());
                line.Append(num);
                break;
            case zArg::Float:
                // Six decimals are kept: 0.1234567 is written as 0.123457. Even the largest float
                // needs fewer than 64 characters.
                snprintf(num, sizeof(num), "%.6f", arg->GetF());
                line.Append(num);
                break;
            case zArg::String:
                zScriptWord::AppendQuoted(line, arg->GetS() ? arg->GetS() : "");
                break;
            case zArg::Bool:
                line.Append(arg->GetB() ? "true" : "false");
                break;
            case zArg::Object:
            {
                const zRoot* obj = static_cast<const zRoot*>(arg->GetO());
                // The full path does not depend on the object selected at that point; the word
                // null is what _getInArg reads back as no object.
                zScriptWord::Append(line, obj ? obj->GetFullName().Get() : "null");
                break;
            }
            default:
                line.Append("???");
                break;
        }
    }
    return this->PutLine(file, line);
}

bool zTclServer::WriteEndObject(zFile* file, zRoot* obj, zRoot* owner)
{
    z_assert(file && obj && owner);
    this->indentLevel--;
    zString line("sel ");
    // The path leads from the object back to its owner, so that the lines after it apply to the
    // owner again.
    zScriptWord::Append(line, obj->GetRelPath(owner).Get());
    return this->PutLine(file, line);
}

bool zTclServer::WriteEnd(zFile* file)
{
    z_assert(file);
    this->PutLine(file, "# ---");
    this->PutLine(file, "# Eof");
    file->Close();
    file->Release();
    // False tells that the begin and end calls for objects did not match. The file has been closed
    // and released in either case.
    return 0 == this->indentLevel;
}
