/*
 * Keeps resources as named objects in one pool per type and loads queued ones on a background
 * thread. NewResource turns a name into an id and shares or creates the object, and
 * zResource::Load hands it over through AddLoaderJob. The loader thread then takes jobs from
 * jobList and runs LoadResource on each. The list's mutex guards both the links and
 * loadingResource, while loadMutex is held for the length of a load so that RemLoaderJob can wait
 * for it.
 */
#include "resource/zresourceserver.h"

#include <cstring>

#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "kernel/zthread.h"

z_implement_class(zresourceserver, zResourceServer, "zroot", nullptr)

zResourceServer* zResourceServer::Singleton = nullptr;

namespace
{
// the pool paths in the order of the type bits
const char* const PoolPaths[zResourceServer::NumPools] = {
    "/sys/share/rsrc/mesh",    "/sys/share/rsrc/tex",     "/sys/share/rsrc/shd",
    "/sys/share/rsrc/anim",    "/sys/share/rsrc/sndrsrc", "/sys/share/rsrc/sndinst",
    "/sys/share/rsrc/font",    "/sys/share/rsrc/db",      "/sys/share/rsrc/other",
};

// characters that would make an object name a path or a pattern
bool IsIdSeparator(char c)
{
    // strchr also matches the closing zero, so a zero character would count as a separator.
    // GetResourceId stops at the id's length and does not pass one in.
    return nullptr != strchr("\\/:*?\"<>|.", c);
}
}

//------------------------------------------------------------------------------
zResourceServer::zResourceServer() :
    uniqueIdCounter(0),
    loaderThread(nullptr),
    resourceClass(nullptr),
    loadMutex(platform::CreateMutex()),
    loadingResource(nullptr)
{
    z_assert(0 == Singleton);
    Singleton = this;
    z_assert(this->loadMutex);

    zKernelServer* ks = zKernelServer::Instance();
    for (int i = 0; i < NumPools; i++)
    {
        this->pools[i].set(ks->New("zroot", PoolPaths[i]));
    }
    this->resourceClass = ks->FindClass("zresource");
    z_assert(this->resourceClass);
    // The thread uses the job list and the load mutex, so it starts only when the rest of the
    // server is ready.
    this->StartupLoaderThread();
}

zResourceServer::~zResourceServer()
{
    z_assert(Singleton);
    Singleton = nullptr;
    // The thread goes before the resources are unloaded, so that no background load can bring one
    // back in the meantime.
    this->ShutdownLoaderThread();
    this->UnloadResources(zResource::AllResourceTypes);
    // Closed last, since both the loader thread and RemLoaderJob, which Unload can reach, lock
    // this mutex.
    platform::CloseMutex(this->loadMutex);
    this->loadMutex = nullptr;
}

//------------------------------------------------------------------------------
zRoot* zResourceServer::GetResourcePool(int rsrcType)
{
    // The type must be one single type, not a mask. Each index has to match the order of
    // PoolPaths: Shader gives 2, which is the pool at /sys/share/rsrc/shd.
    int index = -1;
    switch (rsrcType)
    {
        case zResource::Mesh:          index = 0; break;
        case zResource::Texture:       index = 1; break;
        case zResource::Shader:        index = 2; break;
        case zResource::Animation:     index = 3; break;
        case zResource::SoundResource: index = 4; break;
        case zResource::SoundInstance: index = 5; break;
        case zResource::Font:          index = 6; break;
        case zResource::Db:            index = 7; break;
        case zResource::Other:         index = 8; break;
        default:
            z_assert(false);
    }
    return this->pools[index].get();
}

zString zResourceServer::GetResourceId(const char* rsrcName)
{
    zString id;
    if (!rsrcName || (0 == rsrcName[0]))
    {
        // Each unnamed request gets a new number, unique0, then unique1, so unnamed resources are
        // not shared with each other.
        id.Format("unique%d", this->uniqueIdCounter++);
        return id;
    }
    // the end of a path tells resources apart best, so the front is what goes
    const int len = int(strlen(rsrcName));
    // If the limit were 5, the nine characters of tex/a.dds would be cut at start 4 to a.dds,
    // which the loop below turns into a_dds.
    const int start = (len > MaxResourceIdLength) ? (len - MaxResourceIdLength) : 0;
    id = rsrcName + start;
    // Names that differ only in their separators end up with the same id: tex/a and tex:a both
    // become tex_a and name one object within a pool.
    for (int i = 0; i < id.Length(); i++)
    {
        if (IsIdSeparator(id[i]))
        {
            id[i] = '_';
        }
    }
    return id;
}

