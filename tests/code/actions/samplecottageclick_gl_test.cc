// The click road in the sample cottage over the whole engine and the built data folder: mouse
// events on the framework input reach the game's input manager, which tells a click from a
// double click, and the user-interaction manager, which finds the entity under the mouse with its
// own ray through the cottage's start camera and runs what that entity offers: the oil can's
// default interaction (taking it, by the world's "defaultactions") on a left click, a look on a
// right click; a left click on the floor sends Tobin walking there. The cursor the mouse shows over
// the floor, the oil can and Mara, and the names the things show while the mouse rests on them.
//
// The item properties that will offer the oil can's interactions are not built yet: a property
// of the test's offers what they will (examining and taking it, looking at it), so that the
// default comes from the world's table and not from the order of the offers. Mara's talk
// property offers a talk only while the dialog manager holds a dialog of hers, and this world
// reads no dialogs: a port of the test's offers the talk in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "actions/character/dopickup.h"
#include "actions/interaction/interact.h"
#include "actions/interaction/look.h"
#include "actions/interaction/talk.h"
#include "actions/item/examineitem.h"
#include "attr/frameworkattributes.h"
#include "game/gametimesource.h"
#include "game/inputtimesource.h"
#include "game/systemtimesource.h"
#include "cottagegameworld.h"
#include "input2/inputserver.h"
#include "managers/focusmanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteractionitem.h"
#include "managers/player/vekpcmanager.h"
#include "managers/story/vekoffmanager.h"
#include "message/movestop.h"
#include "msg/behaviour/gotoposition.h"
#include "msg/interaction/isclicked.h"
#include "navigation/server.h"
#include "recordingconsole.h"

namespace cottageclicktest
{
// what an entity offers on the test's behalf, on its dispatcher beside its properties (a live
// entity takes no new property): offer fills each Actions::Interact
class Offers : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(Offers);

public:
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Actions::Interact::Id);
    }
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Actions::Interact::Id) && this->offer)
        {
            this->offer(static_cast<Actions::Interact*>(msg));
        }
    }
    // an interaction of the action, on the right button or the left
    static void Offer(Actions::Interact* interact, Actions::Action* action, bool rightClick)
    {
        Ptr<Managers::UserInteractionItem> item = Managers::UserInteractionItem::Create();
        item->SetAction(action);
        item->SetRightClick(rightClick);
        interact->AddInteractionItem(item);
    }

    std::function<void(Actions::Interact*)> offer;
};

// what the oil can will offer once the item properties are built: examining it and taking it
// (in that order, so that the world's table has to choose) and, on the right button, looking;
// can is not held (the can holds the port)
void OfferTheOilCan(Actions::Interact* interact, Game::Entity* can)
{
    Ptr<Actions::ExamineItem> examine = Actions::ExamineItem::Create();
    examine->SetEntity(can);
    Offers::Offer(interact, examine, false);
    Ptr<Actions::DoPickUp> take = Actions::DoPickUp::Create();
    take->SetWhoEntity(Managers::VekPcManager::Instance()->GetPcEntity());
    take->SetItemEntity(can);
    Offers::Offer(interact, take, false);
    Ptr<Actions::Look> look = Actions::Look::Create();
    look->SetEntity(can);
    Offers::Offer(interact, look, true);
}

// what Mara's talk property offers while a dialog of hers is open: a talk
void OfferTalkingTo(Actions::Interact* interact, Game::Entity* mara)
{
    Ptr<Actions::Talk> talk = Actions::Talk::Create();
    talk->SetEntity(mara);
    Offers::Offer(interact, talk, false);
}

// what an entity hears of the click road, as "<name> <message>"
class HeardLog : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(HeardLog);

