/*
 * Saves objects to script files, copies them and loads them back. A caller brackets each object
 * with BeginObject and EndObject and passes its state in between as commands, taken from GetCmd
 * and handed to PutCmd. saveMode decides whether these go to the saver script server, which writes
 * them to the file, or run at once on a new copy. objectStack nests the brackets: in a save it
 * holds the open objects, in a clone the directories to return to. LoadObject goes the other way:
 * it reads two class names from the file's header, makes the object and runs the script on it.
 */
#include "script/zpersistserver.h"

#include <cstring>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "script/zscriptserver.h"

// Defined beside the command handlers in zpersistserver_cmds.cc; the class registration below
// needs the name.
void zpersistserver_initcmds(zClass* cl);
z_implement_class(zpersistserver, zPersistServer, "zroot", zpersistserver_initcmds)

namespace
{
// the text after key up to the next "$"; empty when key is missing
zString HeaderValue(const char* header, const char* key, const char* assertExp)
{
    const char* start = strstr(header, key);
    zString value;
    if (start)
    {
        // For "$parser:ztclserver$" start moves 8 characters on to the value, and the 10
        // characters before the closing "$" are copied.
        start += strlen(key);
        const char* end = strchr(start, '$');
        if (!end)
        {
            AssertFailed(assertExp, __FILE__, __LINE__);
        }
        value.Set(start, static_cast<int>(end - start));
    }
    return value;
}

// the registered class or one of its super classes is baseName
bool DerivesFrom(const zClass* cl, const char* baseName)
{
    // An unknown class arrives as a null pointer, skips the loop and counts as not derived, so
    // callers can pass on the result of FindClass unchecked.
    for (; cl; cl = cl->GetSuperClass())
    {
        if (0 == strcmp(cl->GetName(), baseName))
        {
            return true;
        }
    }
    return false;
}
}

//------------------------------------------------------------------------------
zPersistServer::zPersistServer() :
    saverServer("/sys/servers/script"),
    file(nullptr),
    saveMode(Save),
    cloneTarget(nullptr),
    origCwd(nullptr)
{
}

zPersistServer::~zPersistServer()
{
    // A file still open here means that a save was begun and its outermost EndObject never came.
    z_assert(0 == this->file);
}

//------------------------------------------------------------------------------
bool zPersistServer::BeginObject(zRoot* obj, const char* name)
{
    // Only a true result opens a level. On false nothing has been pushed, so EndObject must not be
    // called for that object.
    switch (this->saveMode)
    {
        case Save:
            return this->BeginSave(obj, name);
        case Clone:
            return this->BeginClone(obj, name);
        default:
            return false;
    }
}

bool zPersistServer::EndObject()
{
    switch (this->saveMode)
    {
        case Save:
            return this->EndSave();
        case Clone:
            return this->EndClone();
        default:
            return false;
    }
}

zCmd* zPersistServer::GetCmd(zRoot* obj, uint32_t fourcc)
{
    z_assert(obj);
    zCmdProto* proto = obj->GetClass()->FindCmdById(fourcc);
    if (!proto)
    {
        FatalError("zPersistServer::GetCmd(): unknown command '%s' for object '%s' of class %s\n",
                   FourCCToString(fourcc), obj->GetFullName().Get(), obj->GetClass()->GetName());
    }
    // The command belongs to the caller until PutCmd releases it; after Rewind the arguments are
    // filled in from the first one.
    zCmd* cmd = proto->NewCmd();
    cmd->Rewind();
    return cmd;
}

bool zPersistServer::PutCmd(zCmd* cmd)
{
    z_assert(cmd);
    bool result;
    if (Clone == this->saveMode)
    {
        z_assert(this->cloneTarget);
        result = this->cloneTarget->Dispatch(cmd);
    }
    else
    {
        zScriptServer* saver = this->saverServer.get();
        result = saver->WriteCmd(this->file, cmd);
    }
    // Gives back what GetCmd took from the prototype, whatever the result was; the caller must not
    // use cmd afterwards.
    cmd->GetProto()->RelCmd(cmd);
    return result;
}

