#pragma once
//------------------------------------------------------------------------------
//  zShapeNode: a material node with geometry, one group of a mesh resource
//  named by file. The scene graph here keeps the mesh's name, group and
//  usage flags; loading and drawing the mesh belong to the scene server's
//  frame, which builds on this node.
//------------------------------------------------------------------------------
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

private:
    int meshUsage;
    zString meshName;
    int groupIndex;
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

inline bool zShapeNode::GetNeedsVertexShader() const
{
    return 0 != (this->meshUsage & NeedsVertexShader);
}
