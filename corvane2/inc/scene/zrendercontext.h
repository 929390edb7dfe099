#pragma once
//------------------------------------------------------------------------------
//  zRenderContext: everything that differs between the instances that render
//  one shared hierarchy of scene nodes: render variables, flags, the world
//  transform and box, the root node, linked contexts (the lights that reach
//  the instance) and shader overrides.
//
//  Ownership: a context belongs to its owner (a graphics entity keeps two) and
//  is attached to the scene server each frame while visible. The root node is
//  a non-owning reference to an object of the tree (it turns empty when the
//  node dies); the linked contexts are not owned and must outlive the links.
//  Copies take every field; the copy refers to the same root node and links.
//------------------------------------------------------------------------------
#include <cstdint>

#include "gfx2/zshaderparams.h"
#include "kernel/zassert.h"
#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "mathlib/bbox3.h"
#include "mathlib/matrix44.h"
#include "util/zarray.h"
#include "variable/zvariablecontext.h"

class zRenderContext
{
public:
    // flag bits
    enum Flag
    {
        ShapeVisible = (1 << 0),    // the instance's shapes are collected for rendering
        ShadowVisible = (1 << 1),   // its shadow casters are collected
        Occluded = (1 << 2),        // an occlusion query found it hidden; passes skip it
        CastShadows = (1 << 3),     // a light's context: the light may cast shadows
        DoOcclusionQuery = (1 << 4),  // the scene server queries the instance's occlusion
    };

    // no variables, frame -1, flags ShapeVisible | ShadowVisible | CastShadows |
    // DoOcclusionQuery, no group or light index, identity transform, a box from -1000 to
    // 1000 on every axis, no root node, both floats 1.0, no links, no shader overrides
    zRenderContext();

    //--- variables ------------------------------------------------------------------
    zVariableContext& GetVariableContext();
    const zVariableContext& GetVariableContext() const;

    //--- frame, flags and indices -------------------------------------------------------
    // the graphics device's frame counter when the owner last updated the context
    void SetFrameId(int id);
    int GetFrameId() const;
    // the owner and the scene server set and clear bits directly
    void SetFlags(uint32_t f);
    uint32_t GetFlags() const;
    bool GetFlag(Flag f) const;
    // the index of the scene group the scene server added for this context
    void SetSceneGroupIndex(int index);
    int GetSceneGroupIndex() const;
    // the index of this context's light in the scene server's light array
    void SetSceneLightIndex(int index);
    int GetSceneLightIndex() const;

    //--- placement ------------------------------------------------------------------------
    void SetTransform(const matrix44& m);
    const matrix44& GetTransform() const;
    void SetGlobalBox(const bbox3& box);
    const bbox3& GetGlobalBox() const;

    //--- root node ------------------------------------------------------------------------
    // node must not be null
    void SetRootNode(zRoot* node);
    // the root node, fatal when there is none
    zRoot* GetRootNode() const;
    bool HasRootNode() const;

    //--- the two floats ----------------------------------------------------------------------
    // kept and copied with the context; nothing reads it
    void SetReservedFloat(float f);
    float GetReservedFloat() const;
    // a light's context: scales the light node's shadow intensity
    void SetShadowIntensity(float i);
    float GetShadowIntensity() const;

    //--- links ----------------------------------------------------------------------------
    // link must not be null; it stays the caller's
    void AddLink(zRenderContext* link);
    void ClearLinks();
    int GetNumLinks() const;
    zRenderContext* GetLinkAt(int index) const;

    //--- shader overrides ---------------------------------------------------------------------
    zShaderParams& GetShaderOverrides();
    const zShaderParams& GetShaderOverrides() const;

private:
    zVariableContext variables;
    int frameId;
    uint32_t flags;
    int groupIndex;
    int lightIndex;
    matrix44 transform;
    bbox3 globalBox;
    zRef<zRoot> rootNode;
    float reservedFloat;
    float shadowIntensity;
    zArray<zRenderContext*> links;  // not owned
    zShaderParams shaderOverrides;
};

//------------------------------------------------------------------------------
inline zRenderContext::zRenderContext() :
    frameId(-1),
    flags(ShapeVisible | ShadowVisible | CastShadows | DoOcclusionQuery),
    groupIndex(-1),
    lightIndex(-1),
    globalBox(vector3(0.0f, 0.0f, 0.0f), vector3(1000.0f, 1000.0f, 1000.0f)),
    reservedFloat(1.0f),
    shadowIntensity(1.0f)
{
}

inline zVariableContext& zRenderContext::GetVariableContext()
{
    return this->variables;
}

inline const zVariableContext& zRenderContext::GetVariableContext() const
{
    return this->variables;
}

inline void zRenderContext::SetFrameId(int id)
{
    this->frameId = id;
}

inline int zRenderContext::GetFrameId() const
{
    return this->frameId;
}

inline void zRenderContext::SetFlags(uint32_t f)
{
    this->flags = f;
}

inline uint32_t zRenderContext::GetFlags() const
{
    return this->flags;
}

inline bool zRenderContext::GetFlag(Flag f) const
{
    return 0 != (this->flags & f);
}

inline void zRenderContext::SetSceneGroupIndex(int index)
{
    this->groupIndex = index;
}

inline int zRenderContext::GetSceneGroupIndex() const
{
    return this->groupIndex;
}

inline void zRenderContext::SetSceneLightIndex(int index)
{
    this->lightIndex = index;
}

inline int zRenderContext::GetSceneLightIndex() const
{
    return this->lightIndex;
}

inline void zRenderContext::SetTransform(const matrix44& m)
{
    this->transform = m;
}

inline const matrix44& zRenderContext::GetTransform() const
{
    return this->transform;
}

inline void zRenderContext::SetGlobalBox(const bbox3& box)
{
    this->globalBox = box;
}

inline const bbox3& zRenderContext::GetGlobalBox() const
{
    return this->globalBox;
}

inline void zRenderContext::SetRootNode(zRoot* node)
{
    z_assert(node);
    this->rootNode.set(node);
}

inline zRoot* zRenderContext::GetRootNode() const
{
    return this->rootNode.get();
}

inline bool zRenderContext::HasRootNode() const
{
    return this->rootNode.isvalid();
}

inline void zRenderContext::SetReservedFloat(float f)
{
    this->reservedFloat = f;
}

inline float zRenderContext::GetReservedFloat() const
{
    return this->reservedFloat;
}

inline void zRenderContext::SetShadowIntensity(float i)
{
    this->shadowIntensity = i;
}

inline float zRenderContext::GetShadowIntensity() const
{
    return this->shadowIntensity;
}

inline void zRenderContext::AddLink(zRenderContext* link)
{
    z_assert(link);
    this->links.Append(link);
}

inline void zRenderContext::ClearLinks()
{
    this->links.Clear();
}

inline int zRenderContext::GetNumLinks() const
{
    return this->links.Size();
}

inline zRenderContext* zRenderContext::GetLinkAt(int index) const
{
    return this->links[index];
}

inline zShaderParams& zRenderContext::GetShaderOverrides()
{
    return this->shaderOverrides;
}

inline const zShaderParams& zRenderContext::GetShaderOverrides() const
{
    return this->shaderOverrides;
}
