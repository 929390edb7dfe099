#pragma once
//------------------------------------------------------------------------------
//  zVectorAnimator: sets a vector4 parameter (colours, light directions ...) of the shader node it animates from keys
//  over the channel's time.
//------------------------------------------------------------------------------
#include "mathlib/vector4.h"
#include "scene/zshaderanimator.h"
#include "util/zanimkeyarray.h"

class zVectorAnimator : public zShaderAnimator
{
public:
    zVectorAnimator();
    ~zVectorAnimator() override;

    bool SaveCmds(zPersistServer* ps) override;
    // sceneNode is a shader node; the channel variable must exist and be a Float
    void Animate(zSceneNode* sceneNode, zRenderContext* renderContext) override;

    // keys are appended: the first at time 0, then ascending
    void AddKey(float time, const vector4& value);
    int GetNumKeys() const;
    void GetKeyAt(int index, float& time, vector4& value) const;

private:
    zAnimKeyArray<vector4> keyArray;
};
