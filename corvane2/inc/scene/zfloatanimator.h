#pragma once
//------------------------------------------------------------------------------
//  zFloatAnimator: sets a float parameter of the shader node it animates from keys
//  over the channel's time.
//------------------------------------------------------------------------------
#include "scene/zshaderanimator.h"
#include "util/zanimkeyarray.h"

class zFloatAnimator : public zShaderAnimator
{
public:
    zFloatAnimator();
    ~zFloatAnimator() override;

    bool SaveCmds(zPersistServer* ps) override;
    // sceneNode is a shader node; the channel variable must exist and be a Float
    void Animate(zSceneNode* sceneNode, zRenderContext* renderContext) override;

    // keys are appended: the first at time 0, then ascending
    void AddKey(float time, float value);
    int GetNumKeys() const;
    void GetKeyAt(int index, float& time, float& value) const;

private:
    zAnimKeyArray<float> keyArray;
};
