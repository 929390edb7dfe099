#pragma once
//------------------------------------------------------------------------------
//  Navigation::SphereBlockade: a blockade that covers the nodes strictly
//  inside a sphere. The centre is the transform's translation, the radius the
//  length of its z axis row (so only the z scale sizes it).
//------------------------------------------------------------------------------
#include "navigation/blockade.h"

namespace Navigation
{
class SphereBlockade : public Blockade
{
    FOUNDATION_DECLARE_CLASS(Navigation::SphereBlockade);

public:
    void SetTransform(const matrix44& m) override;
    void RenderDebug() override;

    // the length of the transform's z axis row
    float GetRadius() const;
};
}
