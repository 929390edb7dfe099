/*
 * Runs a Tcl script read through the engine's file server. The whole file is loaded into memory
 * and closed before evaluation, then a top-level "return" is resolved and an error gets the file
 * name and line added to its trace. Failures to open or read are logged and also left as the
 * interpreter's result.
 */
#include "microtcl/ztclevalfile.h"

#include <tcl.h>

#include <cstdio>
#include <cstring>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmemory.h"

namespace
{
int OpenError(Tcl_Interp* interp, const char* fmt, const char* fileName)
{
    char buf[1024];
    snprintf(buf, sizeof(buf), fmt, fileName);
    LogPrintf("%s", buf);
    Tcl_SetObjResult(interp, Tcl_NewStringObj(buf, -1));
    return TCL_ERROR;
}

// A "return" at the top level of a file ends the file: its -level drops by one, and at
// level 0 its -code becomes the file's result code, as Tcl's own file evaluation does.
int CompleteReturn(Tcl_Interp* interp)
{
    Tcl_Obj* options = Tcl_GetReturnOptions(interp, TCL_RETURN);
    // Holding the only reference keeps the dictionary unshared, which Tcl_DictObjPut requires.
    Tcl_IncrRefCount(options);
    Tcl_Obj* levelKey = Tcl_NewStringObj("-level", -1);
    Tcl_IncrRefCount(levelKey);
    Tcl_Obj* levelObj = nullptr;
    int level = 1;
    if ((TCL_OK == Tcl_DictObjGet(nullptr, options, levelKey, &levelObj)) && levelObj)
    {
        Tcl_GetIntFromObj(nullptr, levelObj, &level);
    }
    Tcl_DictObjPut(nullptr, options, levelKey, Tcl_NewIntObj(level > 0 ? level - 1 : 0));
    Tcl_DecrRefCount(levelKey);
    // A plain "return" goes from level 1 to 0 and yields its -code, TCL_OK by default. "return
    // -level 2" goes to 1 and yields TCL_RETURN again, so the caller returns too.
    const int code = Tcl_SetReturnOptions(interp, options);
    Tcl_DecrRefCount(options);
    return code;
}
}

int zTcl_EvalFile(Tcl_Interp* interp, const char* fileName, bool* opened)
{
    z_assert(interp && fileName);
    if (opened)
    {
        *opened = false;
    }
    zKernelServer* ks = zKernelServer::Instance();
    z_assert(ks);
    zFileServer2* fs = zFileServer2::Instance();
    z_assert(fs);

    zFile* file = fs->NewFileObject();
    z_assert(file);
    if (!file->Open(fileName, "r"))
    {
        file->Release();
        return OpenError(interp, "Tcl_Eval(): could not open tcl script '%s'\n", fileName);
    }
    const int fileSize = file->GetSize();
    if (fileSize < 0)
    {
        file->Close();
        file->Release();
        return OpenError(interp, "Tcl_Eval(): could not read tcl script '%s'\n", fileName);
    }
    // The extra byte keeps the text terminated and makes the allocation non-empty for an empty
    // file, which evaluates as an empty script.
    char* buffer = static_cast<char*>(zMemAlloc(fileSize + 1));
    z_assert(buffer);
    memset(buffer, 0, fileSize + 1);
    const int bytesRead = file->Read(buffer, fileSize);
    file->Close();
    file->Release();
    // A short read is refused whole, so a truncated script never runs. opened turns true only
    // after this point, which lets a caller tell an unreadable file from a script that failed.
    if (bytesRead != fileSize)
    {
        zMemFree(buffer);
        return OpenError(interp, "Tcl_Eval(): could not read tcl script '%s'\n", fileName);
    }
    if (opened)
    {
        *opened = true;
    }

    int code = Tcl_EvalEx(interp, buffer, fileSize, 0);
    zMemFree(buffer);
    // This comes before the error check because "return -code error" turns into TCL_ERROR here and
    // needs the trace line as well.
    if (TCL_RETURN == code)
    {
        code = CompleteReturn(interp);
    }
    if (TCL_ERROR == code)
    {
        char info[256];
        // The name is cut to 150 bytes so that the line number still fits in the buffer.
        snprintf(info, sizeof(info), "\n    (file \"%.150s\" line %d)", fileName, Tcl_GetErrorLine(interp));
        Tcl_AddErrorInfo(interp, info);
    }
    return code;
}
