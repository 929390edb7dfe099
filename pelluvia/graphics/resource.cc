#include "graphics/resource.h"

#include "foundation/server.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "scene/zscenenode.h"
#include "script/zpersistserver.h"
#include "util/zarray.h"

FOUNDATION_IMPLEMENT_CLASS(Graphics::Resource, "Graphics::Resource", Foundation::RefCounted);

namespace Graphics
{
const char* Resource::PlaceholderPath = "gfxlib:dummies/placeholder.z2";
const char* Resource::PlaceholderAttr = "Placeholder";

Resource::Resource() :
    preload(true)
{
}

Resource::~Resource()
{
    z_assert(!this->IsLoaded());
}

zSceneNode* Resource::FindRootNode(zRoot* poolRoot, const zString& category, const zString& object)
{
    zRoot* categoryObject = poolRoot->Find(category.Get());
    if (0 == categoryObject)
    {
        return 0;
    }
    zRoot* root = categoryObject->Find(object.Get());
    if (0 == root)
    {
        return 0;
    }
    z_assert(root->IsA("zscenenode"));
    return static_cast<zSceneNode*>(root);
}

zSceneNode* Resource::LoadTree(zRoot* parent, const zString& category, const zString& object, bool inCategory)
{
    zString path;
    if (inCategory)
    {
        path.Format("gfxlib:%s/%s.z2", category.Get(), object.Get());
    }
    else
    {
        path.Format("gfxlib:%s.z2", object.Get());
    }

    // the loader makes the new tree in the current object, named after the object part
    zKernelServer* ks = zKernelServer::Instance();
    zPersistServer* persist = ks->GetPersistServer();
    ks->PushCwd(parent);
    zRoot* obj = persist->LoadObject(path.Get(), object.Get());
    bool placeholder = false;
    if (0 == obj)
    {
        LogPrintf("*** RESOURCE ERROR: Failed to load object '%s'!\n", path.Get());
        obj = persist->LoadObject(PlaceholderPath, object.Get());
        if (0 == obj)
        {
            FatalError("Graphics::Resource: failed to load placeholder object '%s'!\n", PlaceholderPath);
        }
        placeholder = true;
    }
    ks->PopCwd();
    z_assert(0 != obj);
    z_assert(obj->IsA("zscenenode"));
    zSceneNode* root = static_cast<zSceneNode*>(obj);
    // a later user of a deeper name must know that the tree stands in for another
    if (placeholder)
    {
        root->SetBoolAttr(PlaceholderAttr, true);
    }
    return root;
}

void Resource::Load()
{
    z_assert(!this->name.IsEmpty());
    z_assert(!this->IsLoaded());

    zArray<zString> tokens = this->name.Tokenize("/");
    z_assert(tokens.Size() >= 2);
    const zString& category = tokens[0];
    const zString& object = tokens[1];

    zKernelServer* ks = zKernelServer::Instance();
    zRoot* poolRoot = Foundation::Server::Instance()->GetResourcePool(Foundation::Server::GfxResourcePool);

    // A tree someone loaded already is shared: only its user count changes.
    ks->PushCwd(poolRoot);
    zRoot* existing = ks->Lookup(this->name.Get());
    ks->PopCwd();
    if (existing)
    {
        z_assert(existing->IsA("zscenenode"));
        this->refNode.set(static_cast<zSceneNode*>(existing));
        z_assert(!this->refRootNode.isvalid());
        this->refRootNode.set(FindRootNode(poolRoot, category, object));
        z_assert(this->refRootNode.isvalid());
    }
    else
    {
        zRoot* categoryObject = 0;
        if (!category.IsEmpty())
        {
            categoryObject = poolRoot->Find(category.Get());
            if (0 == categoryObject)
            {
                ks->PushCwd(poolRoot);
                categoryObject = ks->New("zroot", category.Get());
                ks->PopCwd();
            }
            z_assert(categoryObject);
        }

        // A tree nobody uses any more is stale: it goes, and the script builds it again. One
        // in use stays: throwing it away would pull it from under its users. The deep name is
        // then looked for in it as in a fresh tree.
        zRoot* parent = categoryObject ? categoryObject : poolRoot;
        zSceneNode* root = 0;
        zRoot* present = parent->Find(object.Get());
        if (present && present->IsA("zscenenode") && (static_cast<zSceneNode*>(present)->GetUseCount() > 0))
        {
            root = static_cast<zSceneNode*>(present);
        }
        else
        {
            while (zRoot* stale = parent->Find(object.Get()))
            {
                stale->Release();
            }
            root = LoadTree(parent, category, object, categoryObject != 0);
        }
        const bool placeholder = root->HasAttr(PlaceholderAttr) && root->GetBoolAttr(PlaceholderAttr);

        this->refRootNode.set(root);
        this->refNode.set(root);
        for (int i = 2; i < tokens.Size(); i++)
        {
            zRoot* child = this->refNode->Find(tokens[i].Get());
            if (child && child->IsA("zscenenode"))
            {
                this->refNode.set(static_cast<zSceneNode*>(child));
            }
            else if (placeholder)
            {
                // the placeholder has none of the real tree's nodes: its root stands in for each
                this->refNode.set(root);
            }
            else
            {
                this->refNode.set(0);
                break;
            }
        }
        if (!this->refNode.isvalid())
        {
            FatalError("Graphics::Resource: failed to resolve deep object hierarchy in '%s'\n", this->name.Get());
        }
        if (this->preload)
        {
            this->refNode->PreloadResources();
        }
    }
    this->refRootNode->IncUseCount();
}

void Resource::Unload(bool releaseRoot)
{
    z_assert(this->IsLoaded());
    zSceneNode* root = this->refRootNode.get();
    root->DecUseCount();
    this->refNode.set(0);
    this->refRootNode.set(0);
    if (releaseRoot && (0 == root->GetUseCount()))
    {
        root->Release();
    }
}
}
