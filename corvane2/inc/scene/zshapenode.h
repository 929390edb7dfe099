#pragma once
//------------------------------------------------------------------------------
//  zShapeNode: a material node with geometry, one group of a mesh resource
//  named by file (or built by a resource loader object). The scene graph
//  here keeps the mesh's name, group, usage flags, loader path and scissor
//  rectangle. The mesh loads with the node's resources as a shared resource
//  named after the file and the usage ("%s_%d"), so one file loaded with
//  equal usage is shared; the scene server draws the node's group of it.
//  A mesh the framework builds itself can be handed over instead
//  (SetExternalMesh under an empty mesh name); loading never replaces it.
//------------------------------------------------------------------------------
#include "gfx2/zmesh2.h"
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
    // the material's part, then the mesh (a mesh that does not load is logged and the node
    // draws nothing)
    bool LoadResources() override;
    void UnloadResources() override;
    // the mesh and the group's vertex and index ranges to the graphics server
    bool ApplyGeometry(zSceneServer* sceneServer) override;
    // draws the group set by ApplyGeometry
    bool RenderGeometry(zSceneServer* sceneServer, zRenderContext* renderContext) override;
    bool ApplyScissorRect() override;
    // the usage flags the node's mesh resource is made with
    virtual int GetMeshUsage() const;

    // the mesh file (not null); drops the mesh in use
    void SetMesh(const char* name);
    // a mesh built elsewhere (not null), used under an empty mesh name: the node takes over one
    // reference, releases it on unload and takes the box of its group as the local box
    void SetExternalMesh(zMesh2* mesh);
    // the node's mesh, loaded first when the node holds none; null when it cannot be loaded
    zMesh2* GetMeshObject();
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
    // the mesh resource of meshName and the usage; false when it cannot be loaded
    bool LoadMesh();
    void UnloadMesh();
    // the box of the node's group of its mesh becomes the local box; a missing group is logged
    void TakeGroupBox();
    // the mesh is loaded and has the node's group
    bool IsDrawable() const;

    bool hasScissorRect;
    int meshUsage;
    rectangle scissorRect;
    zString meshName;
    int groupIndex;
    zAutoRef<zResourceLoader> refMeshResourceLoader;
    zRef<zMesh2> refMesh;  // one counted reference while loaded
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
