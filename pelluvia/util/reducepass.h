#pragma once
//------------------------------------------------------------------------------
//  Util::ReducePass: thins out nodes on flat open ground. A pass of rank r
//  removes the interior nodes of grid rank r whose ground is as flat as their
//  neighbours', and links the coarser nodes around each removed one directly,
//  so paths over open floors need fewer nodes. Border nodes stay: they keep
//  the map's outline.
//------------------------------------------------------------------------------
#include "util/navmappass.h"

namespace Util
{
class ReducePass : public NavMapPass
{
    FOUNDATION_DECLARE_CLASS(Util::ReducePass);

public:
    // how far a node's ground may lean from its neighbours' and still count as flat (10 degrees)
    static const float MaxNormalDeviation;

    ReducePass();

    // 0 or 1
    void SetRank(int rank);
    int GetRank() const;

    float GetProgress() const override;
    zString GetStatusText() const override;
    // marks the nodes to remove (state 1)
    void Begin() override;
    bool Step() override;

private:
    void RemoveNode(NavMapWorkNode* p);

    int rank;
    NavMapWorkNode* curNode;
    int counter;
};

//------------------------------------------------------------------------------
inline int ReducePass::GetRank() const
{
    return this->rank;
}
}
