#pragma once
//------------------------------------------------------------------------------
//  Graphics::ResourceManager: the one place through which graphics entities
//  load and give back their scene resources.
//
//  Managed trees are tagged ("LevelCount") with the number of the level during
//  which they were last handed out; once nobody uses them they stay for the
//  rest of that level and the next one, so that returning to a location does
//  not load them again, and DiscardOldResources at a later level set-up
//  destroys them. Unmanaged trees ("Unmanaged") go as soon as their last user
//  gives them back.
//
//  A singleton, created and opened by the graphics server; every resource
//  handed out must be given back before Close. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "util/zarray.h"

class zClass;

namespace Graphics
{
class Resource;

class ResourceManager : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(ResourceManager);

public:
    // closed, level count 0; fatal when a manager exists already
    ResourceManager();
    ~ResourceManager() override;

    // fatal when there is none
    static ResourceManager* Instance();
    static bool HasInstance();

    // fatal when open, or when resources are still handed out
    void Open();
    // discards every tree nobody uses; fatal when closed or resources are still handed out
    void Close();
    bool IsOpen() const;

    // a loaded resource of that name, its tree tagged with the current level count
    Ptr<Resource> LoadManagedResource(const zString& name);
    // the same, its tree marked "Unmanaged": it goes with its last user
    Ptr<Resource> LoadUnmanagedResource(const zString& name);
    // gives a resource back; fatal for one this manager did not hand out
    void UnloadResource(Resource* res);

    // one more level was set up
    void IncrementLevelCount();
    int GetLevelCount() const;
    // destroys the trees nobody uses that were last used before the kept levels
    void DiscardOldResources();
    // resources handed out and not yet given back
    int GetNumResources() const;

private:
    Ptr<Resource> LoadResource(const zString& name, bool unmanaged);

    static ResourceManager* Singleton;

    bool isOpen;
    int levelCount;
    int keepCount;
    zClass* sceneNodeClass;  // "zscenenode", owned by the kernel
    zArray<Ptr<Resource>> resources;
};

//------------------------------------------------------------------------------
inline bool ResourceManager::IsOpen() const
{
    return this->isOpen;
}

inline void ResourceManager::IncrementLevelCount()
{
    this->levelCount++;
}

inline int ResourceManager::GetLevelCount() const
{
    return this->levelCount;
}

inline int ResourceManager::GetNumResources() const
{
    return this->resources.Size();
}
}
