// The verbs on the things of the sample cottage over the whole engine and the built data folder,
// driven by mouse and key events on the framework input: a right click on the oil can has Tobin
// remark on it (the off-voice's look-at text); a left click takes it (its "Pickup" verb hands
// Tobin the pick-up, and the can leaves the table for the inventory); a left click on Mara starts
// the talk with her (the dialog manager learns that a dialog is on its way); releasing Space
// lights the hotspots in sight (their glow changes the picture).
//
// Tobin's sequences are played by his action player and his pick-up by his behaviour property, as
// his blueprint gives them; the managers the pick-up needs are attached as the game has them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "message/settransform.h"
#include "actions/character/dopickup.h"
#include "actions/sequenceaction.h"
#include "attr/frameworkattributes.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "cottagegameworld.h"
#include "gfx2/zgfxserver2.h"
#include "input2/inputserver.h"
#include "input2/key.h"
#include "managers/envquerymanager.h"
#include "managers/anim/vekanimscriptmanager.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "managers/focusmanager.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/scripttemplatemanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekoffmanager.h"
#include "msg/behaviour/actionstart.h"
#include "properties/behaviour/actionplayerproperty.h"
#include "properties/behaviour/behaviourproperty.h"
#include "properties/interaction/hotspotproperty.h"

namespace sampleverbstest
{
// Tobin's stand-in where his blueprint has no action player: a handed sequence of instant
// actions (a remark) runs at once, when asked. Notes the pick-ups he is handed.
class StandInPlayer : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(StandInPlayer);

public:
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::ActionStart::Id);
        this->RegisterMessage(Actions::DoPickUp::Id);
    }
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Actions::DoPickUp::Id))
        {
            this->pickUps.push_back(static_cast<Actions::DoPickUp*>(msg));
            return;
        }
        if (this->playsSequences)
        {
            Ptr<Actions::Action> action = static_cast<Message::ActionStart*>(msg)->GetAction();
            action->SetEntity(this->owner);
            action->Execute();
        }
    }
    bool playsSequences = false;
    Game::Entity* owner = nullptr;
    std::vector<Ptr<Actions::DoPickUp>> pickUps;
};
}
FOUNDATION_IMPLEMENT_CLASS(sampleverbstest::StandInPlayer, "sampleverbstest::StandInPlayer", Message::Port);

