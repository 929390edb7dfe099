/*
 * Makes the test data for the animation table tests: the spreadsheet file of a table, an animation
 * file for a rig with a single joint, and animators that use it. An animator's clips are named
 * after groups of that animation, and the name decides which group, with its length and metadata,
 * a clip plays. SetUp writes the animation file first, since the animators load it by its path.
 */
#include "pelluvia/graphics/animtablefixture.h"

namespace graphicstest
{
namespace
{
// The position of a name is its group's index, so RigAnimation has to list its groups in this same
// order: walk is group 2 in both.
const char* const GroupNames[] = {"idle_a", "idle_b", "walk", "pose"};

// The clip must be one of GroupNames, as the loop ends only on a match.
int GroupOf(const std::string& clip)
{
    int group = 0;
    while (clip != GroupNames[group])
    {
        group++;
    }
    return group;
}

// Makes a group whose curves hold constant values, so that the groups differ only in their timing
// and metadata.
zax2::Group StillGroup(int numKeys, float keyTime, const std::string& metaData)
{
    zax2::Group g;
    g.numKeys = numKeys;
    g.keyStride = 1;
    g.keyTime = keyTime;
    g.metaData = metaData;
    zax2::Curve translation;
    // The curve has no keys of its own; its value comes from constValue.
    translation.firstKeyIndex = -1;
    translation.isAnimated = 0;
    zax2::Curve rotation = translation;
    rotation.ipolType = 2;
    // The fourth component is the quaternion's w, so 1 there means no rotation.
    rotation.constValue[3] = 1.0f;
    zax2::Curve scale = translation;
    scale.constValue[0] = scale.constValue[1] = scale.constValue[2] = 1.0f;
    g.curves = {translation, rotation, scale};
    return g;
}
}

std::string SpreadsheetText(const Rows& rows)
{
    std::string text = "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                       "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
                       " <Worksheet ss:Name=\"Anims\">\n  <Table>\n";
    for (const std::vector<std::string>& row : rows)
    {
        text += "   <Row>";
        for (const std::string& cell : row)
        {
            // The cell text goes into the XML as it is, so it must not contain '<' or '&'.
            text += "<Cell><Data ss:Type=\"String\">" + cell + "</Data></Cell>";
        }
        text += "</Row>\n";
    }
    return text + "  </Table>\n </Worksheet>\n</Workbook>\n";
}

zax2::Animation RigAnimation()
{
    zax2::Animation anim;
    // 4 keys of 0.5 s last 2 s. The metadata has no Weighting, which lets the tests check the
    // default weight.
    zax2::Group walk = StillGroup(4, 0.5f, "Hotspot=0.5>step#1.2");
    walk.fadeInFrames = 5.0f;
    // The weights 1 and 3 split a choice between idle_a and idle_b at a quarter.
    anim.groups = {StillGroup(1, 1.0f, "float=Weighting=1"), StillGroup(1, 1.0f, "float=Weighting=3"), walk,
                   StillGroup(1, 1.0f, "")};
    return anim;
}

// Writes as a script what MakeAnimator does by calls: one root joint, then the clips, numbered by
// their place in the list. The closing "sel .." returns to the node that was selected before.
std::string RigScript(const std::string& animFile, const std::vector<std::string>& clips, const char* cls)
{
    std::string text = std::string("new ") + cls + " skinanimator\nsel skinanimator\n.setchannel time\n.setanim \"" + animFile +
                       "\"\n.beginjoints 1\n.setjoint 0 -1 0 0 0 0 0 0 1 1 1 1 root\n.endjoints\n.beginclips " +
                       std::to_string(clips.size()) + "\n";
    for (size_t i = 0; i < clips.size(); i++)
    {
        text += ".setclip " + std::to_string(i) + " " + std::to_string(GroupOf(clips[i])) + " " + clips[i] + "\n";
    }
    return text + ".endclips\nsel ..\n";
}

void AnimTableTest::SetUp()
{
    AnimatorTestBase::SetUp();
    this->animFile = this->WriteAnimation("rig.zax2", RigAnimation());
}

std::string AnimTableTest::WriteTable(const Rows& rows, const std::string& name)
{
    return this->Write(name, SpreadsheetText(rows));
}

zSkinAnimator* AnimTableTest::MakeAnimator(const char* path, const std::vector<std::string>& clips)
{
    zSkinAnimator* animator = static_cast<zSkinAnimator*>(this->ks->New("zskinanimator", path));
    zCharSkeleton& skel = animator->GetCharacter().GetSkeleton();
    skel.BeginJoints(1);
    skel.SetJoint(0, -1, vector3(0, 0, 0), quaternion(), vector3(1, 1, 1), "root");
    animator->SetAnim(this->animFile.c_str());
    // The number of clips is announced first, and the indices set below run from 0 to one less.
    animator->BeginClips(static_cast<int>(clips.size()));
    for (size_t i = 0; i < clips.size(); i++)
    {
        animator->SetClip(static_cast<int>(i), GroupOf(clips[i]), clips[i].c_str());
    }
    animator->EndClips();
    // The load comes last, after the skeleton, the file name and the clips have been set.
    EXPECT_TRUE(animator->LoadAnim());
    return animator;
}
}
