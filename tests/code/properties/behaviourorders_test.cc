// The behaviour property's orders on walking beings of the game world: a click's walk turns to
// the path first, and is dropped while the being is busy, off the map, or cancels a talk under
// way; anim sets play their script's states after the walk to their marker, as often as asked;
// transfers wait for their fade and come once per entry; level data an order lacks is logged and
// the order dropped.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "actions/anim/doanimsetex.h"
#include "actions/anim/playanimationex.h"
#include "actions/behaviour/performgoto.h"
#include "actions/behaviour/performmoveandturnto.h"
#include "actions/character/doanimset.h"
#include "actions/character/dopickup.h"
#include "actions/character/dotransfer.h"
#include "actions/character/dotransform.h"
#include "actions/sequenceaction.h"
#include "attr/attributedefinitionbase.h"
#include "gametestclasses.h"
#include "kernel/zkernelserver.h"
#include "managers/anim/vekanimscriptmanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekoffmanager.h"
#include "managers/interaction/userinteraction.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "actions/anim/setbaseanim.h"
#include "message/gfxsetanimation.h"
#include "message/movestop.h"
#include "movementworld.h"
#include "msg/anim/getanimsetdata.h"
#include "msg/behaviour/actionstop.h"
#include "msg/behaviour/actionstart.h"
#include "msg/behaviour/gotoposition.h"
#include "msg/location/transfertolocation.h"
#include "navigation/map.h"
#include "navigation/path3d.h"
#include "navigation/server.h"
#include "properties/anim/animsetproperty.h"
#include "properties/behaviour/actionplayerproperty.h"
#include "properties/behaviour/behaviourproperty.h"
#include "scene/ztransformnode.h"
#include "stripmap.h"

namespace behaviourorderstest
{
// the transfers an entity is told to make, as "<level>/<entry>"
class TransferLog : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(TransferLog);

public:
    void SetupAcceptedMessages() override { this->RegisterMessage(Message::TransferToLocation::Id); }
    void HandleMessage(Message::Msg* msg) override
    {
        auto* t = static_cast<Message::TransferToLocation*>(msg);
        this->transfers.push_back(std::string(t->locationName.Get()) + "/" + t->entryName.Get());
    }
    std::vector<std::string> transfers;
};
}
FOUNDATION_IMPLEMENT_CLASS(behaviourorderstest::TransferLog, "behaviourorderstest::TransferLog", Message::Port);

namespace behaviourorderstest
{
// string attributes of the world's tables on an entity, with their values, added as the entity
// is set up
class WorldAttrs : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(WorldAttrs);

public:
    void SetupDefaultAttributes() override
    {
        Game::Property::SetupDefaultAttributes();
        for (const auto& attr : this->values)
        {
            this->GetEntity()->AddAttr(Attr::AttrId(attr.first.c_str()));
        }
    }
    void OnActivate() override
    {
        Game::Property::OnActivate();
        for (const auto& attr : this->values)
        {
            this->GetEntity()->SetString(Attr::AttrId(attr.first.c_str()), attr.second.c_str());
        }
    }
    std::vector<std::pair<std::string, std::string>> values;
};
}
FOUNDATION_IMPLEMENT_CLASS(behaviourorderstest::WorldAttrs, "behaviourorderstest::WorldAttrs", Game::Property);

namespace behaviourorderstest
{
// an action player that says it runs an action of the class, and counts the sequences it is handed
class SaysItRuns : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(SaysItRuns);

public:
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::GetActionPlayerInfo::Id);
        this->RegisterMessage(Message::ActionStart::Id);
        Game::Property::SetupAcceptedMessages();
    }
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Message::GetActionPlayerInfo::Id))
        {
            static_cast<Message::GetActionPlayerInfo*>(msg)->SetActionClass(this->running);
        }
        else
        {
            this->started++;
        }
    }
    zString running;
    int started = 0;
};

// what an order sends the being itself: its stops and the animations it is given
class HeardAnimations : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(HeardAnimations);

public:
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::MoveStop::Id);
        this->RegisterMessage(Message::GfxSetAnimation::Id);
    }
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Message::MoveStop::Id))
        {
            this->heard.push_back("MoveStop");
            return;
        }
        auto* anim = static_cast<Message::GfxSetAnimation*>(msg);
        char line[120];
        snprintf(line, sizeof(line), "base %s fade %.2f", anim->GetBaseAnimation().Get(), anim->GetFadeTime());
        this->heard.push_back(line);
    }
    std::vector<std::string> heard;
};
}
FOUNDATION_IMPLEMENT_CLASS(behaviourorderstest::SaysItRuns, "behaviourorderstest::SaysItRuns", Game::Property);
FOUNDATION_IMPLEMENT_CLASS(behaviourorderstest::HeardAnimations, "behaviourorderstest::HeardAnimations", Message::Port);


