#pragma once
//------------------------------------------------------------------------------
//  zMaterialNode: names the render-path shader its subtree is drawn with and
//  keeps the name of the modelling tool's shader the node was exported from,
//  so the tool chain can find every node of one source shader on view.
//------------------------------------------------------------------------------
#include "scene/zabstractshadernode.h"
#include "util/zstring.h"

class zMaterialNode : public zAbstractShaderNode
{
public:
    // no shader, not in a bucket
    zMaterialNode();
    ~zMaterialNode() override;

    bool SaveCmds(zPersistServer* ps) override;
    bool HasShader() const override;
    // finds the shader's bucket in the scene server's render path (falling back to
    // "obsolete" with a warning; a node without shader name is logged and joins no
    // bucket), then loads the textures
    bool LoadResources() override;
    // the node's parameters to the shader (unless animators set them per instance), and the
    // shader becomes the graphics server's current one
    bool ApplyShader(zSceneServer* sceneServer, zShader2* shader) override;
    // per instance: shader animators, then the context's overrides
    bool RenderShader(zSceneServer* sceneServer, zShader2* shader, zRenderContext* renderContext) override;
    // the render-path bucket, -1 until the node has loaded
    int GetShaderIndex() const;

    // the render-path shader's name (not null)
    void SetShader(const char* name);
    const char* GetShader() const;
    // the tool chain's shader name; only stored, returned and saved
    void SetMayaShaderName(const zString& name);
    const zString& GetMayaShaderName() const;

protected:
    // the next instance drawn gives the node's own parameters to the shader again (after one
    // instance drew with values of its own)
    void SetParamsDirty();

private:
    zString mayaShaderName;
    zString shaderName;
    int shaderIndex;  // bucket of the render-path shader, -1 until found
    bool paramsDirty;
};

//------------------------------------------------------------------------------
inline int zMaterialNode::GetShaderIndex() const
{
    return this->shaderIndex;
}

inline const char* zMaterialNode::GetShader() const
{
    return this->shaderName.Get();
}

inline void zMaterialNode::SetMayaShaderName(const zString& name)
{
    this->mayaShaderName = name;
}

inline const zString& zMaterialNode::GetMayaShaderName() const
{
    return this->mayaShaderName;
}

inline void zMaterialNode::SetParamsDirty()
{
    this->paramsDirty = true;
}
