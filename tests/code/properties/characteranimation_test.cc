// The game's actor animation property on a character of the framework's actor graphics, which
// answers what the property asks of it as the game's characters do: Tobin idles, after the
// globals' interval his idle alternative plays on top of the running idle, and the first step of
// a walk stops it.
#include "properties/character/vekactoranimationproperty.h"

#include <gtest/gtest.h>

#include <string>

#include "actorworld.h"
#include "graphics/charentity.h"
#include "managers/globalattrsmanager.h"
#include "message/movestop.h"
#include "properties/actorgraphicsproperty.h"
#include "quietsystemclock.h"

namespace
{
class CharacterAnimationTest : public propertytest::ActorWorldTest
{
protected:
    void SetUp() override
    {
        propertytest::ActorWorldTest::SetUp();
        this->clock = new gametest::QuietSystemClock;
        // an interval of 2 s, give or take half a second, where the sample has 25 and 5
        this->globals = Managers::GlobalAttrsManager::Create();
        this->globals->SetAttr(Attr::Attribute(Attr::AlternativeIdleTimeIntervall, 2.0f));
        this->globals->SetAttr(Attr::Attribute(Attr::AlternativeIdleIntervallVariation, 0.5f));
        this->WriteHero({{"Idle_Alternative", "pose"}});
    }
    void TearDown() override
    {
        this->globals = 0;
        this->clock = 0;
        propertytest::ActorWorldTest::TearDown();
    }
    // frames of 1/60 s of game and system time, for the seconds
    void Frames(double seconds)
    {
        for (int i = 0; i < int(seconds * 60.0 + 0.5); i++)
        {
            this->clock->UpdateTime(1.0 / 60.0);
            this->NextGameFrame(1.0 / 60.0);
        }
    }
    static Graphics::CharEntity* CharOf(Game::Entity* entity)
    {
        return static_cast<Properties::ActorGraphicsProperty*>(
                   entity->FindProperty(Properties::ActorGraphicsProperty::RTTI))
            ->GetCharEntity();
    }

    Ptr<gametest::QuietSystemClock> clock;
    Ptr<Managers::GlobalAttrsManager> globals;
};

TEST_F(CharacterAnimationTest, TheIdleAlternativePlaysOnTopOfTheRunningIdleAfterTheIntervalAndAWalkStopsIt)
{
    Game::Entity* tobin =
        this->Actor("people/hero", "Hero", "", {"ActorGraphicsProperty", "VekActorAnimationProperty"});
    tobin->SetCategory("PC");
    // as a level starts: the player character manager stops the character it keeps, then the
    // entities start
    tobin->HandleMessage(Ptr<Message::MoveStop>(Message::MoveStop::Create()));
    tobin->OnStart();
    Graphics::CharEntity* body = CharOf(tobin);
    this->Frames(1.0);
    EXPECT_STREQ("Idle", body->GetBaseAnimation().Get());
    EXPECT_STREQ("", body->GetOverlayAnimation().Get()) << "not before the interval less its variation";

    this->Frames(1.6);
    EXPECT_STREQ("Idle_Alternative", body->GetOverlayAnimation().Get()) << "within the interval and its variation";
    EXPECT_STREQ("Idle", body->GetBaseAnimation().Get()) << "on top of the idle";

    Walk(tobin, vector3(1.0f, 0.0f, 0.0f));
    EXPECT_STREQ("", body->GetOverlayAnimation().Get()) << "the walk's first step stops it";
    this->Frames(0.1);
    EXPECT_STREQ("Gehen", body->GetBaseAnimation().Get());
    this->Frames(5.0);
    EXPECT_STREQ("", body->GetOverlayAnimation().Get()) << "none while he walks";
}
}
