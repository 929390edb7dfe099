// The camera actions on the entity tests' small world with the game's camera manager: which
// entity the camera looks at after them, and the tokens they are saved with.
#include <string>

#include <gtest/gtest.h>

#include "actions/camera/setcamtofocus.h"
#include "gameworld.h"
#include "managers/camera/vekcameramanager.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Managers::VekCameraManager;

class CameraActionTest : public gametest::GameWorldTest
{
protected:
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        this->camera = VekCameraManager::Create();
    }
    void TearDown() override
    {
        this->camera = 0;
        gametest::GameWorldTest::TearDown();
    }
    Ptr<Actions::Action> Make(const char* cmd)
    {
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(cmd);
        EXPECT_TRUE(action.isvalid()) << cmd;
        return action;
    }

    Ptr<VekCameraManager> camera;
};

TEST_F(CameraActionTest, SetCamToFocusLooksAtTheNamedEntityAndKeepsItsFocusOnBadNames)
{
    Ptr<Game::Entity> mara = this->Named("Mara");
    this->Named("Twin");
    this->Named("Twin");
    this->Make("SetCamToFocus entity=Mara")->Execute();
    EXPECT_EQ(mara.get(), this->camera->GetFocusEntity());
    EXPECT_EQ(std::string("Mara"), this->camera->GetFocusEntityName().Get());
    for (const char* cmd : {"SetCamToFocus entity=Nobody", "SetCamToFocus entity=Twin"})
    {
        SCOPED_TRACE(cmd);
        this->Make(cmd)->Execute();
        EXPECT_EQ(mara.get(), this->camera->GetFocusEntity());
        EXPECT_EQ(std::string("Mara"), this->camera->GetFocusEntityName().Get());
    }
    EXPECT_TRUE(this->engineLog.Contains("named 'Twin'")) << this->engineLog.text;
}

TEST_F(CameraActionTest, SetCamToFocusIsSavedWithTheName)
{
    Ptr<Actions::Action> action = this->Make("SetCamToFocus entity=Mara");
    Story::ActionReader writer;
    action->Write(writer);
    EXPECT_STREQ("Actions::SetCamToFocus;none*;0.000000;Mara*;", writer.GetText().Get());
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> back = reader.ReadAction();
    ASSERT_TRUE(back.isvalid()) << reader.GetFailure().Get();
    EXPECT_EQ(std::string("Mara"), static_cast<Actions::SetCamToFocus*>(back.get())->GetEntityName().Get());
}

TEST_F(CameraActionTest, TheManagersDirectFocusMarksAChange)
{
    Ptr<Game::Entity> mara = this->Named("Mara");
    EXPECT_FALSE(this->camera->IsFocusChangePending());
    this->camera->SetFocusEntity(mara);
    EXPECT_EQ(mara.get(), this->camera->GetFocusEntity());
    EXPECT_TRUE(this->camera->IsFocusChangePending());
}
}
