// The area triggers in the environment query's world (a physics level of the test's own): Tobin
// and Mara are boxes of bodies the test places, the trigger a volume at the origin whose lists
// note, for each action run, its tag and the name of the entity it acted on. The frames are the
// trigger's own begin-frame calls; the timed trigger's clock is a system clock the test
// advances.
#include "properties/trigger/triggerproperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/trigger/settriggeractive.h"
#include "attr/frameworkattributes.h"
#include "conditions/trigger/istriggeractive.h"
#include "conditions/trigger/istriggerempty.h"
#include "entityworld.h"
#include "envqueryworld.h"
#include "physics/boxshape.h"
#include "physics/materialtable.h"
#include "placedat.h"
#include "properties/trigger/timedtriggerproperty.h"
#include "properties/location/clickexitproperty.h"
#include "properties/location/exitproperty.h"
#include "properties/interaction/lookproperty.h"
#include "actions/trigger/setactive.h"
#include "managers/player/vekpcmanager.h"
#include "msg/interaction/isclicked.h"
#include "msg/interaction/isdoubleclicked.h"
#include "recordingconsole.h"
#include "quietsystemclock.h"
#include "story/action.h"
#include "support/capturinglog.h"
#include "actions/character/dotransfer.h"
#include "application/app.h"
#include "application/vekgamestatehandler.h"
#include "managers/globalattrsmanager.h"
#include "managers/entitymanager.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/location/veklocationmanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/setupmanager.h"
#include "message/port.h"
#include "msg/behaviour/actionstart.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "msg/location/transfertolocation.h"
#include "properties/location/vektransferableproperty.h"
#include "properties/transformableproperty.h"
#include "properties/trigger/clicktriggerproperty.h"
#include "properties/trigger/labyrinthtriggerproperty.h"

namespace triggertest
{
// notes "<tag> <name of its entity>" for every execution
class NoteEntityAction : public Actions::Action
{
    FOUNDATION_DECLARE_CLASS(NoteEntityAction);

public:
    // "on": the action's own entity, by name
    void ParseArgs(const Util::CmdLineArgs& args) override
    {
        this->tag = args.GetStringArg("tag");
        if (args.HasArg("on"))
        {
            this->SetEntity(Managers::EntityManager::Instance()->GetEntityByName(args.GetStringArg("on"), true));
        }
    }
    void Execute() override
    {
        Game::Entity* e = this->GetEntity();
        notes.push_back(std::string(this->tag.Get()) + " " +
                        (e && e->HasAttr(Attr::Name) ? e->GetString(Attr::Name).Get() : "?"));
    }
    zString tag;
    static std::vector<std::string> notes;
};
std::vector<std::string> NoteEntityAction::notes;

// what the player character is told by the exits and the stepping stones: "TransferToLocation
// <level> <entry>", "DoTransfer <exit>", "ActionStart" (a walk handed to him); while walking is
// set it answers that he plays a walk
class HeardPort : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(HeardPort);

public:
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::TransferToLocation::Id);
        this->RegisterMessage(Actions::DoTransfer::Id);
        this->RegisterMessage(Message::ActionStart::Id);
        this->RegisterMessage(Message::GetActionPlayerInfo::Id);
    }
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Message::TransferToLocation::Id))
        {
            auto* transfer = static_cast<Message::TransferToLocation*>(msg);
            this->notes.push_back(std::string("TransferToLocation ") + transfer->locationName.Get() + " " +
                                  transfer->entryName.Get());
        }
        else if (msg->CheckId(Actions::DoTransfer::Id))
        {
            Game::Entity* exit = static_cast<Actions::DoTransfer*>(msg)->GetExitEntity();
            this->notes.push_back(std::string("DoTransfer ") + (exit ? exit->GetString(Attr::Name).Get() : "?"));
        }
        else if (msg->CheckId(Message::ActionStart::Id))
        {
            this->notes.push_back("ActionStart");
        }
        else if (this->walking)
        {
            static_cast<Message::GetActionPlayerInfo*>(msg)->SetActionClass("Actions::PerformGoto");
        }
    }

    std::vector<std::string> notes;
    bool walking = false;
};

// what an entity's other properties hear of being switched: the status of each
// Actions::SetActive its entity is handed
class HeardSwitches : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(HeardSwitches);

public:
    void SetupAcceptedMessages() override { this->RegisterMessage(Actions::SetActive::Id); }
    void HandleMessage(Message::Msg* msg) override
    {
        this->heard.push_back(static_cast<Actions::SetActive*>(msg)->GetStatus());
    }
    std::vector<bool> heard;
};
}
FOUNDATION_IMPLEMENT_CLASS(triggertest::NoteEntityAction, "Actions::TestNoteEntity", Actions::Action);
FOUNDATION_REGISTER_CLASS(triggertest::NoteEntityAction);
FOUNDATION_IMPLEMENT_CLASS(triggertest::HeardPort, "triggertest::HeardPort", Message::Port);
FOUNDATION_IMPLEMENT_CLASS(triggertest::HeardSwitches, "triggertest::HeardSwitches", Message::Port);
FOUNDATION_REGISTER_CLASS(triggertest::HeardPort);