namespace
{
using Input2::InputEvent;

class SampleVerbsGlTest : public cottagetest::CottageGameTest
{
protected:
    void AttachManagers() override
    {
        this->templates = Managers::ScriptTemplateManager::Create();
        this->game->AttachManager(this->templates);
        this->off = Managers::VekOffManager::Create();
        this->game->AttachManager(this->off);
        this->inventory = Managers::VekInventoryManager::Create();
        this->game->AttachManager(this->inventory);
        this->dialogs = Managers::VekDialogManager::Create();
        this->game->AttachManager(this->dialogs);
        // the pick-up's animation scripts and the combine mode it sets, as the game has them
        this->combine = Managers::VekCombineManager::Create();
        this->game->AttachManager(this->combine);
        this->animScripts = Managers::VekAnimScriptManager::Create();
        this->game->AttachManager(this->animScripts);
    }
    void SetUp() override
    {
        cottagetest::CottageGameTest::SetUp();
        if (this->HasFatalFailure())
        {
            return;
        }
        this->can = this->entities->GetEntityByName("Oil Can", true);
        ASSERT_TRUE(this->can.isvalid());
        this->mara = this->entities->GetEntityByName("Mara", true);
        ASSERT_TRUE(this->mara.isvalid());
        this->player = sampleverbstest::StandInPlayer::Create();
        this->player->owner = this->tobin;
        this->tobin->GetDispatcher()->AttachPort(this->player);
        // the start camera takes its place in the first frame, and the mouse rays go out of it
        // once it has been drawn
        this->Frame(0.02);
        this->Render();
    }
    void TearDown() override
    {
        // the noted pick-ups hold Tobin, who holds the stand-in: let go of them, or the ring
        // outlives the world
        if (this->player.isvalid())
        {
            this->player->pickUps.clear();
        }
        this->player = 0;
        this->can = 0;
        this->mara = 0;
        this->animScripts = 0;
        this->combine = 0;
        this->dialogs = 0;
        this->inventory = 0;
        this->off = 0;
        this->templates = 0;
        cottagetest::CottageGameTest::TearDown();
    }
    // the picture on screen, as the display shows it
    std::vector<uint32_t> Picture()
    {
        this->Render();
        const zDisplayMode2& mode = zGfxServer2::Instance()->GetDisplayMode();
        return d3d9rsrc::ReadRenderTarget(nullptr, mode.GetWidth(), mode.GetHeight());
    }

    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::VekOffManager> off;
    Ptr<Managers::VekInventoryManager> inventory;
    Ptr<Managers::VekDialogManager> dialogs;
    Ptr<Managers::VekCombineManager> combine;
    Ptr<Managers::VekAnimScriptManager> animScripts;
    Ptr<sampleverbstest::StandInPlayer> player;
    Ptr<Game::Entity> can;
    Ptr<Game::Entity> mara;
};

TEST_F(SampleVerbsGlTest, ARightClickOnTheOilCanHasTobinRemarkOnIt)
{
    ASSERT_TRUE(this->PointAt(this->can)) << "the oil can is in sight of the cottage's start camera";
    // Tobin's point-and-click input takes a right press while he holds the input focus
    this->focus->SetInputFocusEntity(0);
    this->player->playsSequences = !this->tobin->HasActiveProperty(Properties::ActionPlayerProperty::RTTI);
    if (this->player->playsSequences)
    {
        // the stand-in plays no walk: Tobin looks from where he stands
        this->clicks->SetMoveState(false);
    }
    this->Click(InputEvent::RightButton);
    // Tobin walks within reach of the can first; the tooltip of the thing under the mouse shows meanwhile
    for (int i = 0; i < 400 && (zString("An oil can.") != this->off->GetText()); i++)
    {
        this->Frame(0.05);
    }
    EXPECT_EQ(Managers::VekOffManager::LookAt, this->off->GetTextKind());
    EXPECT_STREQ("An oil can.", this->off->GetText().Get());
}

TEST_F(SampleVerbsGlTest, ALeftClickOnTheOilCanTakesItFromTheTableIntoTheInventory)
{
    ASSERT_TRUE(this->tobin->HasActiveProperty(Properties::BehaviourProperty::RTTI));
    ASSERT_TRUE(this->tobin->HasActiveProperty(Properties::ActionPlayerProperty::RTTI));
    ASSERT_TRUE(this->PointAt(this->can));
    this->Click(InputEvent::LeftButton);
    ASSERT_EQ(1u, this->player->pickUps.size()) << "the can's pick-up verb reaches Tobin";
    EXPECT_EQ(this->can.get(), this->player->pickUps[0]->GetItemEntity());
    EXPECT_EQ(this->tobin.get(), this->player->pickUps[0]->GetWhoEntity());
    // the can's tooltip was on screen as he was told (the mouse is over it): it does not hold him up
    EXPECT_EQ(Managers::VekOffManager::Tooltip, this->off->GetTextKind());
    EXPECT_FALSE(this->off->IsOffTextShown()) << "a tooltip is no remark";
    // he walks to the table's marker, where a character stands to take from it, and takes it there
    const vector3 marker(1.0f, 0.0f, 0.9f);
    float nearest = 100.0f;
    for (int i = 0; i < 400 && !this->inventory->IsInInventory(this->can); i++)
    {
        this->Frame(0.05);
        const vector3 at = this->tobin->GetMatrix44(Attr::Transform).translation();
        nearest = std::min(nearest, (vector3(at.x, 0.0f, at.z) - marker).len());
    }
    EXPECT_LT(nearest, 0.35f) << "Tobin walked to the table";
    EXPECT_TRUE(this->inventory->IsInInventory(this->can));
    EXPECT_TRUE(this->can->GetBool(Attr::Inventory)) << "it left the table";
}

TEST_F(SampleVerbsGlTest, ALeftClickOnMaraStartsHerDialog)
{
    ASSERT_TRUE(this->dialogs->HasDialogs("Mara", false)) << "the world's dialog of hers is open";
    ASSERT_TRUE(this->PointAt(this->mara));
    this->Click(InputEvent::LeftButton);
    EXPECT_TRUE(this->dialogs->IsDialogStarting()) << "the talk is on its way";
}

TEST_F(SampleVerbsGlTest, ReleasingSpaceLightsTheHotspotsInSight)
{
    Properties::HotspotProperty* hotspot =
        static_cast<Properties::HotspotProperty*>(this->can->FindProperty(Properties::HotspotProperty::RTTI));
    ASSERT_NE(nullptr, hotspot);
    this->Frame(0.02);
    const std::vector<uint32_t> before = this->Picture();
    InputEvent down;
    down.SetType(InputEvent::KeyDown);
    down.SetKey(Input2::Space);
    InputEvent up;
    up.SetType(InputEvent::KeyUp);
    up.SetKey(Input2::Space);
    this->Frame(0.02, {down});
    EXPECT_FALSE(hotspot->IsGlowing()) << "not on the press";
    this->Frame(0.02, {up});
    EXPECT_TRUE(hotspot->IsGlowing()) << "on the release";
    this->Frame(0.02);
    const std::vector<uint32_t> after = this->Picture();
    ASSERT_EQ(before.size(), after.size());
    int changed = 0;
    for (size_t i = 0; i < before.size(); i++)
    {
        const uint32_t a = before[i];
        const uint32_t b = after[i];
        int d = 0;
        for (int shift = 0; shift < 24; shift += 8)
        {
            d += std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
        }
        changed += (d > 60) ? 1 : 0;
    }
    EXPECT_GT(changed, 20) << "the glows show";
    this->Frame(5.1);
    EXPECT_FALSE(hotspot->IsGlowing()) << "five seconds later the glow is over";
}
}

