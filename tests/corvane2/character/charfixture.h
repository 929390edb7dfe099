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
#include "character/zcharacter3node.h"
#include "character/zcharacter3set.h"
#include "character/zcharacter3skinanimator.h"
#include "character/zskinanimator.h"
#include "corvane2/scene/animatorfixture.h"
#include "scene/zrendercontext.h"

namespace chartest
{
// how near a joint's or a bounding box's coordinate must come to the value expected
const float Tol = 1e-4f;

zax2::Animation TwoJointAnimation();
// variations of the two-joint skeleton, every curve held still:
//   0 "tall": the head scaled (1, 2, 1)     1 "wide": the root scaled (2, 1, 1)
//   2: a group of three curves, too short for two joints
zax2::Animation VariationAnimation();

// script class "zchar3testskin": a transform node that counts how often its resources load
class CountingSkin : public zTransformNode
{
public:
    bool LoadResources() override;
    int numLoads = 0;
};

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

// A character node loaded from an object script, as the game's characters are:
//   /usr/char (zcharacter3node)
//     head_a  skin (counting), its "model" a character skin shape node of category "face"
//     body_b  skin (counting), its "model" a character skin shape node of category "shirt"
//     body_c  skin (counting) without model, box (0,0,0)-(1,1,1) moved by (0, 0, 5)
//     skinanimator  the two-joint skeleton over the clip file, variations tall and wide
class Char3Test : public CharTest
{
protected:
    void SetUp() override;

    // loads the character from its object script under parent; the variations as the script
    // lines give them (empty: tall and wide)
    zCharacter3Node* LoadCharacter(const std::string& variationLines = "", const char* parent = "/usr");
    // the set the skin animator gave to ctx
    zCharacter3Set* SetOf(zRenderContext& ctx);
    CountingSkin* Skin(const char* name);

    zCharacter3Node* char3 = nullptr;
    zCharacter3SkinAnimator* char3Animator = nullptr;
    std::string varFile;
};
}