namespace
{
using Notes = std::vector<std::string>;
using triggertest::NoteEntityAction;

using propertiestest::At;

const vector3 Inside(0.0f, 0.9f, 0.0f);
const vector3 Away(0.0f, 0.9f, 6.0f);
// where the entries of the world stand
const vector3 DoorStep(-3.5f, 0.0f, -0.5f);
const vector3 Hearth(1.0f, 0.0f, -2.0f);

// a transform at the position as a blob literal of SQL, as the export writes it
std::string BlobOf(const vector3& pos)
{
    const matrix44 m = At(pos.x, pos.y, pos.z);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&m.m[0][0]);
    std::string hex = "X'";
    static const char digits[] = "0123456789ABCDEF";
    for (size_t i = 0; i < sizeof(matrix44); i++)
    {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex + "'";
}

// what a test's trigger row holds
struct TriggerRow
{
    const char* shape = "box";
    const char* filter = "IsEntity entity=Tobin";
    const char* enter = "TestNoteEntity tag=enter";
    const char* inside = "TestNoteEntity tag=inside";
    const char* leave = "TestNoteEntity tag=leave";
    bool active = true;
    bool oneWay = false;
    bool timerOn = false;
    bool onStartActive = false;
    float first = 0.0f;
    float onTime = 0.0f;
    float offTime = 0.0f;
};

class TriggerPropertyTest : public envquerytest::EnvQueryWorldTest
{
protected:
    std::vector<std::string> MoreStatements() const override
    {
        return {"INSERT INTO _Categories VALUES ('Part', 0, 0, '', '_Instance_Part')",
                "CREATE TABLE '_Instance_Part' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"_Level\" TEXT,"
                "\"Name\" TEXT,\"Transform\" BLOB)",
                "INSERT INTO _Categories VALUES ('Trigger', 0, 0, '', '_Instance_Trigger')",
                "CREATE TABLE '_Instance_Trigger' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                "\"_Level\" TEXT,\"Name\" TEXT,\"Transform\" BLOB,\"TriggerActive\" INTEGER,"
                "\"OneWayTrigger\" INTEGER,\"Shape\" TEXT,\"EntityFilter\" TEXT,\"EnterActions\" TEXT,"
                "\"InsideActions\" TEXT,\"LeaveActions\" TEXT,\"TimerOn\" INTEGER,\"OnStartActive\" INTEGER,"
                "\"FirstIntervallTime\" REAL,\"TriggerOnTime\" REAL,\"TriggerOffTime\" REAL)",
                "INSERT INTO _Categories VALUES ('ClickExit', 0, 0, '', '_Instance_ClickExit')",
                "CREATE TABLE '_Instance_ClickExit' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"_Level\" TEXT,"
                "\"Name\" TEXT,\"Transform\" BLOB,\"TargetLevel\" TEXT,\"TargetEntry\" TEXT,\"PickingRange\" REAL,"
                "\"Active\" INTEGER,\"LocationBlendingScript\" TEXT)",
                "INSERT INTO _Categories VALUES ('PC', 0, 0, '', '_Instance_PC')",
                "CREATE TABLE '_Instance_PC' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"_Level\" TEXT,"
                "\"Name\" TEXT,\"Transform\" BLOB,\"TransferredPC\" INTEGER)",
                "INSERT INTO _Categories VALUES ('NPC', 0, 0, '', '_Instance_NPC')",
                "CREATE TABLE '_Instance_NPC' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"_Level\" TEXT,"
                "\"Name\" TEXT,\"Transform\" BLOB)",
                "INSERT INTO _Categories VALUES ('Exit', 0, 0, '', '_Instance_Exit')",
                "CREATE TABLE '_Instance_Exit' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"_Level\" TEXT,"
                "\"Name\" TEXT,\"Transform\" BLOB,\"TargetLevel\" TEXT,\"TargetEntry\" TEXT,\"ExitShape\" TEXT)",
                "INSERT INTO _Categories VALUES ('LabyrinthTrigger', 0, 0, '', '_Instance_LabyrinthTrigger')",
                "CREATE TABLE '_Instance_LabyrinthTrigger' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                "\"_Level\" TEXT,\"Name\" TEXT,\"Transform\" BLOB,\"TriggerActive\" INTEGER,\"EnterRadius\" REAL,"
                "\"OnEnterScript\" TEXT,\"UseBlending\" INTEGER)",
                "INSERT INTO _Categories VALUES ('ClickTrigger', 0, 0, '', '_Instance_ClickTrigger')",
                "CREATE TABLE '_Instance_ClickTrigger' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                "\"_Level\" TEXT,\"Name\" TEXT,\"Transform\" BLOB,\"Active\" INTEGER,\"OneWayTrigger\" INTEGER,"
                "\"PickingRange\" REAL,\"LeftClickActions\" TEXT,\"RightClickActions\" TEXT,"
                "\"DoubleClickActions\" TEXT)",
                // the entries the exits lead to: the garden's doorstep and the cottage's hearth
                "CREATE TABLE '_Instance_Entry' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"_Level\" TEXT,"
                "\"EntryName\" TEXT,\"Transform\" BLOB)",
                "INSERT INTO _Instance_Entry VALUES (X'000102030405060708090A0B0C0D0E01', 'garden', 'cottage_door', " +
                    BlobOf(DoorStep) + ")",
                "INSERT INTO _Instance_Entry VALUES (X'000102030405060708090A0B0C0D0E02', 'cottage', 'hearth', " +
                    BlobOf(Hearth) + ")"};
    }
    void SetUp() override
    {
        envquerytest::EnvQueryWorldTest::SetUp();
        this->categories->LoadInstances("cottage");
        this->ks->SetLogHandler(&this->log);
        this->clock = new gametest::QuietSystemClock;
        // Tobin is the player character, who can be placed and sent elsewhere; Mara is not
        this->tobin = this->Make("PC",
                                 {Attr::Attribute(Attr::Name, "Tobin"), Attr::Attribute(Attr::Level_, "cottage"),
                                  Attr::Attribute(Attr::Transform, At(Away.x, 0.0f, Away.z)),
                                  Attr::Attribute(Attr::TransferredPC, false)},
                                 {Properties::TransformableProperty::Create(),
                                  Properties::VekTransferableProperty::Create()});
        this->tobinBody = this->BodyOf(this->tobin, Away);
        this->mara = this->Make("NPC", {Attr::Attribute(Attr::Name, "Mara"), Attr::Attribute(Attr::Level_, "cottage")});
        this->maraBody = this->BodyOf(this->mara, Away + vector3(3.0f, 0.0f, 0.0f));
        NoteEntityAction::notes.clear();
    }
    void TearDown() override
    {
        this->plain = 0;
        this->timed = 0;
        this->trigger = this->tobin = this->mara = 0;
        this->tobinBody = this->maraBody = 0;
        this->entities->RemoveAllEntities();
        this->clock = 0;
        this->ks->SetLogHandler(nullptr);
        envquerytest::EnvQueryWorldTest::TearDown();
    }
    Ptr<Game::Entity> Make(const char* category, const std::vector<Attr::Attribute>& attrs,
                           Game::Property* prop = nullptr)
    {
        return this->Make(category, attrs, prop ? std::vector<Game::Property*>{prop} : std::vector<Game::Property*>{});
    }
    Ptr<Game::Entity> Make(const char* category, const std::vector<Attr::Attribute>& attrs,
                           const std::vector<Game::Property*>& props)
    {
        zArray<Attr::Attribute> values;
        for (const Attr::Attribute& attr : attrs)
        {
            values.Append(attr);
        }
        Managers::CategoryManager::Entry entry = this->categories->CreateInstanceFromAttrs(category, values);
        Ptr<Game::Entity> entity = entityworld::CreateBareEntity(category, entry.GetValues(), entry.GetRowIndex(),
                                                                 Game::Entity::LivePool);
        for (Game::Property* prop : props)
        {
            entity->AttachProperty(prop);
        }
        this->entities->AttachEntity(entity);
        return entity;
    }
    Ptr<Physics::BoxShape> BodyOf(Game::Entity* owner, const vector3& pos)
    {
        Ptr<Physics::BoxShape> box = Physics::BoxShape::Create();
        box->SetSize(vector3(0.6f, 1.8f, 0.6f));
        box->SetTransform(At(pos.x, pos.y, pos.z));
        box->SetMaterialType(Physics::MaterialTable::StringToMaterial("Wood"));
        Ptr<Physics::Entity> body = Physics::Entity::Create();
        body->SetUserData(owner->GetUniqueId());
        box->SetEntity(body);
        this->bodies.push_back(body);
        this->level->AttachShape(box);
        return box;
    }
    static void MoveTo(Physics::BoxShape* body, const vector3& pos) { body->SetTransform(At(pos.x, pos.y, pos.z)); }
    // a trigger at the origin, 2 by 2 by 2 (a sphere of radius 2), with the row's attributes
    void MakeTrigger(const TriggerRow& row, bool timedTrigger, const matrix44& at = matrix44())
    {
        matrix44 transform;
        transform.scale(vector3(2.0f, 2.0f, 2.0f));
        transform = transform * at;
        Game::Property* prop = nullptr;
        if (timedTrigger)
        {
            this->timed = Properties::TimedTriggerProperty::Create();
            prop = this->timed;
        }
        else
        {
            this->plain = Properties::TriggerProperty::Create();
            prop = this->plain;
        }
        // each trigger a name of its own: the conditions find the first row of a name
        this->triggerName = "Area" + std::to_string(++this->made);
        this->trigger = this->Make(
            "Trigger",
            {Attr::Attribute(Attr::Name, this->triggerName.c_str()), Attr::Attribute(Attr::Transform, transform),
             Attr::Attribute(Attr::TriggerActive, row.active), Attr::Attribute(Attr::OneWayTrigger, row.oneWay),
             Attr::Attribute(Attr::Shape, row.shape), Attr::Attribute(Attr::EntityFilter, row.filter),
             Attr::Attribute(Attr::EnterActions, row.enter), Attr::Attribute(Attr::InsideActions, row.inside),
             Attr::Attribute(Attr::LeaveActions, row.leave), Attr::Attribute(Attr::TimerOn, row.timerOn),
             Attr::Attribute(Attr::OnStartActive, row.onStartActive),
             Attr::Attribute(Attr::FirstIntervallTime, row.first), Attr::Attribute(Attr::TriggerOnTime, row.onTime),
             Attr::Attribute(Attr::TriggerOffTime, row.offTime)},
            prop);
        this->trigger->OnLoad();
    }
    // one frame of the trigger: the notes it made
    Notes Frame(double seconds = 0.0)
    {
        NoteEntityAction::notes.clear();
        this->clock->UpdateTime(seconds);
        if (this->plain.isvalid())
        {
            this->plain->OnBeginFrame();
        }
        else
        {
            this->timed->OnBeginFrame();
        }
        return NoteEntityAction::notes;
    }
    bool Empty()
    {
        Ptr<Conditions::IsTriggerEmpty> asked = Conditions::IsTriggerEmpty::Create();
        asked->SetTriggerName(this->triggerName.c_str());
        return asked->Evaluate();
    }
    bool Active()
    {
        Ptr<Conditions::IsTriggerActive> asked = Conditions::IsTriggerActive::Create();
        asked->SetTriggerName(this->triggerName.c_str());
        return asked->Evaluate();
    }
    void Switch(bool on)
    {
        Ptr<Actions::SetTriggerActive> set = Actions::SetTriggerActive::Create();
        set->SetStatus(on);
        this->trigger->HandleMessage(set);
    }

