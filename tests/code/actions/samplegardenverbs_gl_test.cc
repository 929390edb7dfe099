// The verbs on the things of the sample garden over the whole engine and the built data folder,
// driven by mouse events on the framework input, in a new game that starts in the garden: looking
// at the bell rope by the gate sways it every time (its preset's script) and rings the cottage bell
// on the first three looks only (its limited script); the pick-up of the rusty key in the flower bed
// walks Tobin to the bed's marker, where he digs it out and it goes into his inventory.
#include <gtest/gtest.h>

#include <algorithm>

#include "attr/frameworkattributes.h"
#include "cottagegameworld.h"
#include "managers/anim/vekanimscriptmanager.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/scripttemplatemanager.h"
#include "managers/story/actionmanager.h"
#include "managers/story/vekoffmanager.h"
#include "managers/variables/countermanager.h"
#include "managers/variables/vektimermanager.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "story/action.h"

namespace
{
using Input2::InputEvent;

class SampleGardenVerbsGlTest : public cottagetest::CottageGameTest
{
protected:
    const char* StartLevel() const override { return "garden"; }
    // the managers the verbs, their scripts and the pick-up need, as the game state has them
    void AttachManagers() override
    {
        this->templates = Managers::ScriptTemplateManager::Create();
        this->game->AttachManager(this->templates);
        this->scripts = Managers::BehaviourScriptManager::Create();
        this->game->AttachManager(this->scripts);
        this->off = Managers::VekOffManager::Create();
        this->game->AttachManager(this->off);
        this->inventory = Managers::VekInventoryManager::Create();
        this->game->AttachManager(this->inventory);
        this->combine = Managers::VekCombineManager::Create();
        this->game->AttachManager(this->combine);
        this->counters = Managers::CounterManager::Create();
        this->game->AttachManager(this->counters);
        this->timers = Managers::VekTimerManager::Create();
        this->game->AttachManager(this->timers);
        this->animScripts = Managers::VekAnimScriptManager::Create();
        this->game->AttachManager(this->animScripts);
        // the garden's path trigger runs its bell script through the story's action manager
        this->actions = Managers::ActionManager::Create();
        this->game->AttachManager(this->actions);
    }
    void SetUp() override
    {
        cottagetest::CottageGameTest::SetUp();
        if (this->HasFatalFailure())
        {
            return;
        }
        // the level's camera takes its place in the first frame, and the mouse rays go out of it
        // once it has been drawn
        this->Frame(0.02);
        this->Render();
    }
    void TearDown() override
    {
        this->actions = 0;
        this->animScripts = 0;
        this->timers = 0;
        this->counters = 0;
        this->combine = 0;
        this->inventory = 0;
        this->off = 0;
        this->scripts = 0;
        this->templates = 0;
        cottagetest::CottageGameTest::TearDown();
    }
    bool Idle()
    {
        Ptr<Message::GetActionPlayerInfo> info = Message::GetActionPlayerInfo::Create();
        this->tobin->HandleMessage(info);
        return info->GetActionClass().IsEmpty();
    }
    // a counter of the story; one nothing has counted yet is 0
    int Count(const char* name) const
    {
        return this->counters->HasCounterVariable(name) ? this->counters->GetCounter(name) : 0;
    }
    // a right click on the rope, then frames until Tobin has walked near and says his remark
    void LookAtTheRope()
    {
        Ptr<Game::Entity> rope = this->entities->GetEntityByName("BellRope", true);
        ASSERT_TRUE(rope.isvalid());
        ASSERT_TRUE(this->PointAt(rope)) << "the bell rope is in sight of the garden's camera";
        const int pulls = this->Count("RopePulls");
        this->Click(InputEvent::RightButton);
        EXPECT_EQ(pulls + 1, this->Count("RopePulls")) << "the rope sways on the look";
        EXPECT_TRUE(this->FramesUntil(400, [this] { return this->Idle() && this->off->IsOffTextShown(); }))
            << "he walks near and says his remark";
    }

    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::BehaviourScriptManager> scripts;
    Ptr<Managers::VekOffManager> off;
    Ptr<Managers::VekInventoryManager> inventory;
    Ptr<Managers::VekCombineManager> combine;
    Ptr<Managers::CounterManager> counters;
    Ptr<Managers::VekTimerManager> timers;
    Ptr<Managers::VekAnimScriptManager> animScripts;
    Ptr<Managers::ActionManager> actions;
};

TEST_F(SampleGardenVerbsGlTest, TheBellRopeSwaysOnEveryLookAndRingsTheBellOnTheFirstThreeOnly)
{
    // the path's own bell (its trigger on the way to the gate) is the path's test: off here, so
    // that every ring counted is the rope's
    Ptr<Actions::Action> pathBellOff = Actions::Action::CreateActionFromString("SetTriggerActive trigger=PathBell status=false");
    ASSERT_TRUE(pathBellOff.isvalid());
    pathBellOff->Execute();
    for (int i = 0; i < 5; i++)
    {
        SCOPED_TRACE(i);
        this->LookAtTheRope();
        EXPECT_EQ(std::min(i + 1, 3), this->Count("BellRings"));
    }
    EXPECT_EQ(5, this->Count("RopePulls"));
    Ptr<Game::Entity> rope = this->entities->GetEntityByName("BellRope", true);
    EXPECT_TRUE(rope->GetString(Attr::AttrId("LimitedScript")).IsEmpty()) << "its charges are used up";
}

// the key lies hidden in the flower bed's soil, out of the mouse's reach: the story's pick-up
// fetches it
TEST_F(SampleGardenVerbsGlTest, PickingUpTheRustyKeyHasTobinDigItOutOfTheFlowerBed)
{
    Ptr<Game::Entity> key = this->entities->GetEntityByName("Rusty Key", true);
    ASSERT_TRUE(key.isvalid());
    Ptr<Actions::Action> take = Actions::Action::CreateActionFromString("DoPickUp who=Tobin item=\"Rusty Key\"");
    ASSERT_TRUE(take.isvalid());
    take->Execute();
    // the flower bed's anim-set object at the key, whose marker, where a character kneels to dig,
    // lies 0.8 east of it on the grass
    Ptr<Game::Entity> bed = this->entities->GetEntityByName("FlowerBedSet", true);
    ASSERT_TRUE(bed.isvalid());
    const vector3 bedAt = bed->GetMatrix44(Attr::Transform).translation();
    float nearest = 100.0f;
    const bool taken = this->FramesUntil(600, [&] {
        const vector3 at = this->tobin->GetMatrix44(Attr::Transform).translation();
        nearest = std::min(nearest, vector3(at.x - bedAt.x, 0.0f, at.z - bedAt.z).len());
        return this->inventory->IsInInventory(key);
    });
    EXPECT_TRUE(taken) << "the key is in his inventory";
    EXPECT_LT(nearest, 1.5f) << "he went to the flower bed";
    EXPECT_TRUE(key->GetBool(Attr::Inventory)) << "it left the bed";
}
}
