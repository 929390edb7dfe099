#pragma once
//------------------------------------------------------------------------------
//  zIntAnimator: sets an int parameter; values between keys are truncated toward zero of the shader node it animates from keys
//  over the channel's time.
//------------------------------------------------------------------------------
#include "scene/zshaderanimator.h"
#include "util/zanimkeyarray.h"

class zIntAnimator : public zShaderAnimator
{
public:
    zIntAnimator();
    ~zIntAnimator() override;

    bool SaveCmds(zPersistServer* ps) override;
    // sceneNode is a shader node; the channel variable must exist and be a Float
    void Animate(zSceneNode* sceneNode, zRenderContext* renderContext) override;

    // keys are appended: the first at time 0, then ascending
    void AddKey(float time, int value);
    int GetNumKeys() const;
    void GetKeyAt(int index, float& time, int& value) const;

private:
    zAnimKeyArray<int> keyArray;
};