//------------------------------------------------------------------------------
bool zPersistServer::BeginSave(zRoot* obj, const char* name)
{
    z_assert(obj && name);
    zScriptServer* saver = this->saverServer.check();
    // Only the outermost object opens the file, and only for it is name a file name. No creation
    // command is written for it, since LoadObject makes that object itself from the class in the
    // header.
    if (this->objectStack.IsEmpty())
    {
        z_assert(0 == this->file);
        this->file = saver ? saver->WriteBegin(name, obj) : nullptr;
        if (!this->file)
        {
            LogPrintf("zPersistServer: could not open file '%s' for writing!\n", name);
            return false;
        }
    }
    else
    {
        z_assert(this->file);
        z_assert(saver);
        // The object is not pushed yet, so Top() is still its owner.
        if (!saver->WriteBeginNewObject(this->file, obj, this->objectStack.Top()))
        {
            return false;
        }
    }
    this->objectStack.Push(obj);
    return true;
}

bool zPersistServer::EndSave()
{
    z_assert(!this->objectStack.IsEmpty());
    // Popped before the test: an empty stack then marks the outermost object, and otherwise Top()
    // is the owner again.
    zRoot* obj = this->objectStack.Pop();
    zScriptServer* saver = this->saverServer.get();
    if (this->objectStack.IsEmpty())
    {
        z_assert(this->file);
        saver->WriteEnd(this->file);
        this->file = nullptr;
    }
    else
    {
        saver->WriteEndObject(this->file, obj, this->objectStack.Top());
    }
    return true;
}

bool zPersistServer::BeginClone(zRoot* obj, const char* name)
{
    z_assert(obj && name);
    zKernelServer* ks = zKernelServer::Instance();
    zRoot* target = ks->NewNoFail(obj->GetClass()->GetName(), name);
    if (!target)
    {
        return false;
    }
    // A name that is taken (or "." and "..") gives the object already there, whatever its class.
    // The copy's commands are the original's class's and take their object to be of that class:
    // run on an object of another class they would write into memory it does not have.
    if (target->GetClass() != obj->GetClass())
    {
        LogPrintf("zPersistServer: cannot clone '%s' of class %s as '%s': '%s' is an object of class %s\n",
                  obj->GetFullName().Get(), obj->GetClass()->GetName(), name, target->GetFullName().Get(),
                  target->GetClass()->GetName());
        return false;
    }
    this->cloneTarget = target;
    z_assert(this->cloneTarget->GetRefCount() == 1);
    if (this->objectStack.IsEmpty())
    {
        // Kept for the outermost clone only; EndClone compares against it to tell the last level
        // from a nested one.
        this->origCwd = ks->GetCwd();
    }
    // The old directory is saved before the copy becomes the current one, so that copies of
    // children are made while their parent's copy is current.
    this->objectStack.Push(ks->GetCwd());
    ks->SetCwd(this->cloneTarget);
    return true;
}

bool zPersistServer::EndClone()
{
    z_assert(!this->objectStack.IsEmpty());
    zRoot* cwd = this->objectStack.Pop();
    // Cloning a with its child b from directory d stacks d, then the copy of a. Ending b pops the
    // copy of a, which takes commands again; ending a pops d, and cloneTarget stays on the copy of
    // a.
    if (cwd != this->origCwd)
    {
        this->cloneTarget = cwd;
    }
    zKernelServer::Instance()->SetCwd(cwd);
    return true;
}

//------------------------------------------------------------------------------
zScriptServer* zPersistServer::FindScriptServer(const char* className)
{
    zKernelServer* ks = zKernelServer::Instance();
    zRoot* mainServer = ks->Lookup("/sys/servers/script");
    // The global script server is used only if it is of exactly this class; one of a derived class
    // does not count.
    if (mainServer && (0 == strcmp(mainServer->GetClass()->GetName(), className)))
    {
        return dynamic_cast<zScriptServer*>(mainServer);
    }
    // Otherwise the server is a child of this object named after its class, made on first use and
    // found here again later.
    zRoot* local = this->Find(className);
    if (!local)
    {
        // the name comes from data: only script server classes are made here
        if (!DerivesFrom(ks->FindClass(className), "zscriptserver"))
        {
            return nullptr;
        }
        // Makes the new server land below this object, where the Find above looks for it.
        ks->PushCwd(this);
        local = ks->New(className, className);
        ks->PopCwd();
    }
    return dynamic_cast<zScriptServer*>(local);
}

bool zPersistServer::SetSaverClass(const char* className)
{
    z_assert(className);
    const zString saverClass(className);
    z_assert(!saverClass.IsEmpty());
    zScriptServer* localServer = this->FindScriptServer(className);
    z_assert(localServer);
    this->saverServer.set(localServer->GetFullName().Get());
    return true;
}