    testenv::CapturingLog log;
    std::string triggerName;
    int made = 0;
    Ptr<Game::SystemTimeSource> clock;
    Ptr<Properties::TriggerProperty> plain;
    Ptr<Properties::TimedTriggerProperty> timed;
    Ptr<Game::Entity> trigger, tobin, mara;
    Ptr<Physics::BoxShape> tobinBody, maraBody;
};

// Frame by frame: who stands inside, what the lists run and whether the trigger is empty. Mara
// does not pass the filter: she runs nothing but still counts for emptiness.
TEST_F(TriggerPropertyTest, EntitiesEnterStayAndLeaveAndEveryEntityFoundCountsForEmptiness)
{
    struct Step
    {
        bool tobinIn, maraIn;
        Notes notes;
        bool empty;
    };
    const Step steps[] = {
        {false, false, {}, true},
        {true, false, {"enter Tobin"}, false},
        {true, true, {"inside Tobin"}, false},
        {true, true, {"inside Tobin"}, false},
        {false, true, {"leave Tobin"}, false},
        {false, false, {}, true},
        {true, false, {"enter Tobin"}, false},
    };
    for (bool timedTrigger : {false, true})
    {
        SCOPED_TRACE(timedTrigger ? "timed, timer off" : "plain");
        this->plain = 0;
        this->timed = 0;
        MoveTo(this->tobinBody, Away);
        MoveTo(this->maraBody, Away);
        this->MakeTrigger(TriggerRow(), timedTrigger);
        int n = 0;
        for (const Step& step : steps)
        {
            SCOPED_TRACE("frame " + std::to_string(++n));
            MoveTo(this->tobinBody, step.tobinIn ? Inside : Away);
            MoveTo(this->maraBody, step.maraIn ? Inside + vector3(0.4f, 0.0f, 0.0f) : Away + vector3(3.0f, 0, 0));
            EXPECT_EQ(step.notes, this->Frame(0.1));
            EXPECT_EQ(step.empty, this->Empty());
        }
    }
}

// Switched off, the trigger asks nothing: the last answer on emptiness holds, and whoever left
// meanwhile leaves at the first test after it is switched on again.
TEST_F(TriggerPropertyTest, AnInactiveTriggerQueriesNothingAndTheLeaverLeavesOnceItIsOnAgain)
{
    this->MakeTrigger(TriggerRow(), false);
    MoveTo(this->tobinBody, Inside);
    EXPECT_EQ(Notes{"enter Tobin"}, this->Frame());
    this->Switch(false);
    EXPECT_FALSE(this->trigger->GetBool(Attr::TriggerActive)) << "mirrored for the save";
    EXPECT_FALSE(this->Active());
    MoveTo(this->tobinBody, Away);
    EXPECT_EQ(Notes{}, this->Frame());
    EXPECT_FALSE(this->Empty()) << "from the last active test";
    this->Switch(true);
    EXPECT_EQ(Notes{"leave Tobin"}, this->Frame());
    EXPECT_TRUE(this->Empty());
}

// A one-way trigger goes off only after a list with an action ran for an entity; the lists of
// that test still run.
TEST_F(TriggerPropertyTest, AOneWayTriggerStopsOnlyAfterANonEmptyListRan)
{
    struct Case
    {
        const char* name;
        const char* enter;
        const char* inside;
        std::vector<Notes> frames;   // while Tobin stays inside
        int activeAfter;             // frames after which the trigger is still on
    };
    const Case cases[] = {
        {"enter list", "TestNoteEntity tag=enter", "TestNoteEntity tag=inside", {{"enter Tobin"}, {}}, 0},
        {"empty enter list", "", "TestNoteEntity tag=inside", {{}, {"inside Tobin"}, {}}, 1},
        {"blank enter list", " ; ", "TestNoteEntity tag=inside", {{}, {"inside Tobin"}, {}}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MoveTo(this->tobinBody, Away);
        TriggerRow row;
        row.oneWay = true;
        row.enter = c.enter;
        row.inside = c.inside;
        this->plain = 0;
        this->MakeTrigger(row, false);
        MoveTo(this->tobinBody, Inside);
        for (size_t i = 0; i < c.frames.size(); i++)
        {
            EXPECT_EQ(c.frames[i], this->Frame()) << "frame " << i + 1;
            EXPECT_EQ(int(i) < c.activeAfter, this->plain->IsTriggerActive()) << "frame " << i + 1;
        }
    }
}

// The timer: first interval 2 s on, then off 3 s, on 5 s, off 3 s, and so on; the volume is
// tested only in the on phases, and the entities inside are forgotten at each switch off.
TEST_F(TriggerPropertyTest, ATimedTriggerIsOnForTheFirstIntervalThenOffAndOnByItsTimes)
{
    TriggerRow row;
    row.timerOn = true;
    row.onStartActive = true;
    row.first = 2.0f;
    row.onTime = 5.0f;
    row.offTime = 3.0f;
    this->MakeTrigger(row, true);
    MoveTo(this->tobinBody, Inside);
    std::string phases;
    std::vector<std::string> enters;
    for (int k = 0; k <= 36; k++)
    {
        const Notes notes = this->Frame(k == 0 ? 0.0 : 0.5);
        phases += this->timed->IsInOnPhase() ? '+' : '-';
        for (const std::string& note : notes)
        {
            if (note.rfind("enter", 0) == 0)
            {
                enters.push_back(std::to_string(k) + " " + note);
            }
        }
    }
    // half seconds from 0: on until 2, off until 5, on until 10, off until 13, on until 18
    EXPECT_EQ("++++------++++++++++------++++++++++-", phases);
    EXPECT_EQ((std::vector<std::string>{"0 enter Tobin", "10 enter Tobin", "26 enter Tobin"}), enters)
        << "he enters again at each on phase";
    // switched off and on again, the cycle starts over with the first interval
    this->Switch(false);
    this->Switch(true);
    this->Frame(0.5);
    EXPECT_TRUE(this->timed->IsInOnPhase());
    EXPECT_TRUE(this->Active());
}

// A rotated volume: its sides are the lengths of the transform's axis rows, whatever the turn.
TEST_F(TriggerPropertyTest, ARotatedBoxsSidesAreItsRowLengths)
{
    for (float angle : {0.0f, 0.4f, 1.2f, 2.5f})
    {
        SCOPED_TRACE(angle);
        matrix44 m;
        m.scale(vector3(1.5f, 2.0f, 3.0f));
        m.rotate_y(angle);
        m.rotate_x(angle * 0.5f);
        m.translate(vector3(4.0f, 1.0f, -2.0f));
        const vector3 sides = Properties::TriggerVolume::ScaleOf(m);
        EXPECT_NEAR(1.5f, sides.x, 1e-5f);
        EXPECT_NEAR(2.0f, sides.y, 1e-5f);
        EXPECT_NEAR(3.0f, sides.z, 1e-5f);
    }
}

// Blank pieces of a list are no commands, in the plain and the timed trigger alike.
TEST_F(TriggerPropertyTest, BlankPiecesOfAListAreSkipped)
{
    for (bool timedTrigger : {false, true})
    {
        SCOPED_TRACE(timedTrigger ? "timed" : "plain");
        this->plain = 0;
        this->timed = 0;
        MoveTo(this->tobinBody, Away);
        TriggerRow row;
        row.enter = "TestNoteEntity tag=a;  ;\t;TestNoteEntity tag=b";
        this->MakeTrigger(row, timedTrigger);
        MoveTo(this->tobinBody, Inside);
        EXPECT_EQ((Notes{"a Tobin", "b Tobin"}), this->Frame(0.1));
    }
}

// A row without a usable shape is logged once and the trigger stays quiet.
TEST_F(TriggerPropertyTest, ATriggerWithoutAUsableShapeIsLoggedAndStaysQuiet)
{
    for (const char* shape : {"", "cone"})
    {
        SCOPED_TRACE(shape);
        this->plain = 0;
        this->log.text.clear();
        TriggerRow row;
        row.shape = shape;
        this->MakeTrigger(row, false);
        MoveTo(this->tobinBody, Inside);
        EXPECT_EQ(Notes{}, this->Frame());
        EXPECT_TRUE(this->Empty());
        EXPECT_NE(std::string::npos, this->log.text.find("'" + this->triggerName + "'")) << this->log.text;
        MoveTo(this->tobinBody, Away);
    }
}
}

namespace
{
// The same world with what the player character's ways need: Tobin is the player character, a
// console shows what the exits say, the game is in the cottage with a game state to go elsewhere
// through, and Tobin notes what he is told (and, while a walk is his, says he plays it).
class PlayerWorldTest : public TriggerPropertyTest
{
protected:
    void SetUp() override
    {
        TriggerPropertyTest::SetUp();
        this->console = new gametest::RecordingConsole;
        this->pcs = Managers::VekPcManager::Create();
        this->pcs->SetPcEntity(this->tobin);
        this->inputs = Managers::VekInputManager::Create();
        this->globals = Managers::GlobalAttrsManager::Create();
        this->setup = Managers::SetupManager::Create();
        this->setup->SetCurrentLevel("cottage");
        this->locations = VekLocationManager::Create();
        this->saves = Managers::VekSaveGameManager::Create();
        this->NewApp();
        this->heard = triggertest::HeardPort::Create();
        this->tobin->GetDispatcher()->AttachPort(this->heard);
    }
    void TearDown() override
    {
        this->tobin->GetDispatcher()->RemovePort(this->heard);
        this->heard = 0;
        delete this->app;
        this->app = nullptr;
        this->game = 0;
        this->saves = 0;
        this->locations = 0;
        this->setup = 0;
        this->globals = 0;
        this->inputs = 0;
        this->pcs = 0;
        this->console = 0;
        TriggerPropertyTest::TearDown();
    }
    // a game whose state "Game" is asked for no level yet
    void NewApp()
    {
        delete this->app;
        this->app = new Application::App();
        this->game = Application::VekGameStateHandler::Create();
        this->game->SetName("Game");
        this->app->AddStateHandler(this->game);
    }
    // the level the game was asked to go to, "" when none
    std::string RequestedLevel() const
    {
        return (this->app->GetRequestedState() == "Game") ? this->game->GetLevelName().Get() : "";
    }
    static vector3 PositionOf(Game::Entity* e) { return e->GetMatrix44(Attr::Transform).translation(); }
    // what the player and the story do to an entity: "left", "right" and "double" clicks, "on"
    // and "off" switches (Actions::SetTriggerActive, or with plainSwitch Actions::SetActive);
    // anything else nothing
    static void Send(Game::Entity* to, const std::string& input, bool plainSwitch = false)
    {
        if (input == "left" || input == "right")
        {
            Ptr<Message::IsClicked> click = Message::IsClicked::Create();
            click->SetLeftButton(input == "left");
            to->HandleMessage(click);
        }
        else if (input == "double")
        {
            to->HandleMessage(Ptr<Message::IsDoubleClicked>(Message::IsDoubleClicked::Create()));
        }
        else if ((input == "on" || input == "off") && plainSwitch)
        {
            Ptr<Actions::SetActive> set = Actions::SetActive::Create();
            set->SetStatus(input == "on");
            to->HandleMessage(set);
        }
        else if (input == "on" || input == "off")
        {
            Ptr<Actions::SetTriggerActive> set = Actions::SetTriggerActive::Create();
            set->SetStatus(input == "on");
            to->HandleMessage(set);
        }
    }
    // Tobin's place by his attributes
    void PlaceTobin(float x, float z) { this->tobin->SetMatrix44(Attr::Transform, At(x, 0.0f, z)); }
    Notes TakeHeard()
    {
        Notes out;
        out.swap(this->heard->notes);
        return out;
    }