zRoot* zResourceServer::FindResource(const char* rsrcName, int rsrcType)
{
    z_assert(zResource::InvalidResourceType != rsrcType);
    // A null or empty name draws a fresh number here too, so such a search uses up an id and does
    // not lead back to an earlier unnamed resource.
    zString id = this->GetResourceId(rsrcName);
    zRoot* rsrcPool = this->GetResourcePool(rsrcType);
    z_assert(rsrcPool);
    return rsrcPool->Find(id.Get());
}

zRoot* zResourceServer::NewResource(const char* className, const char* rsrcName, int rsrcType)
{
    z_assert(zResource::InvalidResourceType != rsrcType);
    zString id = this->GetResourceId(rsrcName);
    zRoot* rsrcPool = this->GetResourcePool(rsrcType);
    z_assert(rsrcPool);

    zRoot* obj = rsrcPool->Find(id.Get());
    if (obj)
    {
        // The caller owns one reference whether the object is found or created, and must release
        // it. The class name is not compared with that of the object found.
        obj->AddRef();
        return obj;
    }
    zKernelServer* ks = zKernelServer::Instance();
    // With the pool as working directory the bare id creates the object inside it. The matching
    // pop restores the caller's directory.
    ks->PushCwd(rsrcPool);
    obj = ks->New(className, id.Get());
    ks->PopCwd();
    z_assert(obj);
    return obj;
}

//------------------------------------------------------------------------------
bool zResourceServer::ForEachResource(int rsrcTypeMask, Operation op)
{
    bool allLoaded = true;
    // Visits bits 0 to 29 of the mask. Each set bit must be a known type, because GetResourcePool
    // asserts on others.
    for (int c = 1; c < (1 << 30); c <<= 1)
    {
        if (0 == (rsrcTypeMask & c))
        {
            continue;
        }
        zRoot* rsrcPool = this->GetResourcePool(c);
        z_assert(rsrcPool);
        // The successor is read after the operation has run, so an operation must not remove the
        // current object from its pool.
        for (zRoot* cur = rsrcPool->GetHead(); cur; cur = cur->GetSucc())
        {
            // the Other pool also holds the video players, which are no resources
            if (!cur->IsA(this->resourceClass))
            {
                continue;
            }
            zResource* res = static_cast<zResource*>(cur);
            switch (op)
            {
                case OpUnload:
                    res->Unload();
                    break;
                case OpLoad:
                    // A failure is remembered but the walk goes on, so one bad resource does not
                    // keep the rest from loading. A queued resource counts as success here,
                    // because Load returns true for it.
                    if (res->IsUnloaded() && !res->Load())
                    {
                        allLoaded = false;
                    }
                    break;
                case OpLost:
                    res->OnLost();
                    break;
                case OpRestored:
                    res->OnRestored();
                    break;
            }
        }
    }
    return allLoaded;
}

void zResourceServer::UnloadResources(int rsrcTypeMask)
{
    this->ForEachResource(rsrcTypeMask, OpUnload);
}

bool zResourceServer::LoadResources(int rsrcTypeMask)
{
    return this->ForEachResource(rsrcTypeMask, OpLoad);
}

void zResourceServer::OnLost(int rsrcTypeMask)
{
    this->ForEachResource(rsrcTypeMask, OpLost);
}

void zResourceServer::OnRestored(int rsrcTypeMask)
{
    this->ForEachResource(rsrcTypeMask, OpRestored);
}

int zResourceServer::GetNumResources(int rsrcType)
{
    zRoot* rsrcPool = this->GetResourcePool(rsrcType);
    z_assert(rsrcPool);
    int num = 0;
    for (zRoot* cur = rsrcPool->GetHead(); cur; cur = cur->GetSucc())
    {
        num++;
    }
    return num;
}

int zResourceServer::GetResourceByteSize(int rsrcType)
{
    zRoot* rsrcPool = this->GetResourcePool(rsrcType);
    z_assert(rsrcPool);
    int size = 0;
    for (zRoot* cur = rsrcPool->GetHead(); cur; cur = cur->GetSucc())
    {
        z_assert(cur->IsA(this->resourceClass));
        size += static_cast<zResource*>(cur)->GetByteSize();
    }
    return size;
}

