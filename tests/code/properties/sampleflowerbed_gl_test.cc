// The garden's flower bed in the game's own program on the built data folder, played with the
// mouse as a player plays: a new game begun in the garden; a right click on the bed has Tobin say
// what he sees; a left click on the drawn bed walks Tobin to the dig marker at its east border,
// he kneels and digs, and the rusty key is carried; the bed then goes quiet, so a second click
// gives nothing more. A game saved while he walks there, digs or holds the key, loaded in a new run
// of the program, finishes the dig; one saved after keeps the key carried and the bed quiet.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "actions/item/setitemvisible.h"
#include "actions/trigger/setactive.h"
#include "application/vekgamestatehandler.h"
#include "attr/frameworkattributes.h"
#include "code/application/vekapptest.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "gfx2/zgfxserver2.h"
#include "game/entity.h"
#include "graphics/cameraentity.h"
#include "graphics/server.h"
#include "managers/entitymanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/story/vekoffmanager.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "properties/location/clickphysicsproperty.h"
#include "properties/trigger/clicktriggerproperty.h"

namespace
{
// where Tobin kneels to dig: the dig marker east of the bed's border, facing west into it
const vector3 DigMarker(-0.5f, 0.0f, 1.5f);

class SampleFlowerBedGlTest : public apptest::VekAppTest
{
protected:
    void SetUp() override
    {
        apptest::VekAppTest::SetUp();
        this->Open({"-level", "garden"});
        ASSERT_TRUE(this->ArriveIn("garden"));
        this->Settle();
    }
    static Game::Entity* Named(const char* name)
    {
        return Managers::EntityManager::Instance()->GetEntityByName(name, true);
    }
    static Game::Entity* Bed() { return Named("FlowerBed"); }
    static Game::Entity* Key() { return Named("Rusty Key"); }
    static bool Carried()
    {
        Game::Entity* key = Key();
        return key && Managers::VekInventoryManager::Instance()->IsInInventory(key);
    }
    // the carried things named "Rusty Key"
    static int KeysCarried()
    {
        int n = 0;
        const zArray<Ptr<Game::Entity>> found = Managers::EntityManager::Instance()->GetEntitiesByAttr(
            Attr::Attribute(Attr::Name, zString("Rusty Key")), true, false);
        for (int i = 0; i < found.Size(); i++)
        {
            n += Managers::VekInventoryManager::Instance()->IsInInventory(found[i]) ? 1 : 0;
        }
        return n;
    }
    static Properties::ClickTriggerProperty* Trigger()
    {
        return static_cast<Properties::ClickTriggerProperty*>(
            Bed()->FindProperty(Properties::ClickTriggerProperty::RTTI));
    }
    static Properties::ClickPhysicsProperty* Body()
    {
        return static_cast<Properties::ClickPhysicsProperty*>(
            Bed()->FindProperty(Properties::ClickPhysicsProperty::RTTI));
    }
    bool BedUnderMouse() const
    {
        Game::Entity* bed = Bed();
        return bed && (Managers::UserInteraction::Instance()->GetEntityUnderMouse() == bed);
    }
    // the mouse on the first point of the drawn bed (its middle first, then outwards) where the
    // game finds the bed under it; false when none is
    bool PointAtTheBed(vector2& found)
    {
        std::vector<vector3> points;
        for (float dx : {0.0f, -0.6f, 0.6f, -1.2f, 1.2f})
        {
            for (float dz : {0.0f, -0.6f, 0.6f, -1.2f, 1.2f})
            {
                points.push_back(vector3(-2.45f + dx, 0.3f, 1.5f + dz));
            }
        }
        for (const vector3& point : points)
        {
            const vector2 at = OnScreen(point);
            if ((at.x <= 0.02f) || (at.x >= 0.98f) || (at.y <= 0.02f) || (at.y >= 0.9f))
            {
                continue;
            }
            this->MouseTo(at);
            if (this->BedUnderMouse())
            {
                found = at;
                return true;
            }
        }
        return false;
    }
    // a right click on the drawn bed, and the frames until Tobin says what he sees there
    void RightClickOnTheBed()
    {
        vector2 at;
        ASSERT_TRUE(this->PointAtTheBed(at));
        apptest::PushMouseButton(at, SDL_BUTTON_RIGHT, true);
        this->Step();
        apptest::PushMouseButton(at, SDL_BUTTON_RIGHT, false);
        this->Step();
        ASSERT_TRUE(this->StepUntil([] { return Managers::VekOffManager::Instance()->IsOffTextShown(); }, 10.0));
    }
    // the first point of the drawn bed (its middle first) that lies on the screen, wherever the
    // camera stands now; false when none does
    bool BedOnScreen(vector2& found) const
    {
        for (float dx : {0.0f, -0.6f, 0.6f, -1.2f, 1.2f})
        {
            for (float dz : {0.0f, -0.6f, 0.6f, -1.2f, 1.2f})
            {
                const vector2 at = OnScreen(vector3(-2.45f + dx, 0.3f, 1.5f + dz));
                if ((at.x > 0.02f) && (at.x < 0.98f) && (at.y > 0.02f) && (at.y < 0.9f))
                {
                    found = at;
                    return true;
                }
            }
        }
        return false;
    }
    // what the steps saw of the dig
    struct Seen
    {
        float nearest = 100.0f;   // Tobin's least distance to the dig marker
        bool dug = false;         // the pick-up's animation played
        bool walked = false;      // he went more than a metre from where he stood
    };
    // steps until done() holds, noting what Tobin does meanwhile
    bool StepWatching(Seen& seen, const std::function<bool()>& done, double seconds)
    {
        const vector3 from = PositionOf(Tobin());
        return this->StepUntil(
            [&] {
                if (Tobin())
                {
                    seen.nearest = std::min(seen.nearest, Flat(PositionOf(Tobin()), DigMarker));
                    seen.dug = seen.dug || (Playing() == "Actions::PlayAnimationEx");
                    seen.walked = seen.walked || (Flat(PositionOf(Tobin()), from) > 1.0f);
                }
                return done();
            },
            seconds);
    }
    // the bed quiet: switched off, saved so, its body gone from under the mouse
    void ExpectTheBedQuiet()
    {
        ASSERT_NE(nullptr, Bed());
        EXPECT_FALSE(Bed()->GetBool(Attr::Active)) << "switched off, and saved so";
        EXPECT_FALSE(Trigger()->IsTriggerActive());
        EXPECT_FALSE(Body()->IsEnabled()) << "the mouse no longer finds it";
        vector2 at;
        ASSERT_TRUE(this->BedOnScreen(at));
        this->MouseTo(at);
        EXPECT_FALSE(this->BedUnderMouse());
    }
    // a second click on the drawn bed: no dig, no second key
    void ExpectASecondClickGivesNothing()
    {
        ASSERT_TRUE(this->StepUntil([] { return Playing().empty(); }, 20.0));
        vector2 at;
        ASSERT_TRUE(this->BedOnScreen(at));
        Seen again;
        this->ClickOnScreen(at);
        this->StepWatching(again, [] { return false; }, 4.0);
        EXPECT_FALSE(again.dug) << "he does not dig again";
        EXPECT_EQ(1, KeysCarried());
        EXPECT_TRUE(Carried());
    }
};

TEST_F(SampleFlowerBedGlTest, ALeftClickOnTheFlowerBedWalksTobinThereHeDigsUpTheRustyKeyAndASecondClickGivesNothing)
{
    ASSERT_NE(nullptr, Bed()) << "the garden's flower bed takes clicks";
    ASSERT_NE(nullptr, Key());
    EXPECT_FALSE(Key()->GetBool(Attr::Visible)) << "hidden in the soil";
    EXPECT_FALSE(Carried());
    EXPECT_TRUE(Trigger()->IsTriggerActive());
    const vector3 start = PositionOf(Tobin());
    ASSERT_GT(Flat(start, DigMarker), 2.0f) << "he starts away from the bed";

    vector2 at;
    ASSERT_TRUE(this->PointAtTheBed(at)) << "the mouse finds the drawn bed";
    EXPECT_STREQ("Flower bed", Managers::VekOffManager::Instance()->GetText().Get()) << "its name under the mouse";
    this->ClickOnScreen(at);

    Seen seen;
    ASSERT_TRUE(this->StepWatching(seen, [] { return Carried(); }, 40.0))
        << "the key is carried; Tobin at " << PositionOf(Tobin()).x << " " << PositionOf(Tobin()).z << ", playing '"
        << Playing() << "'\n"
        << this->app->log.text.substr(this->app->log.text.size() > 3000 ? this->app->log.text.size() - 3000 : 0);
    EXPECT_TRUE(seen.walked) << "he walked to the bed";
    EXPECT_LT(seen.nearest, 0.3f) << "to the dig marker at its border";
    EXPECT_TRUE(seen.dug) << "he knelt and dug";
    EXPECT_FALSE(Key()->GetBool(Attr::Visible)) << "carried, out of sight";
    // the pick-up ends with the key in his pocket, and the bed goes quiet
    ASSERT_TRUE(this->StepUntil([] { return !Bed()->GetBool(Attr::Active); }, 10.0));
    this->ExpectTheBedQuiet();
    this->ExpectASecondClickGivesNothing();
}

// A right click on the bed has Tobin say what he sees there; he digs nothing.
TEST_F(SampleFlowerBedGlTest, ARightClickOnTheFlowerBedHasTobinSayWhatHeSeesThere)
{
    ASSERT_NO_FATAL_FAILURE(this->RightClickOnTheBed());
    EXPECT_STREQ("Marigolds and roses. The soil by the border looks freshly turned.",
                 Managers::VekOffManager::Instance()->GetText().Get());
    EXPECT_FALSE(Carried());
    EXPECT_TRUE(Bed()->GetBool(Attr::Active)) << "the bed still holds its key";
}

// The bed Tobin describes as marigolds and roses grows the two: a right click on it has him say
// so, and the picture of the bed holds the roses' deep red and the marigolds' orange, each in
// plenty, told apart by their colours.
TEST_F(SampleFlowerBedGlTest, TheBedTobinCallsMarigoldsAndRosesShowsBothKinds)
{
    ASSERT_NO_FATAL_FAILURE(this->RightClickOnTheBed());
    ASSERT_EQ(0u, std::string(Managers::VekOffManager::Instance()->GetText().Get()).find("Marigolds and roses."));
    this->Step();

    // the bed's screen rectangle: its soil and what grows on it
    const int w = zGfxServer2::Instance()->GetDisplayMode().GetWidth();
    const int h = zGfxServer2::Instance()->GetDisplayMode().GetHeight();
    vector2 lo(1.0f, 1.0f);
    vector2 hi(0.0f, 0.0f);
    for (int c = 0; c < 8; c++)
    {
        const vector2 p = OnScreen(vector3((c & 1) ? -0.9f : -4.0f, (c & 2) ? 0.9f : 0.2f, (c & 4) ? 3.1f : 0.0f));
        lo = vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    const std::vector<uint32_t> picture = d3d9rsrc::ReadRenderTarget(nullptr, w, h);
    int roses = 0;
    int marigolds = 0;
    for (int y = std::max(0, int(lo.y * float(h))); y < std::min(h, int(hi.y * float(h))); y++)
    {
        for (int x = std::max(0, int(lo.x * float(w))); x < std::min(w, int(hi.x * float(w))); x++)
        {
            const uint32_t pixel = picture[size_t(y * w + x)];
            const float r = float((pixel >> 16) & 0xff);
            const float g = float((pixel >> 8) & 0xff);
            const float b = float(pixel & 0xff);
            // deep red: red well lit, little green or blue; orange: strong red, green about half
            // of it, hardly any blue (the brown soil is darker, the gravel greyer)
            roses += ((r > 60.0f) && (g < 0.3f * r) && (b < 0.4f * r)) ? 1 : 0;
            marigolds += ((r > 170.0f) && (g > 0.4f * r) && (g < 0.75f * r) && (b < 0.25f * r)) ? 1 : 0;
        }
    }
    const int area = (std::min(w, int(hi.x * float(w))) - int(lo.x * float(w))) *
                     (std::min(h, int(hi.y * float(h))) - int(lo.y * float(h)));
    EXPECT_GT(roses, area / 200) << "the roses' red, of " << area << " pixels";
    EXPECT_GT(marigolds, area / 200) << "the marigolds' orange, of " << area << " pixels";
}

// The moments of the dig a game is saved at: on his way to the bed, kneeling at it with the key
// still in the soil, with the key in his hand before it goes into his pocket, and after.
enum class DigMoment
{
    Walking,
    Digging,
    Holding,
    After,
};

class SampleFlowerBedSaveGlTest : public SampleFlowerBedGlTest, public testing::WithParamInterface<DigMoment>
{
};

TEST_P(SampleFlowerBedSaveGlTest, AGameSavedInTheMiddleOfTheDigFinishesItAfterLoadingAndOneSavedAfterKeepsTheKey)
{
    vector2 at;
    ASSERT_TRUE(this->PointAtTheBed(at));
    this->ClickOnScreen(at);
    Seen before;
    switch (GetParam())
    {
        case DigMoment::Walking:
            ASSERT_TRUE(this->StepWatching(
                before,
                [] { return (Playing() == "Actions::PerformGoto") && (Flat(PositionOf(Tobin()), DigMarker) > 1.0f); },
                20.0))
                << "on his way";
            break;
        case DigMoment::Digging:
            ASSERT_TRUE(this->StepWatching(before, [] { return Playing() == "Actions::PlayAnimationEx"; }, 40.0))
                << "kneeling";
            ASSERT_FALSE(Carried()) << "the key still in the soil";
            break;
        case DigMoment::Holding:
            ASSERT_TRUE(this->StepWatching(
                before, [] { return Carried() && (Playing() == "Actions::PlayAnimationEx"); }, 40.0))
                << "the key in his hand";
            ASSERT_TRUE(Bed()->GetBool(Attr::Active)) << "before it goes into his pocket";
            break;
        case DigMoment::After:
            ASSERT_TRUE(this->StepWatching(
                before, [] { return Carried() && !Bed()->GetBool(Attr::Active) && Playing().empty(); }, 40.0));
            break;
    }

    ASSERT_TRUE(this->SaveAndLoadInANewRun("dig.bh", "garden"));
    if (GetParam() == DigMoment::Holding)
    {
        EXPECT_TRUE(Carried()) << "the key came into his hand before the save";
        ASSERT_TRUE(this->StepUntil([] { return !Bed()->GetBool(Attr::Active); }, 20.0))
            << "the dig goes on to its end, where the bed goes quiet";
    }
    else if (GetParam() != DigMoment::After)
    {
        EXPECT_FALSE(Carried()) << "the key is still in the soil at the load";
        Seen after;
        ASSERT_TRUE(this->StepWatching(after, [] { return Carried(); }, 40.0))
            << "the dig goes on to the key; Tobin at " << PositionOf(Tobin()).x << " " << PositionOf(Tobin()).z
            << ", playing '" << Playing() << "'";
        EXPECT_LT(after.nearest, 0.3f) << "at the dig marker";
        ASSERT_TRUE(this->StepUntil([] { return !Bed()->GetBool(Attr::Active); }, 10.0)) << "the bed goes quiet";
    }
    EXPECT_TRUE(Carried());
    this->Settle();
    this->ExpectTheBedQuiet();
    this->ExpectASecondClickGivesNothing();
}

INSTANTIATE_TEST_SUITE_P(Moments, SampleFlowerBedSaveGlTest,
                         testing::Values(DigMoment::Walking, DigMoment::Digging, DigMoment::Holding, DigMoment::After),
                         [](const testing::TestParamInfo<DigMoment>& info) {
                             switch (info.param)
                             {
                                 case DigMoment::Walking:
                                     return std::string("OnHisWayToTheBed");
                                 case DigMoment::Digging:
                                     return std::string("WhileHeDigs");
                                 case DigMoment::Holding:
                                     return std::string("WithTheKeyInHisHand");
                                 default:
                                     return std::string("AfterTheDig");
                             }
                         });
}
