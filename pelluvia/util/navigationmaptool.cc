/*
 * Builds a navigation map by running a chain of passes over one shared work map and one result
 * map. Setup checks the settings and links the passes; the caller then repeats Step until it
 * returns true. Progress and status come from whichever pass is current.
 */
#include "util/navigationmaptool.h"

#include "kernel/zlog.h"
#include "util/cleanuppass.h"
#include "util/connectingpass.h"
#include "util/deletepass.h"
#include "util/reducepass.h"
#include "util/scanningpass.h"
#include "util/segmentingpass.h"

FOUNDATION_IMPLEMENT_CLASS(Util::NavigationMapTool, "Util::NavigationMapTool", Foundation::RefCounted);

namespace Util
{
NavigationMapTool::NavigationMapTool() :
    currentPass(nullptr)
{
}

NavigationMapTool::~NavigationMapTool()
{
    // a tool dropped before its cleanup pass ran still owns work nodes
    if (this->workMap.isvalid())
    {
        this->workMap->Clear();
    }
}

// Walks the whole table instead of stopping at the first breach, so one call logs every setting
// that is out of its limits.
bool NavigationMapTool::CheckSettings(const NavMapSettings& s)
{
    struct Limit
    {
        bool ok;
        const char* rule;
    };
    // negated comparisons also refuse NaN
    const Limit limits[] = {
        {s.stepSize > 0.0f, "stepSize > 0"},
        {s.radius > 0.1f, "radius > 0.1"},
        {s.groundClearance >= 0.0f, "groundClearance >= 0"},
        {s.maxNodeSlope >= 0.0f, "maxNodeSlope >= 0"},
        {s.maxLinkDist > 0.1f, "maxLinkDist > 0.1"},
        {s.maxConnectSlope >= 0.0f, "maxConnectSlope >= 0"},
        {s.minNodeCount > 0, "minNodeCount > 0"},
        {s.numReduceSteps >= 0 && s.numReduceSteps <= MaxReduceSteps, "numReduceSteps 0..2"},
    };
    bool ok = true;
    for (const Limit& limit : limits)
    {
        if (!limit.ok)
        {
            LogPrintf("Util::NavigationMapTool::Setup(): setting out of its limits, needs %s!\n", limit.rule);
            ok = false;
        }
    }
    return ok;
}

bool NavigationMapTool::Setup(const NavMapSettings& s)
{
    // One successful setup per tool. After refused settings the passes are still empty, so Setup
    // may be called again.
    z_assert(this->passes.IsEmpty());
    if (!CheckSettings(s))
    {
        return false;
    }
    this->settings = s;
    this->navMap = Navigation::Map::Create();
    this->workMap = NavMapWorkMap::Create();

    zArray<Ptr<NavMapPass>> chain;
    chain.Append(ScanningPass::Create());
    chain.Append(ConnectingPass::Create());
    // Two reduce steps add passes of rank 0 and 1, making a chain of seven; with none, segmenting
    // follows connecting directly.
    for (int rank = 0; rank < s.numReduceSteps; rank++)
    {
        Ptr<ReducePass> reduce = ReducePass::Create();
        reduce->SetRank(rank);
        chain.Append(reduce.get_unsafe());
    }
    chain.Append(SegmentingPass::Create());
    chain.Append(DeletePass::Create());
    chain.Append(CleanupPass::Create());

    // Linking waits until the chain is complete, because each pass needs its successor to exist.
    // The last one gets null, which later ends the run.
    for (int i = 0; i < chain.Size(); i++)
    {
        chain[i]->SetNext((i + 1 < chain.Size()) ? chain[i + 1].get_unsafe() : nullptr);
        chain[i]->Setup(this->workMap, this->navMap, this->settings);
        this->passes.Append(chain[i]);
    }
    this->currentPass = this->passes[0];
    return true;
}

bool NavigationMapTool::Step()
{
    if (this->currentPass)
    {
        // Begin runs once per pass, in the same call as that pass's first step.
        if (!this->currentPass->IsStarted())
        {
            this->currentPass->Begin();
        }
        if (this->currentPass->Step())
        {
            // The finished pass is closed before moving on; its successor begins with the next
            // call.
            this->currentPass->Finish();
            this->currentPass = this->currentPass->GetNext();
        }
    }
    // Also true when no pass was ever set up.
    return 0 == this->currentPass;
}

float NavigationMapTool::GetProgress() const
{
    // Falls back to 0 after the last pass too, so completion must be read from Step, not from
    // here.
    return this->currentPass ? this->currentPass->GetProgress() : 0.0f;
}

zString NavigationMapTool::GetStatusText() const
{
    // The passes stay listed after the run, which tells a finished tool from one never set up.
    if (this->passes.IsEmpty())
    {
        return zString("Uninitialized");
    }
    if (this->currentPass)
    {
        return this->currentPass->GetStatusText();
    }
    return zString("Finished");
}
}