    Ptr<gametest::RecordingConsole> console;
    Ptr<Managers::VekPcManager> pcs;
    Ptr<Managers::VekInputManager> inputs;
    Ptr<Managers::GlobalAttrsManager> globals;
    Ptr<Managers::SetupManager> setup;
    Ptr<VekLocationManager> locations;
    Ptr<Managers::VekSaveGameManager> saves;
    Application::App* app = nullptr;
    Ptr<Application::VekGameStateHandler> game;
    Ptr<triggertest::HeardPort> heard;
};

// The click exit's clicks: the console shows which clicks did their work.
class ClickExitPropertyTest : public PlayerWorldTest
{
protected:
    void SetUp() override
    {
        PlayerWorldTest::SetUp();
        this->exit = Properties::ClickExitProperty::Create();
        this->door = this->Make("ClickExit",
                                {Attr::Attribute(Attr::Name, "Door"), Attr::Attribute(Attr::Transform, At(3.0f, 0.0f, 0.0f)),
                                 Attr::Attribute(Attr::TargetLevel, "garden"),
                                 Attr::Attribute(Attr::TargetEntry, "cottage_door"),
                                 Attr::Attribute(Attr::PickingRange, 1.2f), Attr::Attribute(Attr::Active, true)},
                                this->exit);
    }
    void TearDown() override
    {
        this->door = 0;
        this->exit = 0;
        PlayerWorldTest::TearDown();
    }

