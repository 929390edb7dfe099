/*
 * Splits the graph by flood fill. Step goes through the node list and starts a segment at each
 * node still unvisited, and GrowSegment claims everything reachable from it, so later visits to
 * those nodes do nothing. This depends on Begin having reset the states.
 */
#include "util/segmentingpass.h"

FOUNDATION_IMPLEMENT_CLASS(Util::SegmentingPass, "SegmentingPass", Util::NavMapPass);

namespace Util
{
SegmentingPass::SegmentingPass() :
    curNode(nullptr),
    counter(0)
{
    this->stepsPerCall = 500;
}

SegmentingPass::~SegmentingPass()
{
}

float SegmentingPass::GetProgress() const
{
    return Ratio(float(this->counter), float(this->workMap->GetNumNodes()));
}

zString SegmentingPass::GetStatusText() const
{
    zString text;
    text.Format("Segmenting node %u. Num segments: %d", unsigned(this->counter), this->workMap->GetSegments().Size());
    return text;
}

void SegmentingPass::Begin()
{
    NavMapPass::Begin();
    // a reduce pass leaves its marks behind
    for (NavMapWorkNode* n = this->workMap->GetFirstNode(); n; n = n->GetNext())
    {
        n->state = 0;
    }
    this->curNode = this->workMap->GetFirstNode();
    this->counter = 0;
}

bool SegmentingPass::Step()
{
    return this->WalkNodes(this->curNode, this->counter, [this](NavMapWorkNode* p) {
        if (0 == p->state)
        {
            this->GrowSegment(p);
        }
    });
}

void SegmentingPass::GrowSegment(NavMapWorkNode* p)
{
    zArray<NavMapWorkMap::Segment>& segments = this->workMap->GetSegments();
    segments.Append(NavMapWorkMap::Segment());
    // The reference stays valid because nothing else is appended to the segments during this call.
    NavMapWorkMap::Segment& segment = segments.Back();

    this->queue.Clear();
    this->queue.Append(p);
    // Marked on queuing, not on removal: if p links to a and b, which also link to each other, b
    // is already 1 when a is handled and isn't queued twice.
    p->state = 1;
    for (int head = 0; head < this->queue.Size(); head++)
    {
        NavMapWorkNode* n = this->queue[head];
        n->state = 2;
        segment.Append(n);
        for (NavMapWorkNode* neighbor : n->neighbors)
        {
            if (1 != neighbor->state && 2 != neighbor->state)
            {
                neighbor->state = 1;
                this->queue.Append(neighbor);
            }
        }
    }
    this->queue.Clear();
}
}
