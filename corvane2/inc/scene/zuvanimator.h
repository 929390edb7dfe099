#pragma once
//------------------------------------------------------------------------------
//  zUvAnimator: moves, rotates and scales the texture coordinates of up to
//  four texture layers of the shader node it animates, from a position, an
//  euler (radians) and a scale key array per layer over the channel's time.
//------------------------------------------------------------------------------
#include "gfx2/zgfxserver2.h"
#include "mathlib/vector2.h"
#include "scene/zanimator.h"
#include "util/zanimkeyarray.h"

class zUvAnimator : public zAnimator
{
public:
    // the keys of one layer
    enum Kind
    {
        Position = 0,
        Euler = 1,
        Scale = 2,
        NumKinds = 3,
    };

    zUvAnimator();
    ~zUvAnimator() override;

    bool SaveCmds(zPersistServer* ps) override;
    // Shader
    int GetAnimatorType() const override;
    // sceneNode is a shader node; the channel variable must exist and be a Float
    void Animate(zSceneNode* sceneNode, zRenderContext* renderContext) override;

    // texLayer 0 .. 3; keys are appended: the first at time 0, then ascending; euler angles in
    // radians
    void AddKey(Kind kind, int texLayer, float time, const vector2& value);
    int GetNumKeys(Kind kind, int texLayer) const;
    void GetKeyAt(Kind kind, int texLayer, int index, float& time, vector2& value) const;

private:
    const zAnimKeyArray<vector2>& Keys(Kind kind, int texLayer) const;
    zAnimKeyArray<vector2>& Keys(Kind kind, int texLayer);

    zAnimKeyArray<vector2> posArray[zGfxServer2::MaxTextureStages];
    zAnimKeyArray<vector2> eulerArray[zGfxServer2::MaxTextureStages];
    zAnimKeyArray<vector2> scaleArray[zGfxServer2::MaxTextureStages];
};
