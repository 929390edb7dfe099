#pragma once
//------------------------------------------------------------------------------
//  zResourceServer: creates, shares, loads and counts resources by type, at
//  "/sys/servers/resource" (a singleton).
//
//  Rules of the module:
//  - Every resource lives in the pool of its type ("/sys/share/rsrc/mesh",
//    ...); its object name comes from the resource name (GetResourceId).
//  - NewResource hands out the existing resource of a name with one more
//    reference; the caller gives its reference back with zRoot::Release.
//  - Device notifications reach resources only through the fan-outs by type
//    mask (OnLost, OnRestored, UnloadResources, LoadResources).
//  - One loader thread works off the job list first in, first out. The list's
//    mutex is held only while a job node is linked or unlinked; a second
//    mutex is held by the loader around each LoadResource, so that the main
//    thread can wait for a running load before it unloads or destroys the
//    resource (RemLoaderJob).
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "platform/sys/thread.h"
#include "resource/zresource.h"
#include "util/zstring.h"
#include "util/zthreadsafelist.h"

class zClass;
class zThread;

class zResourceServer : public zRoot
{
public:
    enum
    {
        NumPools = 9,
        MaxResourceIdLength = 128,  // characters of a resource name kept for the object name
    };

    // registers the singleton, creates the pools, starts the loader thread
    zResourceServer();
    // stops the loader thread and unloads every resource; the pools stay in the tree
    ~zResourceServer() override;
    static zResourceServer* Instance();

    //--- virtual operations -----------------------------------------------------------
    // the pool member named GetResourceId(rsrcName), or null; no reference added
    virtual zRoot* FindResource(const char* rsrcName, int rsrcType);
    // the existing member of that name with one more reference, or a new object of
    // the class; the caller holds one reference either way
    virtual zRoot* NewResource(const char* className, const char* rsrcName, int rsrcType);
    virtual void UnloadResources(int rsrcTypeMask);
    // loads every Unloaded resource of the mask; false when any load failed (all are tried)
    virtual bool LoadResources(int rsrcTypeMask);
    virtual void OnLost(int rsrcTypeMask);
    virtual void OnRestored(int rsrcTypeMask);

    //--- pools and names ----------------------------------------------------------------
    // the pool of one type bit; any other value is an assertion failure
    zRoot* GetResourcePool(int rsrcType);
    // the object name of a resource name ("unique%d" for an empty one)
    zString GetResourceId(const char* rsrcName);
    int GetNumResources(int rsrcType);
    int GetResourceByteSize(int rsrcType);

    //--- loader thread ------------------------------------------------------------------
    // queues res (neither pending nor loaded) for the loader thread
    void AddLoaderJob(zResource* res);
    // drops the queued job of res, and waits while the loader thread is loading res
    void RemLoaderJob(zResource* res);
    // res has a queued job
    bool IsLoaderJobQueued(zResource* res);

private:
    // a zResource member function with a mask-wide call
    enum Operation
    {
        OpUnload,
        OpLoad,
        OpLost,
        OpRestored,
    };
    // runs op on every resource of every pool of the mask; false when a load failed
    bool ForEachResource(int rsrcTypeMask, Operation op);
    static int LoaderThreadFunc(zThread* thread);
    static void LoaderThreadWakeup(zThread* thread);
    void StartupLoaderThread();
    void ShutdownLoaderThread();

    static zResourceServer* Singleton;

    int uniqueIdCounter;
    zRef<zRoot> pools[NumPools];     // in type order; the tree owns the pools
    zThreadSafeList jobList;         // queued job nodes (their user pointer: the resource)
    zThread* loaderThread;           // owned; null while no thread runs
    zClass* resourceClass;           // "zresource"; the kernel owns it
    platform::Mutex* loadMutex;      // owned; held by the loader around each load
    zResource* loadingResource;      // what the loader thread loads now; guarded by jobList
};

//------------------------------------------------------------------------------
inline zResourceServer* zResourceServer::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}
