#pragma once
// Character graphics entities over a running engine: a Foundation server opened on an empty
// program folder, "gfxlib:" pointed at the test's own folder, an open resource manager and an
// animation table. The graphics clock and frame id are the fixture's to set.
//
// Resources ("gfxlib:people/<name>.z2"):
//   hero   the one-joint rig of animtablefixture.h with the clips idle_a, idle_b, walk, pose
//   plain  a transform node without skin animator
//   dresser  a character node whose skins are "coat" and "hat", over the rig with the clips
//            idle_a and walk; its skin list "outdoor" shows the coat
// Table rows for the mapping "Hero": Idle (idle_a), Walk (walk), Pose (pose), Wave (a clip the
// rig lacks), debug (pose).
#include <string>

#include <gtest/gtest.h>

#include "anim2/zanimclipscheduler.h"
#include "foundation/ptr.h"
#include "foundation/server.h"
#include "graphics/animtable.h"
#include "graphics/charentity.h"
#include "graphics/resourcemanager.h"
#include "support/capturinglog.h"

namespace graphicstest
{
class CharEntityTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // an active character entity of the resource, mapping "Hero", kept until TearDown
    Graphics::CharEntity* NewChar(const char* resource = "people/hero", const char* skinList = "");
    // the graphics clock at t and a new frame id, then OnRenderBefore of every entity made,
    // then their schedulers moved to their entity's time, as the skin's evaluation does
    void Frame(double t);
    // the scheduler's clip of that name of the first entity made
    zAnimClipScheduler::Clip& Clip(const char* name);

    testenv::CapturingLog log;
    Foundation::Server* foundation = nullptr;
    Ptr<Graphics::ResourceManager> resourceManager;
    Ptr<Graphics::AnimTable> animTable;
    std::vector<Ptr<Graphics::CharEntity>> entities;
    std::string dir;
    int frameId = 1;
};
}
