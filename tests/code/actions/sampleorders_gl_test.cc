// Tobin and Mara take orders in the sample cottage, over the whole engine and the built data
// folder: mouse events on the framework input reach the game's input manager, which sends Tobin
// a walk target (Message::GotoPosition); his behaviour property turns it into a turn and a walk
// by the game's path, which his action player runs frame by frame. Mara's "Behaviour" names
// "MaraGreets", which turns her to Tobin when he comes near. The table is an anim-set object
// whose scene text marks where a character stands to take something from it. A walk saved half
// way goes on after loading.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actions/behaviour/performgoto.h"
#include "actions/sequenceaction.h"
#include "attr/frameworkattributes.h"
#include "cottagegameworld.h"
#include "managers/anim/vekanimscriptmanager.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/story/vekoffmanager.h"
#include "managers/variables/countermanager.h"
#include "managers/variables/vektimermanager.h"
#include "story/action.h"
#include "managers/scripttemplatemanager.h"
#include "msg/anim/getanimsetdata.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "msg/behaviour/getbehaviourinfo.h"
#include "message/settransform.h"
#include "msg/behaviour/gotoposition.h"
#include "navigation/server.h"
#include "properties/anim/animsetproperty.h"
#include "properties/behaviour/actionplayerproperty.h"

namespace sampleorderstest
{
// the walk targets an entity is sent, with their run flag
class WalkLog : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(WalkLog);

public:
    void SetupAcceptedMessages() override { this->RegisterMessage(Message::GotoPosition::Id); }
    void HandleMessage(Message::Msg* msg) override
    {
        auto* go = static_cast<Message::GotoPosition*>(msg);
        this->targets.push_back(go->position);
        this->fast.push_back(go->fast);
    }
    std::vector<vector3> targets;
    std::vector<bool> fast;
};
}
FOUNDATION_IMPLEMENT_CLASS(sampleorderstest::WalkLog, "sampleorderstest::WalkLog", Message::Port);

namespace
{
using Input2::InputEvent;

float Flat(const vector3& a, const vector3& b)
{
    vector3 d = b - a;
    d.y = 0.0f;
    return d.len();
}

class SampleOrdersGlTest : public cottagetest::CottageGameTest
{
protected:
    // the behaviour scripts (Mara's machine, Tobin's bell clock) with the timers and counters
    // they ask and set, and the animation scripts, as the game state has them
    void AttachManagers() override
    {
        this->counters = Managers::CounterManager::Create();
        this->game->AttachManager(this->counters);
        this->timers = Managers::VekTimerManager::Create();
        this->game->AttachManager(this->timers);
        // the block tables of the scripts, as the application holds them
        this->templates = Managers::ScriptTemplateManager::Create();
        this->templates->OnActivate();
        this->scripts = Managers::BehaviourScriptManager::Create();
        this->game->AttachManager(this->scripts);
        this->animScripts = Managers::VekAnimScriptManager::Create();
        this->game->AttachManager(this->animScripts);
        // the narrator's voice that tells what was picked up, and the inventory it goes into
        this->off = Managers::VekOffManager::Create();
        this->game->AttachManager(this->off);
        this->inventory = Managers::VekInventoryManager::Create();
        this->game->AttachManager(this->inventory);
    }
    void SetUp() override
    {
        cottagetest::CottageGameTest::SetUp();
        if (this->HasFatalFailure())
        {
            return;
        }
        this->mara = this->entities->GetEntityByName("Mara", true);
        ASSERT_TRUE(this->mara.isvalid());
        this->walks = sampleorderstest::WalkLog::Create();
        this->tobin->GetDispatcher()->AttachPort(this->walks);
        // the start camera takes its place in the first frame, and the mouse rays go out of it
        // once it has been drawn
        this->Frame(0.02);
        ASSERT_TRUE(this->graphics->BeginRender());
        this->graphics->Render();
        this->graphics->EndRender();
    }
    void TearDown() override
    {
        this->walks = 0;
        this->mara = 0;
        this->animScripts = 0;
        this->off = 0;
        this->inventory = 0;
        this->scripts = 0;
        this->timers = 0;
        this->counters = 0;
        cottagetest::CottageGameTest::TearDown();
        if (this->templates.isvalid())
        {
            this->templates->OnDeactivate();
            this->templates = 0;
        }
    }

