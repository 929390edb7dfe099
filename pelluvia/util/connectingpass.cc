/*
 * Visits the work nodes one by one, collects the neighbours within maxLinkDist from the k-d tree
 * and links those that pass the tests in Accepts. The tree must be filled before the pass runs and
 * is emptied in Finish.
 */
#include "util/connectingpass.h"

#include "kernel/zassert.h"
#include "mathlib/zmath.h"

FOUNDATION_IMPLEMENT_CLASS(Util::ConnectingPass, "ConnectingPass", Util::NavMapPass);

namespace Util
{
const float ConnectingPass::CliffElevation = 40.0f;
const float ConnectingPass::FlatGroundSlope = 10.0f;

ConnectingPass::ConnectingPass() :
    curNode(nullptr),
    nodeCounter(0)
{
    this->stepsPerCall = 500;
}

float ConnectingPass::GetProgress() const
{
    return Ratio(float(this->nodeCounter), float(this->workMap->GetNumNodes()));
}

zString ConnectingPass::GetStatusText() const
{
    zString text;
    text.Format("Connecting node %d. Num neighbors: %d", this->nodeCounter, this->hits.Size() - 1);
    return text;
}

void ConnectingPass::Begin()
{
    NavMapPass::Begin();
    this->prober.Setup(this->settings);
    this->curNode = this->workMap->GetFirstNode();
    this->nodeCounter = 0;
}

bool ConnectingPass::Step()
{
    return this->WalkNodes(this->curNode, this->nodeCounter, [this](NavMapWorkNode* p) { this->ConnectNode(p); });
}

void ConnectingPass::Finish()
{
    this->workMap->GetKdTree().Clear();
}

void ConnectingPass::ConnectNode(NavMapWorkNode* p)
{
    this->hitPositions.Clear();
    this->hits.Clear();
    this->accepted.Clear();
    this->workMap->GetKdTree().FindInRange(p->position, this->settings.maxLinkDist, this->hitPositions, this->hits);
    for (NavMapWorkNode* q : this->hits)
    {
        // The query is centred on p and can return p itself, which must not be linked to itself.
        if (q == p)
        {
            continue;
        }
        const float dist = vector3::distance(p->position, q->position);
        z_assert(dist <= this->settings.maxLinkDist);
        if (this->Accepts(p, q))
        {
            this->accepted.Append(q);
        }
    }
    for (NavMapWorkNode* q : this->accepted)
    {
        p->Link(q);
    }
    // Only links accepted from p's side in this call count: 8 clear the flag, 7 leave it as it
    // was.
    if (this->accepted.Size() > 7)
    {
        p->border = false;
    }
}

bool ConnectingPass::Accepts(const NavMapWorkNode* p, const NavMapWorkNode* q)
{
    if (!this->prober.IsLinkClear(p->position, q->position))
    {
        return false;
    }

    // The direction is flipped to point upward, so both ends of a link get the same elevation. For
    // example (3, -4, 0) becomes (-3, 4, 0), about 37 degrees from vertical, which is an elevation
    // of about 53.
    vector3 d = q->position - p->position;
    if (d.y < 0.0f)
    {
        d = d * -1.0f;
    }
    const float elevation = 90.0f - radians_to_degrees(vector3::angle(d, vector3(0.0f, 1.0f, 0.0f)));
    if (elevation > this->settings.maxConnectSlope)
    {
        return false;
    }

    // a steep link between two flat floors is a drop, not a ramp
    const vector3 down(0.0f, -1.0f, 0.0f);
    // Slopes are measured against straight down, so a normal of (0, -1, 0) counts as slope 0.
    const float slopeP = radians_to_degrees(vector3::angle(down, p->normal));
    const float slopeQ = radians_to_degrees(vector3::angle(down, q->normal));
    if (elevation >= CliffElevation && slopeP < FlatGroundSlope && slopeQ < FlatGroundSlope)
    {
        return false;
    }
    return true;
}
}
