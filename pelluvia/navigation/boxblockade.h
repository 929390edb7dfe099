#pragma once
//------------------------------------------------------------------------------
//  Navigation::BoxBlockade: a blockade that covers the nodes inside the unit
//  cube (-0.5 to +0.5 on each axis, faces included) as its transform maps it.
//------------------------------------------------------------------------------
#include "navigation/blockade.h"

namespace Navigation
{
class BoxBlockade : public Blockade
{
    FOUNDATION_DECLARE_CLASS(Navigation::BoxBlockade);

public:
    void SetTransform(const matrix44& m) override;
    void RenderDebug() override;
};
}
