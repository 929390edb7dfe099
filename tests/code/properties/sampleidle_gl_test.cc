// Tobin left standing in the sample cottage, in the game's own program on the built data folder,
// played with the mouse as a player plays: every interval of the globals (3 s here, set in the
// game's "_Globals" before it is continued; the sample has 25 s, give or take 5) an idle
// alternative of the sample's table plays on top of his idle, and a click on the floor stops it
// as he sets off.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "code/application/vekapptest.h"
#include "game/entity.h"
#include "managers/envquerymanager.h"
#include "managers/interaction/userinteraction.h"
#include "message/gfxgetactiveanimation.h"
#include "navigation/server.h"
#include "properties/character/vekactoranimationproperty.h"

namespace
{
using Clock = std::chrono::steady_clock;

class SampleIdleGlTest : public apptest::VekAppTest
{
protected:
    void SetUp() override
    {
        apptest::VekAppTest::SetUp();
        this->Open();
    }
    // a new game left for the menu, its interval of the globals made 3 s, and continued: Tobin
    // stands in the cottage, the narrator's line over
    void ContinueWithTheShortInterval()
    {
        ASSERT_TRUE(this->LeaveANewGameForTheMenu());
        ASSERT_TRUE(this->ChangeTheLeftGame(
            "UPDATE _Globals SET AlternativeIdleTimeIntervall = 3.0, AlternativeIdleIntervallVariation = 0.0"));
        Click(this->Menu()->GetContinueButton());
        this->Step();
        ASSERT_TRUE(this->ArriveIn("cottage"));
        this->Settle();
    }
    // Tobin's active base (base set) or overlay animation, asked as the game asks his graphics
    static std::string Active(bool base)
    {
        Ptr<Message::GfxGetActiveAnimation> ask = Message::GfxGetActiveAnimation::Create();
        ask->SetBase(base);
        Tobin()->HandleMessage(ask);
        return ask->GetAnimation().Get();
    }
    static bool IsAlternative(const std::string& overlay) { return overlay == "Drehen" || overlay == "Aufheben"; }
    // his animation states walk or run: a step of his walk has come
    static bool Walks()
    {
        auto* states = static_cast<Properties::VekActorAnimationProperty*>(
            Tobin()->FindProperty(Properties::VekActorAnimationProperty::RTTI));
        return states && (states->GetState() == Properties::VekActorAnimationProperty::Walk ||
                          states->GetState() == Properties::VekActorAnimationProperty::Run);
    }
    // the mouse on the floor near the point, nothing of the level under it; false (a failure)
    // where the point is not walkable floor on the screen
    bool MouseOnTheFloor(const vector3& ground)
    {
        this->MouseTo(OnScreen(ground));
        Managers::EnvQueryManager* query = Managers::EnvQueryManager::Instance();
        const bool floor = query->HasMouseIntersection() &&
                           !Managers::UserInteraction::Instance()->GetEntityUnderMouse() &&
                           Navigation::Server::Instance()->IsValidPosition(query->GetMousePos3d()) &&
                           Flat(query->GetMousePos3d(), ground) < 0.3f;
        EXPECT_TRUE(floor) << "no floor under the mouse at " << ground.x << " " << ground.z;
        return floor;
    }
};

// He stands: the alternatives come one after the other, each the interval after the one before
// began, until the pick-up comes (the turn is over too soon for a hand to click during it). The
// player clicks the floor while he bends: the pick-up gives way as his walk begins and none comes
// while he walks; standing again, he waits the interval before the next.
TEST_F(SampleIdleGlTest, AnIdleAlternativePlaysEachIntervalWhileTobinStandsAndAClickOnTheFloorEndsIt)
{
    ASSERT_NO_FATAL_FAILURE(this->ContinueWithTheShortInterval());
    const vector3 to = PositionOf(Tobin()) + vector3(-1.0f, 0.0f, -1.2f);
    ASSERT_TRUE(this->MouseOnTheFloor(to));
    const vector2 mouse = OnScreen(to);

    // the alternatives as they begin, with the seconds since the one before
    std::string overlay = Active(false);
    std::string seen;
    int starts = 0;
    Clock::time_point last = Clock::now();
    const auto pickUpBegun = [&] {
        const std::string now = Active(false);
        if (!now.empty() && now != overlay)
        {
            const double gap = std::chrono::duration<double>(Clock::now() - last).count();
            last = Clock::now();
            seen += now + " ";
            EXPECT_TRUE(IsAlternative(now)) << now;
            EXPECT_STREQ("Idle", Active(true).c_str()) << now << " plays on top of his idle";
            if (starts++ > 0)
            {
                EXPECT_GE(gap, 2.5) << "the interval after the one before: " << seen;
            }
        }
        overlay = now;
        return overlay == "Aufheben" && starts > 1;
    };
    ASSERT_TRUE(this->StepUntil(pickUpBegun, 90.0)) << "the alternatives seen: " << seen;

    apptest::PushMouseButton(mouse, SDL_BUTTON_LEFT, true);
    this->Step();
    apptest::PushMouseButton(mouse, SDL_BUTTON_LEFT, false);
    // the frames until his walk to the place begins, with the overlay of the one before: his
    // first step, which comes once the way there is found (a frame or two after the walk's
    // action begins, as the navigation map has it)
    std::string before = Active(false);
    const auto setOff = [&] {
        if (!Playing().empty() && Walks())
        {
            return true;
        }
        before = Active(false);
        return false;
    };
    ASSERT_TRUE(this->StepUntil(setOff, 10.0)) << "he sets off";
    ASSERT_EQ("Aufheben", before) << "the click came while he bent";
    EXPECT_NE("Aufheben", Active(false)) << "it gives way as his walk begins";
    const auto arrived = [] {
        EXPECT_FALSE(IsAlternative(Active(false))) << "none while he walks";
        return Playing().empty() && !Walks();
    };
    ASSERT_TRUE(this->StepUntil(arrived, 60.0)) << "he arrives";
    EXPECT_LT(Flat(PositionOf(Tobin()), to), 0.9f);
    const Clock::time_point stood = Clock::now();
    ASSERT_TRUE(this->StepUntil([] { return IsAlternative(Active(false)); }, 20.0)) << "one comes again";
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - stood).count(), 2.5) << "the interval after he stood";
}

