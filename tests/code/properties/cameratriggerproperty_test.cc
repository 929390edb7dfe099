// The camera trigger in the environment query's world (a physics level of the test's own): Tobin
// and Mara are boxes of bodies the test places and moves, the trigger a box volume in front of a
// small safe ("Tresor" with six wheels "Tresorrad1".."Tresorrad6"), the game camera stands on a
// set-up "start_view" and the trigger's path is the set-up "safe_view". The frames are the
// trigger's own begin-frame calls.
#include "properties/trigger/cameratriggerproperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actions/trigger/setactive.h"
#include "actions/trigger/settriggeractive.h"
#include "attr/attributetable.h"
#include "entityworld.h"
#include "attr/frameworkattributes.h"
#include "conditions/trigger/istriggeractive.h"
#include "envqueryworld.h"
#include "managers/camera/camerapathinfo.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "managers/player/vekpcmanager.h"
#include "message/attributesupdated.h"
#include "physics/boxshape.h"
#include "physics/materialtable.h"
#include "placedat.h"
#include "properties/cameraproperty.h"
#include "properties/chasecameraproperty.h"
#include "properties/stateproperty.h"
#include "recordingconsole.h"
#include "support/capturinglog.h"

namespace
{
using Strings = std::vector<std::string>;
using Properties::CameraTriggerProperty;

// The text has to match the property's console line byte for byte, umlaut included, because the
// test compares whole strings. It is expected once per entering entity when both steps are off.
const char* const Notice = "Trigger löst nicht aus, da EnterAction und LeaveAction = false";

using propertiestest::At;

// the trigger's attributes a test changes; the rest are the sample's
struct TriggerData
{
    // The name decides more than the lookup. Under "SafeCamTrigger" an entering Tobin also brings
    // the focus on the safe and the minigame, which then switches the trigger off. Tests that need
    // the trigger to stay on after an entry use "HallCamTrigger" instead.
    const char* name = "SafeCamTrigger";
    const char* shape = "box";
    // A list of conditions separated by ';'. An empty string lets every entity through, which the
    // notice test uses to admit Mara as well.
    const char* filter = "IsEntity entity=Tobin";
    bool active = true;
    bool enter = true;
    bool leave = false;
    bool oneWay = false;
};

// SetUp builds the managers, the people, the safe and the camera but no trigger. A test calls
// MakeTrigger first, places bodies with MoveTo and then calls Frame, after which the console
// lines, the camera path and the state of prop can be compared.
class CameraTriggerPropertyTest : public envquerytest::EnvQueryWorldTest
{
protected:
    // people, the safe and the camera share one table; markers and triggers have their own
    std::vector<std::string> MoreStatements() const override
    {
        // Each category needs both its row in _Categories, which names the instance table, and the
        // table itself. The columns cover the attributes that SetUp, Marker and MakeTrigger hand
        // to Make, so a new attribute there calls for a column here.
        return {"INSERT INTO _Categories VALUES ('Part', 0, 0, '', '_Instance_Part')",
                "CREATE TABLE '_Instance_Part' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"_Level\" TEXT,"
                "\"Name\" TEXT,\"Id\" TEXT,\"Transform\" BLOB,\"State\" TEXT,\"Active\" INTEGER,"
                "\"CameraPath\" TEXT,\"PathAxis\" TEXT,\"RotDirection\" TEXT,\"CameraSpeed\" REAL,"
                "\"Blending\" INTEGER,\"UseFocusBlending\" INTEGER,\"PathChangeTime\" REAL,"
                "\"FocusBlendingTime\" REAL,\"FieldOfView\" REAL)",
                "INSERT INTO _Categories VALUES ('CameraMarker', 0, 0, '', '_Instance_CameraMarker')",
                "CREATE TABLE '_Instance_CameraMarker' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                "\"_Level\" TEXT,\"Name\" TEXT,\"Transform\" BLOB,\"Path\" TEXT,\"Index\" INTEGER,"
                "\"CameraOffset\" BLOB,\"FocusOffset\" BLOB,\"WavingFactor\" REAL,\"FieldOfView\" REAL,"
                "\"FocusEntity\" TEXT)",
                "INSERT INTO _Categories VALUES ('CameraTrigger', 0, 0, '', '_Instance_CameraTrigger')",
                "CREATE TABLE '_Instance_CameraTrigger' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                "\"_Level\" TEXT,\"Name\" TEXT,\"_ID\" TEXT,\"Transform\" BLOB,\"TriggerActive\" INTEGER,"
                "\"OneWayTrigger\" INTEGER,\"Shape\" TEXT,\"EntityFilter\" TEXT,\"CameraPath\" TEXT,"
                "\"PathAxis\" TEXT,\"RotDirection\" TEXT,\"CameraSpeed\" REAL,\"PathChangeTime\" REAL,"
                "\"Blending\" INTEGER,\"UseSplineCam\" INTEGER,\"EnterActionActive\" INTEGER,"
                "\"LeaveActionActive\" INTEGER)"};
    }
    void SetUp() override
    {
        // The base class comes first because the categories, the kernel, the level and the entity
        // list used below are inherited from it.
        envquerytest::EnvQueryWorldTest::SetUp();
        // the instance tables, so that entities are found by name
        this->categories->LoadInstances("cottage");
        // The kernel gets the address of a member of this fixture, so TearDown has to take the
        // handler back before the fixture is gone.
        this->ks->SetLogHandler(&this->log);
        this->console = new gametest::RecordingConsole;
        this->camera = Managers::VekCameraManager::Create();
        this->pcs = Managers::VekPcManager::Create();
        this->moves = Managers::VekInputManager::Create();
        this->cursor = Managers::MouseCursorManager::Create();
        this->interaction = Managers::UserInteraction::Create();
        this->safe = Managers::VekSafeMinigameManager::Create();

        // Name is what the filter "IsEntity entity=Tobin" is matched against, and the same entity
        // is then made the player character.
        this->tobin = this->Make("Part", {Attr::Attribute(Attr::Name, "Tobin")});
        this->tobinBody = this->BodyOf(this->tobin, Outside());
        this->pcs->SetPcEntity(this->tobin);
        this->mara = this->Make("Part", {Attr::Attribute(Attr::Name, "Mara")});
        // Mara starts far from the volume, which begins at x = 2.4, so she plays no part until a
        // test moves her.
        this->maraBody = this->BodyOf(this->mara, vector3(-5.0f, 0.9f, 0.0f));
        this->safeBody = this->Make("Part", {Attr::Attribute(Attr::Name, "Tresor"),
                                             Attr::Attribute(Attr::Transform, At(3.7f, 1.3f, -0.7f))});
        // The wheels differ in name and place but share one Id. Their z runs from -0.95 + 0.07 =
        // -0.88 to -0.95 + 0.42 = -0.53, which centres the row on about -0.7, the z of the safe.
        for (int i = 1; i <= 6; i++)
        {
            const std::string name = "Tresorrad" + std::to_string(i);
            this->Make("Part", {Attr::Attribute(Attr::Name, name.c_str()), Attr::Attribute(Attr::Id, "tresorrad"),
                                     Attr::Attribute(Attr::Transform, At(3.645f, 1.4f, -0.95f + 0.07f * i)),
                                     Attr::Attribute(Attr::State, "State0"), Attr::Attribute(Attr::Active, false)});
        }
        // Speed, times and blending are all zero or off here, as they are in the trigger, so the
        // tests can compare the current path right after a frame without letting time pass.
        this->gameCamera = this->Make("Part", {Attr::Attribute(Attr::Transform, At(-3.6f, 1.7f, 3.6f)),
                                                     Attr::Attribute(Attr::CameraPath, "start_view"),
                                                     Attr::Attribute(Attr::PathAxis, "NONE"),
                                                     Attr::Attribute(Attr::RotDirection, "Fast"),
                                                     Attr::Attribute(Attr::CameraSpeed, 0.0f),
                                                     Attr::Attribute(Attr::Blending, false),
                                                     Attr::Attribute(Attr::UseFocusBlending, false),
                                                     Attr::Attribute(Attr::PathChangeTime, 0.0f),
                                                     Attr::Attribute(Attr::FocusBlendingTime, 0.0f),
                                                     Attr::Attribute(Attr::FieldOfView, 60.0f)});
        this->camera->SetCameraEntity(this->gameCamera);
        // Both set-ups have to be known before a path is asked for by name. "start_view" is the
        // path each test begins on, so a change to "safe_view" can be put down to the trigger.
        this->camera->AddCameraMarker(this->Marker("start_view", At(-3.6f, 1.7f, 3.6f)));
        this->camera->AddCameraMarker(this->Marker("safe_view", At(2.95f, 1.4f, -0.7f)));
        this->camera->MoveToPath("start_view", 0, 0, 0.0f, 0.0f, 0.0f, false, false, false, false);
        // Several tests compare the complete list of lines, so anything written during the set-up
        // is dropped here.
        this->console->lines.clear();
    }
    // The order is that of SetUp reversed: the fixture's own references, the entities in the
    // world, the managers from last to first, then the log handler and the base class.
    void TearDown() override
    {
        this->prop = 0;
        this->trigger = this->tobin = this->mara = this->safeBody = this->gameCamera = 0;
        this->tobinBody = this->maraBody = 0;
        // The entities go while the managers still exist, so that a property that turns to a
        // manager as it is detached still finds one.
        this->entities->RemoveAllEntities();
        this->safe = 0;
        this->interaction = 0;
        this->cursor = 0;
        this->moves = 0;
        this->pcs = 0;
        this->camera = 0;
        this->console = 0;
        // The log is a member of this fixture, so the kernel must let go of it before the fixture
        // is destroyed.
        this->ks->SetLogHandler(nullptr);
        envquerytest::EnvQueryWorldTest::TearDown();
    }

