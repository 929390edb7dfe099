#pragma once
//------------------------------------------------------------------------------
//  Util::NavMapSettings: the tuning of the navigation-map generation tool.
//  Distances are level units, angles degrees. The generation state fills it
//  from the command line; the start values are that state's defaults. Eight
//  4-byte values: every pass keeps its own copy.
//------------------------------------------------------------------------------
#include <cmath>

namespace Util
{
struct NavMapSettings
{
    // grid spacing of the vertical rays
    float stepSize = 1.0f;
    // radius of the clearance sphere
    float radius = 0.75f;
    // gap kept between the ground and the clearance sphere
    float groundClearance = 0.2f;
    // steepest ground (angle of its normal from vertical) that still gets a node
    float maxNodeSlope = 45.0f;
    // longest link; the default reaches a grid node's diagonal neighbours with a margin
    float maxLinkDist = std::sqrt(2.0f) * 1.0f * 1.1f;
    // steepest link (elevation angle)
    float maxConnectSlope = 45.0f;
    // smallest group of connected nodes that is kept
    int minNodeCount = 50;
    // thinning passes, 0 to 2
    int numReduceSteps = 1;
};
static_assert(sizeof(NavMapSettings) == 32, "the settings are eight 4-byte values");
}
