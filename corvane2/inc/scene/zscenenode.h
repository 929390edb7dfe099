#pragma once
//------------------------------------------------------------------------------
//  zSceneNode: the base of every node of a scene graph.
//
//  A scene graph is a subtree of the object tree built by object scripts;
//  the children of a scene node are its zRoot children. One graph serves
//  any number of drawn instances: per-instance state lives in render
//  contexts, which nodes set up in RenderContextCreated and tear down in
//  RenderContextDestroyed, never in the nodes themselves.
//
//  A node holds what all nodes share: a local box, a render priority, hint
//  bits for the framework's graphics utilities, the paths of its animators,
//  typed custom attributes and a resources-valid flag. Resources load lazily: a node whose flag is clear
//  is loaded again when it is next needed; only PreloadResources recurses.
//------------------------------------------------------------------------------
#include <cstdint>

#include "kernel/zassert.h"
#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "mathlib/bbox3.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"
#include "util/zvariant.h"

class zLight;
class zPersistServer;
class zRenderContext;
class zSceneServer;
class zShader2;

class zSceneNode : public zRoot
{
public:
    // empty box, priority 0, no hints, no attributes, resources not valid
    zSceneNode();
    ~zSceneNode() override;

    //--- zRoot ---------------------------------------------------------------------
    // the release that destroys the node unloads its resources first
    bool Release() override;
    bool SaveCmds(zPersistServer* ps) override;

    //--- resources ---------------------------------------------------------------
    // marks the resources valid; subclasses load theirs first and call this last
    virtual bool LoadResources();
    // marks the resources invalid; subclasses free theirs first
    virtual void UnloadResources();
    // loads this node when needed, then every child, in child order
    virtual void PreloadResources();
    bool AreResourcesValid() const;

    //--- instances -----------------------------------------------------------------
    // a render context was set up with this graph (renderContext not null); passed to
    // every child. Subclasses create their per-instance state here
    virtual void RenderContextCreated(zRenderContext* renderContext);
    // the render context goes away; passed to every child
    virtual void RenderContextDestroyed(zRenderContext* renderContext);

    //--- the frame (called by the scene server, in this order of the interface) -------
    // attaches every child; transform and level-of-detail nodes open groups or choose
    virtual void Attach(zSceneServer* sceneServer, zRenderContext* renderContext);

    //--- what the node is ------------------------------------------------------------
    virtual bool HasTransform() const;
    virtual bool HasGeometry() const;
    virtual bool HasShader() const;
    virtual bool HasLight() const;
    virtual bool HasShadow() const;
    virtual bool HasScissorRect() const;

    //--- drawing; the base does nothing and reports false --------------------------------
    // writes the node's world matrix into the scene server's current group
    virtual bool RenderTransform(zSceneServer* sceneServer, zRenderContext* renderContext,
                                 const matrix44& parentMatrix);
    // once per run of instances of the same node
    virtual bool ApplyGeometry(zSceneServer* sceneServer);
    // once per instance
    virtual bool RenderGeometry(zSceneServer* sceneServer, zRenderContext* renderContext);
    virtual void RenderDebug(zSceneServer* sceneServer, zRenderContext* renderContext, const matrix44& modelMatrix);
    // once per run of instances of the same node
    virtual bool ApplyShader(zSceneServer* sceneServer, zShader2* shader);
    // once per instance
    virtual bool RenderShader(zSceneServer* sceneServer, zShader2* shader, zRenderContext* renderContext);
    // the base returns one default light shared by all nodes
    virtual const zLight& ApplyLight(zSceneServer* sceneServer, zRenderContext* renderContext,
                                     const matrix44& lightMatrix, const vector4& shadowLightMask);
    virtual const zLight& RenderLight(zSceneServer* sceneServer, zRenderContext* renderContext,
                                      const matrix44& lightMatrix);
    virtual bool RenderShadow(zSceneServer* sceneServer, zRenderContext* renderContext, const matrix44& modelMatrix);
    virtual bool ApplyScissorRect();