public:
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::IsClicked::Id);
        this->RegisterMessage(Message::GotoPosition::Id);
        this->RegisterMessage(Message::MoveStop::Id);
        this->RegisterMessage(Actions::DoPickUp::Id);
        this->RegisterMessage(Actions::Look::Id);
    }
    void HandleMessage(Message::Msg* msg) override
    {
        std::string what;
        if (msg->CheckId(Message::IsClicked::Id))
        {
            what = static_cast<Message::IsClicked*>(msg)->IsLeftButton() ? "clicked left" : "clicked right";
        }
        else if (msg->CheckId(Message::GotoPosition::Id))
        {
            what = "GotoPosition";
            this->lastTarget = static_cast<Message::GotoPosition*>(msg)->position;
        }
        else if (msg->CheckId(Message::MoveStop::Id))
        {
            what = "MoveStop";
        }
        else if (msg->CheckId(Actions::DoPickUp::Id))
        {
            what = "DoPickUp";
        }
        else
        {
            what = "Look";
        }
        this->heard->push_back(this->name + " " + what);
    }

    std::string name;
    std::vector<std::string>* heard = nullptr;
    vector3 lastTarget;
};
}
FOUNDATION_IMPLEMENT_CLASS(cottageclicktest::Offers, "cottageclicktest::Offers", Message::Port);
FOUNDATION_IMPLEMENT_CLASS(cottageclicktest::HeardLog, "cottageclicktest::HeardLog", Message::Port);

namespace
{
using Heard = std::vector<std::string>;
using Input2::InputEvent;

class SampleCottageClickGlTest : public cottagetest::CottageGameTest
{
protected:
    // the narrator's voice that shows the tooltips, as the game state holds it
    void AttachManagers() override
    {
        this->off = Managers::VekOffManager::Create();
        this->game->AttachManager(this->off);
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
        Ptr<cottageclicktest::Offers> talk = cottageclicktest::Offers::Create();
        Game::Entity* mara = this->mara;
        talk->offer = [mara](Actions::Interact* interact) { cottageclicktest::OfferTalkingTo(interact, mara); };
        this->mara->GetDispatcher()->AttachPort(talk);
        Ptr<cottageclicktest::Offers> offers = cottageclicktest::Offers::Create();
        Game::Entity* can = this->can;
        offers->offer = [can](Actions::Interact* interact) { cottageclicktest::OfferTheOilCan(interact, can); };
        this->can->GetDispatcher()->AttachPort(offers);
        this->Listen(this->tobin, "Tobin");
        this->Listen(this->can, "can");
        // the start camera takes its place in the first frame, and the mouse rays go out of it
        // once it has been drawn
        this->Frame(0.02);
        ASSERT_TRUE(this->graphics->BeginRender());
        this->graphics->Render();
        this->graphics->EndRender();
    }
    void TearDown() override
    {
        for (Ptr<cottageclicktest::HeardLog>& log : this->logs)
        {
            log->heard = nullptr;
        }
        this->logs.clear();
        this->can = 0;
        this->mara = 0;
        this->off = 0;
        cottagetest::CottageGameTest::TearDown();
    }

    void Listen(Game::Entity* entity, const char* name)
    {
        Ptr<cottageclicktest::HeardLog> log = cottageclicktest::HeardLog::Create();
        log->name = name;
        log->heard = &this->heard;
        entity->GetDispatcher()->AttachPort(log);
        this->logs.push_back(log);
    }
    // a frame seconds after the last one, with the mouse events of the frame
    void Frame(double seconds, const std::vector<std::pair<InputEvent::Type, int>>& events = {})
    {
        std::vector<InputEvent> put;
        for (const auto& event : events)
        {
            put.push_back(this->MouseEvent(event.first));
            put.back().SetButton(event.second);
        }
        cottagetest::CottageGameTest::Frame(seconds, put);
    }

