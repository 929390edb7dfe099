/*
 * Exercises a transform node mostly through its script commands, then checks the outcome by
 * method, by a reading command or in the text of a saved file. Saving leaves some state out, such
 * as a zero rotation or an active flag that is true, so several tests look for commands that must
 * be absent. The last one loads a saved node under another parent and compares the copy with the
 * values set.
 */
#include "scene/ztransformnode.h"

#include <gtest/gtest.h>

#include "corvane2/scene/scenefixture.h"
#include "support/testenv.h"

namespace
{
class TransformNodeTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        this->node = static_cast<zTransformNode*>(this->ks->New("ztransformnode", "/t"));
    }

    // Saves anew at each call, so a test can look at the text before and after a change.
    std::string Saved()
    {
        const std::string path = this->dir + "/t.z2";
        this->node->SaveAs(path.c_str());
        return testenv::ReadFile(path);
    }

    // A plain text search: a command name alone tests whether it was written, a name with its
    // argument also tests the value.
    bool SavedHas(const std::string& text) { return std::string::npos != this->Saved().find(text); }

    zTransformNode* node = nullptr;
};

TEST_F(TransformNodeTest, EulerAnglesAreGivenInDegreesAndStoredInRadians)
{
    this->Run("/t.seteuler 90 0 0");
    EXPECT_FLOAT_EQ(1.5707964f, this->node->GetEuler().x);
    const std::string back = this->Run("/t.geteuler");
    EXPECT_FLOAT_EQ(90.0f, std::stof(back)) << back;
}

TEST_F(TransformNodeTest, AQuaternionAfterEulerAnglesIsWhatIsSaved)
{
    this->Run("/t.seteuler 0 45 0");
    // This is 90 degrees about y, as 0.7071 is the sine and cosine of 45. The rotation set last
    // decides the saved form, so the euler command must disappear.
    this->Run("/t.setquat 0 0.7071 0 0.7071");
    EXPECT_TRUE(this->SavedHas(".setquat"));
    EXPECT_FALSE(this->SavedHas(".seteuler"));
}

TEST_F(TransformNodeTest, AZeroEulerRotationSavesNoRotationAtAll)
{
    this->Run("/t.seteuler 0 0 0");
    EXPECT_FALSE(this->SavedHas(".seteuler"));
    EXPECT_FALSE(this->SavedHas(".setquat"));
}

TEST_F(TransformNodeTest, OnlyAnInactiveNodeSavesItsActiveFlag)
{
    EXPECT_FALSE(this->SavedHas(".setactive"));
    this->Run("/t.setactive false");
    EXPECT_TRUE(this->SavedHas(".setactive false"));
}

TEST_F(TransformNodeTest, EachFlagSetterChangesOnlyItsOwnFlag)
{
    this->Run("/t.setignoreparent true");
    EXPECT_EQ("false", this->Run("/t.issprite"));
    EXPECT_EQ("true", this->Run("/t.isparentignored"));
    EXPECT_EQ("true", this->Run("/t.isactive"));
    EXPECT_TRUE(this->SavedHas(".setignoreparent true"));
    EXPECT_FALSE(this->SavedHas(".setsprite"));
}

TEST_F(TransformNodeTest, SingleComponentSettersKeepTheOthers)
{
    this->Run("/t.setposition 1 2 3");
    this->Run("/t.setposx 5");
    EXPECT_TRUE(vector3(5.0f, 2.0f, 3.0f) == this->node->GetPosition());
    this->Run("/t.seteuler 10 20 30");
    // Only y moves, to 90 degrees or pi/2; x must still be 10 degrees, about 0.1745 radians.
    this->Run("/t.seteulery 90");
    EXPECT_FLOAT_EQ(1.5707964f, this->node->GetEuler().y);
    EXPECT_FLOAT_EQ(10.0f * 3.1415927f / 180.0f, this->node->GetEuler().x);
}

TEST_F(TransformNodeTest, TheTransformSurvivesSavingAndLoading)
{
    this->Run("/t.setposition 1 2 3");
    this->Run("/t.seteuler 0 90 0");
    this->Run("/t.setscale 2 2 2");
    this->Run("/t.setrotatepivot 0 1 0");
    this->Run("/t.setbillboard true");
    const std::string path = this->dir + "/copy.z2";
    this->node->SaveAs(path.c_str());
    // Load() puts the node under the current directory. Moving that to /target keeps the copy
    // apart from /t, which still exists.
    this->ks->SetCwd(this->ks->New("zroot", "/target"));
    auto* copy = static_cast<zTransformNode*>(this->ks->Load(path.c_str()));
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(vector3(1.0f, 2.0f, 3.0f) == copy->GetPosition());
    EXPECT_NEAR(1.5707964f, copy->GetEuler().y, 1e-5f);
    EXPECT_TRUE(vector3(2.0f, 2.0f, 2.0f) == copy->GetScale());
    EXPECT_TRUE(copy->HasRotatePivot());
    // The scale pivot was not set, so loading must not bring one into being.
    EXPECT_FALSE(copy->HasScalePivot());
    EXPECT_TRUE(copy->IsBillboard());
    EXPECT_TRUE(copy->IsActive());
}
}
