// The game's actor physics over the physics level, with a system clock the test advances: a
// non-player character frozen while it stands and unfrozen by movement and transform messages,
// the body switched by the story, the player's body kept out of mouse picking once, and no
// freezing while a cut-scene moves the characters; a loaded game has the body the story switched.
#include "properties/character/vekactorphysicsproperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/character/setcollideactive.h"
#include "actions/item/setactivecollidestate.h"
#include "actorworld.h"
#include "attr/frameworkattributes.h"
#include "game/systemtimesource.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/envquerymanager.h"
#include "managers/timemanager.h"
#include "managers/variables/vektimermanager.h"
#include "managers/input/vekinputmanager.h"
#include "message/movegoto.h"
#include "message/movestop.h"
#include "message/settransform.h"
#include "physics/entity.h"
#include "quietsystemclock.h"
#include "recordingconsole.h"
#include "story/action.h"

namespace
{
using Physics = Properties::VekActorPhysicsProperty;

class VekActorPhysicsTest : public propertytest::ActorWorldTest
{
protected:
    void SetUp() override
    {
        propertytest::ActorWorldTest::SetUp();
        this->clock = new gametest::QuietSystemClock;
    }
    void TearDown() override
    {
        this->clock = 0;
        propertytest::ActorWorldTest::TearDown();
    }
    // a character of the category standing on the floor, settled after a second of frames
    Game::Entity* Make(const char* category)
    {
        Game::Entity* entity =
            this->Character("mara", Facing(vector3(0.0f, 0.0f, 0.0f), vector3(1.0f, 0.0f, 0.0f)),
                            {"VekActorPhysicsProperty"});
        entity->SetCategory(category);
        this->prop = static_cast<Physics*>(entity->FindProperty(Physics::RTTI));
        return entity;
    }
    // frames of 1/60 s of game and system time
    void Frames(int n)
    {
        for (int i = 0; i < n; i++)
        {
            this->clock->UpdateTime(1.0 / 60.0);
            this->NextGameFrame(1.0 / 60.0);
        }
    }
    // the character saved, taken out of the world and loaded from its row again, as a saved game
    // loads it; the loaded character's property in prop
    Game::Entity* SaveAndLoad(Game::Entity* entity)
    {
        const int row = entity->GetAttrTableRowIndex();
        const zString category = entity->GetCategory();
        entity->OnSave();
        this->entities->RemoveEntity(entity);
        Game::Entity* loaded = this->MakeOnRow(row, {"VekActorPhysicsProperty"});
        loaded->SetCategory(category);
        this->prop = static_cast<Physics*>(loaded->FindProperty(Physics::RTTI));
        return loaded;
    }
    // the story action of the text, handed to the character as the action does
    void Execute(Game::Entity* entity, const char* cmd)
    {
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(cmd);
        ASSERT_TRUE(action.isvalid()) << cmd;
        entity->HandleMessage(action);
    }