    //--- animators -------------------------------------------------------------------------
    // appends an animator by path (not null; relative paths start at this node); nothing is
    // looked up yet
    void AddAnimator(const char* relPath);
    int GetNumAnimators() const;
    // the path exactly as added
    const char* GetAnimatorAt(int index) const;
    // calls Animate of every animator of that type, with this node as the kernel's current
    // object so that relative paths resolve from it (renderContext not null when there are
    // animators)
    void InvokeAnimators(int type, zRenderContext* renderContext);

    //--- box, priority, hints -----------------------------------------------------------
    void SetLocalBox(const bbox3& box);
    const bbox3& GetLocalBox() const;
    // -127 .. 127
    void SetRenderPri(int pri);
    int GetRenderPri() const;
    void AddHints(int bits);
    void ClearHints(int bits);
    int GetHints() const;
    // every bit of the lower 16 bits of bits is set
    bool HasHints(int bits) const;

    //--- custom attributes ------------------------------------------------------------
    // setting an existing name replaces value and type; a getter requires the attribute
    // with that type
    void SetIntAttr(const zString& name, int val);
    int GetIntAttr(const zString& name) const;
    void SetFloatAttr(const zString& name, float val);
    float GetFloatAttr(const zString& name) const;
    void SetBoolAttr(const zString& name, bool val);
    bool GetBoolAttr(const zString& name) const;
    void SetVector3Attr(const zString& name, const vector3& val);
    const vector3& GetVector3Attr(const zString& name) const;
    void SetVector4Attr(const zString& name, const vector4& val);
    const vector4& GetVector4Attr(const zString& name) const;
    void SetStringAttr(const zString& name, const zString& val);
    const zString& GetStringAttr(const zString& name) const;
    bool HasAttr(const zString& name) const;

    //--- users ------------------------------------------------------------------------
    // the framework's graphics resources that hold the node as their tree's root; the
    // node itself never reads it
    void IncUseCount();
    // fatal when nobody uses the node
    void DecUseCount();
    int GetUseCount() const;

private:
    // the variant of name, added empty when missing
    zVariant& AttrForWrite(const zString& name);
    // the variant of name, which must exist
    const zVariant& AttrForRead(const zString& name) const;

    bbox3 localBox;
    zArray<zAutoRef<zSceneNode>> animatorArray;  // resolved on first use
    zDictionary<zString, zVariant> customAttributes;  // sorted by name
    int renderPri;
    bool resourcesValid;
    uint16_t hints;
    int useCount;
};

//------------------------------------------------------------------------------
inline bool zSceneNode::AreResourcesValid() const
{
    return this->resourcesValid;
}

inline int zSceneNode::GetNumAnimators() const
{
    return this->animatorArray.Size();
}

inline const char* zSceneNode::GetAnimatorAt(int index) const
{
    return this->animatorArray[index].getname();
}

inline void zSceneNode::SetLocalBox(const bbox3& box)
{
    this->localBox = box;
}

inline const bbox3& zSceneNode::GetLocalBox() const
{
    return this->localBox;
}

inline int zSceneNode::GetRenderPri() const
{
    return this->renderPri;
}

inline void zSceneNode::AddHints(int bits)
{
    this->hints |= uint16_t(bits);
}

inline void zSceneNode::ClearHints(int bits)
{
    this->hints &= uint16_t(~bits);
}

inline void zSceneNode::IncUseCount()
{
    this->useCount++;
}

inline void zSceneNode::DecUseCount()
{
    z_assert(this->useCount > 0);
    this->useCount--;
}

inline int zSceneNode::GetUseCount() const
{
    return this->useCount;
}

inline int zSceneNode::GetHints() const
{
    return this->hints;
}

inline bool zSceneNode::HasHints(int bits) const
{
    const uint16_t wanted = uint16_t(bits & 0xffff);
    return wanted == (this->hints & wanted);
}
