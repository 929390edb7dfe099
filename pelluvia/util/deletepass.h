#pragma once
//------------------------------------------------------------------------------
//  Util::DeletePass: throws away the segments with fewer than minNodeCount
//  nodes (islands on tables, shelves and roofs that a walker never reaches)
//  together with their nodes.
//------------------------------------------------------------------------------
#include "util/navmappass.h"

namespace Util
{
class DeletePass : public NavMapPass
{
    FOUNDATION_DECLARE_CLASS(Util::DeletePass);

public:
    DeletePass();

    float GetProgress() const override;
    zString GetStatusText() const override;
    void Begin() override;
    bool Step() override;

private:
    // index of the segment to look at next
    int curSegment;
    // segments kept so far
    int numKept;
};
}