    Ptr<Properties::ClickExitProperty> exit;
    Ptr<Game::Entity> door;
};

// Frame by frame: a left click does its work and the door drops single clicks for six frames; a
// double click is never dropped; a right click and a click on a door switched off do nothing.
TEST_F(ClickExitPropertyTest, ASecondSingleClickWithinSixFramesIsDroppedADoubleClickIsNot)
{
    struct Step
    {
        const char* input;   // before the frame: "left", "right", "double", "off", "on" or ""
        const char* said;    // what the console shows for it, "" for nothing
        int state;           // the click state after the frame
    };
    const Step steps[] = {
        {"right", "", 0},
        {"left", "Exit single clicked", 3},
        {"left", "", 3},
        {"double", "Exit double clicked", 3},
        {"", "", 3},
        {"", "", 3},
        {"left", "", 0},
        {"left", "Exit single clicked", 3},
        {"", "", 3}, {"", "", 3}, {"", "", 3}, {"", "", 3}, {"", "", 0},
        {"off", "", 0},
        {"left", "", 0},
        {"double", "", 0},
        {"on", "", 0},
        {"double", "Exit double clicked", 3},
    };
    int n = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE("frame " + std::to_string(++n) + " " + step.input);
        this->console->lines.clear();
        Send(this->door, step.input, true);
        this->exit->OnBeginFrame();
        const std::string said = this->console->lines.empty() ? "" : this->console->lines.front();
        EXPECT_EQ(step.said, said);
        EXPECT_EQ(step.state, this->exit->GetClickState());
    }
}

// A door whose row lacks its targets is logged at loading and stays idle.
TEST_F(ClickExitPropertyTest, AnExitWithoutTargetsIsLoggedAndStaysIdle)
{
    Ptr<Properties::ExitProperty> idle = Properties::ExitProperty::Create();
    Ptr<Game::Entity> broken = this->Make("ClickExit",
                                          {Attr::Attribute(Attr::Name, "Broken"), Attr::Attribute(Attr::TargetLevel, ""),
                                           Attr::Attribute(Attr::TargetEntry, "cottage_door")},
                                          idle);
    broken->OnLoad();
    EXPECT_FALSE(idle->IsUsable());
    EXPECT_TRUE(this->log.Contains("'Broken' lacks 'TargetLevel' or 'TargetEntry'")) << this->log.text;
    idle->OnStart();
    idle->OnBeginFrame();
    EXPECT_FALSE(idle->IsArmed());
}

// An area exit ("Exit") at the origin, 2 by 2 by 2 (a sphere of radius 2): whoever stands in it is
// looked at every frame; only the player character goes through, to the exit's entry, and the game
// goes to another level only when the entry lies in one. Within the cottage he keeps his level. An
// entry that is missing keeps him, and the game, where they are.
TEST_F(PlayerWorldTest, AnAreaExitSendsOnlyThePlayerCharacterThroughAndChangesTheLevelOnlyToAnother)
{
    struct Case
    {
        const char* name;
        const char* shape;
        const char* level;
        const char* entry;
        bool tobinIn, maraIn;
        Notes heard;
        const char* requested;     // the level the game is asked to go to
        const char* tobinLevel;    // Tobin's "_Level" after the frame
        bool transferred;          // his "TransferredPC"
        vector3 tobinAt;           // his place by his attributes
        bool armed;
    };
    const vector3 waiting(Away.x, 0.0f, Away.z);
    const Case cases[] = {
        {"Mara alone", "box", "garden", "cottage_door", false, true, {}, "", "cottage", false, waiting, true},
        {"nobody", "sphere", "garden", "cottage_door", false, false, {}, "", "cottage", false, waiting, true},
        {"Tobin beside Mara, to the garden", "box", "garden", "cottage_door", true, true,
         {"TransferToLocation garden cottage_door"}, "garden", "garden", true, DoorStep, false},
        {"Tobin, to the hearth of the cottage", "sphere", "cottage", "hearth", true, false,
         {"TransferToLocation cottage hearth"}, "", "cottage", false, Hearth, false},
        // an entry the level lacks: he stays where he is, and so does the game
        {"Tobin, to an entry the garden lacks", "box", "garden", "cellar", true, false,
         {"TransferToLocation garden cellar"}, "", "cottage", false, waiting, false},
        // a shape the volume cannot take: logged at loading, the exit idle
        {"Tobin, in an exit of no usable shape", "cone", "garden", "cottage_door", true, false, {}, "", "cottage",
         false, waiting, true},
    };
    int made = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        this->NewApp();
        this->tobin->SetString(Attr::Level_, "cottage");
        this->tobin->SetBool(Attr::TransferredPC, false);
        this->PlaceTobin(Away.x, Away.z);
        MoveTo(this->tobinBody, c.tobinIn ? Inside : Away);
        MoveTo(this->maraBody, c.maraIn ? Inside + vector3(0.4f, 0.0f, 0.0f) : Away + vector3(3.0f, 0.0f, 0.0f));
        matrix44 volume;
        volume.scale(vector3(2.0f, 2.0f, 2.0f));
        Ptr<Properties::ExitProperty> exit = Properties::ExitProperty::Create();
        Ptr<Game::Entity> entity = this->Make(
            "Exit",
            {Attr::Attribute(Attr::Name, ("Exit" + std::to_string(++made)).c_str()),
             Attr::Attribute(Attr::Transform, volume), Attr::Attribute(Attr::TargetLevel, c.level),
             Attr::Attribute(Attr::TargetEntry, c.entry), Attr::Attribute(Attr::ExitShape, c.shape)},
            exit);
        entity->OnLoad();
        entity->OnStart();
        ASSERT_TRUE(exit->IsArmed());
        exit->OnBeginFrame();
        EXPECT_EQ(c.heard, this->TakeHeard());
        EXPECT_EQ(c.requested, this->RequestedLevel());
        EXPECT_STREQ(c.tobinLevel, this->tobin->GetString(Attr::Level_).Get());
        EXPECT_EQ(c.transferred, this->tobin->GetBool(Attr::TransferredPC));
        const vector3 at = PositionOf(this->tobin);
        EXPECT_NEAR(c.tobinAt.x, at.x, 1e-5f);
        EXPECT_NEAR(c.tobinAt.z, at.z, 1e-5f);
        EXPECT_EQ(c.armed, exit->IsArmed());
        if (std::string(c.entry) == "cellar")
        {
            EXPECT_TRUE(this->log.Contains("'Tobin' stays; the location 'garden' has no entry 'cellar'")) << this->log.text;
        }
        if (std::string(c.shape) == "cone")
        {
            EXPECT_TRUE(this->log.Contains("has the 'ExitShape' 'cone', neither 'box' nor 'sphere'; the exit stays idle"))
                << this->log.text;
        }
        this->entities->RemoveEntity(entity);
    }
}

// A click exit ("ClickExit") under the mouse, of reach 1.5: a press of the left button on it arms
// it, and it sends Tobin through (his fading transfer) in the first frame he stands nearer than
// the reach; at exactly the reach he is not there yet. A press elsewhere disarms it.
TEST_F(PlayerWorldTest, AnArmedClickExitWaitsUntilThePlayerCharacterStandsNearerThanItsReach)
{
    Ptr<Managers::UserInteraction> interaction = Managers::UserInteraction::Create();
    interaction->OnActivate();
    Ptr<Properties::ExitProperty> exit = Properties::ExitProperty::Create();
    Ptr<Game::Entity> gate = this->Make(
        "ClickExit",
        {Attr::Attribute(Attr::Name, "Gate"), Attr::Attribute(Attr::Transform, At(0.0f, 0.0f, 0.0f)),
         Attr::Attribute(Attr::TargetLevel, "garden"), Attr::Attribute(Attr::TargetEntry, "cottage_door"),
         Attr::Attribute(Attr::PickingRange, 1.5f), Attr::Attribute(Attr::Active, true)},
        exit);
    Ptr<Physics::BoxShape> gateBody = this->BodyOf(gate, Inside);
    gate->OnLoad();
    gate->OnStart();
    struct Step
    {
        const char* press;   // the left button goes down this frame: "gate", "elsewhere" or ""
        float tobinX;        // Tobin's distance from the gate
        Notes heard;
        bool armed;          // after the frame
    };
    const Notes through{"DoTransfer Gate"};
    const Step steps[] = {
        {"", 1.0f, {}, false},
        {"gate", 3.0f, {}, true},
        {"", 2.0f, {}, true},
        {"", 1.5f, {}, true},
        {"", 1.49f, through, false},
        {"", 1.0f, {}, false},
        {"gate", 1.0f, through, false},
        {"gate", 3.0f, {}, true},
        {"elsewhere", 3.0f, {}, false},
        {"", 1.0f, {}, false},
    };
    int n = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE("frame " + std::to_string(++n) + " " + step.press + " at " + std::to_string(step.tobinX));
        this->PlaceTobin(step.tobinX, 0.0f);
        const float x = (std::string(step.press) == "elsewhere") ? 0.9f : 0.5f;
        this->MoveMouse(x, 0.5f);
        this->input->BeginFrame();
        if (*step.press)
        {
            Input2::InputEvent down;
            down.SetType(Input2::InputEvent::MouseButtonDown);
            down.SetButton(Input2::InputEvent::LeftButton);
            down.SetRelMousePos(vector2(x, 0.5f));
            down.SetAbsMousePos(vector2(x * 1024.0f, 384.0f));
            this->input->PutEvent(down);
        }
        exit->OnBeginFrame();
        this->input->EndFrame();
        EXPECT_EQ(step.heard, this->TakeHeard());
        EXPECT_EQ(step.armed, exit->IsArmed());
    }
    interaction->OnDeactivate();
}

