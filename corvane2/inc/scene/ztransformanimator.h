#pragma once
//------------------------------------------------------------------------------
//  zTransformAnimator: moves, rotates and scales the transform node it
//  animates from three key arrays (position, euler angles in radians, scale)
//  over the channel's time. An array with fewer than two keys leaves its part
//  of the transform alone.
//------------------------------------------------------------------------------
#include "mathlib/vector3.h"
#include "scene/zanimator.h"
#include "util/zanimkeyarray.h"

class zTransformAnimator : public zAnimator
{
public:
    zTransformAnimator();
    ~zTransformAnimator() override;

    bool SaveCmds(zPersistServer* ps) override;
    // Transform
    int GetAnimatorType() const override;
    // sceneNode is a transform node; a missing channel variable is warned about and read as
    // time 0 (a present one must be a Float)
    void Animate(zSceneNode* sceneNode, zRenderContext* renderContext) override;

    // keys are appended: the first at time 0, then ascending; euler angles in radians
    void AddPosKey(float time, const vector3& pos);
    void AddEulerKey(float time, const vector3& euler);
    void AddScaleKey(float time, const vector3& scale);
    int GetNumPosKeys() const;
    int GetNumEulerKeys() const;
    int GetNumScaleKeys() const;
    void GetPosKeyAt(int index, float& time, vector3& pos) const;
    void GetEulerKeyAt(int index, float& time, vector3& euler) const;
    void GetScaleKeyAt(int index, float& time, vector3& scale) const;

private:
    zAnimKeyArray<vector3> posArray;
    zAnimKeyArray<vector3> eulerArray;
    zAnimKeyArray<vector3> scaleArray;
};

//------------------------------------------------------------------------------
inline int zTransformAnimator::GetNumPosKeys() const
{
    return this->posArray.Size();
}

inline int zTransformAnimator::GetNumEulerKeys() const
{
    return this->eulerArray.Size();
}

inline int zTransformAnimator::GetNumScaleKeys() const
{
    return this->scaleArray.Size();
}
