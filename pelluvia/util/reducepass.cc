/*
 * Removes nodes in two phases that communicate through each node's state. Begin marks candidates
 * while the graph is still complete, so removals can't influence which nodes count as flat. Step
 * then visits the list and hands marked nodes to RemoveNode, which bridges the gap before
 * deleting. The rank has to be set before Begin, which uses it to choose candidates.
 */
#include "util/reducepass.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Util::ReducePass, "ReducePass", Util::NavMapPass);

namespace Util
{
const float ReducePass::MaxNormalDeviation = 0.17453294f;

ReducePass::ReducePass() :
    rank(0),
    curNode(nullptr),
    counter(0)
{
    this->stepsPerCall = 500;
}

void ReducePass::SetRank(int rank)
{
    z_assert(rank >= 0 && rank < 2);
    this->rank = rank;
}

float ReducePass::GetProgress() const
{
    return Ratio(float(this->counter), float(this->workMap->GetNumNodes()));
}

zString ReducePass::GetStatusText() const
{
    zString text;
    text.Format("Reducing node %d.", this->counter);
    return text;
}

void ReducePass::Begin()
{
    NavMapPass::Begin();
    for (NavMapWorkNode* n = this->workMap->GetFirstNode(); n; n = n->GetNext())
    {
        n->state = 0;
    }
    for (NavMapWorkNode* n = this->workMap->GetFirstNode(); n; n = n->GetNext())
    {
        // Skipping nodes without neighbours also keeps the division below from dividing by zero.
        if (n->level != this->rank || n->border || n->neighbors.IsEmpty())
        {
            continue;
        }
        vector3 average(0.0f, 0.0f, 0.0f);
        for (const NavMapWorkNode* neighbor : n->neighbors)
        {
            average += neighbor->normal;
        }
        average *= 1.0f / float(n->neighbors.Size());
        // For an upright node, two neighbours leaning 4 and 8 degrees the same way average 6,
        // which is under the limit, so it is marked.
        if (vector3::angle(n->normal, average) < MaxNormalDeviation)
        {
            n->state = 1;
        }
    }
    this->curNode = this->workMap->GetFirstNode();
    this->counter = 0;
}

bool ReducePass::Step()
{
    return this->WalkNodes(this->curNode, this->counter, [this](NavMapWorkNode* p) {
        if (1 == p->state)
        {
            this->RemoveNode(p);
        }
    });
}

void ReducePass::RemoveNode(NavMapWorkNode* p)
{
    // the coarser neighbours take over the removed node's links
    for (NavMapWorkNode* nodeA : p->neighbors)
    {
        z_assert(0 != nodeA);
        if (nodeA->level <= this->rank)
        {
            continue;
        }
        for (NavMapWorkNode* nodeB : p->neighbors)
        {
            z_assert(0 != nodeB);
            // Marked neighbours are left out because they will be removed as well.
            if (nodeB != nodeA && 1 != nodeB->state && nodeB->level >= this->rank)
            {
                nodeA->Link(nodeB);
            }
        }
    }
    // Deleted last, since both loops read its neighbour list.
    this->workMap->DeleteNode(p);
}
}
