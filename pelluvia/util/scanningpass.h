#pragma once
//------------------------------------------------------------------------------
//  Util::ScanningPass: finds the navigation map's nodes by casting vertical
//  rays on a regular grid over the level's static meshes. Each free floor a
//  ray crosses becomes a work node; its grid rank (level) says how coarse a
//  grid the point also belongs to, which the reducing passes use to thin out
//  open ground.
//------------------------------------------------------------------------------
#include "mathlib/bbox3.h"
#include "util/navmappass.h"
#include "util/navmapprober.h"

namespace Util
{
class ScanningPass : public NavMapPass
{
    FOUNDATION_DECLARE_CLASS(Util::ScanningPass);

public:
    // the height the rays cover when the scan box has none
    static const float MinScanHeight;

    ScanningPass();

    float GetProgress() const override;
    zString GetStatusText() const override;
    // the scan box around the static meshes of the current physics level, the sphere
    void Begin() override;
    bool Step() override;
    // builds the work map's k-d tree over the nodes found
    void Finish() override;

    // the grid rank of a point: the largest j <= 2 with both counters multiples of 2^j
    static short GridLevel(int column, int row);

private:
    // the scan box's height, or MinScanHeight for a flat box
    float ScanHeight() const;
    // the work nodes of one grid point
    void ScanPoint();

    bbox3 scanBox;
    vector3 curPos;
    int column;
    int row;
    NavMapProber prober;
    zArray<NavMapSample> samples;
};
}
