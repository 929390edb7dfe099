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

    // the render-path shader's name (not null)
    void SetShader(const char* name);
    const char* GetShader() const;
    // the tool chain's shader name; only stored, returned and saved
    void SetMayaShaderName(const zString& name);
    const zString& GetMayaShaderName() const;

private:
    zString mayaShaderName;
    zString shaderName;
    int shaderIndex;  // bucket of the render-path shader, -1 until found
    bool paramsDirty;
};

//------------------------------------------------------------------------------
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