    Ptr<Game::SystemTimeSource> clock;
    Physics* prop = nullptr;
};

TEST_F(VekActorPhysicsTest, AStandingNpcIsFrozenOnItsFirstFrameAndByEveryStop)
{
    Game::Entity* mara = this->Make("NPC");
    EXPECT_FALSE(this->prop->IsFrozen());
    this->Frames(1);
    EXPECT_TRUE(this->prop->IsFrozen());
    this->Frames(60);
    EXPECT_TRUE(this->prop->IsFrozen()) << "it stays frozen while it stands";

    Ptr<Message::MoveGoto> go = Message::MoveGoto::Create();
    go->SetPosition(vector3(2.0f, 0.0f, 0.0f));
    mara->HandleMessage(go);
    EXPECT_FALSE(this->prop->IsFrozen());
    EXPECT_FALSE(this->prop->IsLockTimerArmed());
    mara->HandleMessage(Ptr<Message::MoveStop>(Message::MoveStop::Create()));
    EXPECT_TRUE(this->prop->IsFrozen());
}

TEST_F(VekActorPhysicsTest, APlacedNpcFreezesAgainFiveSecondsAfterTheLastTransform)
{
    Game::Entity* mara = this->Make("NPC");
    this->Frames(1);
    ASSERT_TRUE(this->prop->IsFrozen());
    Ptr<Message::SetTransform> place = Message::SetTransform::Create();
    place->SetMatrix(Facing(vector3(1.0f, 0.0f, 0.0f), vector3(1.0f, 0.0f, 0.0f)));
    mara->HandleMessage(place);
    EXPECT_FALSE(this->prop->IsFrozen());
    EXPECT_TRUE(this->prop->IsLockTimerArmed());
    this->Frames(290);
    EXPECT_FALSE(this->prop->IsFrozen()) << "4.8 s after";
    this->Frames(20);
    EXPECT_TRUE(this->prop->IsFrozen()) << "5.2 s after";
}

// A cut-scene walks its characters where it wants them: nobody is frozen while it plays, not on
// the first frame and not by a stop; the first frame after its end freezes a standing NPC.
TEST_F(VekActorPhysicsTest, NoNpcIsFrozenWhileACutScenePlaysAndAStandingOneFreezesAfterIt)
{
    Ptr<Managers::TimeManager> time = Managers::TimeManager::Create();
    Ptr<Managers::VekTimerManager> timers = Managers::VekTimerManager::Create();
    Ptr<Managers::VekCutsceneManager> cutscenes = Managers::VekCutsceneManager::Create();
    cutscenes->StartCutscene("GateOpens", true);
    ASSERT_TRUE(cutscenes->IsCutscenePlaying());

    Game::Entity* mara = this->Make("NPC");
    this->Frames(1);
    EXPECT_FALSE(this->prop->IsFrozen()) << "not on its first frame";
    Ptr<Message::MoveGoto> go = Message::MoveGoto::Create();
    go->SetPosition(vector3(2.0f, 0.0f, 0.0f));
    mara->HandleMessage(go);
    this->Frames(10);
    mara->HandleMessage(Ptr<Message::MoveStop>(Message::MoveStop::Create()));
    EXPECT_FALSE(this->prop->IsFrozen()) << "not by a stop";
    this->Frames(30);
    EXPECT_FALSE(this->prop->IsFrozen());

    cutscenes->FinishCutscene();
    this->Frames(1);
    EXPECT_TRUE(this->prop->IsFrozen()) << "the frame after the cut-scene";
}

TEST_F(VekActorPhysicsTest, ThePlayerCharacterIsNeverFrozen)
{
    this->Make("PC");
    this->Frames(10);
    EXPECT_FALSE(this->prop->IsFrozen());
}

TEST_F(VekActorPhysicsTest, SetCollideActiveSwitchesTheBodyAndKeepsItSwitched)
{
    Game::Entity* mara = this->Make("NPC");
    this->Frames(1);
    this->Execute(mara, "SetCollideActive status=false");
    EXPECT_FALSE(this->prop->IsEnabled());
    EXPECT_FALSE(mara->GetBool(Attr::IsPillActive));
    this->Frames(2);
    EXPECT_FALSE(this->prop->IsEnabled()) << "the next frames keep it off";
    this->Execute(mara, "SetCollideActive status=true");
    this->Frames(1);
    EXPECT_TRUE(this->prop->IsEnabled());
}

TEST_F(VekActorPhysicsTest, ABodySwitchedOffForAWhileIsOnAgainAfterLoadingWhenItWasOn)
{
    Game::Entity* mara = this->Make("NPC");
    this->Frames(1);
    this->Execute(mara, "SetActiveCollideState entity=mara collideActive=false");
    EXPECT_FALSE(this->prop->IsEnabled());
    EXPECT_FALSE(mara->GetBool(Attr::TempPillActive));
    this->Frames(2);
    EXPECT_FALSE(this->prop->IsEnabled()) << "switched off for a while, not turned back on";
    this->Execute(mara, "SetActiveCollideState entity=mara collideActive=true");
    EXPECT_TRUE(this->prop->IsEnabled());
    EXPECT_TRUE(mara->GetBool(Attr::TempPillActive));

    mara = this->SaveAndLoad(mara);
    this->Frames(2);
    EXPECT_TRUE(this->prop->IsEnabled()) << "on after loading, as it was";
}

// Whatever the story switched, and in whichever order, the loaded game has the body it had:
// on while both switches are, the one for a while (SetActiveCollideState) and the lasting one
// (SetCollideActive); switched on for a while, both are on.
TEST_F(VekActorPhysicsTest, TheLoadedGameHasTheBodyTheStorySwitched)
{
    const struct
    {
        std::vector<const char*> switches;
        bool on;
    } cases[] = {
        {{"SetActiveCollideState entity=mara collideActive=false"}, false},
        {{"SetActiveCollideState entity=mara collideActive=false",
          "SetActiveCollideState entity=mara collideActive=true"},
         true},
        {{"SetCollideActive status=false"}, false},
        {{"SetCollideActive status=false", "SetActiveCollideState entity=mara collideActive=true"}, true},
        {{"SetCollideActive status=false", "SetCollideActive status=true"}, true},
        {{"SetActiveCollideState entity=mara collideActive=false", "SetCollideActive status=true"}, false},
        {{"SetActiveCollideState entity=mara collideActive=false", "SetCollideActive status=false",
          "SetActiveCollideState entity=mara collideActive=true"},
         true},
    };
    for (const auto& c : cases)
    {
        std::string trace;
        for (const char* cmd : c.switches)
        {
            trace += std::string(cmd) + "; ";
        }
        SCOPED_TRACE(trace);
        Game::Entity* mara = this->Make("NPC");
        this->Frames(1);
        for (const char* cmd : c.switches)
        {
            this->Execute(mara, cmd);
        }
        this->Frames(2);
        EXPECT_EQ(c.on, this->prop->IsEnabled()) << "before saving";
        mara = this->SaveAndLoad(mara);
        this->Frames(2);
        EXPECT_EQ(c.on, this->prop->IsEnabled()) << "after loading";
        this->entities->RemoveEntity(mara);
    }
}

TEST_F(VekActorPhysicsTest, ThePlayersBodyIsExcludedFromMousePickingOnlyOnce)
{
    Ptr<gametest::RecordingConsole> console = new gametest::RecordingConsole;
    Ptr<Managers::EnvQueryManager> query;
    if (!Managers::EnvQueryManager::HasInstance())
    {
        query = Managers::EnvQueryManager::Create();
    }
    Ptr<Managers::VekInputManager> input = Managers::VekInputManager::Create();
    Game::Entity* tobin = this->Make("PC");
    this->Frames(1);
    for (int i = 0; i < 3; i++)
    {
        this->Execute(tobin, "SetActiveCollideState entity=mara collideActive=true");
    }
    EXPECT_EQ(std::vector<std::string>{"Id added to exclude set!!"}, console->lines);
    const unsigned int id = this->prop->GetPhysicsEntity()->GetUniqueId();
    EXPECT_EQ(1, input->GetRayExcludedIds().Size());
    EXPECT_GE(Managers::EnvQueryManager::Instance()->GetMouseFilterSet().GetEntityIds().FindIndex(id), 0);
}
}