// A stepping stone ("LabyrinthTrigger") at the origin without a script: a left click hands Tobin
// his walk there eleven frames later; once he stands within "EnterRadius" the stone stops, arrived
// without a script, and ignores single clicks; a double click still runs it. A walk that is no
// longer his lets it go after its grace frames. Right clicks, and clicks while the stone is
// switched off, do nothing; a double click skips the walk.
TEST_F(PlayerWorldTest, AClickOnASteppingStoneWalksTobinThereElevenFramesLaterAndTheStoneStopsOnceHeArrives)
{
    using Stone = Properties::LabyrinthTriggerProperty;
    Ptr<Stone> stone = Stone::Create();
    Ptr<Game::Entity> entity = this->Make(
        "LabyrinthTrigger",
        {Attr::Attribute(Attr::Name, "Stone"), Attr::Attribute(Attr::Transform, At(0.0f, 0.0f, 0.0f)),
         Attr::Attribute(Attr::TriggerActive, false), Attr::Attribute(Attr::EnterRadius, 2.2f),
         Attr::Attribute(Attr::OnEnterScript, ""), Attr::Attribute(Attr::UseBlending, false)},
        stone);
    struct Step
    {
        const char* input;   // before the frame: "left", "right", "double", "on", "off" or ""
        float tobinX;        // his distance from the stone
        bool walking;        // his action player plays a walk
        bool walkHandedOver; // this frame hands him his walk
        int state;           // the stone's after the frame
    };
    std::vector<Step> steps = {
        {"left", 6.0f, false, false, Stone::Idle},
        {"on", 6.0f, false, false, Stone::Idle},
        {"right", 6.0f, false, false, Stone::Idle},
        {"left", 6.0f, false, false, Stone::Clicked},
    };
    // frames 2 to 10 after the click wait; a second click meanwhile changes nothing
    for (int i = 2; i <= 10; i++)
    {
        steps.push_back({i == 5 ? "left" : "", 6.0f, false, false, Stone::Clicked});
    }
    const std::vector<Step> rest = {
        {"", 6.0f, true, true, Stone::Walking},
        {"", 4.0f, true, false, Stone::Walking},
        {"left", 3.0f, true, false, Stone::Walking},
        {"", 2.2f, true, false, Stone::ArrivedWithoutScript},
        // arrived at a stone without a script: single clicks are ignored, a double click still
        // runs its (empty) script, and from then on a single click counts again
        {"left", 2.0f, false, false, Stone::ArrivedWithoutScript},
        {"", 2.0f, false, false, Stone::ArrivedWithoutScript},
        {"double", 2.0f, false, false, Stone::Done},
        {"left", 2.0f, false, false, Stone::Clicked},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    for (int i = 2; i <= 10; i++)
    {
        steps.push_back({"", 6.0f, false, false, Stone::Clicked});
    }
    // his walk is taken from him: after the grace frames the stone lets it go
    steps.push_back({"", 6.0f, false, true, Stone::Walking});
    for (int i = 0; i <= Stone::WalkGraceFrames; i++)
    {
        steps.push_back({"", 6.0f, false, false, Stone::Walking});
    }
    steps.push_back({"", 6.0f, false, false, Stone::Idle});
    // switched off, a double click does nothing; on, it skips the walk and runs the (empty)
    // script at once
    steps.push_back({"off", 6.0f, false, false, Stone::Idle});
    steps.push_back({"double", 6.0f, false, false, Stone::Idle});
    steps.push_back({"on", 6.0f, false, false, Stone::Idle});
    steps.push_back({"double", 6.0f, false, false, Stone::Done});
    steps.push_back({"left", 6.0f, false, false, Stone::Clicked});

    int n = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE("frame " + std::to_string(++n) + " " + step.input);
        const std::string input = step.input;
        Send(entity, input);
        if (input == "on" || input == "off")
        {
            EXPECT_EQ(input == "on", entity->GetBool(Attr::TriggerActive));
        }
        this->PlaceTobin(step.tobinX, 0.0f);
        this->heard->walking = step.walking;
        stone->OnBeginFrame();
        EXPECT_EQ(step.walkHandedOver ? Notes{"ActionStart"} : Notes{}, this->TakeHeard());
        EXPECT_EQ(step.state, stone->GetState());
    }
}

// A click trigger (a bell at the origin, within reach 1.5): the clicks arrive as the input manager
// sends them, after the frame's property callbacks. A left click runs its list in the next frame,
// and a left click in that frame is dropped; right and double clicks run at once, a double click
// without a list of its own the left list. Commands without an entity act on Tobin. Out of reach,
// or switched off, nothing runs; a one-way trigger goes off after its first click within reach.
TEST_F(PlayerWorldTest, AClickTriggerRunsTheListOfTheClickForTobinWithinItsReach)
{
    struct Step
    {
        const char* input;   // after the frame: "left", "right", "double", "on", "off" or ""
        float tobinX;        // his distance from the bell
        Notes notes;         // what ran in the frame and for the input
        bool active;         // the trigger's switch after it
    };
    struct Case
    {
        const char* name;
        bool oneWay;
        std::vector<Step> steps;
    };
    const Notes left{"left Tobin"};
    const Notes right{"right Tobin", "mara Mara"};
    const Case cases[] = {
        {"plain",
         false,
         {
             {"left", 1.0f, {}, true},
             {"left", 1.0f, left, true},
             {"", 1.0f, {}, true},
             {"right", 1.0f, right, true},
             {"double", 1.0f, left, true},
             {"left", 1.5f, {}, true},
             {"", 1.5f, left, true},
             {"right", 1.51f, {}, true},
             {"left", 2.0f, {}, true},
             {"", 2.0f, {}, true},
             {"off", 1.0f, {}, false},
             {"right", 1.0f, {}, false},
             {"double", 1.0f, {}, false},
             {"on", 1.0f, {}, true},
             {"right", 1.0f, right, true},
         }},
        {"one-way",
         true,
         {
             {"right", 3.0f, {}, true},
             {"double", 1.0f, left, false},
             {"right", 1.0f, {}, false},
         }},
    };
    int made = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ptr<Properties::ClickTriggerProperty> trigger = Properties::ClickTriggerProperty::Create();
        Ptr<Game::Entity> bell = this->Make(
            "ClickTrigger",
            {Attr::Attribute(Attr::Name, ("Bell" + std::to_string(++made)).c_str()),
             Attr::Attribute(Attr::Transform, At(0.0f, 0.0f, 0.0f)), Attr::Attribute(Attr::Active, true),
             Attr::Attribute(Attr::OneWayTrigger, c.oneWay), Attr::Attribute(Attr::PickingRange, 1.5f),
             Attr::Attribute(Attr::LeftClickActions, "TestNoteEntity tag=left"),
             Attr::Attribute(Attr::RightClickActions, "TestNoteEntity tag=right;TestNoteEntity tag=mara on=Mara"),
             Attr::Attribute(Attr::DoubleClickActions, "")},
            trigger);
        bell->OnLoad();
        int n = 0;
        for (const Step& step : c.steps)
        {
            SCOPED_TRACE("frame " + std::to_string(++n) + " " + step.input);
            NoteEntityAction::notes.clear();
            this->PlaceTobin(step.tobinX, 0.0f);
            trigger->OnBeginFrame();
            Send(bell, step.input);
            EXPECT_EQ(step.notes, NoteEntityAction::notes);
            EXPECT_EQ(step.active, bell->GetBool(Attr::Active));
        }
        this->entities->RemoveEntity(bell);
    }
}