namespace
{
using Strings = std::vector<std::string>;
using Attrs = std::vector<std::pair<std::string, std::string>>;

Ptr<behaviourorderstest::WorldAttrs> With(const Attrs& values)
{
    Ptr<behaviourorderstest::WorldAttrs> prop = behaviourorderstest::WorldAttrs::Create();
    prop->values = values;
    return prop;
}

// a string attribute of the world's tables, known to the test's world too
void WorldAttr(const char* name)
{
    if (!Attr::AttrId::IsValidName(name))
    {
        Attr::AttributeDefinitionBase::RegisterDynamicAttribute(name, Attr::StringType, Attr::ReadWrite);
    }
}

class BehaviourOrdersTest : public gametest::MovementWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back(
            "CREATE TABLE '_Template_AnimScriptList' ( \"AnimScriptID\" TEXT,\"ScriptState\" TEXT,\"Animation\" TEXT,"
            "\"HotSpot\" TEXT,\"HotSpotFrames\" TEXT,\"HotSpotDataID\" TEXT,\"Loops\" INTEGER,\"Sequence\" INTEGER,"
            "\"MSE_BaseBlending\" INTEGER,\"NextScriptState\" TEXT,\"PivotInterpolation\" INTEGER,\"AnimationFadeIn\" REAL)");
        // A goes on to B; C goes on to no state
        statements.push_back("INSERT INTO _Template_AnimScriptList VALUES ('Shelf', 'A', 'Aufheben', '', '', '', 1, 1, 0, 'B', 0, 0.0)");
        statements.push_back("INSERT INTO _Template_AnimScriptList VALUES ('Shelf', 'B', 'Idle', '', '', '', 1, 0, 0, '', 0, 0.0)");
        statements.push_back("INSERT INTO _Template_AnimScriptList VALUES ('Shelf', 'C', 'Idle', '', '', '', 1, 1, 0, '', 0, 0.0)");
        statements.push_back(
            "CREATE TABLE '_Template_HotSpotDataTable' ( \"HotSpotDataID\" TEXT,\"HotSpotActions\" TEXT,\"HardPoint\" TEXT,"
            "\"Plug\" TEXT,\"Unplug\" TEXT,\"Item\" TEXT)");
        // taking from the shelf: with a hand and a pocket, or with one hot spot alone
        statements.push_back("INSERT INTO _Template_AnimScriptList VALUES ('Shelf', 'Take', 'Aufheben', 'grab;let', "
                             "'25;36', 'ShelfGrab;ShelfLet', 1, 0, 0, '', 0, 0.0)");
        statements.push_back("INSERT INTO _Template_AnimScriptList VALUES ('Shelf', 'Snatch', 'Aufheben', 'grab', "
                             "'25', 'ShelfSnatch', 1, 0, 0, '', 0, 0.0)");
        statements.push_back("INSERT INTO _Template_HotSpotDataTable VALUES ('ShelfGrab', '', 'hand_r;belt', 'no;no', "
                             "'no;yes', 'x;y')");
        statements.push_back("INSERT INTO _Template_HotSpotDataTable VALUES ('ShelfLet', '', 'hand_r', 'yes', 'no', 'x')");
        statements.push_back("INSERT INTO _Template_HotSpotDataTable VALUES ('ShelfSnatch', '', 'hand_r', 'yes', 'no', 'x')");
        // the player character's category, its entities bound to rows of "Item"
        statements.push_back("INSERT INTO _Categories VALUES ('PC', 0, 0, '', '_Instance_PC')");
        statements.push_back("CREATE TABLE '_Instance_PC' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"_Level\" TEXT)");
    }
    void SetUp() override
    {
        gametest::MovementWorldTest::SetUp();
        for (const char* name : {"AnimSetObject", "ScriptState", "PickUpGraphics", "TargetLevel", "TargetEntry"})
        {
            WorldAttr(name);
        }
        this->nav = Navigation::Server::Create();
        this->nav->Open();
        this->animScripts = Managers::VekAnimScriptManager::Create();
        this->animScripts->OnLoad();
        this->behaviour = Properties::BehaviourProperty::Create();
        this->player = Properties::ActionPlayerProperty::Create();
        this->tobin = this->Being("Tobin", 0.0f, 0.0f, 0.0f, {this->behaviour.get(), this->player.get()});
        this->pcs->SetPcEntity(this->tobin);
    }
    void TearDown() override
    {
        this->pcs->SetPcEntity(nullptr);
        this->tobin = 0;
        this->behaviour = 0;
        this->player = 0;
        this->animScripts = 0;
        this->nav->Close();
        this->nav = 0;
        gametest::MovementWorldTest::TearDown();
    }

    // the strip of floor along x from 0 to n - 1, 2 wide about z = 0
    void LineMap(int n) { this->nav->SetMap(propertiestest::StripMap(n)); }
    void Click(const vector3& where, bool fast = false)
    {
        Ptr<Message::GotoPosition> go = Message::GotoPosition::Create();
        go->position = where;
        go->distance = 0.1f;
        go->stopmove = false;
        go->fast = fast;
        this->tobin->HandleMessage(go);
    }
    // the children of the sequence waiting for Tobin's next frame; empty when none waits
    std::vector<Actions::Action*> Pending()
    {
        std::vector<Actions::Action*> children;
        Actions::Action* pending = this->player->GetPendingAction();
        if (pending && pending->IsA(Actions::SequenceAction::RTTI))
        {
            const zArray<Ptr<Actions::Action>>& actions = static_cast<Actions::SequenceAction*>(pending)->GetActions();
            for (int i = 0; i < actions.Size(); i++)
            {
                children.push_back(actions[i].get());
            }
        }
        return children;
    }
    // the children's class names, an anim script state's by "<state>"
    Strings Names(const std::vector<Actions::Action*>& children)
    {
        Strings names;
        for (Actions::Action* a : children)
        {
            if (a->IsA(Actions::PlayAnimationEx::RTTI))
            {
                names.push_back(static_cast<Actions::PlayAnimationEx*>(a)->GetScriptStateName().Get());
            }
            else
            {
                names.push_back(a->GetRtti()->GetName().Get());
            }
        }
        return names;
    }
    // an anim-set object of the script "Shelf" standing at (x, 0, z), with marker nodes of the names
    // at the local positions
    Ptr<Game::Entity> Shelf(float x, float z, const std::vector<std::pair<const char*, vector3>>& markers,
                            const char* scriptId = "Shelf")
    {
        Ptr<Properties::AnimSetProperty> prop = Properties::AnimSetProperty::Create();
        Ptr<behaviourorderstest::WorldAttrs> attrs =
            With(scriptId ? Attrs{{"AnimScriptID", scriptId}} : Attrs{});
        Ptr<Game::Entity> shelf = this->Named("Shelf", {attrs.get(), prop.get()});
        zRoot* model = this->ks->New("ztransformnode", "/test/shelf/model");
        for (const auto& marker : markers)
        {
            zTransformNode* node = static_cast<zTransformNode*>(
                this->ks->New("ztransformnode", (std::string("/test/shelf/model/") + marker.first).c_str()));
            node->SetPosition(marker.second);
        }
        prop->ReadMarkers(model, At(x, 0.0f, z));
        this->ks->Lookup("/test")->Release();
        return shelf;
    }

    Ptr<Navigation::Server> nav;
    Ptr<Managers::VekAnimScriptManager> animScripts;
    Ptr<Properties::BehaviourProperty> behaviour;
    Ptr<Properties::ActionPlayerProperty> player;
    Ptr<Game::Entity> tobin;
};