    // a live entity of the category on a new instance row, with the properties
    Ptr<Game::Entity> Make(const char* category, const std::vector<Attr::Attribute>& attrs,
                           const std::vector<Game::Property*>& props = {})
    {
        // The category manager takes the engine's array, while the tests write their attributes as
        // brace lists, hence the copy.
        zArray<Attr::Attribute> values;
        for (const Attr::Attribute& attr : attrs)
        {
            values.Append(attr);
        }
        // The row is created first because the entity is built on the row's values and its index.
        Managers::CategoryManager::Entry entry = this->categories->CreateInstanceFromAttrs(category, values);
        Ptr<Game::Entity> entity = entityworld::CreateBareEntity(category, entry.GetValues(), entry.GetRowIndex(),
                                                                 Game::Entity::LivePool);
        // The properties are attached before the entity enters the world, so it is complete when
        // the entity manager receives it. They arrive as raw pointers, so the caller keeps its own
        // reference until they are attached, as MakeTrigger does with prop.
        for (Game::Property* prop : props)
        {
            entity->AttachProperty(prop);
        }
        this->entities->AttachEntity(entity);
        return entity;
    }
    // The marker's Name serves as the path name: it is what SetUp passes to MoveToPath, what the
    // trigger carries as CameraPath and what Path() returns. The Path column stays unset.
    Ptr<Game::Entity> Marker(const char* name, const matrix44& at)
    {
        return this->Make("CameraMarker", {Attr::Attribute(Attr::Name, name), Attr::Attribute(Attr::Transform, at),
                                           Attr::Attribute(Attr::Index, -1),
                                           Attr::Attribute(Attr::CameraOffset, vector3()),
                                           Attr::Attribute(Attr::FocusOffset, vector3()),
                                           Attr::Attribute(Attr::WavingFactor, 0.0f),
                                           Attr::Attribute(Attr::FieldOfView, 45.0f),
                                           Attr::Attribute(Attr::FocusEntity, "PC")});
    }
    // a person's body: a box 1.8 high standing at pos's x and z
    Ptr<Physics::BoxShape> BodyOf(Game::Entity* owner, const vector3& pos)
    {
        Ptr<Physics::BoxShape> box = Physics::BoxShape::Create();
        box->SetSize(vector3(0.6f, 1.8f, 0.6f));
        box->SetTransform(At(pos.x, pos.y, pos.z));
        box->SetMaterialType(Physics::MaterialTable::StringToMaterial("Wood"));
        Ptr<Physics::Entity> body = Physics::Entity::Create();
        // The owner's unique id is the link from a body back to its entity. Two bodies with the
        // same id therefore count as one entity in the volume.
        body->SetUserData(owner->GetUniqueId());
        box->SetEntity(body);
        // The caller gets the shape alone, so the body is kept in the inherited list.
        this->bodies.push_back(body);
        // The shape joins the level last, once its size, place, material and body are set.
        this->level->AttachShape(box);
        return box;
    }
    // The body jumps to the new place at once, with no path in between, so the next Frame sees it
    // either inside or outside.
    static void MoveTo(Physics::BoxShape* body, const vector3& pos) { body->SetTransform(At(pos.x, pos.y, pos.z)); }
    // the trigger of the sample's safe: at (3, 0, -0.7), a box of 1.2 by 2 by 2.4
    void MakeTrigger(const TriggerData& data)
    {
        // Scaling comes before the translation because the other order would stretch the position
        // too. The volume then spans x from 2.4 to 3.6, y from -1 to 1 and z from -1.9 to 0.5.
        matrix44 transform;
        transform.scale(vector3(1.2f, 2.0f, 2.4f));
        transform.translate(vector3(3.0f, 0.0f, -0.7f));
        // A second call replaces prop and trigger but leaves the former trigger in the world. A
        // test that makes several has to remove each one itself before the next.
        this->prop = CameraTriggerProperty::Create();
        this->trigger = this->Make(
            "CameraTrigger",
            {Attr::Attribute(Attr::Name, data.name), Attr::Attribute(Attr::ID_, "safe_cam_trigger"),
             Attr::Attribute(Attr::Transform, transform), Attr::Attribute(Attr::TriggerActive, data.active),
             Attr::Attribute(Attr::OneWayTrigger, data.oneWay), Attr::Attribute(Attr::Shape, data.shape),
             Attr::Attribute(Attr::EntityFilter, data.filter), Attr::Attribute(Attr::CameraPath, "safe_view"),
             Attr::Attribute(Attr::PathAxis, "NONE"), Attr::Attribute(Attr::RotDirection, "Fast"),
             Attr::Attribute(Attr::CameraSpeed, 0.0f), Attr::Attribute(Attr::PathChangeTime, 0.0f),
             Attr::Attribute(Attr::Blending, false), Attr::Attribute(Attr::UseSplineCam, false),
             Attr::Attribute(Attr::EnterActionActive, data.enter), Attr::Attribute(Attr::LeaveActionActive, data.leave)},
            {this->prop});
        // Loading is called by hand and reads the shape and the filter, so faults in them are
        // logged before MakeTrigger returns.
        this->trigger->OnLoad();
    }
    // One call is one check of the volume. Entering and leaving are told by comparing with the
    // call before, so a test of leaving needs one Frame with the entity inside and another with it
    // outside.
    void Frame() { this->prop->OnBeginFrame(); }
    // A body here covers x from -0.3 to 0.3, well short of the volume's edge at 2.4.
    static vector3 Outside() { return vector3(0.0f, 0.9f, 3.0f); }
    // where the safe minigame sends Tobin: 0.1 short in x and 0.7 in z of the trigger
    static vector3 WalkTarget() { return vector3(2.9f, 0.9f, -1.4f); }
    // Whole lines are compared, so a line that merely contains the text is not counted.
    int Count(const std::string& line) const
    {
        return int(std::count(this->console->lines.begin(), this->console->lines.end(), line));
    }
    std::string Path() const { return this->camera->GetCurrentPathName().Get(); }
    // This takes the story's way to the trigger, by name through a condition, and not through
    // prop. It finds a trigger made with the default name, not "HallCamTrigger".
    bool Asked() const
    {
        Ptr<Conditions::IsTriggerActive> asked = Conditions::IsTriggerActive::Create();
        asked->SetTriggerName("SafeCamTrigger");
        return asked->Evaluate();
    }