// The click trigger's clicks over the same world: Tobin is the player character; the trigger
// stands at the origin, and its lists note which of them ran and on whom.
struct ClickRow
{
    const char* left = "TestNoteEntity tag=left";
    const char* right = "TestNoteEntity tag=right";
    const char* twice = "TestNoteEntity tag=double";
    float range = 2.0f;
    bool active = true;
    bool oneWay = false;
};

class ClickTriggerPropertyTest : public TriggerPropertyTest
{
protected:
    void SetUp() override
    {
        TriggerPropertyTest::SetUp();
        this->console = new gametest::RecordingConsole;
        this->pcs = Managers::VekPcManager::Create();
        this->pcs->SetPcEntity(this->tobin);
        this->StandAt(1.0f);
    }
    void TearDown() override
    {
        this->bed = 0;
        this->click = 0;
        this->pcs = 0;
        this->console = 0;
        TriggerPropertyTest::TearDown();
    }
    // Tobin's position the distance east of the trigger
    void StandAt(float distance) { this->tobin->SetMatrix44(Attr::Transform, At(distance, 0.0f, 0.0f)); }
    void MakeClickTrigger(const ClickRow& row)
    {
        this->click = Properties::ClickTriggerProperty::Create();
        this->bed = this->Make("ClickTrigger",
                               {Attr::Attribute(Attr::Name, "Bed"), Attr::Attribute(Attr::Transform, matrix44()),
                                Attr::Attribute(Attr::Active, row.active), Attr::Attribute(Attr::OneWayTrigger, row.oneWay),
                                Attr::Attribute(Attr::PickingRange, row.range),
                                Attr::Attribute(Attr::LeftClickActions, row.left),
                                Attr::Attribute(Attr::RightClickActions, row.right),
                                Attr::Attribute(Attr::DoubleClickActions, row.twice)},
                               this->click);
        this->bed->OnLoad();
    }
    // the inputs, separated by spaces ("left", "right", "double", "off", "on"), handed to the
    // trigger's entity; what they ran at once
    Notes Input(const std::string& inputs)
    {
        NoteEntityAction::notes.clear();
        size_t from = 0;
        while (from < inputs.size())
        {
            size_t to = inputs.find(' ', from);
            to = (to == std::string::npos) ? inputs.size() : to;
            const std::string what = inputs.substr(from, to - from);
            from = to + 1;
            if (what == "left" || what == "right")
            {
                Ptr<Message::IsClicked> clicked = Message::IsClicked::Create();
                clicked->SetLeftButton(what == "left");
                this->bed->HandleMessage(clicked);
            }
            else if (what == "double")
            {
                this->bed->HandleMessage(Ptr<Message::IsDoubleClicked>(Message::IsDoubleClicked::Create()));
            }
            else if (what == "off" || what == "on")
            {
                Ptr<Actions::SetActive> set = Actions::SetActive::Create();
                set->SetStatus(what == "on");
                this->bed->HandleMessage(set);
            }
        }
        return NoteEntityAction::notes;
    }
    // the trigger's begin-frame step: what it ran
    Notes ClickFrame()
    {
        NoteEntityAction::notes.clear();
        this->click->OnBeginFrame();
        return NoteEntityAction::notes;
    }
    // the input, then a frame: everything it ran
    Notes InputAndFrame(const std::string& inputs)
    {
        Notes all = this->Input(inputs);
        const Notes later = this->ClickFrame();
        all.insert(all.end(), later.begin(), later.end());
        return all;
    }
    bool ClickActive()
    {
        Ptr<Conditions::IsTriggerActive> asked = Conditions::IsTriggerActive::Create();
        this->bed->HandleMessage(asked);
        return asked->GetAnswer();
    }

    Ptr<gametest::RecordingConsole> console;
    Ptr<Managers::VekPcManager> pcs;
    Ptr<Properties::ClickTriggerProperty> click;
    Ptr<Game::Entity> bed;
};