    InputEvent MouseEvent(InputEvent::Type type, int button = 0) const
    {
        InputEvent e;
        e.SetType(type);
        e.SetButton(button);
        e.SetRelMousePos(this->mousePos);
        e.SetAbsMousePos(vector2(this->mousePos.x * 1024.0f, this->mousePos.y * 768.0f));
        return e;
    }
    // the mouse on the first point of a grid over the screen that lies on walkable floor at least
    // away from Tobin
    bool PointAtFloor(float away, vector3& floor)
    {
        const vector3 start = this->tobin->GetMatrix44(Attr::Transform).translation();
        for (int y = 1; y < 48; y++)
        {
            for (int x = 1; x < 64; x++)
            {
                this->mousePos = vector2(x / 64.0f, y / 48.0f);
                this->input->PutEvent(this->MouseEvent(InputEvent::MouseMove));
                this->envQuery->OnFrame();
                floor = this->envQuery->GetMousePos3d();
                if (!this->ui->GetEntityUnderMouse() && this->envQuery->HasMouseIntersection() &&
                    (fabsf(floor.y) < 0.05f) && (Flat(floor, start) > away) &&
                    Navigation::Server::Instance()->IsValidPosition(floor))
                {
                    return true;
                }
            }
        }
        return false;
    }
    // frames of seconds each until done says so or the count runs out
    template <class Pred> bool FramesUntil(int count, double seconds, Pred done)
    {
        for (int i = 0; i < count; i++)
        {
            this->Frame(seconds);
            if (done())
            {
                return true;
            }
        }
        return false;
    }
    std::string Running(Game::Entity* entity)
    {
        Ptr<Message::GetActionPlayerInfo> info = Message::GetActionPlayerInfo::Create();
        entity->HandleMessage(info);
        return info->GetActionClass().Get();
    }
    vector3 TobinAt() const { return this->tobin->GetMatrix44(Attr::Transform).translation(); }

    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::BehaviourScriptManager> scripts;
    Ptr<Managers::CounterManager> counters;
    Ptr<Managers::VekTimerManager> timers;
    Ptr<Managers::VekAnimScriptManager> animScripts;
    Ptr<Managers::VekOffManager> off;
    Ptr<Managers::VekInventoryManager> inventory;
    Ptr<Game::Entity> mara;
    Ptr<sampleorderstest::WalkLog> walks;
    vector2 mousePos;
};

TEST_F(SampleOrdersGlTest, AClickOnTheFloorTurnsTobinAndWalksHimThereOnce)
{
    vector3 floor;
    ASSERT_TRUE(this->PointAtFloor(1.5f, floor)) << "some of the floor is in sight and walkable";
    this->Frame(0.02, {this->MouseEvent(InputEvent::MouseButtonDown, InputEvent::LeftButton)});
    this->Frame(0.1, {this->MouseEvent(InputEvent::MouseButtonUp, InputEvent::LeftButton)});
    this->Frame(0.15);
    ASSERT_EQ(1u, this->walks->targets.size());
    EXPECT_FALSE(this->walks->fast[0]);
    const vector3 target = this->walks->targets[0];
    const float before = Flat(this->TobinAt(), target);
    // his action player takes the sequence over: the turn (played on his turn clip), then the walk
    // by the path, which he starts facing his way
    ASSERT_TRUE(this->FramesUntil(20, 0.02, [&] { return !this->Running(this->tobin).empty(); }));
    ASSERT_TRUE(this->FramesUntil(200, 0.02, [&] { return this->Running(this->tobin) == "Actions::PerformGoto"; }))
        << "the turn ends and the walk begins";
    const matrix44 m = this->tobin->GetMatrix44(Attr::Transform);
    vector3 facing = m.z_axis() * -1.0f;
    vector3 way = target - m.translation();
    facing.y = 0.0f;
    way.y = 0.0f;
    facing.norm();
    way.norm();
    EXPECT_GT(dot(facing, way), 0.7f) << "turned towards the path";
    EXPECT_TRUE(this->FramesUntil(400, 0.02, [&] { return this->Running(this->tobin).empty(); }));
    EXPECT_LT(Flat(this->TobinAt(), target), 0.5f) << "from " << before;
    EXPECT_EQ(1u, this->walks->targets.size()) << "one click, one walk";
}

// A press and release that arrive within one slow frame are a click all the same
TEST_F(SampleOrdersGlTest, APressAndReleaseInOneSlowFrameIsOneClick)
{
    vector3 floor;
    ASSERT_TRUE(this->PointAtFloor(1.5f, floor));
    this->Frame(0.5, {this->MouseEvent(InputEvent::MouseButtonDown, InputEvent::LeftButton),
                      this->MouseEvent(InputEvent::MouseButtonUp, InputEvent::LeftButton)});
    this->Frame(0.5);
    this->Frame(0.02);
    ASSERT_EQ(1u, this->walks->targets.size());
    EXPECT_TRUE(this->FramesUntil(20, 0.02, [&] { return !this->Running(this->tobin).empty(); }));
}

TEST_F(SampleOrdersGlTest, ADoubleClickOnTheFloorRunsTobinThere)
{
    vector3 floor;
    ASSERT_TRUE(this->PointAtFloor(1.5f, floor));
    this->Frame(0.02, {this->MouseEvent(InputEvent::MouseButtonDown, InputEvent::LeftButton)});
    this->Frame(0.05, {this->MouseEvent(InputEvent::MouseButtonUp, InputEvent::LeftButton)});
    this->Frame(0.05, {this->MouseEvent(InputEvent::MouseButtonDown, InputEvent::LeftButton),
                       this->MouseEvent(InputEvent::MouseButtonDoubleClick, InputEvent::LeftButton)});
    this->Frame(0.05, {this->MouseEvent(InputEvent::MouseButtonUp, InputEvent::LeftButton)});
    this->Frame(0.3);
    ASSERT_FALSE(this->walks->fast.empty());
    EXPECT_TRUE(this->walks->fast.back()) << "the double click runs";
    EXPECT_TRUE(this->FramesUntil(50, 0.02, [&] { return this->Running(this->tobin) == "Actions::PerformGoto"; }));
}

TEST_F(SampleOrdersGlTest, MarasBehaviourRunsAndTurnsHerToTobinWhenHeComesWithinTwo)
{
    Ptr<Message::GetBehaviourInfo> info = Message::GetBehaviourInfo::Create();
    this->mara->HandleMessage(info);
    EXPECT_STREQ("MaraGreets", info->GetBehaviour().Get());
    EXPECT_STREQ("idle", info->GetState().Get());
    // Tobin put 1.5 in front of her
    const vector3 maraAt = this->mara->GetMatrix44(Attr::Transform).translation();
    matrix44 near = this->tobin->GetMatrix44(Attr::Transform);
    near.set_translation(vector3(maraAt.x + 1.5f, 0.0f, maraAt.z));
    Ptr<Message::SetTransform> place = Message::SetTransform::Create();
    place->SetMatrix(near);
    this->tobin->HandleMessage(place);
    EXPECT_TRUE(this->FramesUntil(100, 0.02, [&] {
        Ptr<Message::GetBehaviourInfo> now = Message::GetBehaviourInfo::Create();
        this->mara->HandleMessage(now);
        return now->GetState() == "greeting";
    })) << "she greets him";
    // her turn is handed to her action player, which runs it from the next frame on her turn clip
    EXPECT_TRUE(this->FramesUntil(200, 0.02, [&] { return this->Running(this->mara).empty(); })) << "her turn ends";
    // she faces him (she looks along her negative z)
    const matrix44 m = this->mara->GetMatrix44(Attr::Transform);
    vector3 facing = m.z_axis() * -1.0f;
    vector3 toTobin = this->TobinAt() - m.translation();
    facing.y = 0.0f;
    toTobin.y = 0.0f;
    facing.norm();
    toTobin.norm();
    EXPECT_GT(dot(facing, toTobin), 0.8f);
}

// the table's scene text marks where a character stands to take from it: in front of its -z side,
// facing the table
TEST_F(SampleOrdersGlTest, TheTablesAnimSetObjectAnswersWhereToStandFromItsSceneText)
{
    Ptr<Game::Entity> table = this->entities->GetEntityByName("TableSet", true);
    ASSERT_TRUE(table.isvalid());
    Ptr<Message::GetAnimSetData> ask = Message::GetAnimSetData::Create();
    ask->SetState("pickup");
    table->HandleMessage(ask);
    ASSERT_FALSE(ask->GetNotFound());
    EXPECT_STREQ("TakeFromTable", ask->GetScriptId().Get());
    EXPECT_FALSE(ask->GetSingleMarker());
    const vector3 at = ask->GetStartTransform().translation();
    EXPECT_NEAR(1.0f, at.x, 1e-4f);
    EXPECT_NEAR(0.9f, at.z, 1e-4f);
    EXPECT_NEAR(1.0f, ask->GetStartTransform().z_axis().z * -1.0f, 1e-4f) << "a character there looks into the table";
    EXPECT_TRUE(Navigation::Server::Instance()->IsValidPosition(at)) << "Tobin can stand there";
    Ptr<Message::GetAnimSetData> other = Message::GetAnimSetData::Create();
    other->SetState("dig");
    table->HandleMessage(other);
    EXPECT_TRUE(other->GetNotFound());
}

TEST_F(SampleOrdersGlTest, AGameSavedHalfWayThroughAWalkGoesOnWithItAfterLoading)
{
    vector3 floor;
    ASSERT_TRUE(this->PointAtFloor(2.0f, floor));
    this->Frame(0.02, {this->MouseEvent(InputEvent::MouseButtonDown, InputEvent::LeftButton)});
    this->Frame(0.1, {this->MouseEvent(InputEvent::MouseButtonUp, InputEvent::LeftButton)});
    this->Frame(0.15);
    ASSERT_EQ(1u, this->walks->targets.size());
    const vector3 target = this->walks->targets[0];
    ASSERT_TRUE(this->FramesUntil(200, 0.02, [&] { return this->Running(this->tobin) == "Actions::PerformGoto"; }));
    this->Frame(0.1);
    this->Frame(0.1);
    const float halfWay = Flat(this->TobinAt(), target);
    ASSERT_GT(halfWay, 0.3f) << "still on his way";

    this->tobin->GetDispatcher()->RemovePort(this->walks);
    ASSERT_TRUE(this->saveGames->SaveGame("walk"));
    gamestatetest::LeaveWorld();
    this->tobin = 0;
    ASSERT_TRUE(this->saveGames->LoadGame("walk"));
    this->tobin = this->pcs->GetPcEntity();
    ASSERT_TRUE(this->tobin.isvalid());
    EXPECT_NEAR(halfWay, Flat(this->TobinAt(), target), 0.2f);
    EXPECT_TRUE(this->FramesUntil(400, 0.02, [&] {
        return this->Running(this->tobin).empty() && Flat(this->TobinAt(), target) < 0.5f;
    })) << "he went on to the target: " << Flat(this->TobinAt(), target);
}

// Taking the oil can: Tobin walks to the table's marker, kneels there and the can goes into his
// inventory at the pick-up's hot spot
TEST_F(SampleOrdersGlTest, PickingUpTheOilCanWalksTobinToTheTablesMarkerAndTakesIt)
{
    Ptr<Game::Entity> can = this->entities->GetEntityByName("Oil Can", true);
    ASSERT_TRUE(can.isvalid());
    Ptr<Actions::Action> take = Actions::Action::CreateActionFromString("DoPickUp who=Tobin item=\"Oil Can\"");
    ASSERT_TRUE(take.isvalid());
    take->Execute();
    const vector3 marker(1.0f, 0.0f, 0.9f);
    float nearest = Flat(this->TobinAt(), marker);
    const bool taken = this->FramesUntil(600, 0.02, [&] {
        nearest = std::min(nearest, Flat(this->TobinAt(), marker));
        return this->inventory->IsInInventory(can);
    });
    EXPECT_LT(nearest, 0.35f) << "he went to the table's marker";
    EXPECT_TRUE(taken) << "the can is in his inventory";
}
}