    testenv::CapturingLog log;
    Ptr<gametest::RecordingConsole> console;
    Ptr<Managers::VekCameraManager> camera;
    Ptr<Managers::VekPcManager> pcs;
    Ptr<Managers::VekInputManager> moves;
    Ptr<Managers::MouseCursorManager> cursor;
    Ptr<Managers::UserInteraction> interaction;
    Ptr<Managers::VekSafeMinigameManager> safe;
    Ptr<CameraTriggerProperty> prop;
    Ptr<Game::Entity> trigger, tobin, mara, safeBody, gameCamera;
    Ptr<Physics::BoxShape> tobinBody, maraBody;
};

TEST_F(CameraTriggerPropertyTest, TobinSteppingInTurnsTheCameraToTheSafeAndStartsTheMinigame)
{
    this->MakeTrigger(TriggerData());
    this->Frame();
    EXPECT_EQ(Strings(), this->console->lines) << "Tobin is not in the volume yet";
    EXPECT_EQ("start_view", this->Path());
    EXPECT_FALSE(this->safe->IsMinigameActive());

    MoveTo(this->tobinBody, WalkTarget());
    this->Frame();
    // The line carries the trigger's _ID, "safe_cam_trigger", and not its Name, so the tests that
    // rename the trigger look for the same text.
    EXPECT_EQ(1, this->Count("Triggered by safe_cam_trigger!"));
    EXPECT_EQ("safe_view", this->Path());
    EXPECT_EQ(this->safeBody.get_unsafe(), this->camera->GetFocusEntity());
    EXPECT_TRUE(this->safe->IsMinigameActive());
    EXPECT_EQ(this->safeBody.get_unsafe(), this->safe->GetSafeEntity());
    // the minigame switches the trigger off as it starts
    EXPECT_FALSE(this->prop->IsTriggerActive());
    // The attribute is checked beside the property's own state because it is the value that gets
    // saved, and the two have to agree.
    EXPECT_FALSE(this->trigger->GetBool(Attr::TriggerActive));

    // Tobin still stands in the volume, so the silence comes from the trigger being off and not
    // from his absence.
    this->Frame();
    EXPECT_EQ(1, this->Count("Triggered by safe_cam_trigger!")) << "a switched-off trigger stays quiet";
}

// Tobin stops within half a metre of where the minigame sends him, from whichever side he comes
TEST_F(CameraTriggerPropertyTest, TheSamplesVolumeHoldsEveryPlaceTobinMayStopAt)
{
    this->MakeTrigger(TriggerData());
    const matrix44 transform = this->trigger->GetMatrix44(Attr::Transform);
    const vector3 target = WalkTarget();
    // The body is 0.6 wide, so it needs to overlap the volume, not to have its centre well within
    // it. At -0.5 in x the centre is 2.4, right on the edge, and the body reaches 2.7. At -0.5 in
    // z the centre is -1.9, again on the edge, and the body reaches -1.6.
    for (const vector3& offset : {vector3(0.0f, 0.0f, 0.0f), vector3(0.5f, 0.0f, 0.0f), vector3(-0.5f, 0.0f, 0.0f),
                                  vector3(0.0f, 0.0f, 0.5f), vector3(0.0f, 0.0f, -0.5f)})
    {
        SCOPED_TRACE(testing::Message() << offset.x << " " << offset.z);
        MoveTo(this->tobinBody, target + offset);
        EXPECT_EQ(1, this->prop->GetVolume().Query(transform, true).Size());
    }
    // The body reaches x = 1.3 here, more than a metre short of the volume.
    MoveTo(this->tobinBody, vector3(1.0f, 0.9f, 0.0f));
    EXPECT_EQ(0, this->prop->GetVolume().Query(transform, true).Size()) << "the middle of the room is outside";
}

TEST_F(CameraTriggerPropertyTest, AnEntityTheFilterRejectsDoesNothing)
{
    this->MakeTrigger(TriggerData());
    // Mara has the same body and stands in the same place as Tobin in the other tests, so the
    // filter is all that can make the difference.
    MoveTo(this->maraBody, WalkTarget());
    this->Frame();
    EXPECT_EQ(Strings(), this->console->lines);
    EXPECT_EQ("start_view", this->Path());
    EXPECT_FALSE(this->safe->IsMinigameActive());
    // A rejected entity is not even noted as inside, so it cannot cause a leave step later.
    EXPECT_EQ(0, this->prop->GetEntitiesInside().Size());
    EXPECT_TRUE(this->prop->IsTriggerActive());
}

// the story switches it: the action reaches the live trigger, the condition asks it
TEST_F(CameraTriggerPropertyTest, AnInactiveTriggerWaitsUntilTheStorySwitchesItOn)
{
    TriggerData data;
    data.active = false;
    this->MakeTrigger(data);
    MoveTo(this->tobinBody, WalkTarget());
    // The frame of a trigger that is off must not note Tobin as inside. Otherwise he would no
    // longer count as entering once it is switched on below.
    this->Frame();
    EXPECT_EQ(Strings(), this->console->lines);
    EXPECT_EQ("start_view", this->Path());
    EXPECT_FALSE(this->Asked());

    Ptr<Actions::SetTriggerActive> on = Actions::SetTriggerActive::Create();
    on->SetTrigger("SafeCamTrigger");
    on->SetStatus(true);
    on->Execute();
    EXPECT_TRUE(this->prop->IsTriggerActive());
    EXPECT_TRUE(this->trigger->GetBool(Attr::TriggerActive)) << "mirrored, so that it is saved";
    EXPECT_TRUE(this->Asked());
    // Tobin has not moved since the first frame, yet he counts as entering now because this is the
    // first check with the trigger on.
    this->Frame();
    EXPECT_EQ(1, this->Count("Triggered by safe_cam_trigger!"));
    EXPECT_EQ("safe_view", this->Path());
}

// another trigger than the safe's: no focus on the safe, and one enter step while Tobin stays
TEST_F(CameraTriggerPropertyTest, AOneWayTriggerSwitchesItselfOffAfterEntering)
{
    for (bool oneWay : {false, true})
    {
        SCOPED_TRACE(oneWay);
        TriggerData data;
        data.name = "HallCamTrigger";
        data.oneWay = oneWay;
        this->MakeTrigger(data);
        // The pass before leaves its lines and the path "safe_view" behind. Without this reset the
        // second pass could succeed on the first one's results.
        this->console->lines.clear();
        this->camera->MoveToPath("start_view", 0, 0, 0.0f, 0.0f, 0.0f, false, false, false, false);
        MoveTo(this->tobinBody, WalkTarget());
        this->Frame();
        // The second frame with Tobin inside must add no line. In the first pass the trigger is
        // still on, so there it shows that staying is not entering.
        this->Frame();
        EXPECT_EQ(1, this->Count("Triggered by safe_cam_trigger!"));
        EXPECT_EQ("safe_view", this->Path());
        EXPECT_FALSE(this->safe->IsMinigameActive()) << "only the safe's trigger puts the focus on it";
        EXPECT_EQ(!oneWay, this->prop->IsTriggerActive());
        EXPECT_EQ(!oneWay, this->trigger->GetBool(Attr::TriggerActive));

        // out and in again: only a trigger still on sees him
        MoveTo(this->tobinBody, Outside());
        this->Frame();
        MoveTo(this->tobinBody, WalkTarget());
        this->Frame();
        EXPECT_EQ(oneWay ? 1 : 2, this->Count("Triggered by safe_cam_trigger!"));
        MoveTo(this->tobinBody, Outside());
        // The next pass makes a trigger with the same name and volume, so the old one has to leave
        // the world first.
        this->entities->RemoveEntity(this->trigger);
    }
}

TEST_F(CameraTriggerPropertyTest, WithNeitherEnterNorLeaveEveryEnteringEntityGetsTheNoticeOnly)
{
    TriggerData data;
    data.enter = false;
    data.filter = "";
    this->MakeTrigger(data);
    MoveTo(this->tobinBody, WalkTarget());
    // Two bodies 0.6 deep and 0.8 apart leave a gap of 0.2, and z = -1.4 + 0.8 = -0.6 is still
    // well inside the volume.
    MoveTo(this->maraBody, WalkTarget() + vector3(0.0f, 0.0f, 0.8f));
    this->Frame();
    EXPECT_EQ((Strings{Notice, Notice}), this->console->lines);
    EXPECT_EQ("start_view", this->Path());
    // Both are tracked as inside although no step runs for them, which is what keeps the next
    // frame from repeating the notice.
    EXPECT_EQ(2, this->prop->GetEntitiesInside().Size());
    this->Frame();
    EXPECT_EQ(2, int(this->console->lines.size())) << "once per entering entity";
}

// a character's body and its look-ahead probe are two bodies of one entity: it enters once
TEST_F(CameraTriggerPropertyTest, AnEntityWithTwoBodiesInTheVolumeEntersOnce)
{
    TriggerData data;
    data.name = "HallCamTrigger";
    this->MakeTrigger(data);
    MoveTo(this->tobinBody, WalkTarget());
    // The second body is given Tobin's id through BodyOf and stands at x = 3.2 and z = -1.1, so
    // both bodies lie in the volume at the same time.
    this->BodyOf(this->tobin, WalkTarget() + vector3(0.3f, 0.0f, 0.3f));
    this->Frame();
    EXPECT_EQ(1, this->Count("Triggered by safe_cam_trigger!"));
    EXPECT_EQ(1, this->prop->GetEntitiesInside().Size());
}

TEST_F(CameraTriggerPropertyTest, LeavingRunsTheLeaveStepWithoutTheConsoleLine)
{
    TriggerData data;
    data.name = "HallCamTrigger";
    data.enter = false;
    data.leave = true;
    this->MakeTrigger(data);
    MoveTo(this->tobinBody, WalkTarget());
    // This frame is needed although nothing visible comes of it: it notes Tobin as inside, and
    // without that his absence later would not be a leave. No notice appears either, since one of
    // the two steps is on.
    this->Frame();
    EXPECT_EQ(Strings(), this->console->lines) << "entering does nothing";
    EXPECT_EQ("start_view", this->Path());

    MoveTo(this->tobinBody, Outside());
    this->Frame();
    EXPECT_EQ("safe_view", this->Path()) << "the same path for leaving, not reversed";
    EXPECT_EQ(0, this->Count("Triggered by safe_cam_trigger!"));
    EXPECT_EQ(0, this->prop->GetEntitiesInside().Size());
}

// A change of the attributes is read again, the filter built anew rather than extended
TEST_F(CameraTriggerPropertyTest, UpdatedAttributesAreReadAgain)
{
    this->MakeTrigger(TriggerData());
    EXPECT_EQ(1, this->prop->GetVolume().GetNumConditions());
    this->trigger->SetString(Attr::EntityFilter, "IsEntity entity=Mara");
    this->trigger->SetString(Attr::PathAxis, "X");
    Ptr<Message::AttributesUpdated> updated = Message::AttributesUpdated::Create();
    // Setting the strings alters the attributes alone. The message is what makes the property read
    // them again, so both changes are in place before it is sent.
    this->trigger->HandleMessage(updated);
    // The old condition for Tobin is replaced by the one for Mara; had it been added to, the count
    // would be 2.
    EXPECT_EQ(1, this->prop->GetVolume().GetNumConditions());
    // The axis went from "NONE" to "X", whose code is 1, so the reload covers the path settings as
    // well as the volume.
    EXPECT_EQ(1, this->prop->GetAxisCode());

    MoveTo(this->tobinBody, WalkTarget());
    this->Frame();
    EXPECT_EQ(Strings(), this->console->lines) << "Tobin no longer counts";
}

TEST_F(CameraTriggerPropertyTest, BadVolumeDataIsLoggedWithTheTriggersNameAndTheTriggerStaysQuiet)
{
    // In the last row the first entry is good and the second, "Is", is not. One bad entry is
    // enough to make the whole volume unusable; the good one is not used alone.
    const struct
    {
        const char* shape;
        const char* filter;
        const char* logged;
    } rows[] = {
        {"", "IsEntity entity=Tobin", "'SafeCamTrigger' has no 'Shape'"},
        {"cone", "IsEntity entity=Tobin", "'SafeCamTrigger' has the 'Shape' 'cone'"},
        {"box", "NoSuchCondition", "'SafeCamTrigger' has an 'EntityFilter' entry that builds no condition"},
        {"box", "IsEntity entity=Tobin;Is", "'SafeCamTrigger' has an 'EntityFilter' entry that builds no condition"},
    };
    // Tobin stands in the volume before any trigger exists, so a quiet frame below is owed to the
    // bad data and not to an empty volume.
    MoveTo(this->tobinBody, WalkTarget());
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.shape) + " / " + row.filter);
        // The last two rows expect the same message, so the text of the row before must not be
        // left to satisfy the next.
        this->log.text.clear();
        TriggerData data;
        data.shape = row.shape;
        data.filter = row.filter;
        this->MakeTrigger(data);
        EXPECT_TRUE(this->log.Contains(row.logged)) << this->log.text;
        EXPECT_FALSE(this->prop->GetVolume().IsUsable());
        this->Frame();
        EXPECT_EQ(Strings(), this->console->lines);
        EXPECT_EQ("start_view", this->Path());
        this->entities->RemoveEntity(this->trigger);
    }
}

// the volume's sizes are the lengths of the transform's axis rows, whatever the rotation
TEST_F(CameraTriggerPropertyTest, TheVolumesScalesAreTheLengthsOfTheAxisRows)
{
    // The scale goes in first, so each rotation turns the scaled rows as a whole and keeps their
    // lengths. The translation does not touch the axis rows.
    matrix44 m;
    m.scale(vector3(1.2f, 2.0f, 2.4f));
    m.rotate_y(0.7f);
    m.rotate_x(0.3f);
    m.translate(vector3(3.0f, 0.0f, -0.7f));
    const vector3 scale = Properties::TriggerVolume::ScaleOf(m);
    // The lengths come out of rotated floats and a square root, so they are compared with a
    // tolerance and not for equality.
    EXPECT_NEAR(1.2f, scale.x, 1e-5f);
    EXPECT_NEAR(2.0f, scale.y, 1e-5f);
    EXPECT_NEAR(2.4f, scale.z, 1e-5f);
}
}
