#pragma once
//------------------------------------------------------------------------------
//  Util::SegmentingPass: groups the work nodes into segments, the connected
//  groups of the map, each in breadth-first order from its first node in
//  list order. Node states: 0 unvisited, 1 queued, 2 placed.
//------------------------------------------------------------------------------
#include "util/navmappass.h"

namespace Util
{
class SegmentingPass : public NavMapPass
{
    FOUNDATION_DECLARE_CLASS(Util::SegmentingPass);

public:
    SegmentingPass();
    ~SegmentingPass() override;

    float GetProgress() const override;
    zString GetStatusText() const override;
    // every node unvisited; starts at the first node
    void Begin() override;
    bool Step() override;

private:
    // the segment of p, which has not been placed yet
    void GrowSegment(NavMapWorkNode* p);

    NavMapWorkNode* curNode;
    int counter;
    // first in, first out: taken from queueHead on
    zArray<NavMapWorkNode*> queue;
};
}
