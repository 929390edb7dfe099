// Taking the oil can from the cottage's kitchen table in the game's own program on the built data
// folder, played with the mouse: a left click on the can walks Tobin from the door to the table,
// he bends, the can comes into his hand and into his pocket. A game saved at any moment of that
// (on his way, bending, with the can in his hand, after) and loaded in a new run of the program
// ends with the can carried, once, and none left on the table; put down again, the can is taken
// from the table a second time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/inventory/drop.h"
#include "actions/item/setitemvisible.h"
#include "attr/frameworkattributes.h"
#include "code/application/vekapptest.h"
#include "game/entity.h"
#include "managers/entitymanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekinventorymanager.h"

namespace
{
// where the can stands on the table top
const vector3 CanOnTheTable(1.0f, 0.78f, 2.0f);

class SampleTablePickUpGlTest : public apptest::VekAppTest
{
protected:
    void SetUp() override
    {
        apptest::VekAppTest::SetUp();
        this->Open({"-level", "cottage"});
        ASSERT_TRUE(this->ArriveIn("cottage"));
        this->Settle();
    }
    static Game::Entity* Can()
    {
        return Managers::EntityManager::Instance()->GetEntityByName("Oil Can", true);
    }
    static bool Carried()
    {
        Game::Entity* can = Can();
        return can && Managers::VekInventoryManager::Instance()->IsInInventory(can);
    }
    // the live things named "Oil Can": carried, and in the room (shown or not)
    static void CountCans(int& carried, int& inTheRoom)
    {
        carried = 0;
        inTheRoom = 0;
        const zArray<Ptr<Game::Entity>> found = Managers::EntityManager::Instance()->GetEntitiesByAttr(
            Attr::Attribute(Attr::Name, zString("Oil Can")), true, false);
        for (int i = 0; i < found.Size(); i++)
        {
            if (Managers::VekInventoryManager::Instance()->IsInInventory(found[i]))
            {
                carried++;
            }
            else
            {
                inTheRoom++;
            }
        }
    }
    // the mouse on the first point around the can where the game finds the can under it; false
    // when none is
    bool PointAtTheCan(vector2& found)
    {
        const vector3 base = PositionOf(Can());
        for (float dy : {0.1f, 0.05f, 0.15f, 0.2f, 0.0f})
        {
            for (float dx : {0.0f, -0.04f, 0.04f})
            {
                const vector2 at = OnScreen(base + vector3(dx, dy, 0.0f));
                if ((at.x <= 0.02f) || (at.x >= 0.98f) || (at.y <= 0.02f) || (at.y >= 0.9f))
                {
                    continue;
                }
                this->MouseTo(at);
                if (Managers::UserInteraction::Instance()->GetEntityUnderMouse() == Can())
                {
                    found = at;
                    return true;
                }
            }
        }
        return false;
    }
    // a left click on the can, wherever it stands
    void ClickTheCan()
    {
        vector2 at;
        const vector2 seen = OnScreen(PositionOf(Can()));
        Game::Entity* under = Managers::UserInteraction::Instance()->GetEntityUnderMouse();
        ASSERT_TRUE(this->PointAtTheCan(at)) << "the mouse finds the can, seen at " << seen.x << " " << seen.y
                                             << "; under the mouse: "
                                             << (under ? (under->HasAttr(Attr::Name) ? under->GetString(Attr::Name).Get() : under->GetCategory().Get())
                                                    : "nothing");
        this->ClickOnScreen(at);
    }
    // the can carried, once, and no other left in the room
    void ExpectOneCanCarried()
    {
        int carried = 0;
        int inTheRoom = 0;
        CountCans(carried, inTheRoom);
        EXPECT_EQ(1, carried);
        EXPECT_EQ(0, inTheRoom) << "none left on the table";
        ASSERT_NE(nullptr, Can());
        EXPECT_FALSE(Can()->GetBool(Attr::Visible)) << "in his pocket, out of sight";
    }
    // the pick-up's hand and pocket, waited for: the can carried and Tobin idle; bent notes
    // whether its animation played meanwhile
    bool StepUntilTakenAndIdle(double seconds, bool* bent = nullptr)
    {
        return this->StepUntil(
            [&] {
                if (bent)
                {
                    *bent = *bent || (Playing() == "Actions::PlayAnimationEx");
                }
                return Carried() && Playing().empty();
            },
            seconds);
    }
    std::string Where()
    {
        const vector3 at = PositionOf(Tobin());
        return "Tobin at " + std::to_string(at.x) + " " + std::to_string(at.z) + ", playing '" + Playing() + "'";
    }
};

TEST_F(SampleTablePickUpGlTest, ALeftClickOnTheCanWalksTobinToTheTableAndHeTakesItOnce)
{
    ASSERT_NE(nullptr, Can());
    EXPECT_FALSE(Carried());
    EXPECT_GT(Flat(PositionOf(Tobin()), CanOnTheTable), 1.2f) << "he starts by the door";
    this->ClickTheCan();
    bool bent = false;
    ASSERT_TRUE(this->StepUntilTakenAndIdle(40.0, &bent)) << this->Where();
    EXPECT_TRUE(bent) << "he bent over the table";
    EXPECT_LT(Flat(PositionOf(Tobin()), CanOnTheTable), 1.2f) << "at the table";
    this->ExpectOneCanCarried();
}

// The moments of the pick-up a game is saved at.
enum class PickUpMoment
{
    Walking,   // on his way from the door to the table
    Bending,   // the pick-up's animation plays, the can still on the table
    Holding,   // the can in his hand, before it goes into his pocket
    After,     // carried, Tobin idle again
};

class SampleTablePickUpSaveGlTest : public SampleTablePickUpGlTest, public testing::WithParamInterface<PickUpMoment>
{
};

TEST_P(SampleTablePickUpSaveGlTest, AGameSavedInTheMiddleOfThePickUpEndsWithTheCanCarriedOnceAndTheTableStillWorks)
{
    const vector3 byTheDoor = PositionOf(Tobin());
    this->ClickTheCan();
    switch (GetParam())
    {
        case PickUpMoment::Walking:
            ASSERT_TRUE(this->StepUntil(
                [&] {
                    return (Playing() == "Actions::PerformGoto") && (Flat(PositionOf(Tobin()), byTheDoor) > 0.1f);
                },
                20.0))
                << "on his way; " << this->Where();
            break;
        case PickUpMoment::Bending:
            ASSERT_TRUE(this->StepUntil([] { return Playing() == "Actions::PlayAnimationEx"; }, 40.0))
                << this->Where();
            ASSERT_FALSE(Carried()) << "the can still on the table";
            break;
        case PickUpMoment::Holding:
            ASSERT_TRUE(this->StepUntil([] { return Carried() && (Playing() == "Actions::PlayAnimationEx"); }, 40.0))
                << "the can in his hand; " << this->Where();
            break;
        case PickUpMoment::After:
            ASSERT_TRUE(this->StepUntilTakenAndIdle(40.0)) << this->Where();
            break;
    }
    const bool takenBefore = Carried();

    ASSERT_TRUE(this->SaveAndLoadInANewRun("table.bh", "cottage"));
    ASSERT_NE(nullptr, Can());
    EXPECT_EQ(takenBefore, Carried()) << "the can where it was at the save";
    ASSERT_TRUE(this->StepUntilTakenAndIdle(40.0))
        << "the pick-up goes on to the can carried; " << this->Where() << "\n"
        << this->app->log.text.substr(this->app->log.text.size() > 3000 ? this->app->log.text.size() - 3000 : 0);
    this->ExpectOneCanCarried();

    // put down by the table, it is taken from there again through the table's own pick-up
    Ptr<Actions::Drop> drop = Actions::Drop::Create();
    drop->SetItem("Oil Can");
    drop->Execute();
    ASSERT_FALSE(Carried()) << "put down";
    this->Settle();
    this->ClickTheCan();
    if (this->HasFatalFailure())
    {
        return;
    }
    bool bent = false;
    ASSERT_TRUE(this->StepUntilTakenAndIdle(40.0, &bent)) << "taken again; " << this->Where();
    EXPECT_TRUE(bent) << "through the table's pick-up";
    this->ExpectOneCanCarried();
}

INSTANTIATE_TEST_SUITE_P(Moments, SampleTablePickUpSaveGlTest,
                         testing::Values(PickUpMoment::Walking, PickUpMoment::Bending, PickUpMoment::Holding, PickUpMoment::After),
                         [](const testing::TestParamInfo<PickUpMoment>& info) {
                             switch (info.param)
                             {
                                 case PickUpMoment::Walking:
                                     return std::string("OnHisWayToTheTable");
                                 case PickUpMoment::Bending:
                                     return std::string("WhileHeBends");
                                 case PickUpMoment::Holding:
                                     return std::string("WithTheCanInHisHand");
                                 default:
                                     return std::string("AfterThePickUp");
                             }
                         });
}
