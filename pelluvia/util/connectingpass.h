#pragma once
//------------------------------------------------------------------------------
//  Util::ConnectingPass: links every work node with the nodes around it that
//  a walker can reach in a straight line: close enough, with room along the
//  way, not too steep, and not a jump between two flat floors (a cliff). A
//  link exists when either end accepts it. A node with more than 7 links
//  lies in open ground and stops being a border node.
//------------------------------------------------------------------------------
#include "util/navmappass.h"
#include "util/navmapprober.h"

namespace Util
{
class ConnectingPass : public NavMapPass
{
    FOUNDATION_DECLARE_CLASS(Util::ConnectingPass);

public:
    // the elevation from which a link between two flat floors is a cliff, and what flat means
    static const float CliffElevation;
    static const float FlatGroundSlope;

    ConnectingPass();

    float GetProgress() const override;
    zString GetStatusText() const override;
    // creates the pass's own clearance sphere; starts at the first node
    void Begin() override;
    bool Step() override;
    // the k-d tree is not needed after linking
    void Finish() override;

private:
    // whether node p accepts a link to node q
    bool Accepts(const NavMapWorkNode* p, const NavMapWorkNode* q);
    void ConnectNode(NavMapWorkNode* p);

    NavMapWorkNode* curNode;
    int nodeCounter;
    // the hits of the current range query
    zArray<vector3> hitPositions;
    zArray<NavMapWorkNode*> hits;
    zArray<NavMapWorkNode*> accepted;
    NavMapProber prober;
};
}
