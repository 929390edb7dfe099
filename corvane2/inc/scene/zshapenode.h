#pragma once
//------------------------------------------------------------------------------
//  zShapeNode: a material node with geometry, one group of a mesh resource
//  named by file (or built by a resource loader object). The scene graph
//  here keeps the mesh's name, group, usage flags, loader path and scissor
//  rectangle; loading and drawing the mesh belong to the scene server's
//  frame, which builds on this node.
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "mathlib/rectangle.h"
#include "resource/zresourceloader.h"
#include "scene/zmaterialnode.h"
#include "util/zstring.h"

class zShapeNode : public zMaterialNode
{
public:
    enum
    {
        NeedsVertexShader = 0x80,  // usage bit: the mesh is drawn through a vertex shader
    };

    // usage 1, group 0, no mesh
    zShapeNode();
    ~zShapeNode() override;

    bool SaveCmds(zPersistServer* ps) override;
    bool HasGeometry() const override;
    bool HasScissorRect() const override;
    // the usage flags the node's mesh resource is made with
    virtual int GetMeshUsage() const;

    // the mesh file (not null)
    void SetMesh(const char* name);
    // null when there is no mesh name
    const char* GetMesh() const;
    void SetGroupIndex(int index);
    int GetGroupIndex() const;
    void SetNeedsVertexShader(bool b);
    bool GetNeedsVertexShader() const;
    // the path of a resource loader object that builds the mesh (null: none)
    void SetMeshResourceLoader(const char* path);
    // the path while it names a resource loader, else null
    const char* GetMeshResourceLoader();
    // corners in relative screen coordinates; the node keeps a scissor rectangle for good
    void SetScissorRect(const rectangle& r);
    const rectangle& GetScissorRect() const;

private:
    bool hasScissorRect;
    int meshUsage;
    rectangle scissorRect;
    zString meshName;
    int groupIndex;
    zAutoRef<zResourceLoader> refMeshResourceLoader;
};

//------------------------------------------------------------------------------
inline void zShapeNode::SetGroupIndex(int index)
{
    this->groupIndex = index;
}

inline int zShapeNode::GetGroupIndex() const
{
    return this->groupIndex;
}

inline void zShapeNode::SetScissorRect(const rectangle& r)
{
    this->scissorRect = r;
    this->hasScissorRect = true;
}

inline const rectangle& zShapeNode::GetScissorRect() const
{
    return this->scissorRect;
}

inline bool zShapeNode::GetNeedsVertexShader() const
{
    return 0 != (this->meshUsage & NeedsVertexShader);
}
