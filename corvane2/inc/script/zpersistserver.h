#pragma once
//------------------------------------------------------------------------------
//  zPersistServer: the object at "/sys/servers/persist" (script class
//  "zpersistserver"), created by the kernel server.
//
//  It saves an object tree as a persistence script, clones a tree, and loads
//  an object from a script:
//  - Saving: zRoot::SaveAs opens one block per object (BeginObject, EndObject);
//    each object's SaveCmds writes its state as its own script commands
//    (GetCmd, set the inputs, PutCmd). The server keeps the open file and the
//    stack of open blocks and hands every step to the saver script server
//    ("/sys/servers/script" for text, "zbinscriptserver" for binary).
//  - Cloning: the same protocol in Clone mode; each block creates a copy and
//    each command runs on it.
//  - Loading: the file's header ("$parser:<class>$ $class:<class>$") names the
//    loader and the root object's class.
//
//  Object scripts are data that choose classes: a caller may restrict a load
//  to the classes derived from one base class; while such a load runs, every
//  class the script asks for is checked (IsClassAllowed).
//
//  One save, clone or load at a time; main thread only.
//------------------------------------------------------------------------------
#include <cstdint>

#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "util/zstack.h"
#include "util/zstring.h"

class zCmd;
class zFile;
class zScriptServer;

class zPersistServer : public zRoot
{
public:
    enum SaveMode
    {
        Save = 0,
        Clone = 1,
    };

    zPersistServer();
    // no save may be in progress
    ~zPersistServer() override;

    //--- the block protocol of zRoot::SaveAs and zRoot::Clone --------------------------
    // opens obj's block; for the root block name is the file name (Save) or the copy's name
    bool BeginObject(zRoot* obj, const char* name);
    // closes the innermost block
    bool EndObject();
    // a call of obj's command with that FourCC, rewound; an unknown FourCC is fatal
    zCmd* GetCmd(zRoot* obj, uint32_t fourcc);
    // writes the call (Save) or runs it on the copy (Clone), then gives it back
    bool PutCmd(zCmd* cmd);
    void SetSaveMode(int mode);
    int GetSaveMode() const;
    // in Clone mode, the copy receiving the commands; after the outermost block, the copy
    zRoot* GetClone() const;

    //--- savers and loaders -------------------------------------------------------
    // "ztclserver" the main script server, any other class a child of this server
    bool SetSaverClass(const char* className);
    zString GetSaverClass();
    // the script server of that class, made on first use
    zScriptServer* GetLoader(const char* loaderClass);

    //--- loading ---------------------------------------------------------------------
    // Loads an object from a persistence script in the current working object, named objName
    // (empty: the file's base name). With baseClass set, only classes derived from it may be
    // made by the file (its root and every object inside); a refused root class is logged and
    // gives null. A missing file gives null.
    zRoot* LoadObject(const char* fileName, const char* objName, const char* baseClass = nullptr);
    // true unless a restricted load runs and className is no subclass of its base class;
    // a refusal is logged
    bool IsClassAllowed(const char* className);

private:
    bool BeginSave(zRoot* obj, const char* name);
    bool EndSave();
    bool BeginClone(zRoot* obj, const char* name);
    bool EndClone();
    // the main script server when its class is className, else this server's child of that
    // name, made on first use; null when that cannot be made
    zScriptServer* FindScriptServer(const char* className);

    zAutoRef<zScriptServer> saverServer;  // "/sys/servers/script" at creation
    zFile* file;                          // owned while a save runs, else null
    zStack<zRoot*> objectStack;           // the objects whose blocks are open, innermost on top
    int saveMode;
    zRoot* cloneTarget;                   // not owned; in the tree
    zRoot* origCwd;                       // the working object before the outermost clone block
    zString loadBaseClass;                // the base class of the running load; empty: any class
};

//------------------------------------------------------------------------------
inline void zPersistServer::SetSaveMode(int mode)
{
    this->saveMode = mode;
}

inline int zPersistServer::GetSaveMode() const
{
    return this->saveMode;
}

inline zRoot* zPersistServer::GetClone() const
{
    return this->cloneTarget;
}