//------------------------------------------------------------------------------
void zResourceServer::AddLoaderJob(zResource* res)
{
    z_assert(res);
    z_assert(!res->IsPending());
    z_assert(!res->IsLoaded());
    this->jobList.Lock();
    this->jobList.AddTail(&res->jobNode);
    this->jobList.Unlock();
    // Signalled once the list is unlocked, so the woken loader need not wait for this thread to
    // let go of it.
    this->jobList.SignalEvent();
}

// A waiting job is unlinked and will not run, while a job already running is waited for. If
// neither applies the call changes nothing.
void zResourceServer::RemLoaderJob(zResource* res)
{
    z_assert(res);
    this->jobList.Lock();
    if (res->jobNode.IsLinked())
    {
        res->jobNode.Remove();
    }
    // Read under the same lock in which the loader unlinks a node and sets loadingResource, so a
    // job cannot slip by unseen between the two steps.
    const bool beingLoaded = (this->loadingResource == res);
    this->jobList.Unlock();
    if (beingLoaded)
    {
        // the loader holds this mutex until the load has returned
        platform::LockMutex(this->loadMutex);
        // Getting the mutex was the whole purpose, as it shows that the load has ended. Nothing is
        // done while holding it.
        platform::UnlockMutex(this->loadMutex);
    }
}

bool zResourceServer::IsLoaderJobQueued(zResource* res)
{
    this->jobList.Lock();
    const bool queued = res->jobNode.IsLinked();
    this->jobList.Unlock();
    return queued;
}

//------------------------------------------------------------------------------
int zResourceServer::LoaderThreadFunc(zThread* thread)
{
    thread->ThreadStarted();
    zResourceServer* self = static_cast<zResourceServer*>(thread->LockUserData());
    thread->UnlockUserData();
    do
    {
        self->jobList.WaitEvent();
        // Tested right after waking, because LoaderThreadWakeup signals the same event without
        // adding a job.
        if (thread->ThreadStopRequested())
        {
            break;
        }
        // one wake-up drains the whole list
        for (;;)
        {
            self->jobList.Lock();
            zNode* node = self->jobList.RemHead();
            if (!node)
            {
                self->jobList.Unlock();
                break;
            }
            zResource* res = static_cast<zResource*>(node->GetPtr());
            // taken before the list is released, so that RemLoaderJob, seeing the resource
            // as being loaded, waits for this load to end
            self->loadingResource = res;
            platform::LockMutex(self->loadMutex);
            res->Lock();
            self->jobList.Unlock();

            // The result is dropped: whoever queued the job was already told true, so the outcome
            // has to be read from the resource itself.
            res->LoadResource();

            res->Unlock();
            // The load mutex goes first: the list's mutex is only ever taken before it, never
            // while it is held, so the two cannot wait for each other. A RemLoaderJob that still
            // sees the resource as being loaded finds the mutex free and returns at once; the
            // resource is not touched again here.
            platform::UnlockMutex(self->loadMutex);
            self->jobList.Lock();
            self->loadingResource = nullptr;
            self->jobList.Unlock();
        }
    }
    while (!thread->ThreadStopRequested());
    thread->WaitForShutdown();
    return 0;
}

// The loader sleeps on the list's event, so a stop request alone would not be noticed. Signalling
// the event brings it to its stop test.
void zResourceServer::LoaderThreadWakeup(zThread* thread)
{
    zResourceServer* self = static_cast<zResourceServer*>(thread->LockUserData());
    thread->UnlockUserData();
    self->jobList.SignalEvent();
}

void zResourceServer::StartupLoaderThread()
{
    z_assert(0 == this->loaderThread);
    this->loaderThread = new zThread(LoaderThreadFunc, zThread::PriorityNormal, 2500000,
                                     LoaderThreadWakeup, nullptr, this);
}

void zResourceServer::ShutdownLoaderThread()
{
    z_assert(this->loaderThread);
    delete this->loaderThread;
    this->loaderThread = nullptr;
    // what the thread did not reach stays Unloaded
    this->jobList.Lock();
    // Removing the nodes also unlinks them, which matters later because a job node's destructor
    // asserts that it is unlinked.
    while (this->jobList.RemHead())
    {
    }
    this->jobList.Unlock();
}
