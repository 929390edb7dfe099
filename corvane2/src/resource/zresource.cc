/*
 * Holds the load and unload logic that resources share. Load either queues the object with the
 * resource server, whose loader thread later calls LoadResource, or calls LoadResource at once.
 * Unload first withdraws the job and only then frees what was loaded.
 */
#include "resource/zresource.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "resource/zresourceloader.h"
#include "resource/zresourceserver.h"

z_implement_class(zresource, zResource, "zroot", nullptr)

std::atomic<int> zResource::uniqueIdCounter{0};

//------------------------------------------------------------------------------
zResource::zResource() :
    refFileServer("/sys/servers/file2"),
    refResourceServer("/sys/servers/resource"),
    asyncEnabled(false),
    state(Unloaded),
    uniqueId(++uniqueIdCounter)
{
    // The loader thread takes bare nodes off its list and gets back to the resource through this
    // pointer.
    this->jobNode.SetPtr(this);
}

zResource::~zResource()
{
    // A load the loader thread runs on this object must end before anything of it goes;
    // Unload waits for it (a derived destructor has usually done so already).
    this->Unload();
    // In this destructor UnloadResource resolves to the empty version below, so a derived class
    // must have unloaded itself earlier or the state is still not Unloaded here.
    z_assert(this->GetState() == Unloaded);
    // the job node's own destructor asserts that it is unlinked
}

//------------------------------------------------------------------------------
bool zResource::CanLoadAsync() const
{
    return false;
}

bool zResource::Load(zFile*, int, int)
{
    FatalError("zResource::Load(file, offset, length) not implemented yet!");
}

// True can mean loaded, already loaded or merely queued, so callers that need the data must look
// at the state.
bool zResource::Load()
{
    if (Unloaded != this->GetState())
    {
        return true;
    }
    if (this->asyncEnabled && this->CanLoadAsync())
    {
        zResourceServer* server = this->refResourceServer.check();
        if (server)
        {
            // A second Load while the job still waits must not add the node again, as AddLoaderJob
            // asserts that it is not pending.
            if (!server->IsLoaderJobQueued(this))
            {
                server->AddLoaderJob(this);
            }
            return true;
        }
        // without a server there is no loader thread: load here
    }
    return this->LoadResource();
}

void zResource::Unload()
{
    // The job goes before the state is read: a load still running could otherwise change the state
    // after the test.
    zResourceServer* server = this->refResourceServer.check();
    if (server)
    {
        server->RemLoaderJob(this);
    }
    if (Unloaded != this->GetState())
    {
        this->UnloadResource();
    }
}

int zResource::GetByteSize()
{
    return 0;
}

bool zResource::LoadResource()
{
    return true;
}

void zResource::UnloadResource()
{
}

void zResource::OnLost()
{
}

void zResource::OnRestored()
{
}

//------------------------------------------------------------------------------
void zResource::SetFilename(const zString& name)
{
    this->Lock();
    this->filename = name;
    this->Unlock();
}

zString zResource::GetFilename()
{
    this->Lock();
    zString copy = this->filename;
    this->Unlock();
    return copy;
}

void zResource::SetResourceLoader(const char* path)
{
    this->refResourceLoader.set((path && *path) ? path : nullptr);
}

zResourceLoader* zResource::GetResourceLoader()
{
    return this->refResourceLoader.check();
}

bool zResource::IsPending()
{
    // The server reads the link under its list lock. The loader unlinks the node before loading,
    // so this is already false during the load itself.
    zResourceServer* server = this->refResourceServer.check();
    return server ? server->IsLoaderJobQueued(this) : this->jobNode.IsLinked();
}
