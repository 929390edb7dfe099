/*
 * Supplies the defaults of a generation pass: one that overrides neither Step nor Finish is
 * complete at its first Step.
 */
#include "util/navmappass.h"

FOUNDATION_IMPLEMENT_ABSTRACT_CLASS(Util::NavMapPass, "Pass", Foundation::RefCounted);

namespace Util
{
NavMapPass::NavMapPass() :
    next(nullptr),
    started(false),
    stepsPerCall(100)
{
}

NavMapPass::~NavMapPass()
{
}

void NavMapPass::Setup(NavMapWorkMap* work, Navigation::Map* result, const NavMapSettings& s)
{
    this->workMap = work;
    this->navMap = result;
    this->settings = s;
}

void NavMapPass::Begin()
{
    this->started = true;
}

bool NavMapPass::Step()
{
    return true;
}

void NavMapPass::Finish()
{
}

float NavMapPass::Ratio(float done, float total)
{
    // Testing total first avoids 0 / 0, so an empty pass reads as complete.
    return (0.0f == total) ? 1.0f : done / total;
}
}