namespace
{
// The verbs' world with the game camera's manager, which carries the close-ups, and the safe
// minigame it asks
class SampleCloseUpGlTest : public SampleVerbsGlTest
{
protected:
    void AttachManagers() override
    {
        SampleVerbsGlTest::AttachManagers();
        this->camera = Managers::VekCameraManager::Create();
        this->safe = Managers::VekSafeMinigameManager::Create();
        this->game->AttachManager(this->camera);
        this->game->AttachManager(this->safe);
    }
    void SetUp() override
    {
        SampleVerbsGlTest::SetUp();
        if (this->HasFatalFailure())
        {
            return;
        }
        this->shelf = this->entities->GetEntityByName("Shelf", true);
        ASSERT_TRUE(this->shelf.isvalid());
    }
    void TearDown() override
    {
        this->shelf = 0;
        this->safe = 0;
        this->camera = 0;
        SampleVerbsGlTest::TearDown();
    }
    int State() const { return this->ui->GetGameState(); }

    Ptr<Managers::VekCameraManager> camera;
    Ptr<Managers::VekSafeMinigameManager> safe;
    Ptr<Game::Entity> shelf;
};

// The shelf's look is a close-up: the camera goes to the shelf's view and the close-up begins once
// it looks at the shelf; a click on the shelf (a thing) leaves it on, a click on empty space ends it
TEST_F(SampleCloseUpGlTest, TheShelfsCloseUpEndsOnAClickOnEmptySpaceNotOnAClickOnAThing)
{
    // Tobin by the north wall, where the room's camera turns to show the shelf (the frames are the
    // test's own: the camera has followed him at their end)
    matrix44 m = this->tobin->GetMatrix44(Attr::Transform);
    m.set_translation(vector3(-2.0f, 0.0f, -2.0f));
    Ptr<Message::SetTransform> place = Message::SetTransform::Create();
    place->SetMatrix(m);
    this->tobin->HandleMessage(place);
    this->FramesUntil(100, [] { return false; });
    ASSERT_TRUE(this->PointAt(this->shelf)) << "the shelf is in sight once Tobin stands by the north wall";
    this->Click(InputEvent::RightButton);
    ASSERT_TRUE(this->FramesUntil(200, [&] { return Managers::UserInteraction::CloseUp == this->State(); }))
        << "the camera arrives at the shelf";
    EXPECT_EQ(this->shelf.get(), this->camera->GetFocusEntity());

    ASSERT_TRUE(this->PointAt(this->shelf)) << "the shelf fills the close-up's view";
    this->Click(InputEvent::LeftButton);
    this->FramesUntil(10, [] { return false; });
    EXPECT_EQ(Managers::UserInteraction::CloseUp, this->State()) << "a click on a thing";

    ASSERT_TRUE(this->PointTheMouse([this] { return !this->envQuery->GetEntityUnderMouse(); }))
        << "some empty space in the close-up's view";
    this->Click(InputEvent::LeftButton);
    EXPECT_TRUE(this->FramesUntil(20, [&] { return Managers::UserInteraction::Normal == this->State(); }))
        << "a click on empty space ends it";
    EXPECT_NE(this->shelf.get(), this->camera->GetFocusEntity()) << "the camera is Tobin's again";
}
}
