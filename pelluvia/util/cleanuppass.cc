/*
 * Copies the work map into the navigation map in three phases: Begin numbers the work nodes, Step
 * adds them with their links translated to those numbers, and Finish adds the segments, checks the
 * result and empties the work map. Begin has to run first, because both later phases look up the
 * table it fills.
 */
#include "util/cleanuppass.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Util::CleanupPass, "CleanupPass", Util::NavMapPass);

namespace Util
{
CleanupPass::CleanupPass() :
    curNode(nullptr),
    counter(0),
    resultValid(false)
{
    this->stepsPerCall = 1000;
}

CleanupPass::~CleanupPass()
{
}

float CleanupPass::GetProgress() const
{
    return Ratio(float(this->counter), float(this->workMap->GetNumNodes()));
}

zString CleanupPass::GetStatusText() const
{
    return zString("Cleanup");
}

void CleanupPass::Begin()
{
    NavMapPass::Begin();
    const zArray<Navigation::Map::Node>& mapNodes = this->navMap->GetNodes();
    z_assert(mapNodes.IsEmpty());
    this->nodeIndices.clear();
    int index = 0;
    // All numbers are given out before any node is added, since a node may link to one further
    // down the list.
    for (const NavMapWorkNode* n = this->workMap->GetFirstNode(); n; n = n->GetNext())
    {
        this->nodeIndices[n] = index++;
    }
    this->curNode = this->workMap->GetFirstNode();
    this->counter = 0;
}

int CleanupPass::IndexOf(const NavMapWorkNode* n) const
{
    // links and segments only name nodes of the list
    const auto it = this->nodeIndices.find(n);
    z_assert(it != this->nodeIndices.end());
    return it->second;
}

bool CleanupPass::Step()
{
    return this->WalkNodes(this->curNode, this->counter, [this](NavMapWorkNode* n) {
        this->links.Clear();
        for (const NavMapWorkNode* neighbor : n->neighbors)
        {
            this->links.Append(this->IndexOf(neighbor));
        }
        this->navMap->AddNode(n->position, this->links);
    });
}

void CleanupPass::Finish()
{
    const zArray<Navigation::Map::Segment>& mapSegments = this->navMap->GetSegments();
    z_assert(mapSegments.IsEmpty());
    zArray<int> indices;
    for (const NavMapWorkMap::Segment& segment : this->workMap->GetSegments())
    {
        indices.Clear();
        for (const NavMapWorkNode* n : segment)
        {
            indices.Append(this->IndexOf(n));
        }
        this->navMap->AddSegment(indices);
    }
    // the map logs the first rule it breaks
    this->resultValid = this->navMap->Validate();
    // A failed check is only logged and the pass ends as usual; callers learn of it through
    // IsResultValid.
    if (!this->resultValid)
    {
        LogPrintf("Util::CleanupPass: the generated navigation map failed its check!\n");
    }
    // The keys are pointers to work nodes, so the table is emptied before the nodes go.
    this->nodeIndices.clear();
    this->workMap->Clear();
}
}
