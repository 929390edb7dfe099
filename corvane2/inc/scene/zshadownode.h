#pragma once
//------------------------------------------------------------------------------
//  zShadowNode: casts the stencil shadow volume of a static mesh. The node
//  owns one caster of the shadow server, built from its mesh file when the
//  node loads; the shadow pass calls RenderShadow for every instance, and
//  instances farther from the camera than the shadow server's distance
//  limit cast nothing.
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "scene/ztransformnode.h"
#include "shadow2/zshadowcaster2.h"
#include "util/zstring.h"

class zShadowNode : public zTransformNode
{
public:
    zShadowNode();
    ~zShadowNode() override;

    bool SaveCmds(zPersistServer* ps) override;
    // a caster of its own from the mesh; a mesh that does not load is logged and the node
    // casts nothing
    bool LoadResources() override;
    void UnloadResources() override;
    bool HasShadow() const override;
    bool RenderShadow(zSceneServer* sceneServer, zRenderContext* renderContext, const matrix44& modelMatrix) override;

    // takes effect at the next load
    void SetMesh(const char* name);
    const char* GetMesh() const { return this->meshName.Get(); }
    void SetGroupIndex(int i) { this->groupIndex = i; }
    int GetGroupIndex() const { return this->groupIndex; }
    // the node's caster; null while not loaded or when its mesh did not load
    zShadowCaster2* GetShadowCaster() { return this->refShadowCaster.isvalid() ? this->refShadowCaster.get() : nullptr; }

    //--- shared by the shadow nodes ---------------------------------------------------
    // a new unnamed caster of that kind built from the mesh group, loaded; null (logged with
    // the node's name) when the mesh does not load or there is no shadow server
    static zShadowCaster2* LoadCaster(const zRoot* node, int casterType, const zString& meshName, int groupIndex);
    // the instance at modelMatrix is nearer to the camera than the shadow server's limit
    static bool IsWithinShadowDistance(const matrix44& modelMatrix);

private:
    zString meshName;
    int groupIndex;
    zRef<zShadowCaster2> refShadowCaster;  // one counted reference while loaded
};
