// The walk cursor of the sample's levels in the game's own program on the built data folder,
// played with the mouse as a player plays: it shows over the floor Tobin can reach, and a click
// there walks him; over the cottage's ceiling beams, over the garden's sky and over the grass
// beyond its fence it does not show, and a click there leaves him where he stands.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "code/application/vekapptest.h"
#include "game/entity.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"

namespace
{
using Managers::MouseCursorManager;

// a place of the level the mouse is put on: of the points that lie well inside the screen with
// nothing of the level to click under the mouse there, the nearest to the screen's middle
struct Spot
{
    const char* what;
    // the points of the level, tried in order; none: the screen point below
    std::function<std::vector<vector3>()> points;
    vector2 screen;
    bool walks;   // a click there walks Tobin, and the walk cursor shows
};

// points along the undersides of the cottage's four beams, 2.26 m over the floor
std::vector<vector3> Beams()
{
    std::vector<vector3> points;
    for (float along = -3.5f; along <= 3.5f; along += 0.25f)
    {
        for (float across : {-2.5f, 0.0f, 2.5f})
        {
            points.push_back(vector3(along, 2.26f, across));
        }
        points.push_back(vector3(0.0f, 2.34f, along));
    }
    return points;
}

// the meadow beyond the garden's fence, west of the gate and beyond the east fence
std::vector<vector3> BeyondTheFence()
{
    std::vector<vector3> points;
    for (float out : {6.0f, 8.0f, 10.0f})
    {
        for (float along : {-3.0f, -2.0f, 2.0f, 3.0f})
        {
            points.push_back(vector3(along, 0.0f, out));
            points.push_back(vector3(out, 0.0f, along));
        }
    }
    return points;
}

class SampleWalkCursorGlTest : public apptest::VekAppTest
{
protected:
    void SetUp() override
    {
        apptest::VekAppTest::SetUp();
        this->Open({"-level", "cottage"});
        ASSERT_TRUE(this->ArriveIn("cottage"));
        this->Settle();
    }
    static bool Inside(const vector2& p)
    {
        return (p.x > 0.05f) && (p.x < 0.95f) && (p.y > 0.05f) && (p.y < 0.85f);
    }
    // the mouse on the spot; false (a failure) where none of its points lies on the screen with
    // nothing to click under it
    bool MouseOn(const Spot& spot, vector2& at)
    {
        std::vector<vector2> candidates;
        if (spot.points)
        {
            for (const vector3& point : spot.points())
            {
                if (Inside(OnScreen(point)))
                {
                    candidates.push_back(OnScreen(point));
                }
            }
        }
        else
        {
            candidates.push_back(spot.screen);
        }
        // the middle of the screen first, where the spot is plainly in view
        std::stable_sort(candidates.begin(), candidates.end(), [](const vector2& a, const vector2& b) {
            return (a - vector2(0.5f, 0.45f)).len() < (b - vector2(0.5f, 0.45f)).len();
        });
        for (const vector2& candidate : candidates)
        {
            this->MouseTo(candidate);
            if (!Managers::UserInteraction::Instance()->GetEntityUnderMouse())
            {
                at = candidate;
                return true;
            }
        }
        ADD_FAILURE() << "no point of " << spot.what << " on the screen";
        return false;
    }
    // the spot's cursor, then a click there: whether Tobin sets off
    void CheckSpot(const Spot& spot)
    {
        SCOPED_TRACE(spot.what);
        ASSERT_TRUE(this->StepUntil([] { return Playing().empty(); }, 60.0)) << "he stands";
        vector2 at;
        ASSERT_TRUE(this->MouseOn(spot, at));
        this->Step();
        const bool walkCursor = MouseCursorManager::Instance()->GetCursor() == MouseCursorManager::Walk;
        EXPECT_EQ(spot.walks, walkCursor) << "the walk cursor at " << at.x << " " << at.y;

        const vector3 stood = PositionOf(Tobin());
        this->ClickOnScreen(at);
        Managers::VekInputManager* input = Managers::VekInputManager::Instance();
        ASSERT_TRUE(this->StepUntil([input] { return !input->IsClickTimerActive(); }, 10.0)) << "the click is taken";
        bool setOff = false;
        const auto setsOff = [&] {
            setOff = setOff || !Playing().empty() || (Flat(PositionOf(Tobin()), stood) > 0.05f);
            return setOff;
        };
        // a walk begins in the frame the click is taken; a few frames more for one that does not
        for (int i = 0; (i < 5) && !setsOff(); i++)
        {
            this->Step();
        }
        EXPECT_EQ(spot.walks, setOff) << "a click there walks him";
        EXPECT_EQ(walkCursor, setOff) << "the cursor says what the click does";
    }
};

TEST_F(SampleWalkCursorGlTest, TheWalkCursorShowsJustWhereAClickWalksTobin)
{
    const Spot cottage[] = {
        {"the ceiling's beams", Beams, vector2(), false},
        {"the floor near him", [] { return std::vector<vector3>{PositionOf(Tobin()) + vector3(-1.0f, 0.0f, -1.2f)}; },
         vector2(), true},
    };
    for (const Spot& spot : cottage)
    {
        this->CheckSpot(spot);
    }
    ASSERT_TRUE(this->StepUntil([] { return Playing().empty(); }, 60.0));
    ASSERT_TRUE(this->LoadLevel("garden"));
    ASSERT_TRUE(this->ArriveIn("garden"));
    this->Settle();
    const Spot garden[] = {
        {"the sky", nullptr, vector2(0.3f, 0.08f), false},
        {"the grass beyond the fence", BeyondTheFence, vector2(), false},
        {"the path", [] { return std::vector<vector3>{vector3(-2.0f, 0.0f, -0.6f), vector3(0.0f, 0.0f, 1.0f)}; },
         vector2(), true},
    };
    for (const Spot& spot : garden)
    {
        this->CheckSpot(spot);
    }
}
}
