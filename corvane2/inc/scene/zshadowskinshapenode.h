#pragma once
//------------------------------------------------------------------------------
//  zShadowSkinShapeNode: casts the stencil shadow volume of a skinned mesh
//  that follows a character's skeleton. Like the static shadow node it owns
//  one caster of the shadow server; before each shadow it lets its skin
//  animator (found by path, relative to this node) pose the character of the
//  drawn instance, which hands the skeleton back through SetCharSkeleton.
//  A shadow beyond the shadow server's distance limit is neither posed nor
//  drawn.
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "scene/zscenenode.h"
#include "scene/ztransformnode.h"
#include "shadow2/zshadowcaster2.h"
#include "util/zstring.h"

class zCharSkeleton;
class zSkinAnimator;

class zShadowSkinShapeNode : public zTransformNode
{
public:
    zShadowSkinShapeNode();
    ~zShadowSkinShapeNode() override;

    bool SaveCmds(zPersistServer* ps) override;
    // a skinned caster of its own from the mesh; a mesh that does not load is logged and the
    // node casts nothing
    bool LoadResources() override;
    void UnloadResources() override;
    bool HasShadow() const override;
    bool RenderShadow(zSceneServer* sceneServer, zRenderContext* renderContext, const matrix44& modelMatrix) override;

    // the posed skeleton for the caster (kept by pointer until the next one); the skin
    // animator calls this while it animates the node
    void SetCharSkeleton(const zCharSkeleton* skel);

    // takes effect at the next load
    void SetMesh(const char* name);
    const char* GetMesh() const { return this->meshName.Get(); }
    int GetGroupIndex() const { return this->groupIndex; }
    // the node's caster; null while not loaded or when its mesh did not load
    zShadowCaster2* GetShadowCaster() { return this->refShadowCaster.isvalid() ? this->refShadowCaster.get() : nullptr; }
    // the skin animator's path, resolved when the shadow is drawn
    void SetSkinAnimator(const char* path);
    const char* GetSkinAnimator() const { return this->refSkinAnimator.getname(); }

private:
    zString meshName;
    int groupIndex;
    zRef<zShadowCaster2> refShadowCaster;   // one counted reference while loaded
    zAutoRef<zSkinAnimator> refSkinAnimator;
};