zString zPersistServer::GetSaverClass()
{
    zScriptServer* saver = this->saverServer.check();
    return zString(saver ? saver->GetClass()->GetName() : "");
}

zScriptServer* zPersistServer::GetLoader(const char* loaderClass)
{
    z_assert(loaderClass);
    zScriptServer* loaderServer = this->FindScriptServer(loaderClass);
    // LoadObject tests the parser class before it comes here; an unsuitable class from elsewhere
    // ends in this assertion.
    z_assert(loaderServer);
    return loaderServer;
}

//------------------------------------------------------------------------------
bool zPersistServer::IsClassAllowed(const char* className)
{
    z_assert(className);
    // Without a base class nothing is refused, not even a class that does not exist, so LoadObject
    // asks FindClass as well.
    if (this->loadBaseClass.IsEmpty())
    {
        return true;
    }
    if (DerivesFrom(zKernelServer::Instance()->FindClass(className), this->loadBaseClass.Get()))
    {
        return true;
    }
    LogPrintf("zPersistServer: class '%s' refused: this object script may only make '%s' objects\n",
              className, this->loadBaseClass.Get());
    return false;
}

zRoot* zPersistServer::LoadObject(const char* fileName, const char* objName, const char* baseClass)
{
    z_assert(fileName);
    zKernelServer* ks = zKernelServer::Instance();
    zString actualObjName(objName);
    if (actualObjName.IsEmpty())
    {
        actualObjName = zString(fileName).ExtractFileName();
        actualObjName.StripExtension();
    }
    z_assert(actualObjName.IsValid());

    if (zRoot* existing = ks->Lookup(actualObjName.Get()))
    {
        FatalError("zPersistServer: trying to overwrite existing object '%s'!\n",
                   existing->GetFullName().Get());
    }

    zFile* scriptFile = zFileServer2::Instance()->NewFileObject();
    z_assert(scriptFile);
    if (!scriptFile->Open(fileName, "r"))
    {
        scriptFile->Release();
        return nullptr;
    }
    // The binary form's magic and length fields hold zero bytes: they must not cut the text.
    char header[128];
    // One byte is left for the terminator, so both tags must lie within the first 127 bytes. A
    // failed read counts as empty text and ends below as a file without tags.
    int num = scriptFile->Read(header, 127);
    num = (num < 0) ? 0 : num;
    for (int i = 0; i < num; i++)
    {
        if (0 == header[i])
        {
            header[i] = ' ';
        }
    }
    header[num] = 0;
    zString parserClass;
    zString objClass;
    if (strstr(header, "$parser:") && strstr(header, "$class:"))
    {
        parserClass = HeaderValue(header, "$parser:", "parserEndIndex != InvalidIndex");
        objClass = HeaderValue(header, "$class:", "classEndIndex != InvalidIndex");
    }
    scriptFile->Close();
    scriptFile->Release();
    if (parserClass.IsEmpty() || objClass.IsEmpty())
    {
        FatalError("%s is not a Corvane2 z2 file!", fileName);
    }

    // Both class names come from the file: refuse what cannot be meant.
    if (!DerivesFrom(ks->FindClass(parserClass.Get()), "zscriptserver"))
    {
        LogPrintf("zPersistServer: '%s' names no script server class ('%s')\n", fileName,
                  parserClass.Get());
        return nullptr;
    }
    // A load can start while another one's script is running. The limit is put back on each way
    // out from here, so the outer load continues with its own; a null baseClass leaves the outer
    // limit in force.
    const zString outerBaseClass = this->loadBaseClass;
    if (baseClass)
    {
        this->loadBaseClass = baseClass;
    }
    if (!this->IsClassAllowed(objClass.Get()) || !ks->FindClass(objClass.Get()))
    {
        LogPrintf("zPersistServer: '%s' not loaded: class '%s' cannot be made here\n", fileName,
                  objClass.Get());
        this->loadBaseClass = outerBaseClass;
        return nullptr;
    }

    zRoot* obj = ks->New(objClass.Get(), actualObjName.Get());
    // The script's commands work relative to the current directory, so the new object must be
    // current while it runs.
    ks->PushCwd(obj);
    zString result;
    this->GetLoader(parserClass.Get())->RunScript(fileName, result);
    ks->PopCwd();
    this->loadBaseClass = outerBaseClass;
    return obj;
}
