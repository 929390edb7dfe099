#pragma once
// Animation tables over characters made in code: a one-joint rig whose clips are the groups of
// an animation file written into the test's folder, and spreadsheets written from rows.
//
// Groups of the animation, by index (every curve held still):
//   0 "idle_a"  metadata "float=Weighting=1"
//   1 "idle_b"  metadata "float=Weighting=3"
//   2 "walk"    4 keys of 0.5 s (2 s), 5 fade-in frames (0.2 s), "Hotspot=0.5>step#1.2"
//   3 "pose"    no metadata (weight 1 by default)
#include <string>
#include <vector>

#include "character/zskinanimator.h"
#include "corvane2/scene/animatorfixture.h"

namespace graphicstest
{
using Rows = std::vector<std::vector<std::string>>;

// the spreadsheet text of one worksheet holding rows
std::string SpreadsheetText(const Rows& rows);
// the animation of the groups above
zax2::Animation RigAnimation();
// the object-script lines that make a skin animator "skinanimator" of the script class cls for
// the one-joint rig over the animation file, with the clips of those names
std::string RigScript(const std::string& animFile, const std::vector<std::string>& clips,
                      const char* cls = "zskinanimator");

class AnimTableTest : public scenetest::AnimatorTestBase
{
protected:
    void SetUp() override;

    // a spreadsheet of the test's folder holding rows
    std::string WriteTable(const Rows& rows, const std::string& name = "anims.xml");
    // a skin animator at path with the clips of those names (groups as above)
    zSkinAnimator* MakeAnimator(const char* path, const std::vector<std::string>& clips);

    std::string animFile;
};
}
