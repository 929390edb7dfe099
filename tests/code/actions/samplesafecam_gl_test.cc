// The way into the cottage's safe over the whole engine and the built data folder: the safe
// minigame sends Tobin to a point in front of the safe and switches the safe's camera trigger on;
// once Tobin stands there, the trigger's volume finds his body, the game camera turns to the
// safe's view and the focus on the safe starts the minigame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actions/trigger/settriggeractive.h"
#include "attr/frameworkattributes.h"
#include "cottagegameworld.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "message/settransform.h"
#include "properties/trigger/cameratriggerproperty.h"

namespace
{
class SampleSafeCamGlTest : public cottagetest::CottageGameTest
{
protected:
    // the game camera's manager and the safe minigame, after the user interaction as the game
    // state attaches them
    void AttachManagers() override
    {
        this->camera = Managers::VekCameraManager::Create();
        this->safe = Managers::VekSafeMinigameManager::Create();
        this->game->AttachManager(this->camera);
        this->game->AttachManager(this->safe);
    }
    void SetUp() override
    {
        cottagetest::CottageGameTest::SetUp();
        if (this->HasFatalFailure())
        {
            return;
        }
        this->trigger = this->entities->GetEntityByName("SafeCamTrigger", true);
        ASSERT_TRUE(this->trigger.isvalid());
        this->Frame(0.02);
    }
    void TearDown() override
    {
        this->trigger = 0;
        this->safe = 0;
        this->camera = 0;
        cottagetest::CottageGameTest::TearDown();
    }
    // Tobin placed at the point, standing on the floor
    void PlaceTobin(const vector3& at)
    {
        matrix44 m = this->tobin->GetMatrix44(Attr::Transform);
        m.set_translation(at);
        Ptr<Message::SetTransform> place = Message::SetTransform::Create();
        place->SetMatrix(m);
        this->tobin->HandleMessage(place);
    }
    void SwitchTrigger(bool on)
    {
        Ptr<Actions::SetTriggerActive> action = Actions::SetTriggerActive::Create();
        action->SetTrigger("SafeCamTrigger");
        action->SetStatus(on);
        action->Execute();
    }
    // where the minigame sends Tobin: 0.1 short of the trigger in x and 0.7 in z
    vector3 WalkTarget() const
    {
        vector3 target = this->trigger->GetMatrix44(Attr::Transform).translation();
        target.x -= 0.1f;
        target.z -= 0.7f;
        return target;
    }
    std::string Path() const { return this->camera->GetCurrentPathName().Get(); }

    Ptr<Managers::VekCameraManager> camera;
    Ptr<Managers::VekSafeMinigameManager> safe;
    Ptr<Game::Entity> trigger;
};

TEST_F(SampleSafeCamGlTest, TobinInFrontOfTheSafeTurnsTheCameraToItAndTheMinigameStarts)
{
    ASSERT_NE(nullptr, this->trigger->FindProperty(Properties::CameraTriggerProperty::RTTI));
    EXPECT_FALSE(this->trigger->GetBool(Attr::TriggerActive)) << "off in a new game";
    EXPECT_EQ("cottage_table_view", this->Path());
    ASSERT_GE(this->camera->FindPath("cottage_safe_view"), 0) << "the safe's view is a set-up of the cottage";

    // standing there while the trigger is off changes nothing
    this->PlaceTobin(this->WalkTarget());
    this->Frame(0.02);
    EXPECT_EQ("cottage_table_view", this->Path());
    EXPECT_FALSE(this->safe->IsMinigameActive());

    this->SwitchTrigger(true);
    this->console->lines.clear();
    this->Frame(0.02);
    EXPECT_NE(this->console->lines.end(),
              std::find(this->console->lines.begin(), this->console->lines.end(), "Triggered by SafeCamTrigger!"));
    EXPECT_EQ("cottage_safe_view", this->Path());
    EXPECT_TRUE(this->safe->IsMinigameActive());
    Game::Entity* safeEntity = this->safe->GetSafeEntity();
    ASSERT_NE(nullptr, safeEntity);
    EXPECT_STREQ("Tresor", safeEntity->GetString(Attr::Name).Get());
    EXPECT_EQ(safeEntity, this->camera->GetFocusEntity());
    EXPECT_FALSE(this->trigger->GetBool(Attr::TriggerActive)) << "the minigame switched it off";
    EXPECT_EQ(Managers::UserInteraction::SafeMinigameActive, this->ui->GetGameState());

    // a few frames later the camera stands at the set-up, close in front of the safe, looking at it
    for (int i = 0; i < 50; i++)
    {
        this->Frame(0.02);
    }
    const matrix44 view = this->camera->GetActiveCamera()->GetMatrix44(Attr::Transform);
    const vector3 eye = view.translation();
    EXPECT_NEAR(2.95f, eye.x, 0.05f);
    EXPECT_NEAR(1.4f, eye.y, 0.05f);
    EXPECT_NEAR(-0.7f, eye.z, 0.05f);
    // the camera looks down its -z axis: towards +x, the safe's wall
    const vector3 looking(-view.m[2][0], -view.m[2][1], -view.m[2][2]);
    EXPECT_GT(looking.x, 0.95f);
}

// Tobin stops within half a metre of where he is sent: every such place is in the volume
TEST_F(SampleSafeCamGlTest, TheTriggersVolumeHoldsEveryPlaceTobinMayStopAt)
{
    const vector3 target = this->WalkTarget();
    for (const vector3& offset : {vector3(0.5f, 0.0f, 0.0f), vector3(-0.5f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.5f),
                                  vector3(0.0f, 0.0f, -0.5f)})
    {
        SCOPED_TRACE(testing::Message() << offset.x << " " << offset.z);
        this->PlaceTobin(target + offset);
        this->Frame(0.02);
        const Properties::CameraTriggerProperty* prop = static_cast<Properties::CameraTriggerProperty*>(
            this->trigger->FindProperty(Properties::CameraTriggerProperty::RTTI));
        const zArray<Ptr<Game::Entity>> found =
            prop->GetVolume().Query(this->trigger->GetMatrix44(Attr::Transform), true);
        // the box reaches below the floor, whose body counts too: the filter leaves only Tobin
        int tobins = 0;
        for (int i = 0; i < found.Size(); i++)
        {
            SCOPED_TRACE(found[i]->GetString(Attr::Id).Get());
            const bool isTobin = (found[i] == this->tobin);
            tobins += isTobin ? 1 : 0;
            EXPECT_EQ(isTobin, prop->GetVolume().Passes(found[i]));
        }
        EXPECT_EQ(1, tobins);
    }
    // by the table in the middle of the room he is not
    this->PlaceTobin(vector3(1.0f, 0.0f, 1.0f));
    this->Frame(0.02);
    const Properties::CameraTriggerProperty* prop = static_cast<Properties::CameraTriggerProperty*>(
        this->trigger->FindProperty(Properties::CameraTriggerProperty::RTTI));
    const zArray<Ptr<Game::Entity>> found = prop->GetVolume().Query(this->trigger->GetMatrix44(Attr::Transform), true);
    EXPECT_EQ(-1, found.FindIndex(this->tobin));
}
}
