#pragma once
//------------------------------------------------------------------------------
//  zResource: device data the engine shares by name (meshes, textures,
//  shaders, animations, sounds, fonts).
//
//  Rules of the module:
//  - Resources are made by zResourceServer::NewResource in the pool of their
//    type; one name gives one object, counted once per holder.
//  - Derived classes do the real work in LoadResource / UnloadResource and set
//    the state; Load and Unload wrap them with the loader-thread bookkeeping.
//  - Every destructor in the family calls Unload first, so the most derived
//    UnloadResource that is still intact runs, and a load the loader thread
//    is running on the object has ended before any part of it goes.
//  - Asynchronous loading: a class that answers true to CanLoadAsync has its
//    LoadResource run on the loader thread. Such a LoadResource may only read
//    file data into process memory; device objects are made on the main
//    thread (meshes and textures answer false and load on the main thread).
//------------------------------------------------------------------------------
#include <atomic>

#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "util/znode.h"
#include "util/zstring.h"

class zFile;
class zFileServer2;
class zResourceLoader;
class zResourceServer;

class zResource : public zRoot
{
public:
    // resource types: one bit each, so that masks select several
    enum Type
    {
        Mesh = (1 << 0),
        Texture = (1 << 1),
        Shader = (1 << 2),
        Animation = (1 << 3),
        SoundResource = (1 << 4),
        SoundInstance = (1 << 5),
        Font = (1 << 6),
        Db = (1 << 7),
        Other = (1 << 8),
        AllResourceTypes = 511,
        InvalidResourceType = (1 << 30),
    };

    // resource states
    enum State
    {
        Unloaded = 0,  // no contents
        Valid = 1,     // contents loaded and usable
        Lost = 2,      // device-held contents gone; the description stays
        Empty = 3,     // buffers made, but no contents read from a file
    };

    // Unloaded, no job, no loader, no file name; takes the next unique id
    zResource();
    // unloads, then drops a queued job; the state must be Unloaded afterwards
    ~zResource() override;

    //--- virtual operations -------------------------------------------------------
    // the class may load on the loader thread (only file data, see above)
    virtual bool CanLoadAsync() const;
    // loading from a part of an open file: not offered by any class here (fatal)
    virtual bool Load(zFile* file, int offset, int length);
    // Unloaded: queues a job (async) or loads now; otherwise true at once
    virtual bool Load();
    // drops a queued job (waiting for a running load), then unloads when loaded
    virtual void Unload();
    // bytes the contents occupy
    virtual int GetByteSize();
    // the real loading; ends Valid or Empty on success, Unloaded on failure
    virtual bool LoadResource();
    // the real unloading; ends Unloaded
    virtual void UnloadResource();
    // the graphics device was lost / restored
    virtual void OnLost();
    virtual void OnRestored();

    //--- file name and loader --------------------------------------------------------
    void SetFilename(const zString& name);
    // a copy, taken under the object's lock
    zString GetFilename();
    // path of a zResourceLoader object (null or empty: none); looked up when first used
    void SetResourceLoader(const char* path);
    // the resource loader object, null while the path names none
    zResourceLoader* GetResourceLoader();

    //--- state -----------------------------------------------------------------------
    int GetState() const;
    bool IsLoaded() const;
    bool IsUnloaded() const;
    // a loader job for the resource is queued
    bool IsPending();
    // load on the loader thread when the class allows it; off at construction
    void SetAsyncEnabled(bool b);
    bool GetAsyncEnabled() const;
    // process-wide unique number, 1 for the first resource
    int GetUniqueId() const;
    // besides the loaders, owners of render targets mark them valid once they drew into them
    void SetState(int s);

protected:
    friend class zResourceServer;

    zAutoRef<zFileServer2> refFileServer;        // "/sys/servers/file2"
    zAutoRef<zResourceLoader> refResourceLoader;  // empty until SetResourceLoader
    zAutoRef<zResourceServer> refResourceServer;  // "/sys/servers/resource"

private:
    zString filename;         // with assigns; empty for resources code fills
    bool asyncEnabled;
    zNode jobNode;            // linked while a job is queued; user pointer: this
    std::atomic<int> state;   // written by the loader thread too
    int uniqueId;

    static std::atomic<int> uniqueIdCounter;
};

//------------------------------------------------------------------------------
inline int zResource::GetState() const
{
    return this->state;
}

inline void zResource::SetState(int s)
{
    this->state = s;
}

inline bool zResource::IsLoaded() const
{
    return Unloaded != this->state;
}

inline bool zResource::IsUnloaded() const
{
    return Unloaded == this->state;
}

inline void zResource::SetAsyncEnabled(bool b)
{
    this->asyncEnabled = b;
}

inline bool zResource::GetAsyncEnabled() const
{
    return this->asyncEnabled;
}

inline int zResource::GetUniqueId() const
{
    return this->uniqueId;
}
