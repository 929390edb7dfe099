#pragma once
//------------------------------------------------------------------------------
//  zBlendShapeNode: draws a mesh blended on the graphics card from up to
//  seven target shapes. Each shape is a mesh file of the same layout; all are
//  bound as parallel vertex streams of one mesh array, and the shader mixes
//  them with one weight per shape ("VertexStreams", "VertexWeights1",
//  "VertexWeights2"). Blend-shape animators change the weights per instance
//  just before drawing.
//
//  Changing a mesh name or the group marks the node for reloading; weights and
//  boxes do not.
//------------------------------------------------------------------------------
#include "gfx2/zmesharray.h"
#include "kernel/zref.h"
#include "mathlib/bbox3.h"
#include "scene/zmaterialnode.h"
#include "util/zfixedarray.h"
#include "util/zstring.h"

class zBlendShapeNode : public zMaterialNode
{
public:
    enum
    {
        MaxShapes = 7,
    };

    // no shapes, group 0
    zBlendShapeNode();
    // releases the mesh array
    ~zBlendShapeNode() override;

    bool SaveCmds(zPersistServer* ps) override;
    // the material's resources, then every shape's mesh as one stream of the mesh array;
    // false (and not loaded) when the mesh array fails, so the next frame tries again
    bool LoadResources() override;
    void UnloadResources() override;
    bool HasGeometry() const override;
    // binds the mesh array and the group's ranges of stream 0
    bool ApplyGeometry(zSceneServer* sceneServer) override;
    // runs the blend-shape animators, gives the weights to the current shader and draws
    bool RenderGeometry(zSceneServer* sceneServer, zRenderContext* renderContext) override;
    // usage of every stream's mesh: static, drawn through a vertex shader
    virtual int GetMeshUsage() const;

    //--- shapes (index 0 .. 6) -------------------------------------------------------
    // a null name empties the slot; numShapes follows the last named slot
    void SetMeshAt(int index, const char* name);
    const char* GetMeshAt(int index) const;
    void SetWeightAt(int index, float weight);
    float GetWeightAt(int index) const;
    void SetLocalBoxAt(int index, const bbox3& box);
    const bbox3& GetLocalBoxAt(int index) const;
    int GetNumShapes() const;
    void SetGroupIndex(int group);
    int GetGroupIndex() const;
    // the node's own mesh array, null while not loaded
    zMeshArray* GetMeshArray() const;

private:
    class Shape
    {
    public:
        // no mesh, box at the origin, weight 0
        Shape();

        zString meshName;
        bbox3 localBox;
        float weight;
    };

    // the mesh array is loaded and every shape's mesh has the group: the node can be drawn
    bool IsDrawable() const;

    int numShapes;
    int groupIndex;
    bool groupMissing;  // a shape's mesh lacks the group (logged at load): nothing is drawn
    zFixedArray<Shape> shapes;
    zRef<zMeshArray> refMeshArray;
};

//------------------------------------------------------------------------------
inline zBlendShapeNode::Shape::Shape() :
    weight(0.0f)
{
}

inline void zBlendShapeNode::SetWeightAt(int index, float weight)
{
    this->shapes[index].weight = weight;
}

inline float zBlendShapeNode::GetWeightAt(int index) const
{
    return this->shapes[index].weight;
}

inline void zBlendShapeNode::SetLocalBoxAt(int index, const bbox3& box)
{
    this->shapes[index].localBox = box;
}

inline const bbox3& zBlendShapeNode::GetLocalBoxAt(int index) const
{
    return this->shapes[index].localBox;
}

inline int zBlendShapeNode::GetNumShapes() const
{
    return this->numShapes;
}

inline zMeshArray* zBlendShapeNode::GetMeshArray() const
{
    return this->refMeshArray.isvalid() ? this->refMeshArray.get() : nullptr;
}

inline int zBlendShapeNode::GetGroupIndex() const
{
    return this->groupIndex;
}
