/*
 * Goes through the segment list in portions and removes each segment that is too small, nodes
 * included. The position is kept in curSegment between calls; Step returns false while work
 * remains and true at the end.
 */
#include "util/deletepass.h"

FOUNDATION_IMPLEMENT_CLASS(Util::DeletePass, "DeletePass", Util::NavMapPass);

namespace Util
{
DeletePass::DeletePass() :
    curSegment(0),
    numKept(0)
{
    this->stepsPerCall = 100;
}

float DeletePass::GetProgress() const
{
    // Deletions shrink the divisor: of 10 segments with 4 too small, the count ends at 6 of 6.
    return Ratio(float(this->numKept), float(this->workMap->GetSegments().Size()));
}

zString DeletePass::GetStatusText() const
{
    zString text;
    text.Format("Deleting small segments. Num segments: %d", this->workMap->GetSegments().Size());
    return text;
}

void DeletePass::Begin()
{
    NavMapPass::Begin();
    this->curSegment = 0;
    this->numKept = 0;
}

bool DeletePass::Step()
{
    zArray<NavMapWorkMap::Segment>& segments = this->workMap->GetSegments();
    int handled = 0;
    while (this->curSegment < segments.Size())
    {
        if (handled > this->stepsPerCall)
        {
            return false;
        }
        NavMapWorkMap::Segment& segment = segments[this->curSegment];
        if (segment.Size() < this->settings.minNodeCount)
        {
            for (NavMapWorkNode* node : segment)
            {
                this->workMap->DeleteNode(node);
            }
            // Another segment moves into this index, so curSegment stays put; the segment
            // reference is not used after this.
            segments.Erase(this->curSegment);
        }
        else
        {
            this->numKept++;
            this->curSegment++;
        }
        handled++;
    }
    return true;
}
}