// The journal (J) and the in-game menu (Escape) opened while Tobin stands and closed again by their
// keys: standing on, he plays an alternative again, the interval after the window closed (none
// while it was open), without a walk in between.
TEST_F(SampleIdleGlTest, AnIdleAlternativeComesAgainOnceTheJournalOrTheInGameMenuIsClosed)
{
    ASSERT_NO_FATAL_FAILURE(this->ContinueWithTheShortInterval());
    Managers::UserInteraction* interaction = Managers::UserInteraction::Instance();
    const vector3 stands = PositionOf(Tobin());
    ASSERT_TRUE(this->StepUntil([] { return IsAlternative(Active(false)); }, 20.0)) << "one comes as he stands";
    ASSERT_TRUE(this->StepUntil([] { return !IsAlternative(Active(false)); }, 20.0)) << "and ends";

    const struct
    {
        SDL_Keycode key;
        int state;
    } windows[] = {{SDLK_j, Managers::UserInteraction::Journal}, {SDLK_ESCAPE, Managers::UserInteraction::GamePaused}};
    for (const auto& window : windows)
    {
        SCOPED_TRACE(SDL_GetKeyName(window.key));
        apptest::PushKeys({window.key}, true);
        apptest::PushKeys({window.key}, false);
        ASSERT_TRUE(this->StepUntil([&] { return interaction->GetGameState() == window.state; }, 10.0)) << "it opens";
        // read for longer than the interval
        const Clock::time_point opened = Clock::now();
        const auto read = [&] {
            EXPECT_FALSE(IsAlternative(Active(false))) << "none while it is open";
            return std::chrono::duration<double>(Clock::now() - opened).count() > 4.0;
        };
        ASSERT_TRUE(this->StepUntil(read, 20.0));
        apptest::PushKeys({window.key}, true);
        apptest::PushKeys({window.key}, false);
        ASSERT_TRUE(this->StepUntil([&] { return interaction->GetGameState() == Managers::UserInteraction::Normal; },
                                    10.0))
            << "it closes";
        const Clock::time_point closed = Clock::now();
        ASSERT_TRUE(this->StepUntil([] { return IsAlternative(Active(false)); }, 20.0))
            << "one comes again as he stands on";
        EXPECT_GE(std::chrono::duration<double>(Clock::now() - closed).count(), 2.5) << "the interval after it closed";
        EXPECT_LT(Flat(PositionOf(Tobin()), stands), 0.1f) << "without a walk";
        ASSERT_TRUE(this->StepUntil([] { return !IsAlternative(Active(false)); }, 20.0)) << "and ends";
    }
}
}
