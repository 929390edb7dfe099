#pragma once
//------------------------------------------------------------------------------
//  zShaderAnimator: the base of the animators that set one shader parameter
//  of the shader node they animate (by zShaderState index). Its subclasses
//  hold the keys: vectors, ints or floats.
//------------------------------------------------------------------------------
#include "gfx2/zshaderstate.h"
#include "scene/zanimator.h"
#include "util/zanimkeyarray.h"

class zShaderAnimator : public zAnimator
{
public:
    // no parameter
    zShaderAnimator();
    ~zShaderAnimator() override;

    bool SaveCmds(zPersistServer* ps) override;
    // Shader
    int GetAnimatorType() const override;

    // the parameter by its shader-state name (not null); an unknown name leaves none
    void SetParamName(const char* paramName);
    // null when there is no parameter
    const char* GetParamName() const;

protected:
    // the channel's time sampled from keys with the loop type; false when the keys cannot
    // sample (fewer than two, or no duration)
    template<class TYPE>
    bool SampleKeys(zAnimKeyArray<TYPE>& keys, zSceneNode* sceneNode, zRenderContext* renderContext,
                    zAnimKey<TYPE>& result) const;

    zShaderState::Param param;
};

//------------------------------------------------------------------------------
template<class TYPE>
bool zShaderAnimator::SampleKeys(zAnimKeyArray<TYPE>& keys, zSceneNode* sceneNode, zRenderContext* renderContext,
                                 zAnimKey<TYPE>& result) const
{
    const float time = this->GetChannelTime(sceneNode, renderContext);
    return keys.Sample(time, this->GetLoopType(), result);
}
