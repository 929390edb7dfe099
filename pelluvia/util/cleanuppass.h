#pragma once
//------------------------------------------------------------------------------
//  Util::CleanupPass: turns the work map into the result: the remaining work
//  nodes become the navigation map's nodes, numbered in list order, with
//  their links as node indices, and the work segments its segments. The
//  work nodes are deleted afterwards.
//------------------------------------------------------------------------------
#include <unordered_map>

#include "util/navmappass.h"

namespace Util
{
class CleanupPass : public NavMapPass
{
    FOUNDATION_DECLARE_CLASS(Util::CleanupPass);

public:
    CleanupPass();
    ~CleanupPass() override;

    float GetProgress() const override;
    zString GetStatusText() const override;
    // numbers the work nodes; the result map must still be empty
    void Begin() override;
    bool Step() override;
    // the segments, the result map's check, and the work nodes deleted
    void Finish() override;

    // whether the result map passed its check (known after Finish)
    bool IsResultValid() const;

private:
    // the number the work node gets in the result
    int IndexOf(const NavMapWorkNode* n) const;

    NavMapWorkNode* curNode;
    int counter;
    std::unordered_map<const NavMapWorkNode*, int> nodeIndices;
    zArray<int> links;
    bool resultValid;
};

//------------------------------------------------------------------------------
inline bool CleanupPass::IsResultValid() const
{
    return this->resultValid;
}
}
