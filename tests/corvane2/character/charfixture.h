#pragma once
// A skin animator of a two-joint skeleton over an animation file written into the test's
// folder, and render contexts that get their characters from it.
//
// Joint 0 (root, at the origin) and joint 1 (one unit up the root's y). Clips by group:
//   0 "walk":  two frames of 1 s (Repeat): root x from 0 to 2, no turn; hotspots "start" at
//              frame 0, "step" at frame 1 and "last" at frame 1.9
//   1 "turn":  one frame: root at x 4, turned 90 degrees about z
//   2 "still": every curve held still (static): root at x 100, the rest the bind pose
#include <string>

#include "character/zcharacter2.h"
#include "character/zskinanimator.h"
#include "corvane2/scene/animatorfixture.h"
#include "scene/zrendercontext.h"

namespace chartest
{
zax2::Animation TwoJointAnimation();

class CharTest : public scenetest::AnimatorTestBase
{
protected:
    void SetUp() override;
    void TearDown() override;

    // "/anim", a skin animator with the skeleton, the file and the clips walk, turn, still
    zSkinAnimator* MakeAnimator(const std::string& file);
    // the character the animator gave to ctx
    zCharacter2* CharacterOf(zRenderContext& ctx);

    zSkinAnimator* animator = nullptr;
    std::string animFile;
};
}