// Each button runs its own list; a double click runs the double list, or the left one when it
// has none; lists may be empty.
TEST_F(ClickTriggerPropertyTest, EachButtonRunsItsListAndADoubleClickWithoutAListOfItsOwnTheLeftOne)
{
    struct Case
    {
        const char* name;
        const char* twice;   // the double-click list
        const char* input;
        Notes ran;
    };
    const Case cases[] = {
        {"left", "TestNoteEntity tag=double", "left", {"left Tobin"}},
        {"right", "TestNoteEntity tag=double", "right", {"right Tobin"}},
        {"double, own list", "TestNoteEntity tag=double", "double", {"double Tobin"}},
        {"double without a list", "", "double", {"left Tobin"}},
        {"double, a list of blanks", " ; ", "double", {"left Tobin"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClickRow row;
        row.twice = c.twice;
        this->MakeClickTrigger(row);
        EXPECT_EQ(c.ran, this->InputAndFrame(c.input));
        EXPECT_EQ(Notes{}, this->InputAndFrame("")) << "once";
    }
}

// The reach is "PickingRange" measured from the trigger's position to Tobin's: at most it, not
// beyond it; with a reach of 0 Tobin must stand on the trigger's very position.
TEST_F(ClickTriggerPropertyTest, TheReachIsStrictAndAReachOfZeroMeansOnThePosition)
{
    struct Case
    {
        float range;
        float distance;
        bool runs;
    };
    const Case cases[] = {
        {1.2f, 1.2f, true}, {1.2f, 1.21f, false}, {1.2f, 0.0f, true}, {0.0f, 0.0f, true}, {0.0f, 0.01f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("reach " + std::to_string(c.range) + ", Tobin " + std::to_string(c.distance) + " away");
        ClickRow row;
        row.range = c.range;
        this->MakeClickTrigger(row);
        this->StandAt(c.distance);
        EXPECT_EQ(c.runs ? Notes{"right Tobin"} : Notes{}, this->InputAndFrame("right"));
        EXPECT_EQ(c.runs ? Notes{"left Tobin"} : Notes{}, this->InputAndFrame("left"));
        this->ClickFrame();
    }
}

// An action that names nobody acts on the player character, not on the clicked trigger; one
// that names somebody keeps its own.
TEST_F(ClickTriggerPropertyTest, CommandsWithoutAnEntityActOnThePlayerCharacter)
{
    ClickRow row;
    row.left = "TestNoteEntity tag=a;TestNoteEntity tag=b on=Mara;TestNoteEntity tag=c";
    this->MakeClickTrigger(row);
    EXPECT_EQ((Notes{"a Tobin", "b Mara", "c Tobin"}), this->InputAndFrame("left"));
}

// Frame by frame: a left click runs at the frame after its message, and a second left click in
// that frame or the next is dropped; right and double clicks run at once, whatever the left
// click waits for.
TEST_F(ClickTriggerPropertyTest, ALeftClickRunsAFrameLaterAndASecondOneThenIsDropped)
{
    struct Step
    {
        const char* input;
        Notes atOnce;   // run by the messages
        int waiting;    // the left-click state after the messages
        Notes atFrame;  // run by the frame after them
        int after;      // the left-click state after the frame
    };
    const Step steps[] = {
        {"", {}, 0, {}, 0},
        {"left", {}, 1, {"left Tobin"}, 3},
        {"left", {}, 3, {}, 0},
        {"", {}, 0, {}, 0},
        {"left left", {}, 1, {"left Tobin"}, 3},
        {"", {}, 3, {}, 0},
        {"left right", {"right Tobin"}, 1, {"left Tobin"}, 3},
        {"double", {"double Tobin"}, 3, {}, 0},
        {"left double", {"double Tobin"}, 1, {"left Tobin"}, 3},
        {"left", {}, 3, {}, 0},
        {"left", {}, 1, {"left Tobin"}, 3},
    };
    this->MakeClickTrigger(ClickRow());
    int n = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE("frame " + std::to_string(++n) + " " + step.input);
        EXPECT_EQ(step.atOnce, this->Input(step.input));
        EXPECT_EQ(step.waiting, this->click->GetLeftClickState());
        EXPECT_EQ(step.atFrame, this->ClickFrame());
        EXPECT_EQ(step.after, this->click->GetLeftClickState());
    }
}

// Switched off (by either action), the trigger runs nothing and says so when asked; the switch
// is mirrored in "Active" for the save. A one-way trigger switches itself off at its first click
// within reach, even when the chosen list is empty, and with it its entity's other properties; a
// click out of reach keeps it on.
TEST_F(ClickTriggerPropertyTest, SwitchedOffItRunsNothingAndAOneWayTriggerSwitchesOffAtItsFirstClickWithinReach)
{
    this->MakeClickTrigger(ClickRow());
    EXPECT_TRUE(this->ClickActive());
    EXPECT_EQ(Notes{}, this->InputAndFrame("off left right double"));
    EXPECT_FALSE(this->ClickActive());
    EXPECT_FALSE(this->bed->GetBool(Attr::Active));
    Ptr<Actions::SetTriggerActive> on = Actions::SetTriggerActive::Create();
    on->SetStatus(true);
    this->bed->HandleMessage(on);
    EXPECT_TRUE(this->bed->GetBool(Attr::Active));
    this->ClickFrame();
    EXPECT_EQ(Notes{"right Tobin"}, this->InputAndFrame("right"));

    ClickRow oneWay;
    oneWay.oneWay = true;
    oneWay.right = "";
    this->MakeClickTrigger(oneWay);
    Ptr<triggertest::HeardSwitches> others = triggertest::HeardSwitches::Create();
    this->bed->GetDispatcher()->AttachPort(others);
    this->StandAt(5.0f);
    EXPECT_EQ(Notes{}, this->InputAndFrame("right"));
    EXPECT_TRUE(this->ClickActive()) << "out of reach";
    EXPECT_TRUE(others->heard.empty());
    this->StandAt(1.0f);
    EXPECT_EQ(Notes{}, this->InputAndFrame("right"));
    EXPECT_FALSE(this->ClickActive()) << "the empty right list counted";
    EXPECT_FALSE(this->bed->GetBool(Attr::Active));
    // the entity is switched off as a whole, so that its body leaves the mouse's way now, as it
    // does when a game saved so is loaded
    EXPECT_EQ(std::vector<bool>{false}, others->heard) << "its other properties follow";
    EXPECT_EQ(Notes{}, this->InputAndFrame("double"));
    this->bed->GetDispatcher()->RemovePort(others);
}

// Whether a trigger is on, asked by name, answers what the story switched it to, live or in a
// level that is not loaded: a click trigger keeps its flag in "Active", an area trigger in
// "TriggerActive".
TEST_F(ClickTriggerPropertyTest, ATriggerSwitchedByTheStoryAnswersItsStateLiveAndAsleep)
{
    this->MakeClickTrigger(ClickRow());
    Ptr<Game::Entity> clickTrigger = this->bed;
    this->MakeTrigger(TriggerRow(), false);
    Ptr<Game::Entity> areaTrigger = this->trigger;
    // each asked by name while its level is loaded; the condition keeps its trigger
    Ptr<Conditions::IsTriggerActive> askedClick = Conditions::IsTriggerActive::Create();
    askedClick->SetTriggerName("Bed");
    askedClick->Evaluate();
    Ptr<Conditions::IsTriggerActive> askedArea = Conditions::IsTriggerActive::Create();
    askedArea->SetTriggerName(areaTrigger->GetString(Attr::Name));
    askedArea->Evaluate();
    const struct
    {
        Game::Entity* trigger;
        Conditions::IsTriggerActive* asked;
        const char* name;
        bool asleep;
        bool status;
    } rows[] = {
        {clickTrigger, askedClick, "click trigger live", false, false},
        {clickTrigger, askedClick, "click trigger live", false, true},
        {areaTrigger, askedArea, "area trigger live", false, false},
        {areaTrigger, askedArea, "area trigger live", false, true},
        {clickTrigger, askedClick, "click trigger asleep", true, false},
        {clickTrigger, askedClick, "click trigger asleep", true, true},
        {areaTrigger, askedArea, "area trigger asleep", true, false},
        {areaTrigger, askedArea, "area trigger asleep", true, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.name << ", switched " << (row.status ? "on" : "off"));
        Conditions::IsTriggerActive* asked = row.asked;
        if (row.asleep)
        {
            this->entities->MakeEntitySleeping(row.trigger);
        }
        Ptr<Actions::SetTriggerActive> set = Actions::SetTriggerActive::Create();
        set->SetTrigger(row.trigger->GetString(Attr::Name));
        set->SetTriggerEntity(row.trigger);
        set->SetStatus(row.status);
        set->Execute();
        EXPECT_EQ(row.status, asked->Evaluate());
        // and the opposite, so that neither answer is a default
        set->SetStatus(!row.status);
        set->Execute();
        EXPECT_EQ(!row.status, asked->Evaluate());
    }
}

// No click counts on the stairs, while an animation plays or while an item hangs at the mouse
// to be used on something; in the other game states it does.
TEST_F(ClickTriggerPropertyTest, NoClickCountsOnTheStairsDuringAnAnimationOrWhileAnItemIsInHand)
{
    Ptr<Managers::UserInteraction> ui = Managers::UserInteraction::Create();
    Ptr<Managers::VekCombineManager> combines = Managers::VekCombineManager::Create();
    this->MakeClickTrigger(ClickRow());
    struct Case
    {
        int state;
        bool runs;
    };
    const Case cases[] = {{Managers::UserInteraction::Stairs, false},
                          {Managers::UserInteraction::AnimPlays, false},
                          {Managers::UserInteraction::CloseUp, true},
                          {Managers::UserInteraction::Normal, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Managers::UserInteraction::GameStateToString(c.state));
        ui->SetGameState(c.state, true);
        EXPECT_EQ(c.runs ? Notes{"right Tobin"} : Notes{}, this->InputAndFrame("right"));
        EXPECT_EQ(c.runs ? Notes{"left Tobin"} : Notes{}, this->InputAndFrame("left"));
        this->ClickFrame();
    }
    combines->StartCombine("Oil Can");
    EXPECT_EQ(Notes{}, this->InputAndFrame("right double"));
    combines->CancelCombine();
    EXPECT_EQ(Notes{"right Tobin"}, this->InputAndFrame("right"));
    combines = 0;
    ui = 0;
}
}
