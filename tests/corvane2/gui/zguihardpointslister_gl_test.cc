// Hard-point listers on a skin of their own: the joints of every skin animator under the viewer
// scene's entries, depth first; the animator and joint of the selected line; the list
// rebuilt on every show; a line whose animator is gone, and the failures.
#include "widgetskinfixture.h"

#include <string>

#include "character/zskinanimator.h"
#include "gui/zguihardpointslister.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "tools/znodelist.h"

using namespace guitest;

namespace
{
class HardpointsListerTest : public WidgetSkinTest
{
protected:
    void SetUp() override
    {
        WidgetSkinTest::SetUp();
        this->ks->New("zvariableserver", "/sys/servers/variable");
        this->nodeList = zNodeList::Create();
        this->nodeList->SetLoadLight(false);
        this->nodeList->AddDefaultEntry();
        this->lister = static_cast<zGuiHardpointsLister*>(
            this->NewInWindow("zguihardpointslister", "lister", rectangle(vector2(0.1f, 0.1f), vector2(0.5f, 0.9f))));
        this->lister->Hide();
    }

    void TearDown() override
    {
        if (zNodeList::HasInstance())
        {
            zNodeList::Destroy();
        }
        WidgetSkinTest::TearDown();
    }

    // a skin animator at path whose skeleton has the joints, the first a root and each
    // further one a child of the one before
    zSkinAnimator* NewAnimator(const std::string& path, const std::vector<std::string>& joints)
    {
        auto* a = static_cast<zSkinAnimator*>(this->ks->New("zskinanimator", path.c_str()));
        zCharSkeleton& skeleton = a->GetCharacter().GetSkeleton();
        skeleton.BeginJoints(int(joints.size()));
        for (int i = 0; i < int(joints.size()); i++)
        {
            skeleton.SetJoint(i, i - 1, vector3(0.0f, 0.0f, 0.0f), quaternion(), vector3(1.0f, 1.0f, 1.0f),
                              zString(joints[size_t(i)].c_str()));
        }
        return a;
    }

    std::string Lines()
    {
        std::string out;
        for (int i = 0; i < this->lister->GetNumLines(); i++)
        {
            out += std::string(i ? " " : "") + this->lister->GetLine(i);
        }
        return out;
    }

    zNodeList* nodeList = nullptr;
    zGuiHardpointsLister* lister = nullptr;
};
}

TEST_F(HardpointsListerTest, EveryJointOfEveryAnimatorIsALineAndTheSelectionGivesItsAnimatorAndJoint)
{
    zSkinAnimator* tobin = this->NewAnimator("/usr/scene/default/tobin/skinanimator", {"root", "spine", "hand_r"});
    // neither another class under the name nor a skin animator under another name offers
    // joints; the search goes on below a node of that name
    this->ks->New("ztransformnode", "/usr/scene/default/mara/skinanimator");
    this->ks->New("ztransformnode", "/usr/scene/default/mara/skinanimator/body");
    zSkinAnimator* mara = this->NewAnimator("/usr/scene/default/mara/skinanimator/body/skinanimator", {"hips", "head"});
    this->NewAnimator("/usr/scene/default/props/animator", {"lid"});

    this->lister->Show();
    EXPECT_EQ("root spine hand_r hips head", this->Lines());
    EXPECT_FALSE(this->lister->IsDirty());

    const struct
    {
        int line;
        zSkinAnimator* animator;
        int joint;
    } cases[] = {{0, tobin, 0}, {2, tobin, 2}, {3, mara, 0}, {4, mara, 1}};
    for (const auto& c : cases)
    {
        this->lister->SetSelectionIndex(c.line);
        zSkinAnimator* animator = nullptr;
        int joint = -1;
        ASSERT_TRUE(this->lister->GetHardpoint(animator, joint)) << c.line;
        EXPECT_EQ(c.animator, animator) << c.line;
        EXPECT_EQ(c.joint, joint) << c.line;
        EXPECT_STREQ(this->lister->GetLine(c.line), animator->GetCharacter().GetSkeleton().GetJoint(joint).name.Get());
    }
}

TEST_F(HardpointsListerTest, TheListFollowsTheSceneOnlyWhenShownAgain)
{
    zSkinAnimator* tobin = this->NewAnimator("/usr/scene/default/tobin/skinanimator", {"root", "hand_r"});
    this->lister->Show();
    this->lister->SetSelectionIndex(1);
    this->lister->SetLineOffset(1);

    zSkinAnimator* mara = this->NewAnimator("/usr/scene/default/mara/skinanimator", {"hips"});
    this->lister->OnFrame();
    EXPECT_EQ("root hand_r", this->Lines()) << "a shown lister keeps its list";

    this->lister->Hide();
    this->lister->Show();
    EXPECT_EQ("root hand_r hips", this->Lines());
    EXPECT_EQ(0, this->lister->GetLineOffset());

    // the character goes while the lister stays open: its lines select nothing
    tobin->Release();
    zSkinAnimator* animator = nullptr;
    int joint = -1;
    this->lister->SetSelectionIndex(1);
    EXPECT_FALSE(this->lister->GetHardpoint(animator, joint));
    EXPECT_EQ(nullptr, animator);
    this->lister->SetSelectionIndex(2);
    ASSERT_TRUE(this->lister->GetHardpoint(animator, joint));
    EXPECT_EQ(mara, animator);

    this->lister->Hide();
    this->lister->Show();
    EXPECT_EQ("hips", this->Lines());
}

TEST_F(HardpointsListerTest, AnEmptySceneGivesNoHardpointAndASelectionBeyondTheLinesIsFatal)
{
    this->lister->Show();
    EXPECT_EQ("", this->Lines());
    zSkinAnimator* animator = nullptr;
    int joint = -1;
    EXPECT_FALSE(this->lister->GetHardpoint(animator, joint));

    this->NewAnimator("/usr/scene/default/tobin/skinanimator", {"root"});
    this->lister->Hide();
    this->lister->Show();
    this->lister->SetSelectionIndex(1);
    EXPECT_ENGINE_DEATH(this->lister->GetHardpoint(animator, joint),
                        testenv::AssertionRegex("line >= 0 && line < this->animators.Size()", "gui/zguihardpointslister.cc"));
}

TEST_F(HardpointsListerTest, ShowingWithoutAViewerSceneIsFatal)
{
    zNodeList::Destroy();
    EXPECT_ENGINE_DEATH(this->lister->Show(), testenv::AssertionRegex("0 != zNodeList::Singleton", "tools/znodelist.cc"));
}