// The turn faces the path's third point, or the last of a shorter one, and the walk goes to the
// click; a click off the map is nothing
TEST_F(BehaviourOrdersTest, AClickTurnsToThePathsThirdPointOrItsLastThenWalksThere)
{
    this->LineMap(7);
    const struct
    {
        const char* what;
        vector3 goal;
    } cases[] = {
        {"a near goal", vector3(1.0f, 0.0f, 0.0f)},
        {"a far goal", vector3(6.0f, 0.0f, 0.0f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Ptr<Navigation::Path3D> path = this->nav->FindPath(vector3(0.0f, 0.0f, 0.0f), c.goal);
        ASSERT_TRUE(path->IsCompleted());
        const zArray<vector3>& points = path->GetPoints();
        ASSERT_GT(points.Size(), 0);
        const vector3 expected = (points.Size() >= 3) ? points[2] : points[points.Size() - 1];
        this->Click(c.goal);
        const std::vector<Actions::Action*> steps = this->Pending();
        ASSERT_EQ((Strings{"Actions::PerformMoveAndTurnTo", "Actions::PerformGoto"}), this->Names(steps));
        const vector3 turnTo = static_cast<Actions::PerformMoveAndTurnTo*>(steps[0])->GetTargetPosition();
        EXPECT_NEAR(expected.x, turnTo.x, 1e-4f);
        EXPECT_NEAR(expected.z, turnTo.z, 1e-4f);
        auto* walk = static_cast<Actions::PerformGoto*>(steps[1]);
        EXPECT_NEAR(c.goal.x, walk->GetTargetPosition().x, 1e-4f);
        EXPECT_FLOAT_EQ(0.1f, walk->GetDistance());
        Ptr<Message::ActionStop> stop = Message::ActionStop::Create();
        this->tobin->HandleMessage(stop);
    }
    this->Click(vector3(0.0f, 0.0f, 50.0f));
    EXPECT_TRUE(this->Pending().empty()) << "off the map";
}

TEST_F(BehaviourOrdersTest, AClickWhileAnAnimationPlaysIsDroppedAndTakenOnceItEnds)
{
    this->LineMap(4);
    Ptr<Actions::SequenceAction> wave = Actions::SequenceAction::Create();
    wave->AppendAction(MakeAction("PlayAnimation animation=Wave modal=true duration=5"), true);
    Ptr<Message::ActionStart> start = Message::ActionStart::Create();
    start->SetAction(wave);
    this->tobin->HandleMessage(start);
    this->player->OnBeginFrame();
    ASSERT_TRUE(this->behaviour->IsBusy());
    this->Click(vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(nullptr, this->player->GetPendingAction());
    Ptr<Message::ActionStop> stop = Message::ActionStop::Create();
    this->tobin->HandleMessage(stop);
    EXPECT_FALSE(this->behaviour->IsBusy());
    this->Click(vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(2u, this->Pending().size());
}

// A remark of the off-voice on screen holds orders up; the tooltip of the thing under the mouse,
// shown in the same window, does not: the mouse is over the thing clicked
TEST_F(BehaviourOrdersTest, ARemarkOnScreenHoldsOrdersUpAndTheTooltipUnderTheMouseDoesNot)
{
    this->LineMap(4);
    Ptr<behaviourorderstest::WorldAttrs> attrs = With({{"TargetLevel", "garden"}, {"TargetEntry", "gate"}});
    Ptr<Game::Entity> door = this->Named("Door", {attrs.get()});
    Ptr<Game::Entity> mara = this->Being("Mara", 2.0f, 0.0f, 0.0f);
    Ptr<Managers::VekOffManager> off = Managers::VekOffManager::Create();
    const struct
    {
        const char* order;
        std::function<void()> give;
        std::function<bool()> taken;
    } orders[] = {
        {"a click", [&] { this->Click(vector3(3.0f, 0.0f, 0.0f)); }, [&] { return !this->Pending().empty(); }},
        {"a turn", [&] { MakeAction("DoTurnTo who=Tobin target=Mara")->Execute(); },
         [&] { return !this->Pending().empty(); }},
        {"a transfer", [&] { MakeAction("DoTransfer who=Tobin exit=Door")->Execute(); },
         [&] { return this->behaviour->IsTransferPending(); }},
    };
    const struct
    {
        const char* text;
        bool remark;
    } screens[] = {{"the tooltip", false}, {"a remark", true}};
    for (const auto& screen : screens)
    {
        for (const auto& order : orders)
        {
            SCOPED_TRACE(std::string(order.order) + " under " + screen.text);
            off->HideOffText();
            off->SetTextKind(0);
            if (screen.remark)
            {
                off->ShowText("A rusty key.", Managers::VekOffManager::LookAt);
            }
            else
            {
                off->ShowTooltip("Oil Can");
            }
            // the window shows the tooltip or the remark; only the remark counts as text shown
            ASSERT_EQ(screen.remark ? int(Managers::VekOffManager::LookAt) : int(Managers::VekOffManager::Tooltip),
                      off->GetTextKind());
            ASSERT_EQ(screen.remark, off->IsOffTextShown());
            order.give();
            EXPECT_EQ(!screen.remark, order.taken());
            Ptr<Message::ActionStop> stop = Message::ActionStop::Create();
            this->tobin->HandleMessage(stop);
            this->player->OnBeginFrame();
            this->behaviour->OnBeginFrame();
        }
    }
}

TEST_F(BehaviourOrdersTest, AClickWhileAnAnimationHoldsTheGameIsDropped)
{
    this->LineMap(4);
    Ptr<Managers::UserInteraction> ui = Managers::UserInteraction::Create();
    ui->SetGameState(Managers::UserInteraction::AnimPlays, false);
    this->Click(vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(nullptr, this->player->GetPendingAction());
    ui->ResetGameState(Managers::UserInteraction::Normal, Managers::UserInteraction::AnimPlays);
    this->Click(vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(2u, this->Pending().size());
}

// An animation blocks everybody's clicks; a walk along a path only the player character's (the
// click would cut his path short), not another being's
TEST_F(BehaviourOrdersTest, AFollowedPathBlocksOnlyThePlayerCharactersClicksAndAnAnimationEverybodys)
{
    this->LineMap(4);
    const struct
    {
        const char* category;
        const char* running;
        bool taken;
    } rows[] = {
        {"PC", "Actions::PerformFollowPath", false},  {"Item", "Actions::PerformFollowPath", true},
        {"PC", "Actions::PlayAnimationEx", false},    {"Item", "Actions::PlayAnimationEx", false},
        {"PC", "Actions::PlayAnimation", false},      {"Item", "Actions::PlayAnimation", false},
        {"PC", "Actions::PerformGoto", true},         {"PC", "", true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.category) + " running " + row.running);
        Ptr<Properties::BehaviourProperty> behaviour = Properties::BehaviourProperty::Create();
        Ptr<behaviourorderstest::SaysItRuns> player = behaviourorderstest::SaysItRuns::Create();
        player->running = row.running;
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Name, zString("Walker")));
        attrs.Append(Attr::Attribute(Attr::Transform, matrix44()));
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs("Item", attrs);
        Ptr<Game::Entity> walker = entityworld::CreateBareEntity(row.category, entry.GetValues(),
                                                                 entry.GetRowIndex(), Game::Entity::LivePool);
        walker->AttachProperty(behaviour);
        walker->AttachProperty(player);
        this->entityManager->AttachEntity(walker);
        EXPECT_EQ(!row.taken, behaviour->IsBusy());
        Ptr<Message::GotoPosition> go = Message::GotoPosition::Create();
        go->position = vector3(3.0f, 0.0f, 0.0f);
        go->distance = 0.1f;
        walker->HandleMessage(go);
        EXPECT_EQ(row.taken ? 1 : 0, player->started);
        this->entityManager->RemoveEntity(walker);
    }
}

TEST_F(BehaviourOrdersTest, ABaseAnimationStopsTheBeingThenSetsTheAnimationWithItsBlendTime)
{
    Ptr<behaviourorderstest::HeardAnimations> heard = behaviourorderstest::HeardAnimations::Create();
    this->tobin->GetDispatcher()->AttachPort(heard);
    Ptr<Actions::SetBaseAnim> idle = Actions::SetBaseAnim::Create();
    idle->SetEntity(this->tobin);
    idle->SetAnimName("Idle");
    this->tobin->HandleMessage(idle);
    Ptr<Actions::SetBaseAnim> sit = Actions::SetBaseAnim::Create();
    sit->SetEntity(this->tobin);
    sit->SetAnimName("Sit");
    sit->SetBlendTime(0.5f);
    this->tobin->HandleMessage(sit);
    EXPECT_EQ((Strings{"MoveStop", "base Idle fade -1.00", "MoveStop", "base Sit fade 0.50"}), heard->heard)
        << "without a blend time of its own, the animation's";
    this->tobin->GetDispatcher()->RemovePort(heard);
}

TEST_F(BehaviourOrdersTest, AClickDuringATalksStartCancelsItAndStopsTobinWithoutWalking)
{
    this->LineMap(4);
    Ptr<Managers::VekDialogManager> dialogs = Managers::VekDialogManager::Create();
    dialogs->SetDialogStarting(true);
    dialogs->SetDialogStartCancelled(true);
    this->heard.clear();
    this->Click(vector3(3.0f, 0.0f, 0.0f));
    EXPECT_FALSE(dialogs->IsDialogStarting());
    EXPECT_FALSE(dialogs->IsDialogStartCancelled());
    // Tobin hears the click (his being notes it), then the stop of his talk's walk and of his move
    ASSERT_EQ(3u, this->heard.size());
    EXPECT_EQ((Strings{"ActionStop", "MoveStop"}), Strings(this->heard.begin() + 1, this->heard.end()));
    EXPECT_EQ(nullptr, this->player->GetPendingAction());
    this->Click(vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(2u, this->Pending().size()) << "the next click walks";
}

// "loop" 2 over a script whose state A goes on to B: the walk and the turn to the marker, the
// being put on it, A and B, twice; the same actions serve both passes, B is new each time
TEST_F(BehaviourOrdersTest, AnAnimSetLoopedTwiceWalksThereAndPlaysItsStateChainTwice)
{
    this->LineMap(6);
    Ptr<Game::Entity> shelf = this->Shelf(4.0f, 0.0f, {{"start_A", vector3(0, 0, 0)}, {"stop_A", vector3(0, 0, 0)}});
    Ptr<Actions::Action> order = MakeAction("DoAnimSetEx who=Tobin set=Shelf state=A loop=2 turnto=false");
    order->Execute();
    const std::vector<Actions::Action*> steps = this->Pending();
    const Strings once = {"Actions::PerformMoveAndTurnTo", "Actions::PerformGoto", "Actions::DoTransform", "A", "B"};
    Strings twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    ASSERT_EQ(twice, this->Names(steps));
    EXPECT_EQ(steps[0], steps[5]);
    EXPECT_EQ(steps[3], steps[8]);
    EXPECT_NE(steps[4], steps[9]);
    // already at the marker: no walk
    Place(this->tobin, 4.0f, 0.0f, 0.0f);
    MakeAction("DoAnimSetEx who=Tobin set=Shelf state=A loop=1 turnto=false")->Execute();
    EXPECT_EQ((Strings{"Actions::DoTransform", "A", "B"}), this->Names(this->Pending()));
}

TEST_F(BehaviourOrdersTest, AnAnimSetTheObjectOrTheScriptCannotServeIsLoggedAndDropped)
{
    this->LineMap(6);
    Ptr<Game::Entity> shelf = this->Shelf(4.0f, 0.0f, {{"start_A", vector3(0, 0, 0)}, {"start_C", vector3(0, 0, 0)}});
    const struct
    {
        const char* order;
        const char* logged;
    } cases[] = {
        {"DoAnimSetEx who=Tobin set=Shelf state=Nothing", "has no state 'Nothing'"},
        {"DoAnimSetEx who=Tobin set=Shelf state=C", "goes on after 'C' to no state"},
        {"DoAnimSetEx who=Tobin id=Nowhere state=A", "no state 'A' of the anim script 'Nowhere'"},
        {"DoAnimSet who=Tobin marker=Nobody", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.order);
        this->engineLog.text.clear();
        MakeAction(c.order)->Execute();
        EXPECT_EQ(nullptr, this->player->GetPendingAction());
        EXPECT_TRUE(this->engineLog.Contains(c.logged)) << this->engineLog.text;
    }
}

TEST_F(BehaviourOrdersTest, APickUpOfAnItemLackingItsAnimSetDataIsLoggedAndDropped)
{
    Ptr<Game::Entity> shelf = this->Shelf(4.0f, 0.0f, {{"start_A", vector3(0, 0, 0)}});
    const struct
    {
        const char* set;
        const char* state;
        const char* graphics;   // null: none
        const char* logged;
    } cases[] = {
        {"Shelf", "A", nullptr, "The Item has no Graphics"},
        {"Nobody", "A", "items/can", "No Valid AnimSetObject !!!"},
        {"Shelf", "Z", "items/can", "has no state 'Z'"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.logged);
        this->engineLog.text.clear();
        Attrs values = {{"AnimSetObject", c.set}, {"ScriptState", c.state}};
        if (c.graphics)
        {
            values.push_back({"PickUpGraphics", c.graphics});
        }
        Ptr<behaviourorderstest::WorldAttrs> attrs = With(values);
        Ptr<Game::Entity> item = this->Named("Can", {attrs.get()});
        Ptr<Actions::DoPickUp> pickUp = Actions::DoPickUp::Create();
        pickUp->SetWhoEntity(this->tobin);
        pickUp->SetItemEntity(item);
        pickUp->Execute();
        EXPECT_EQ(nullptr, this->player->GetPendingAction());
        EXPECT_TRUE(this->engineLog.Contains(c.logged)) << this->engineLog.text;
        this->entityManager->RemoveEntity(item);
    }
}

// What a pick-up writes into the hot spots of its animation (two of them: the item into the hand,
// then out of it with the pick-up's actions; one alone: the item taken, no hard points) is part
// of the game: saved with it, the next level's or the loaded save's manager has it again, so an
// animation restored half-played still takes the item.
TEST_F(BehaviourOrdersTest, WhatAPickUpWritesIntoItsHotSpotsIsSavedAndTheNextManagerHasItAgain)
{
    this->LineMap(7);
    // the pick-up holds the game in AnimPlays while it plays
    Ptr<Managers::UserInteraction> ui = Managers::UserInteraction::Create();
    Ptr<Game::Entity> shelf = this->Shelf(4.0f, 0.0f, {{"start_Take", vector3(0, 0, 0)}, {"start_Snatch", vector3(0, 0, 0)}});
    const struct
    {
        const char* state;
        const char* item;
    } pickUps[] = {{"Take", "Oil Can"}, {"Snatch", "Rusty Key"}};
    std::vector<Ptr<Game::Entity>> items;
    for (const auto& p : pickUps)
    {
        Ptr<behaviourorderstest::WorldAttrs> attrs =
            With({{"AnimSetObject", "Shelf"}, {"ScriptState", p.state}, {"PickUpGraphics", "items/can"}});
        Ptr<Game::Entity> item = this->Named(p.item, {attrs.get()});
        items.push_back(item);
        // the pick-up before is no animation that holds the next one up
        Ptr<Message::ActionStop> stop = Message::ActionStop::Create();
        this->tobin->HandleMessage(stop);
        Ptr<Actions::DoPickUp> pickUp = Actions::DoPickUp::Create();
        pickUp->SetWhoEntity(this->tobin);
        pickUp->SetItemEntity(item);
        pickUp->SetActionString("PrintConsole msg=pocketed");
        pickUp->Execute();
        ASSERT_NE(nullptr, this->player->GetPendingAction()) << p.state;
    }
    this->animScripts->OnSave();

    // the next manager reads the world's tables and the game's again
    this->animScripts = 0;
    this->animScripts = Managers::VekAnimScriptManager::Create();
    this->animScripts->OnLoad();
    const Managers::VekAnimScriptManager::HotSpotData& grab = this->animScripts->GetHotSpotAction("ShelfGrab");
    ASSERT_EQ(1, grab.actions.Size());
    EXPECT_STREQ("PickUp item=\"Oil Can\"", grab.actions[0].Get());
    ASSERT_EQ(1, grab.hardPoints.Size()) << "cut to the first";
    EXPECT_STREQ("hand_r", grab.hardPoints[0].hardPoint.Get());
    EXPECT_TRUE(grab.hardPoints[0].plug);
    EXPECT_FALSE(grab.hardPoints[0].unplug);
    EXPECT_STREQ("items/can", grab.hardPoints[0].item.Get());
    const Managers::VekAnimScriptManager::HotSpotData& let = this->animScripts->GetHotSpotAction("ShelfLet");
    ASSERT_EQ(1, let.actions.Size());
    EXPECT_STREQ("PrintConsole msg=pocketed", let.actions[0].Get());
    ASSERT_EQ(1, let.hardPoints.Size());
    EXPECT_FALSE(let.hardPoints[0].plug);
    EXPECT_TRUE(let.hardPoints[0].unplug);
    EXPECT_STREQ("items/can", let.hardPoints[0].item.Get());
    const Managers::VekAnimScriptManager::HotSpotData& snatch = this->animScripts->GetHotSpotAction("ShelfSnatch");
    ASSERT_EQ(1, snatch.actions.Size());
    EXPECT_STREQ("PickUp item=\"Rusty Key\"", snatch.actions[0].Get());
    EXPECT_EQ(0, snatch.hardPoints.Size()) << "its hard points removed";
    for (const Ptr<Game::Entity>& item : items)
    {
        this->entityManager->RemoveEntity(item);
    }
}

// Without a camera to fade, a transfer is made in the next frame: a second order to the same
// entry before it is the same order; after it, the entry may be asked for again
TEST_F(BehaviourOrdersTest, TwoTransfersToOneEntryMakeOneAndTheEntryMayBeAskedForAgainAfterwards)
{
    Ptr<behaviourorderstest::TransferLog> log = behaviourorderstest::TransferLog::Create();
    this->tobin->GetDispatcher()->AttachPort(log);
    Ptr<behaviourorderstest::WorldAttrs> attrs = With({{"TargetLevel", "garden"}, {"TargetEntry", "gate"}});
    Ptr<Game::Entity> door = this->Named("Door", {attrs.get()});
    for (int i = 0; i < 2; i++)
    {
        MakeAction("DoTransfer who=Tobin exit=Door")->Execute();
    }
    EXPECT_TRUE(this->behaviour->IsTransferPending());
    EXPECT_STREQ("gate", this->behaviour->GetTargetEntry().Get());
    this->behaviour->OnBeginFrame();
    this->behaviour->OnBeginFrame();
    EXPECT_EQ((Strings{"garden/gate"}), log->transfers);
    EXPECT_FALSE(this->behaviour->IsTransferPending());
    EXPECT_STREQ("notSet", this->behaviour->GetTargetEntry().Get());
    MakeAction("DoTransfer who=Tobin exit=Door")->Execute();
    this->behaviour->OnBeginFrame();
    EXPECT_EQ((Strings{"garden/gate", "garden/gate"}), log->transfers);
    this->tobin->GetDispatcher()->RemovePort(log);
}

// the markers of the object's model as the animation-set property reads them: "start_" and "stop_"
// of a state make one entry; a lone one keeps the identity for the other; the state is all after
// the first "_"; a marker faces the object (its x and z axes turned round)
TEST_F(BehaviourOrdersTest, AnAnimSetObjectAnswersTheMarkersOfAStateFromItsModel)
{
    Ptr<Game::Entity> shelf = this->Shelf(4.0f, 2.0f,
                                          {{"start_A", vector3(0, 0, -1)},
                                           {"stop_A", vector3(1, 0, -1)},
                                           {"start_sit_down", vector3(0, 0, 0)},
                                           {"lamp", vector3(0, 2, 0)}});
    auto Ask = [&](Game::Entity* object, const char* state) {
        Ptr<Message::GetAnimSetData> ask = Message::GetAnimSetData::Create();
        ask->SetState(state);
        object->HandleMessage(ask);
        return ask;
    };
    Ptr<Message::GetAnimSetData> a = Ask(shelf, "A");
    ASSERT_FALSE(a->GetNotFound());
    EXPECT_STREQ("Shelf", a->GetScriptId().Get());
    EXPECT_FALSE(a->GetSingleMarker()) << "both markers";
    EXPECT_NEAR(4.0f, a->GetStartTransform().translation().x, 1e-5f);
    EXPECT_NEAR(1.0f, a->GetStartTransform().translation().z, 1e-5f);
    EXPECT_NEAR(5.0f, a->GetStopTransform().translation().x, 1e-5f);

    Ptr<Message::GetAnimSetData> sit = Ask(shelf, "sit_down");
    ASSERT_FALSE(sit->GetNotFound()) << "the state is all after the first \"_\"";
    EXPECT_TRUE(sit->GetSingleMarker());
    EXPECT_EQ(matrix44::identity, sit->GetStopTransform());
    // at the object's origin, facing the other way: x and z axes turned round
    const matrix44& m = sit->GetStartTransform();
    EXPECT_NEAR(4.0f, m.translation().x, 1e-5f);
    EXPECT_NEAR(2.0f, m.translation().z, 1e-5f);
    EXPECT_NEAR(-1.0f, m.x_axis().x, 1e-5f);
    EXPECT_NEAR(1.0f, m.y_axis().y, 1e-5f);
    EXPECT_NEAR(-1.0f, m.z_axis().z, 1e-5f);

    EXPECT_TRUE(Ask(shelf, "lamp")->GetNotFound()) << "a node of another name is no marker";
    Ptr<Message::GetAnimSetData> none = Ask(shelf, "Z");
    EXPECT_TRUE(none->GetNotFound());
    EXPECT_EQ(matrix44::identity, none->GetStartTransform()) << "nothing else changes";

    Ptr<Game::Entity> scriptless = this->Shelf(0.0f, 0.0f, {{"start_A", vector3(0, 0, 0)}}, nullptr);
    EXPECT_TRUE(Ask(scriptless, "A")->GetNotFound()) << "an object without \"AnimScriptID\"";
}
}
