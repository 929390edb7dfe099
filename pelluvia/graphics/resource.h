#pragma once
//------------------------------------------------------------------------------
//  Graphics::Resource: one scene-node tree loaded from an object script under
//  "gfxlib:", found by a slash-separated name: a category (a folder under
//  "gfxlib:" and a grouping object below the graphics resource pool), an
//  object (the script "gfxlib:<category>/<object>.z2") and optionally the
//  names of nodes inside the loaded tree.
//
//  Trees are shared: a second resource of a name already loaded finds the tree
//  in the object tree and only counts one more user on its root node. A
//  missing script is logged and replaced by the placeholder object, so that
//  the game goes on showing the placeholder model; a missing placeholder is
//  fatal. Main thread only; normally reached through the ResourceManager.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "kernel/zref.h"
#include "util/zstring.h"

class zSceneNode;

namespace Graphics
{
class Resource : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Resource);

public:
    // empty name, not loaded, preload on
    Resource();
    // fatal while still loaded
    ~Resource() override;

    void SetName(const zString& n);
    const zString& GetName() const;
    // load the subtree's meshes, textures and shaders right after loading
    void SetPreload(bool b);
    bool GetPreload() const;

    // finds or loads the tree and counts one more user of its root; fatal when the name is
    // empty or has fewer than two parts, and when loaded already
    void Load();
    // counts one user less; with releaseRoot the root goes once nobody uses it; fatal when
    // not loaded
    void Unload(bool releaseRoot);
    bool IsLoaded() const;

    // the node the whole name names (the root for two-part names); fatal when not loaded
    zSceneNode* GetNode() const;
    // the root of the tree (category and object); fatal when not loaded
    zSceneNode* GetRootNode() const;

    // the object script of the placeholder that stands in for missing scripts
    static const char* PlaceholderPath;
    // the bool attribute that marks a tree loaded from the placeholder
    static const char* PlaceholderAttr;

private:
    // the root node category/object below the pool root, null when none
    static zSceneNode* FindRootNode(zRoot* poolRoot, const zString& category, const zString& object);
    // loads the object's script, or the placeholder in its stead, into parent
    static zSceneNode* LoadTree(zRoot* parent, const zString& category, const zString& object, bool inCategory);

    zString name;
    zRef<zSceneNode> refRootNode;
    zRef<zSceneNode> refNode;
    bool preload;
};

//------------------------------------------------------------------------------
inline void Resource::SetName(const zString& n)
{
    this->name = n;
}

inline const zString& Resource::GetName() const
{
    return this->name;
}

inline void Resource::SetPreload(bool b)
{
    this->preload = b;
}

inline bool Resource::GetPreload() const
{
    return this->preload;
}

inline bool Resource::IsLoaded() const
{
    return this->refNode.isvalid();
}

inline zSceneNode* Resource::GetNode() const
{
    return this->refNode.get();
}

inline zSceneNode* Resource::GetRootNode() const
{
    return this->refRootNode.get();
}
}
