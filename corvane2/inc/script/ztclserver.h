#pragma once
//------------------------------------------------------------------------------
//  zTclServer: the script server over a Tcl interpreter; the main script
//  server at "/sys/servers/script" (script class "ztclserver").
//
//  Every word Tcl does not know goes to the server's "unknown" command, which
//  reads it as "path.command" (or ".command", or a bare command name for the
//  current working object), converts the following words into the command's
//  typed inputs, dispatches it and turns its outputs into the Tcl result. The
//  server's own commands ("puts", "new", "delete", "sel", "psel", "get", "exit",
//  "dir", "exists" and "source") live in microtcl/ztclcmds.
//
//  Script files, sourced ones included, are read through the file server and
//  its assigns (microtcl/ztclevalfile).
//
//  The text persistence script it writes is a Tcl script: three header comment
//  lines, the root's command lines, one "new"/"sel" block per child indented by
//  one tab per level, and two trailer comment lines.
//------------------------------------------------------------------------------
#include "script/zscriptserver.h"

struct Tcl_Interp;
struct Tcl_Obj;
class zArg;

class zTclServer : public zScriptServer
{
public:
    enum
    {
        MaxIndent = 63,  // tabs of the deepest persistence line
    };

    // creates the interpreter and registers the server's commands
    zTclServer();
    // removes the commands, then deletes the interpreter
    ~zTclServer() override;

    //--- running scripts ---------------------------------------------------------
    bool Run(const char* cmdStr, zString& result) override;
    bool RunScript(const char* fileName, zString& result) override;

    //--- writing a persistence script --------------------------------------------
    zFile* WriteBegin(const char* fileName, zRoot* root) override;
    bool WriteBeginNewObject(zFile* file, zRoot* obj, zRoot* owner) override;
    bool WriteBeginSelObject(zFile* file, zRoot* obj, zRoot* owner) override;
    bool WriteCmd(zFile* file, zCmd* cmd) override;
    bool WriteEndObject(zFile* file, zRoot* obj, zRoot* owner) override;
    bool WriteEnd(zFile* file) override;

    // the current working object's path followed by "> "
    zString Prompt() override;

    // the interpreter, owned by the server; further commands may be registered in it
    Tcl_Interp* GetInterp() const;

    //--- argument conversion of the "unknown" command ---------------------------------
    // the words after the command word into the command's inputs; false when they do not fit
    bool _getInArg(zCmd* cmd, int objc, Tcl_Obj* const objv[]);
    // the command's outputs into the interpreter's result
    void _putOutArgs(zCmd* cmd);

private:
    // one element per list element, nested lists recursively; Void elements are skipped
    Tcl_Obj* _putOutListArg(zArg* listArg);
    // one output argument as a new Tcl object; null for Void
    Tcl_Obj* NewOutObj(zArg* arg, const char* errorText);
    // writes the indentation, then the line
    bool PutLine(zFile* file, const zString& line);

    Tcl_Interp* interp;  // owned; never null while the server exists
    int indentLevel;     // nesting depth of the persistence script being written
};

//------------------------------------------------------------------------------
inline Tcl_Interp* zTclServer::GetInterp() const
{
    return this->interp;
}
