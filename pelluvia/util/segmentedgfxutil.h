#pragma once
//------------------------------------------------------------------------------
//  Util::SegmentedGfxUtil: cuts a large static model (a level's ground, a
//  building) into one graphics entity per segment, so that the cell tree
//  culls the segments one by one.
//
//  The segments are the transform nodes below the resource's "model" child
//  that carry the segment hint (4); a "shadow" child may hold a shadow node of
//  the same name for each. A resource without segments becomes one entity of
//  its own name. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/matrix44.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Graphics
{
class Entity;
}

namespace Util
{
class SegmentedGfxUtil
{
public:
    // the scene-node hint that marks a segment node
    static const int SegmentHint = 4;

    // the entities of the resource's segments, each placed at transform and, with
    // attachToLevel, attached to the graphics server's level (fatal without one)
    static zArray<Ptr<Graphics::Entity>> CreateGraphics(const zString& resourceName, const matrix44& transform,
                                                        bool attachToLevel);
};
}
