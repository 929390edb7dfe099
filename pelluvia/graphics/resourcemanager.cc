/*
 * Hands out loaded scene resources and decides when their trees leave memory. LoadResource creates
 * and loads a Resource, tags its root node and keeps a reference in the list; UnloadResource finds
 * it there, takes its user off the tree and drops the entry. The policy lives in attributes on the
 * root nodes, so DiscardOldResources works from the object tree alone, comparing tags with
 * levelCount and keepCount. Close needs an empty list first.
 */
#include "graphics/resourcemanager.h"

#include "foundation/server.h"
#include "graphics/resource.h"
#include "kernel/zkernelserver.h"
#include "scene/zscenenode.h"

FOUNDATION_IMPLEMENT_CLASS(Graphics::ResourceManager, "Graphics::ResourceManager", Foundation::RefCounted);

namespace Graphics
{
ResourceManager* ResourceManager::Singleton = 0;

ResourceManager::ResourceManager() :
    isOpen(false),
    levelCount(0),
    keepCount(1),
    sceneNodeClass(0)
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->sceneNodeClass = zKernelServer::Instance()->FindClass("zscenenode");
    z_assert(this->sceneNodeClass);
}

ResourceManager::~ResourceManager()
{
    z_assert(!this->isOpen);
    z_assert(0 != Singleton);
    Singleton = 0;
}

ResourceManager* ResourceManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool ResourceManager::HasInstance()
{
    return 0 != Singleton;
}

void ResourceManager::Open()
{
    z_assert(!this->IsOpen());
    z_assert(this->resources.IsEmpty());
    this->keepCount = 1;
    this->isOpen = true;
}

void ResourceManager::Close()
{
    z_assert(this->IsOpen());
    z_assert(this->resources.IsEmpty());
    // a negative keep count makes every tree without users old enough to go
    this->keepCount = -1;
    this->DiscardOldResources();
    this->isOpen = false;
}

Ptr<Resource> ResourceManager::LoadResource(const zString& name, bool unmanaged)
{
    Ptr<Resource> res = Resource::Create();
    res->SetName(name);
    res->SetPreload(true);
    res->Load();
    z_assert(res->IsLoaded());
    zSceneNode* rootNode = res->GetRootNode();
    z_assert(rootNode->IsA(this->sceneNodeClass));
    // A shared tree is tagged again at each load, so its age counts from the last hand-out, not
    // the first.
    rootNode->SetIntAttr("LevelCount", this->levelCount);
    if (unmanaged)
    {
        // Nothing here takes the mark off again, so a later managed load of the same tree shares
        // its unmanaged fate.
        rootNode->SetBoolAttr("Unmanaged", true);
    }
    this->resources.Append(res);
    return res;
}

Ptr<Resource> ResourceManager::LoadManagedResource(const zString& name)
{
    return this->LoadResource(name, false);
}

Ptr<Resource> ResourceManager::LoadUnmanagedResource(const zString& name)
{
    return this->LoadResource(name, true);
}

void ResourceManager::UnloadResource(Resource* res)
{
    const int index = this->resources.FindIndex(res);
    z_assert(InvalidIndex != index);
    // the mere presence of the attribute marks the tree unmanaged
    res->Unload(res->GetRootNode()->HasAttr("Unmanaged"));
    // Erased only after Unload: the list may hold the last reference, and a Resource must not be
    // destroyed while loaded.
    this->resources.Erase(index);
}

void ResourceManager::DiscardOldResources()
{
    zRoot* poolRoot = Foundation::Server::Instance()->GetResourcePool(Foundation::Server::GfxResourcePool);
    for (zRoot* category = poolRoot->GetHead(); category; category = category->GetSucc())
    {
        zRoot* next = 0;
        for (zRoot* node = category->GetHead(); node; node = next)
        {
            // Taken before the Release below, which can destroy the node and its link to the next
            // one.
            next = node->GetSucc();
            if (!node->IsA(this->sceneNodeClass))
            {
                continue;
            }
            zSceneNode* curNode = static_cast<zSceneNode*>(node);
            // With keepCount 1 a tree tagged 3 stays at level 4 (3 < 3 fails) and goes at level 5
            // (3 < 4). With -1, as Close sets it, even a tree tagged 4 at level 4 goes (4 < 5).
            if ((0 == curNode->GetUseCount()) && curNode->HasAttr("LevelCount") &&
                (curNode->GetIntAttr("LevelCount") < (this->levelCount - this->keepCount)))
            {
                z_assert(curNode->GetRefCount() == 1);
                curNode->Release();
            }
        }
    }
}
}
