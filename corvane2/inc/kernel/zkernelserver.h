#pragma once
//------------------------------------------------------------------------------
//  zKernelServer: the one object through which the engine layer exists.
//
//  It registers every engine class from the module table, owns the tree of
//  named objects under the root "/", creates objects by script class name at a
//  path (intermediate objects come into being as zroot objects), finds them by
//  absolute or relative path, keeps the current working object and a stack of
//  earlier ones, holds the current log handler and creates the first servers.
//
//  Rules:
//  - A singleton: constructed once by the framework's foundation server and
//    destroyed last; Instance() reaches it from anywhere in the engine.
//  - Classes are registered during construction only (super classes first) and
//    freed at shutdown.
//  - Paths are at most MaxPathLength characters; a longer path is refused, never
//    cut, since a cut path may name another object.
//  - Main thread only; the path walkers are not re-entrant.
//------------------------------------------------------------------------------
#include <cstdarg>

#include "kernel/zclass.h"
#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "util/zhashlist.h"
#include "util/zstack.h"

class zDefaultLogHandler;
class zEnv;
class zLogHandler;
class zPersistServer;

class zKernelServer
{
public:
    enum
    {
        MaxPathLength = 511,  // characters of an object path, terminator excluded
    };

    // registers the module table, makes the root and the kernel's own objects
    zKernelServer();
    // shuts the engine down: servers, then the tree, then the classes
    ~zKernelServer();
    zKernelServer(const zKernelServer&) = delete;
    zKernelServer& operator=(const zKernelServer&) = delete;

    // the kernel server, null while there is none
    static zKernelServer* Instance();

    //--- classes ---------------------------------------------------------------
    // calls the module-table function, which registers classes with AddModule
    void AddModules(void (*moduleTable)(zKernelServer* ks));
    // registers a class unless one of that script name exists
    void AddModule(const char* name, zClass::InitFunc initFunc, zClass::NewFunc newFunc);
    // links cl to its registered super class; called by init functions
    void AddClass(const char* superClassName, zClass* cl);
    // by script name, exact and case-sensitive; null when unknown
    zClass* FindClass(const char* className) const;

    //--- objects -----------------------------------------------------------------
    // an instance with no name and no parent, not initialised; null for an unknown class
    zRoot* NewUnnamedObject(const char* className);
    // the object at path, created with the class when missing; a failure is fatal
    zRoot* New(const char* className, const char* path);
    // as New, but a failure is logged and null returned
    zRoot* NewNoFail(const char* className, const char* path);
    // the object at an absolute or relative path; null when a part is missing
    zRoot* Lookup(const char* path);
    zRoot* GetRoot() const;
    // releases the file server; the object New then makes with className at
    // "/sys/servers/file2" becomes the file server
    void ReplaceFileServer(const char* className);
    // an object loaded from an object script into the current working object, named after
    // the file; null when the file is missing
    zRoot* Load(const char* fileName);
    // "/sys/servers/persist"
    zPersistServer* GetPersistServer() const;

    //--- current working object ------------------------------------------------
    // null when a pop found an empty stack
    zRoot* GetCwd() const;
    // null sets the root
    void SetCwd(zRoot* obj);
    // keeps the current object on the stack, then makes obj current (null: the root)
    void PushCwd(zRoot* obj);
    // makes the object on top of the stack current (the root if that object died meanwhile,
    // none when the stack is empty); returns the object current before
    zRoot* PopCwd();

    //--- log ---------------------------------------------------------------------
    // closes the current handler, then installs and opens handler (null: the default one);
    // the handler stays the caller's and must outlive its installation
    void SetLogHandler(zLogHandler* handler);
    zLogHandler* GetLogHandler() const;
    // through the current handler, else to standard output
    void Print(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    //--- per frame -------------------------------------------------------------------
    // the application's per-frame hook: refreshes the published heap counters
    void Trigger();

private:
    // the one path walker of New, NewNoFail and the kernel's own creations
    zRoot* NewObject(const char* className, const char* path, bool fatal);
    // a zroot (intermediate) or className (last part) object named name under parent
    zRoot* NewChild(const char* className, const char* name, zRoot* parent);
    // copies path into buf (MaxPathLength + 1 bytes); false when it does not fit
    static bool CopyPath(char* buf, const char* path);
    // publishes the live-block count of every private heap under "/sys/var/"
    void UpdateHeapCounters();
    // deletes the classes in passes, subclasses first; reports and stops on leftovers
    void ReleaseClasses();

    static zKernelServer* Singleton;

    // The servers the kernel creates itself (null until their modules exist).
    zRoot* fileServer;     // "/sys/servers/file2"
    zRoot* persistServer;  // "/sys/servers/persist"
    zRoot* timeServer;     // "/sys/servers/time"
    zRoot* remoteServer;   // "/sys/servers/remote"

    zHashList classList;   // every registered class, owned
    zRoot* root;           // "/", owned
    zRoot* cwd;            // not owned; relative paths start here
    zStack<zRef<zRoot>> cwdStack;  // earlier working objects; dead ones read as invalid
    zDefaultLogHandler* defaultLogHandler;  // owned
    zLogHandler* logHandler;               // in use; owned only when it is the default one
    zEnv* memHighWaterSize;  // "/sys/var/mem_*": created empty, never written
    zEnv* memTotalSize;
    zEnv* memTotalCount;
};

// The engine's module table: registers every engine class, super classes first.
void zEngineModules(zKernelServer* ks);

//------------------------------------------------------------------------------
inline zKernelServer* zKernelServer::Instance()
{
    return Singleton;
}

inline zRoot* zKernelServer::GetRoot() const
{
    return this->root;
}

inline zRoot* zKernelServer::GetCwd() const
{
    return this->cwd;
}

inline zLogHandler* zKernelServer::GetLogHandler() const
{
    return this->logHandler;
}