    Ptr<Managers::VekOffManager> off;
    Ptr<Game::Entity> can;
    Ptr<Game::Entity> mara;
    std::vector<Ptr<cottageclicktest::HeardLog>> logs;
    Heard heard;
};

TEST_F(SampleCottageClickGlTest, ALeftClickOnTheOilCanTakesItByTheWorldsDefaultActions)
{
    // the world's priorities as the designers' table gives them
    const zArray<zString>& defaults = this->ui->GetDefaultActionTable();
    ASSERT_EQ(4, defaults.Size());
    EXPECT_STREQ("Actions::DoPickUp", defaults[0].Get());
    EXPECT_STREQ("Actions::Look", defaults[3].Get());

    ASSERT_TRUE(this->PointTheMouse([this] { return this->ui->GetEntityUnderMouse() == this->can; }))
        << "the oil can is in sight of the cottage's start camera";
    this->Click(InputEvent::LeftButton);
    EXPECT_EQ((Heard{"can clicked left", "Tobin MoveStop", "Tobin DoPickUp"}), this->heard);
    EXPECT_NE(this->console->lines.end(), std::find(this->console->lines.begin(), this->console->lines.end(),
                                                    "The being who=Tobin is do's pickup item=Oil Can"));
}

TEST_F(SampleCottageClickGlTest, ARightClickOnTheOilCanLooksAtIt)
{
    ASSERT_TRUE(this->PointTheMouse([this] { return this->ui->GetEntityUnderMouse() == this->can; }));
    // Tobin's point-and-click input takes the mouse on a right press while he holds the input
    // focus, and that lets go of the press every other mouse handler holds, the input manager's
    // among them: the right button reaches the click road only without it
    this->focus->SetInputFocusEntity(0);
    this->Click(InputEvent::RightButton);
    EXPECT_EQ((Heard{"can clicked right", "Tobin MoveStop", "can Look"}), this->heard);
}

TEST_F(SampleCottageClickGlTest, ALeftClickOnTheFloorSendsTobinWalkingThere)
{
    const vector3 start = this->tobin->GetMatrix44(Attr::Transform).translation();
    vector3 floor;
    ASSERT_TRUE(this->PointTheMouse([&] {
        floor = this->envQuery->GetMousePos3d();
        const vector3 away = floor - start;
        return !this->ui->GetEntityUnderMouse() && this->envQuery->HasMouseIntersection() &&
               (fabsf(floor.y) < 0.05f) && (away.len() > 1.5f) &&
               Navigation::Server::Instance()->IsValidPosition(floor);
    })) << "some of the floor is in sight and walkable";
    this->Click(InputEvent::LeftButton);
    ASSERT_EQ((Heard{"Tobin GotoPosition"}), this->heard);
    const vector3 target = this->logs[0]->lastTarget;
    EXPECT_NEAR(floor.x, target.x, 0.3f);
    EXPECT_NEAR(floor.z, target.z, 0.3f);
}

// Over the floor the mouse shows the walk cursor; over the oil can, whose default is taking it,
// the look-and-take cursor and its name; over Mara, a non-player character with a dialog, the
// talk cursor and hers. Each kind is drawn with its row of the world's cursor table.
TEST_F(SampleCottageClickGlTest, TheMouseShowsTheCursorAndTheNameOfWhatItRestsOn)
{
    using Cursor = Managers::MouseCursorManager;
    ASSERT_TRUE(this->cursors->HasCursorRecords()) << "the world has its cursor table";
    const vector3 start = this->tobin->GetMatrix44(Attr::Transform).translation();
    struct Case
    {
        const char* what;
        std::function<bool()> found;   // the mouse rests on it
        int kind;
        const char* brush;
        const char* tooltip;           // empty: none shown
    };
    const Case cases[] = {
        {"the floor",
         [&] {
             const vector3 away = this->envQuery->GetMousePos3d() - start;
             return !this->ui->GetEntityUnderMouse() && this->envQuery->HasMouseIntersection() &&
                    (away.len() > 1.5f) && Navigation::Server::Instance()->IsValidPosition(this->envQuery->GetMousePos3d());
         },
         Cursor::Walk, "cursor_walk", ""},
        {"the oil can", [&] { return this->ui->GetEntityUnderMouse() == this->can; }, Cursor::LookGrab,
         "cursor_lookgrab", "Oil Can"},
        {"Mara", [&] { return this->ui->GetEntityUnderMouse() == this->mara; }, Cursor::Talk, "cursor_talk", "Mara"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        this->off->TextDone();
        ASSERT_TRUE(this->PointTheMouse(c.found)) << c.what << " is in sight of the start camera";
        this->Frame(0.02);
        EXPECT_EQ(c.kind, this->cursors->GetCursor());
        EXPECT_STREQ(c.brush, this->cursors->GetCursorRecord(this->cursors->GetCursor()).brushName.Get());
        if (*c.tooltip)
        {
            EXPECT_EQ(Managers::VekOffManager::Tooltip, this->off->GetTextKind());
            EXPECT_STREQ(c.tooltip, this->off->GetText().Get());
        }
    }
}
}
