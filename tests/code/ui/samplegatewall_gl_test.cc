// The sample's bodies and input focus over the whole engine and the built data folder: the shut
// garden gate's wall keeps Tobin's body out of the gateway until the oiled key opens the gate,
// and stays away in a game saved and loaded after; Tobin holds the player's input focus, which
// a Tab press never hands to anyone else.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "attr/frameworkattributes.h"
#include "code/samplerows.h"
#include "cottagegameworld.h"
#include "managers/scripttemplatemanager.h"
#include "managers/story/vekoffmanager.h"
#include "message/movedirection.h"
#include "message/settransform.h"
#include "physics/filterset.h"
#include "physics/server.h"
#include "properties/inputproperty.h"
#include "properties/collideobject/vekcollideobjectphysicsproperty.h"
#include "properties/physicsproperty.h"
#include "properties/stateproperty.h"
#include "story/action.h"
#include "storymanagers.h"

namespace
{

// what the opening does to the wall
const char* const WallAway = "SetActiveCollideState entity=GateWall collideActive=false";

class SampleGateWallGlTest : public cottagetest::CottageGameTest
{
protected:
    const char* StartLevel() const override { return "garden"; }
    // the managers of the garden's scripts and triggers
    void AttachManagers() override
    {
        this->templates = Managers::ScriptTemplateManager::Create();
        this->game->AttachManager(this->templates);
        this->off = Managers::VekOffManager::Create();
        this->game->AttachManager(this->off);
        this->story.Attach(this->game);
    }
    void SetUp() override
    {
        cottagetest::CottageGameTest::SetUp();
        if (this->HasFatalFailure())
        {
            return;
        }
        this->Frame(0.02);
        this->Render();
    }
    void TearDown() override
    {
        this->story.Release();
        this->off = 0;
        this->templates = 0;
        cottagetest::CottageGameTest::TearDown();
    }
    Properties::VekCollideObjectPhysicsProperty* Wall() const
    {
        Game::Entity* wall = this->entities->GetEntityByName("GateWall", true);
        if (!wall)
        {
            return nullptr;
        }
        return static_cast<Properties::VekCollideObjectPhysicsProperty*>(
            wall->FindProperty(Properties::VekCollideObjectPhysicsProperty::RTTI));
    }
    // whether a body stands in the middle of the gateway, where the shut gate's leaves meet and
    // the wall is
    bool SomethingInTheGateway() const
    {
        zArray<Ptr<Physics::Entity>> found;
        Physics::FilterSet none;
        return Physics::Server::Instance()->GetEntitiesInSphere(vector3(0.0f, 0.5f, 3.8f), 0.05f, none, found) > 0;
    }
    // Tobin set on the path a metre before the gate, then walking straight north (+z) for
    // three seconds, whatever the navigation map says; how far north he came
    float WalkNorthFromBeforeTheGate()
    {
        matrix44 start;
        start.translate(vector3(0.0f, 0.0f, 2.8f));
        Ptr<Message::SetTransform> set = Message::SetTransform::Create();
        set->SetMatrix(start);
        this->tobin->HandleMessage(set);
        float farthest = 0.0f;
        for (int i = 0; i < 60; i++)
        {
            Ptr<Message::MoveDirection> walk = Message::MoveDirection::Create();
            walk->SetDirection(vector3(0.0f, 0.0f, 1.0f));
            walk->SetCamRelative(false);
            walk->SetFactor(1.0f);
            this->tobin->HandleMessage(walk);
            this->Frame(0.05);
            farthest = std::max(farthest, this->tobin->GetMatrix44(Attr::Transform).translation().z);
        }
        return farthest;
    }
    bool Said(const std::string& text) const
    {
        for (const std::string& line : this->console->lines)
        {
            if (line.find(text) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::VekOffManager> off;
    uitest::StoryManagers story;
};

TEST_F(SampleGateWallGlTest, TheShutGatesWallKeepsTobinOutUntilTheOiledKeyOpensTheGateAlsoAfterLoading)
{
    Properties::VekCollideObjectPhysicsProperty* wall = this->Wall();
    ASSERT_NE(nullptr, wall) << "the garden has the gate's wall";
    EXPECT_TRUE(wall->IsEnabled());
    EXPECT_TRUE(this->SomethingInTheGateway());
    EXPECT_LT(this->WalkNorthFromBeforeTheGate(), 3.6f) << "the shut gate holds him";

    // the oiled key on the gate: the combination's row takes the wall away with the gate's
    // opening; its actions run here but for the cut-scene after them
    const zString opening = samplerows::CombineActionsOf("openTheGate");
    ASSERT_NE(-1, opening.FindStringIndex(WallAway, 0)) << opening.Get();
    ASSERT_NE(-1, opening.FindStringIndex("StartCutScene", 0)) << opening.Get();
    this->console->lines.clear();
    const zArray<Ptr<Actions::Action>> open = Actions::Action::CreateActionListFromString(
        zString("ChangeState entity=GardenGate state=open;DeactivateBlockade objectName=GardenGate;") + WallAway);
    ASSERT_EQ(3, open.Size());
    for (int i = 0; i < open.Size(); i++)
    {
        open[i]->Execute();
    }
    for (int i = 0; i < 40; i++)
    {
        this->Frame(0.05);
    }
    EXPECT_FALSE(wall->IsEnabled());
    EXPECT_TRUE(this->Said("The physics of being GateWall has been disabled!"));
    EXPECT_FALSE(this->SomethingInTheGateway());
    EXPECT_STREQ("open", this->entities->GetEntityByName("GardenGate", true)->GetString(Attr::State).Get());
    for (int i = 0; i < 100; i++)
    {
        this->Frame(0.05);
    }
    EXPECT_GT(this->WalkNorthFromBeforeTheGate(), 4.2f) << "through the open gateway";

    // the wall stays away in the saved game
    ASSERT_TRUE(this->saveGames->SaveGame("wall.bh"));
    gamestatetest::LeaveWorld();
    ASSERT_TRUE(this->saveGames->LoadGame("wall.bh"));
    this->tobin = this->pcs->GetPcEntity();
    wall = this->Wall();
    ASSERT_NE(nullptr, wall);
    EXPECT_FALSE(wall->IsEnabled()) << "the loaded game keeps the gateway open";
    EXPECT_FALSE(this->SomethingInTheGateway());
}

// The end of a cut-scene hands the player's input and the view back through the one focus
// entity, which the framework keeps only while input and view rest on the same entity: an input
// property of Tobin's own took the input from the view's camera and stopped the program as the
// first cut-scene ended.
TEST_F(SampleGateWallGlTest, InputAndViewRestOnOneEntitySoACutsceneCanEnd)
{
    EXPECT_EQ(nullptr, this->tobin->FindProperty(Properties::InputProperty::RTTI));
    EXPECT_EQ(this->focus->GetInputFocusEntity(), this->focus->GetCameraFocusEntity());
    this->Frame(0.05);
    EXPECT_EQ(this->focus->GetInputFocusEntity(), this->focus->GetCameraFocusEntity());
}

// The gate's leaves and latch are bodies of their own: they stand where the world puts the gate,
// shut, opening and open, however long the garden runs (they once fell through the ground within
// seconds, and a click on the gate then found nothing where it is drawn). The wall in the
// gateway nudges them a few centimetres; they neither sink nor wander off.
TEST_F(SampleGateWallGlTest, TheGateStandsInItsPlaceInEveryStateWhileTheGardenRuns)
{
    Game::Entity* gate = this->entities->GetEntityByName("GardenGate", true);
    ASSERT_NE(nullptr, gate);
    // where the world's row puts it, at the end of the path
    const vector3 place(0.0f, 0.0f, 3.8f);
    for (const char* state : {"closed", "opening", "open"})
    {
        SCOPED_TRACE(state);
        const zArray<Ptr<Actions::Action>> change =
            Actions::Action::CreateActionListFromString(zString("ChangeState entity=GardenGate state=") + state);
        ASSERT_EQ(1, change.Size());
        change[0]->Execute();
        for (int i = 0; i < 200; i++)
        {
            this->Frame(0.05);
        }
        const vector3 now = gate->GetMatrix44(Attr::Transform).translation();
        EXPECT_NEAR(place.x, now.x, 0.15f);
        EXPECT_NEAR(place.y, now.y, 0.05f);
        EXPECT_NEAR(place.z, now.z, 0.15f);
    }
}
}
