// The safe minigame's lock on a small safe: the safe "Tresor", its handle "Griff", six wheels
// "Tresorrad1".."Tresorrad6" (listed out of name order) with state machines, the trigger
// "SafeCamTrigger" and the stock list "lagerliste"; the combination from the globals. The
// frames' mouse (buttons, the entity under it, where its ray meets the world) is the test's.
#include "managers/minigame/veksafeminigamemanager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "actions/camera/setcamactive.h"
#include "actions/camera/setfocus.h"
#include "actions/interaction/look.h"
#include "actions/trigger/setactive.h"
#include "actions/trigger/settriggeractive.h"
#include "fakexactserver.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/globalattrsmanager.h"
#include "input/zinputserver.h"
#include "input2/inputevent.h"
#include "input2/inputserver.h"
#include "input2/mouse.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/player/vekpcmanager.h"
#include "properties/stateproperty.h"
#include "properties/transformableproperty.h"
#include "message/settransform.h"
#include "msg/behaviour/gotoposition.h"
#include "ui/examineobjectinterface.h"

namespace safeminigametest
{
// what an entity was asked to do: walks and looks
class Heard : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(Heard);

public:
    // These two ids are what HandleMessage relies on: whatever is not a walk counts there as a
    // look, so a third message registered here would raise the looks.
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::GotoPosition::Id);
        this->RegisterMessage(Actions::Look::Id);
    }
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Message::GotoPosition::Id))
        {
            const Message::GotoPosition* walk = static_cast<Message::GotoPosition*>(msg);
            // The positions of all walks are kept, but the distance and the two flags are those of
            // the latest walk.
            this->walks.push_back(walk->position);
            this->walkDistance = walk->distance;
            this->walkStops = walk->stopmove;
            this->walkRuns = walk->fast;
        }
        else
        {
            this->looks++;
        }
    }
    std::vector<vector3> walks;
    // The defaults are the opposite of what the walk to the safe carries (distance 0.5, stopping,
    // not running), so a check of them cannot pass without a message having arrived.
    float walkDistance = 0.0f;
    bool walkStops = false;
    bool walkRuns = true;
    int looks = 0;
};

// the manager with the frame's mouse given by the test
class ScriptedSafe : public Managers::VekSafeMinigameManager
{
public:
    // The test feeds this mouse itself through Frame, so no real input device is needed. An empty
    // underMouse means that the mouse is over no entity.
    Ptr<Input2::Mouse> mouse = Input2::Mouse::Create();
    Ptr<Game::Entity> underMouse;
    vector3 worldPos;
    bool overWindow = false;
    // a cut-scene plays
    bool cutscene = false;

protected:
    // These overrides replace the manager's five questions about the frame: mouse, entity, world
    // position, window and cut-scene. The rest of the manager runs as in the game.
    Input2::Mouse* GetMouse() const override { return this->mouse.get_unsafe(); }
    Game::Entity* QueryEntityUnderMouse() const override { return this->underMouse.get_unsafe(); }
    vector3 GetMouseWorldPosition() const override { return this->worldPos; }
    bool IsMouseOverWindow() const override { return this->overWindow; }
    bool IsCutscenePlaying() const override { return this->cutscene; }
};
}
// Stands outside both namespaces because the macro takes the class by its qualified name.
FOUNDATION_IMPLEMENT_CLASS(safeminigametest::Heard, "safeminigametest::Heard", Message::Port);

namespace
{
using Input2::InputEvent;
using Managers::MouseCursorManager;
using Managers::VekSafeMinigameManager;
using safeminigametest::ScriptedSafe;

// The tests drive the lock in two ways. Show and Click set the digits and call the click handling
// directly, without a frame; Enter, Frame and Dial go the player's way, through the focus message
// and the mouse. What is carried out in the frame step, such as the camera's move back, shows in
// the second way alone.
class SafeMinigameTest : public audiomanagertest::AudioWorldTest
{
protected:
    // The managers that the safe talks to are created before it, and the parts come last. TearDown
    // lets go of them in the opposite direction.
    void SetUp() override
    {
        audiomanagertest::AudioWorldTest::SetUp();
        this->globals = Managers::GlobalAttrsManager::Create();
        this->camera = Managers::VekCameraManager::Create();
        this->pcs = Managers::VekPcManager::Create();
        this->input = Managers::VekInputManager::Create();
        // leaving the safe drops the input of the click that left
        this->engineInput = static_cast<zInputServer*>(this->ks->New("zinputserver", "/sys/servers/input"));
        this->inputServer = Input2::InputServer::Create();
        this->cursor = Managers::MouseCursorManager::Create();
        this->interaction = Managers::UserInteraction::Create();
        // Two pointers to one object: scripted reaches the mouse and the flags that the test sets,
        // safe is the manager's own interface.
        this->scripted = new ScriptedSafe;
        this->safe = this->scripted;
        this->tobin = this->Part("Tobin", "", At(0.0f, 0.0f, 0.0f));
        // The manager reads this flag of Tobin when he asks to enter; true would refuse him, as
        // after a finished minigame.
        this->tobin->SetBool(Attr::MinigameClosed, false);
        this->pcs->SetPcEntity(this->tobin);
        // The state machine is needed here: opening takes the safe from "Closed" to "Opening",
        // closing from "Closing" back to "Closed".
        this->safeBody = this->Part("Tresor", "", At(0.0f, 1.0f, 1.0f), {Properties::StateProperty::Create()}, "Closed");
        this->handle = this->Part("Griff", "", At(0.2f, 1.0f, 1.0f), {Properties::TransformableProperty::Create()});
        this->trigger = this->Part("SafeCamTrigger", "", At(2.0f, 0.0f, 3.0f));
        this->list = this->Part("lagerliste", "", At(0.0f, 1.0f, 1.2f));
        // out of name order: the lock reads them sorted. Along z, stepping down in y.
        for (int i : {4, 1, 6, 2, 5, 3})
        {
            // wheel[i - 1] holds "Tresorrad" i whatever the order of creation, so the tests can
            // index the wheels by their place on the lock.
            const std::string name = "Tresorrad" + std::to_string(i);
            this->wheel[i - 1] = this->Part(name.c_str(), "tresorrad", WheelAt(i),
                                            {Properties::StateProperty::Create(), Properties::TransformableProperty::Create()},
                                            "State0");
        }
    }
    // The entities and the safe go before the managers they use, and the base world last. Both
    // pointers to the safe have to be cleared, or the manager would outlive the others.
    void TearDown() override
    {
        this->wheel.fill(0);
        this->tobin = this->safeBody = this->handle = this->trigger = this->list = 0;
        this->scripted = 0;
        this->safe = 0;
        this->ears.clear();
        this->interaction = 0;
        this->cursor = 0;
        this->inputServer = 0;
        // Made by the kernel server and held by a plain pointer, so it has to be released by hand;
        // it goes after the input server that was created on top of it.
        this->engineInput->Release();
        this->input = 0;
        this->pcs = 0;
        this->camera = 0;
        this->globals = 0;
        audiomanagertest::AudioWorldTest::TearDown();
    }
    // One category serves all entities of these tests, so its table has the columns of all their
    // roles: the camera's path, the marker's index, the trigger's flag, Tobin's MinigameClosed. An
    // attribute that a new test sets on a part needs its column here too.
    void AddTables(std::vector<std::string>& statements) override
    {
        audiomanagertest::AudioWorldTest::AddTables(statements);
        statements.push_back("INSERT INTO _Categories VALUES ('SafePart', 0, 0, '', '_Instance_SafePart')");
        statements.push_back("CREATE TABLE '_Instance_SafePart' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                             "\"_Level\" TEXT,\"Name\" TEXT,\"Id\" TEXT,\"Transform\" BLOB,\"State\" TEXT,"
                             "\"Active\" INTEGER,\"CameraPath\" TEXT,\"PathAxis\" TEXT,\"RotDirection\" TEXT,"
                             "\"MinigameClosed\" INTEGER,\"Path\" TEXT,\"Index\" INTEGER,\"CameraOffset\" BLOB,"
                             "\"FocusOffset\" BLOB,\"WavingFactor\" REAL,\"FieldOfView\" REAL,\"CameraSpeed\" REAL,"
                             "\"Blending\" INTEGER,\"FocusBlendingTime\" REAL,\"PathChangeTime\" REAL,"
                             "\"UseFocusBlending\" INTEGER,\"BlendingTime\" REAL,\"UseSplineCam\" INTEGER,"
                             "\"FocusEntity\" TEXT,\"TriggerActive\" INTEGER)");
    }
    // Wheel 1 stands at y 1.08 and z 0.6, wheel 6 at y 0.98 and z 1.1. Index 0 gives the place
    // just before the first, used for an extra wheel.
    static matrix44 WheelAt(int i) { return At(0.0f, 1.1f - 0.02f * float(i), 0.5f + 0.1f * float(i)); }
    // an attached, live part of the safe
    Ptr<Game::Entity> Part(const char* name, const char* id, const matrix44& transform,
                           const std::vector<Game::Property*>& props = {}, const char* state = "")
    {
        zArray<Attr::Attribute> attrs;
        // Parts start active and always get a State, if only an empty one, so a wheel left
        // inactive later was switched off by the manager.
        attrs.Append(Attr::Attribute(Attr::Name, zString(name)));
        attrs.Append(Attr::Attribute(Attr::Id, zString(id)));
        attrs.Append(Attr::Attribute(Attr::Transform, transform));
        attrs.Append(Attr::Attribute(Attr::State, zString(state)));
        attrs.Append(Attr::Attribute(Attr::Active, true));
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs("SafePart", attrs);
        Ptr<Game::Entity> entity = entityworld::CreateBareEntity("SafePart", entry.GetValues(), entry.GetRowIndex(),
                                                                 Game::Entity::LivePool);
        // The properties are attached before the entity enters the world, so that they are in
        // place when it is attached and when the transform message below reaches it.
        for (Game::Property* prop : props)
        {
            entity->AttachProperty(prop);
        }
        this->entityManager->AttachEntity(entity);
        // placed as a level's loading places it, so that a state machine keeps the place
        Ptr<Message::SetTransform> place = Message::SetTransform::Create();
        place->SetMatrix(transform);
        entity->HandleMessage(place);
        return entity;
    }
    // the wheels Tresorrad1..6 showing the digits, then read into the lock
    void Show(const char* digits)
    {
        // Six characters are read, so a longer text such as "1234567" shows 123456; a shorter one
        // must not be passed. The State attribute is written directly, without turning the wheels.
        for (int i = 0; i < 6; i++)
        {
            this->wheel[i]->SetString(Attr::State, zString("State") + zString(std::string(1, digits[i]).c_str()));
        }
        // The lock works on its own record of the wheels; without this reading it would still
        // compare the digits shown before.
        this->safe->CollectWheels();
    }
    void Combination(const char* value)
    {
        // The combination takes the way of a loaded game: it is put into the globals, and OnLoad
        // takes it over from there.
        this->globals->SetAttr(Attr::Attribute(Attr::SafeCombination, zString(value)));
        this->safe->OnLoad();
    }
    // the left click of the running minigame on the entity, with the focus on the safe
    void Click(Game::Entity* entity, const vector3& pos = vector3(0.0f, 1.0f, 1.0f))
    {
        // The default position lies on the lock: y 1.0 is between the wheels' 0.98 and 1.08, z 1.0
        // between 0.6 and 1.1. A click on the safe's body with it therefore does not leave.
        this->safe->HandleLeftClick(entity, this->safeBody, pos);
    }
    bool ConsoleHas(const std::string& line) const
    {
        // The whole line has to match, not a part of it. Lines from earlier steps of the same test
        // are still in the list.
        const auto& lines = this->console->lines;
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // how often the engine log holds the text
    int Logged(const std::string& part) const
    {
        const std::string& text = this->messageLog.text;
        int n = 0;
        // Goes on behind each hit, so overlapping hits count once. The text must not be empty,
        // since the search would then never move on.
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        {
            n++;
        }
        return n;
    }
    // the active game camera, standing on the path
    Ptr<Game::Entity> ActiveCamera(const char* path, const char* axis, const char* direction)
    {
        // Each call makes a new camera entity and makes it the active one; its three path
        // attributes are what EnterSafe keeps as the way back.
        Ptr<Game::Entity> entity = this->Part("GameCamera", "", At(0.0f, 2.0f, 0.0f));
        entity->SetString(Attr::CameraPath, path);
        entity->SetString(Attr::PathAxis, axis);
        entity->SetString(Attr::RotDirection, direction);
        this->camera->SetCameraEntity(entity);
        return entity;
    }

    Ptr<Managers::GlobalAttrsManager> globals;
    Ptr<Managers::VekCameraManager> camera;
    Ptr<Managers::VekPcManager> pcs;
    Ptr<Managers::VekInputManager> input;
    zInputServer* engineInput = nullptr;
    Ptr<Input2::InputServer> inputServer;
    Ptr<Managers::MouseCursorManager> cursor;
    Ptr<Managers::UserInteraction> interaction;
    // a frame with the mouse over the entity (null for none), its ray meeting the world at pos
    void Frame(Game::Entity* underMouse, const std::vector<InputEvent::MouseButton>& downs = {},
               const vector3& pos = vector3(0.0f, 9.0f, 9.0f))
    {
        // The order matters: the mouse begins its frame first, so that the buttons pressed next
        // belong to this frame, and the manager steps last and sees them. The default position
        // lies far off the lock, so a left click on the body without a position leaves the safe.
        this->scripted->underMouse = underMouse;
        this->scripted->worldPos = pos;
        this->scripted->mouse->OnBeginFrame();
        for (InputEvent::MouseButton button : downs)
        {
            InputEvent e;
            e.SetType(InputEvent::MouseButtonDown);
            e.SetButton(button);
            this->scripted->mouse->OnEvent(e);
        }
        this->safe->OnBeginFrame();
    }
    // what the entity is asked to do from now on
    safeminigametest::Heard* Listen(Game::Entity* entity)
    {
        // The list of ears keeps the port alive for the test, so the plain pointer returned stays
        // valid until TearDown. A second call adds another ear that starts at zero, while the
        // first goes on counting.
        Ptr<safeminigametest::Heard> ear = safeminigametest::Heard::Create();
        entity->GetDispatcher()->AttachPort(ear);
        this->ears.push_back(ear);
        return ear;
    }
    // the camera on Tobin, then the focus on the safe as the safe's camera trigger puts it
    void Enter()
    {
        // The focus is first put on Tobin, so that the action brings a real change. The action and
        // not the camera is used for the safe, because its message is what starts the minigame;
        // that happens inside Execute, with no frame needed.
        this->camera->SetFocusEntity(this->tobin);
        Ptr<Actions::SetFocus> focus = Actions::SetFocus::Create();
        focus->SetEntityName("Tresor");
        focus->SetStatus(true);
        focus->Execute();
    }
    // the wheels turned by left clicks to show the digits, then the handle pulled
    void Dial(const char* digits)
    {
        // Each click adds one to what a wheel shows, so the wheels have to stand at zero: "314158"
        // takes 3+1+4+1+5+8 = 22 frames and one more for the handle. A wheel already at 5 would
        // reach 8 with three clicks.
        for (int i = 0; i < 6; i++)
        {
            for (int n = 0; n < digits[i] - '0'; n++)
            {
                this->Frame(this->wheel[i], {InputEvent::LeftButton});
            }
        }
        this->Frame(this->handle, {InputEvent::LeftButton});
    }
    // asked to enter from the workshop's path, the camera on the safe's path, and the safe opened
    // by any digits
    void OpenFromTheWorkshop()
    {
        this->Paths({"path_werkstatt", "path_tresor"});
        this->ActiveCamera("path_werkstatt", "X", "Backward");
        // EnterSafe comes before the camera's move, since it keeps the path the camera is on at
        // that moment; after the move it would keep the safe's own path. The assertions here end
        // this helper and not the test, so callers check HasFatalFailure themselves.
        ASSERT_TRUE(this->safe->EnterSafe(this->tobin));
        this->camera->MoveToPath("path_tresor", 0, 0, 0.0f, 0.0f, 0.0f, false, false, false, false);
        this->Combination("");
        this->Enter();
        this->Dial("000000");
        ASSERT_TRUE(this->safe->IsOpened());
    }
    // one-marker camera paths the camera can be moved to; the console tells each move
    void Paths(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
        {
            // A marker belongs to a path by its Path attribute and is ordered by its Index; with a
            // single marker, index 0 makes the path complete.
            Ptr<Game::Entity> marker = this->Part((std::string(name) + "_marker").c_str(), "", At(0.0f, 2.0f, 0.0f));
            marker->SetString(Attr::Path, name);
            marker->SetInt(Attr::Index, 0);
            this->camera->AddPathMarker(marker);
        }
    }
    // a point of the safe's body well off the lock
    static vector3 OffTheLock() { return vector3(0.0f, 0.5f, 1.5f); }
    // the handle and each wheel where a new game has them on the door, the wheels showing the
    // digits; what differs is added to the failure
    ::testing::AssertionResult LockOnTheDoor(const char* digits) const
    {
        // Collects every difference before it answers, so that one failure tells about the handle
        // and all six wheels.
        std::ostringstream wrong;
        const float handleY = this->handle->GetMatrix44(Attr::Transform).translation().y;
        // 1.0 is the height SetUp gives the handle. The small tolerance takes up the rounding of
        // moving it down and up again.
        if (std::abs(handleY - 1.0f) > 1e-4f)
        {
            wrong << "the handle stands at y " << handleY << "; ";
        }
        for (int i = 0; i < 6; i++)
        {
            const std::string shows = std::string("State") + digits[i];
            const matrix44 at = this->wheel[i]->GetMatrix44(Attr::Transform);
            // A wheel is right when both hold: it stands at its place from SetUp and shows its
            // digit. The digits need six characters.
            if ((WheelAt(i + 1).translation() - at.translation()).len() > 1e-4f || (shows != this->State(this->wheel[i])))
            {
                wrong << "wheel " << (i + 1) << " stands at y " << at.translation().y << " showing "
                      << this->State(this->wheel[i]) << "; ";
            }
        }
        return wrong.str().empty() ? ::testing::AssertionSuccess() : (::testing::AssertionFailure() << wrong.str());
    }
    std::string State(Game::Entity* entity) const { return entity->GetString(Attr::State).Get(); }
    int Cursor() const { return this->cursor->GetCursor(); }

    Ptr<ScriptedSafe> scripted;
    Ptr<VekSafeMinigameManager> safe;
    Ptr<Game::Entity> tobin, safeBody, handle, trigger, list;
    std::vector<Ptr<safeminigametest::Heard>> ears;
    // Index 0 is "Tresorrad1". The manager's own list has the same order as long as no other wheel
    // is in the world.
    std::array<Ptr<Game::Entity>, 6> wheel;
};

// SetUp creates the wheels as 4, 1, 6, 2, 5, 3, so reading them in the order of creation would
// fail at the first one.
TEST_F(SafeMinigameTest, TheWheelsAreReadInNameOrderAndTheFirstReadingIsKept)
{
    this->Show("123456");
    const auto& wheels = this->safe->GetWheels();
    ASSERT_EQ(6, int(wheels.Size()));
    for (int i = 0; i < 6; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ("Tresorrad" + std::to_string(i + 1), std::string(wheels[i].name.Get()));
        EXPECT_EQ(this->wheel[i], wheels[i].entity);
        EXPECT_EQ("State" + std::to_string(i + 1), std::string(wheels[i].state.Get()));
        EXPECT_TRUE(WheelAt(i + 1) == wheels[i].transform);
    }
    // A second reading replaces the current wheels but not the initial ones, nor does it append to
    // them: their number stays six.
    this->Show("999999");
    EXPECT_EQ("State9", std::string(this->safe->GetWheels()[0].state.Get()));
    EXPECT_EQ("State1", std::string(this->safe->GetInitialWheels()[0].state.Get())) << "the first reading stays";
    EXPECT_EQ(6, int(this->safe->GetInitialWheels().Size()));
}

TEST_F(SafeMinigameTest, TheHandleOpensOnTheCombinationsDigitsOnly)
{
    // The rows with one digit changed at either end show that all places count. "951413" is the
    // right combination backwards, which has the right digits at the wrong wheels.
    const struct
    {
        const char* combination;
        const char* shown;
        bool opens;
    } rows[] = {
        {"3-1-4-1-5-9", "314159", true},
        {"3-1-4-1-5-9", "314158", false},   // the last wheel one off
        {"3-1-4-1-5-9", "414159", false},   // the first
        {"3-1-4-1-5-9", "951413", false},   // the digits against the wheels' listing order
        {"03-1-4-1-5-09", "314159", true},  // leading zeros are numbers
        {"", "718281", true},               // no combination: the handle opens at once
        {"--", "000000", true},             // no numbers at all
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.combination) + " on " + row.shown);
        // An attribute that is present replaces the combination of the row before, even when it
        // holds no numbers. A missing attribute would leave the old one in force.
        this->Combination(row.combination);
        this->Show(row.shown);
        EXPECT_EQ(row.opens, this->safe->IsCombinationCorrect());
    }
}

TEST_F(SafeMinigameTest, AnAbsentCombinationOpensAtTheFirstHandleClick)
{
    // Here the globals have no combination at all, unlike the rows above, which set one; the load
    // has to cope with that.
    this->safe->OnLoad();
    this->Show("271828");
    this->Click(this->handle);
    EXPECT_TRUE(this->safe->IsOpened());
    // Two separate facts: opened by the handle, and the door being open. The handle sets both,
    // while the story can open the door without the minigame.
    EXPECT_TRUE(this->safe->IsDoorOpen());
    EXPECT_TRUE(this->ConsoleHas("Sound triggered =tresor_oeffnen subsystem =Effect"));
    // handle and wheels moved out of sight
    EXPECT_NEAR(1.0f - 15.0f, this->handle->GetMatrix44(Attr::Transform).translation().y, 1e-4f);
    // The wheels go down by 10 and the handle by 15: the first wheel from 1.08 to -8.92, the
    // handle from 1.0 to -14.
    EXPECT_NEAR(WheelAt(1).translation().y - 10.0f, this->wheel[0]->GetMatrix44(Attr::Transform).translation().y,
                1e-4f);
}

TEST_F(SafeMinigameTest, AWrongDigitKeepsTheSafeShutAndAKeptCombinationSurvivesALoadWithoutOne)
{
    this->Combination("1-2-3-4-5-6");
    // Takes the combination out of the globals, so that the next load finds none and has to keep
    // the one read before.
    this->globals->ClearAttrs();
    this->safe->OnLoad();
    EXPECT_EQ("1-2-3-4-5-6", std::string(this->safe->GetCombination().Get()));
    // One short in the last place: the sixth wheel shows 5 where the combination wants 6.
    this->Show("123455");
    this->Click(this->handle);
    EXPECT_FALSE(this->safe->IsOpened());
    EXPECT_FALSE(this->ConsoleHas("Sound triggered =tresor_oeffnen subsystem =Effect"));
    EXPECT_NEAR(1.0f, this->handle->GetMatrix44(Attr::Transform).translation().y, 1e-4f);
}

TEST_F(SafeMinigameTest, ACombinationOfAnotherLengthNeverOpensAndIsLoggedOnce)
{
    for (const char* value : {"1-2-3-4-5", "1-2-3-4-5-6-7"})
    {
        SCOPED_TRACE(value);
        this->Combination(value);
        // Six wheels show 123456, so the short combination agrees with them in its five numbers
        // and the long one in its first six. Comparing just the common part would open the safe;
        // the length has to be compared too.
        this->Show("1234567");
        // Emptied for each value, so that the count belongs to it alone. Two clicks give one
        // entry, and loading another combination lets the message be logged anew.
        this->messageLog.text.clear();
        this->Click(this->handle);
        this->Click(this->handle);
        EXPECT_FALSE(this->safe->IsOpened());
        EXPECT_EQ(1, this->Logged("'SafeCombination' '" + std::string(value) + "'")) << this->messageLog.text;
    }
}

TEST_F(SafeMinigameTest, NextStateCountsUpAndTurnsFromNineToZero)
{
    // One digit is counted, and nine wraps to zero. A state without a digit counts as zero and
    // gives "State1", while a number of two digits is returned unchanged.
    const struct
    {
        const char* state;
        const char* next;
    } rows[] = {{"State0", "State1"}, {"State3", "State4"}, {"State8", "State9"}, {"State9", "State0"},
                {"State12", "State12"}, {"State", "State1"}, {"", "State1"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.state);
        EXPECT_EQ(std::string(row.next), VekSafeMinigameManager::NextState(row.state).Get());
    }
}

TEST_F(SafeMinigameTest, AClickTurnsTheClickedWheelByOneDigitWithItsSound)
{
    // The first wheel shows the plain step from 3 to 4, the second the turn from 9 to 0.
    this->Show("390000");
    this->Click(this->wheel[0]);
    this->Click(this->wheel[1]);
    EXPECT_EQ("State4", std::string(this->wheel[0]->GetString(Attr::State).Get()));
    EXPECT_EQ("State0", std::string(this->wheel[1]->GetString(Attr::State).Get()));
    // The manager's record has to follow the entity, since the combination is compared against the
    // record.
    EXPECT_EQ("State4", std::string(this->safe->GetWheels()[0].state.Get()));
    EXPECT_EQ("State0", std::string(this->safe->GetWheels()[1].state.Get()));
    // Counts the lines instead of looking for one, since each of the two clicks has to give its
    // own sound.
    EXPECT_EQ(2, int(std::count(this->console->lines.begin(), this->console->lines.end(),
                                std::string("Sound triggered =zahlenschloss subsystem =Effect"))));
    EXPECT_FALSE(this->safe->IsOpened());
}

TEST_F(SafeMinigameTest, AWheelWithoutAStateMachineDoesNotTurnAndIsLogged)
{
    // The name sorts before "Tresorrad1", so this seventh wheel comes first in the list. It is
    // given no state machine, and Show leaves its state empty because it sets the fixture's own
    // six alone.
    Ptr<Game::Entity> bare = this->Part("Tresorrad0", "tresorrad", WheelAt(0));
    this->Show("000000");
    this->Click(bare);
    ASSERT_EQ(bare, this->safe->GetWheels()[0].entity);
    EXPECT_EQ("", std::string(this->safe->GetWheels()[0].state.Get()));
    EXPECT_EQ("", std::string(bare->GetString(Attr::State).Get()));
    EXPECT_EQ(1, this->Logged("the wheel 'Tresorrad0' has no state property")) << this->messageLog.text;
    // The sound belongs to a wheel that really turned; a refused click stays silent.
    EXPECT_FALSE(this->ConsoleHas("Sound triggered =zahlenschloss subsystem =Effect"));
}

TEST_F(SafeMinigameTest, TheLockAreaIsTheWheelsRectangleWidenedByAMargin)
{
    this->Show("000000");
    const vector3 first = WheelAt(1).translation();
    const vector3 last = WheelAt(6).translation();
    // Halfway between y 1.08 and y 0.98, so the rows that test z are well inside the lock in
    // height.
    const float mid = 0.5f * (first.y + last.y);
    // The wheels span z 0.6 to 1.1 and y 0.98 to 1.08; the margin of 0.05 widens that to z 0.55 to
    // 1.15 and y 0.93 to 1.13, with 0.06 already outside. The x of 9 in the first row shows that
    // the depth does not count.
    const struct
    {
        const char* what;
        vector3 pos;
        bool outside;
    } rows[] = {
        {"between the wheels", vector3(9.0f, mid, 0.5f * (first.z + last.z)), false},
        {"0.05 before the first", vector3(0.0f, mid, first.z - 0.05f), false},
        {"0.05 beyond the last", vector3(0.0f, mid, last.z + 0.05f), false},
        {"0.05 above the first", vector3(0.0f, first.y + 0.05f, first.z), false},
        {"0.05 below the last", vector3(0.0f, last.y - 0.05f, last.z), false},
        {"further before", vector3(0.0f, mid, first.z - 0.06f), true},
        {"further beyond", vector3(0.0f, mid, last.z + 0.06f), true},
        {"further above", vector3(0.0f, first.y + 0.06f, first.z), true},
        {"further below", vector3(0.0f, last.y - 0.06f, last.z), true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.outside, this->safe->IsOutsideLockArea(row.pos));
    }
}

TEST_F(SafeMinigameTest, AClickOnTheSafeOutsideTheLockLeavesToTheDefaultPath)
{
    this->Show("000000");
    const vector3 last = WheelAt(6).translation();
    // z is 1.14, beyond the last wheel but within the margin that ends at 1.15, so this still
    // counts as the lock.
    this->Click(this->safeBody, vector3(0.0f, last.y, last.z + 0.04f));
    EXPECT_FALSE(this->safe->IsRestoreMovePending()) << "a click on the lock stays";

    this->ActiveCamera("path_safe", "NONE", "Forward");
    // Focus and start are set by hand here, without the message or EnterSafe, so no way back has
    // been kept when the click leaves.
    this->camera->SetFocusEntity(this->safeBody);
    this->safe->StartMinigame();
    EXPECT_FALSE(this->input->IsWalkAllowed());
    // z 1.3 is past the margin. The click returns the focus, the walking and the game state at
    // once.
    this->Click(this->safeBody, vector3(0.0f, last.y, last.z + 0.2f));
    // The camera's move is just noted: no frame runs in this test. Where a test leaves through
    // Frame, the camera is back on its path after that frame.
    EXPECT_TRUE(this->safe->IsRestoreMovePending());
    EXPECT_EQ(this->tobin.get(), this->camera->GetFocusEntity());
    EXPECT_TRUE(this->input->IsWalkAllowed());
    EXPECT_FALSE(this->safe->IsMinigameActive());
    EXPECT_EQ(int(Managers::UserInteraction::Normal), this->interaction->GetGameState());
    // no camera was read on entering: the map room's path
    Ptr<Actions::SetCamActive> restore = this->safe->MakeCameraRestore();
    EXPECT_EQ("path_kartenraum", std::string(restore->GetPath().Get()));
    EXPECT_EQ("Z", std::string(restore->GetAxis().Get()));
    EXPECT_EQ("Fast", std::string(restore->GetDirection().Get()));
    EXPECT_FALSE(restore->GetBlend());
    EXPECT_EQ(0.0f, restore->GetSpeed());
}

// A game kept while Tobin walked to the lock, continued: the trigger is still on and he walks on
// into it; leaving the lock then comes back to the view the game went on in, as the asking to
// enter kept it. A game kept elsewhere (the trigger off) keeps no view at its start.
TEST_F(SafeMinigameTest, AGameKeptOnTheWayToTheLockComesBackToTheViewItWentOnIn)
{
    this->Paths({"path_werkstatt", "path_tresor"});
    this->ActiveCamera("path_werkstatt", "X", "Backward");
    // OnStart tells the two cases apart by this flag of the trigger, so it is written directly on
    // the entity.
    this->trigger->SetBool(Attr::TriggerActive, false);
    this->safe->OnStart();
    EXPECT_EQ("path_kartenraum", std::string(this->safe->MakeCameraRestore()->GetPath().Get()))
        << "nothing kept: the trigger is off";

    // With the trigger on, OnStart itself keeps the camera's present path, as EnterSafe would have
    // done; EnterSafe is not called in this test.
    this->trigger->SetBool(Attr::TriggerActive, true);
    this->safe->OnStart();
    // Moved after OnStart, as the trigger would do it when Tobin arrives; moved earlier, the
    // safe's path would be kept as the way back.
    this->camera->MoveToPath("path_tresor", 0, 0, 0.0f, 0.0f, 0.0f, false, false, false, false);
    this->Enter();
    ASSERT_TRUE(this->safe->IsMinigameActive());
    this->Frame(this->safeBody, {InputEvent::LeftButton}, OffTheLock());
    EXPECT_FALSE(this->safe->IsMinigameActive());
    EXPECT_EQ("path_werkstatt", std::string(this->camera->GetCurrentPathName().Get())) << "back on the kept path";
}

TEST_F(SafeMinigameTest, EnteringKeepsTheActiveCamerasPathToComeBackTo)
{
    // A missing camera does not refuse the request: Tobin may still enter, and the default path
    // serves as the way back.
    EXPECT_TRUE(this->safe->EnterSafe(this->tobin));
    EXPECT_EQ("path_kartenraum", std::string(this->safe->MakeCameraRestore()->GetPath().Get()))
        << "no active camera: the default path stays";

    this->ActiveCamera("path_werkstatt", "X", "Backward");
    EXPECT_TRUE(this->safe->EnterSafe(this->tobin));
    Ptr<Actions::SetCamActive> restore = this->safe->MakeCameraRestore();
    EXPECT_EQ("path_werkstatt", std::string(restore->GetPath().Get()));
    EXPECT_EQ("X", std::string(restore->GetAxis().Get()));
    EXPECT_EQ("Backward", std::string(restore->GetDirection().Get()));
}

TEST_F(SafeMinigameTest, AMissingSafeOrTriggerStartsNothingAndIsLogged)
{
    this->entityManager->RemoveEntity(this->trigger);
    // The fixture's own reference goes too, so that nothing holds on to the removed entity.
    this->trigger = 0;
    // The safe itself is still there, so the refusal and the log entry come from the trigger
    // alone.
    EXPECT_FALSE(this->safe->EnterSafe(this->tobin));
    EXPECT_EQ(1, this->Logged("no live entity is named 'SafeCamTrigger'")) << this->messageLog.text;

    this->entityManager->RemoveEntity(this->safeBody);
    this->safeBody = 0;
    Ptr<Actions::SetFocus> focus = Actions::SetFocus::Create();
    focus->SetEntityName("Tresor");
    focus->SetStatus(true);
    // The message goes straight to the manager, without the action and the camera, since just the
    // manager's answer to a safe that is gone matters here.
    this->safe->HandleMessage(focus);
    EXPECT_EQ(nullptr, this->safe->GetSafeEntity());
    EXPECT_EQ(1, this->Logged("no live entity is named 'Tresor'; the safe stays")) << this->messageLog.text;
}

TEST_F(SafeMinigameTest, StartingSwitchesTheWheelsOnAndEndingOffAgain)
{
    // Part creates the wheels active, so finding them inactive shows that OnStart has done it.
    this->safe->OnStart();
    for (const auto& w : this->wheel)
    {
        EXPECT_FALSE(w->GetBool(Attr::Active)) << "a level starts with its wheels off";
    }
    // Walking is allowed first, so that the ban checked below is known to come from StartMinigame.
    this->input->SetMoveState(true);
    this->safe->StartMinigame();
    EXPECT_TRUE(this->safe->IsMinigameActive());
    EXPECT_FALSE(this->input->IsWalkAllowed());
    EXPECT_EQ(int(Managers::UserInteraction::SafeMinigameActive), this->interaction->GetGameState());
    // Nothing has read the wheels before in this test: StartMinigame does it itself.
    EXPECT_EQ(6, int(this->safe->GetWheels().Size()));
    for (const auto& w : this->wheel)
    {
        EXPECT_TRUE(w->GetBool(Attr::Active));
    }
    this->safe->EndMinigame();
    EXPECT_FALSE(this->safe->IsMinigameActive());
    EXPECT_EQ(int(Managers::UserInteraction::Normal), this->interaction->GetGameState());
    for (const auto& w : this->wheel)
    {
        EXPECT_FALSE(w->GetBool(Attr::Active));
    }
}

TEST_F(SafeMinigameTest, ALevelWithoutSixWheelsKeepsThemAsTheyAreAtItsStart)
{
    // Leaves five wheels. OnStart then takes the level for one without this lock and does not
    // switch them off, unlike with all six.
    this->entityManager->RemoveEntity(this->wheel[5]);
    this->safe->OnStart();
    for (int i = 0; i < 5; i++)
    {
        EXPECT_TRUE(this->wheel[i]->GetBool(Attr::Active));
    }
}

//------------------------------------------------------------------------------
// Frames: entering, working the lock, the open safe, closing and the story's exit.
//------------------------------------------------------------------------------
TEST_F(SafeMinigameTest, ARightClickOnTheSafeFromElsewhereWalksUpAndTheFocusOnItStarts)
{
    this->ActiveCamera("path_werkstatt", "X", "Backward");
    this->camera->SetFocusEntity(this->tobin);
    // The ear is there before the first click, so that a walk asked for by a wrong click would be
    // heard.
    safeminigametest::Heard* walks = this->Listen(this->tobin);
    this->Frame(this->safeBody, {InputEvent::LeftButton});
    this->Frame(this->handle, {InputEvent::RightButton});
    EXPECT_TRUE(walks->walks.empty()) << "a left click, or a right one elsewhere, is no request";

    this->Frame(this->safeBody, {InputEvent::RightButton});
    ASSERT_EQ(1u, walks->walks.size());
    // The trigger stands at (2, 0, 3), so the goal lies beside it, 0.1 away along x and 0.7 along
    // z.
    EXPECT_NEAR(1.9f, walks->walks[0].x, 1e-5f);
    EXPECT_NEAR(0.0f, walks->walks[0].y, 1e-5f);
    EXPECT_NEAR(2.3f, walks->walks[0].z, 1e-5f);
    EXPECT_EQ(0.5f, walks->walkDistance);
    EXPECT_TRUE(walks->walkStops);
    EXPECT_FALSE(walks->walkRuns);
    // The request switches the trigger on, and the focus on the safe switches it off again further
    // down. In between Tobin is walking, and the minigame waits for the focus.
    EXPECT_TRUE(this->ConsoleHas("SetTriggerActive trigger='SafeCamTrigger' status='1'"));
    EXPECT_FALSE(this->safe->IsMinigameActive()) << "walking up starts nothing yet";
    EXPECT_EQ("path_werkstatt", std::string(this->safe->MakeCameraRestore()->GetPath().Get()));

    // Allowed on purpose before entering, so that the ban on walking afterwards is the minigame's
    // doing.
    this->input->SetMoveState(true);
    this->Enter();
    EXPECT_TRUE(this->safe->IsMinigameActive());
    EXPECT_EQ(this->safeBody.get(), this->safe->GetSafeEntity());
    EXPECT_EQ(int(Managers::UserInteraction::SafeMinigameActive), this->interaction->GetGameState());
    EXPECT_FALSE(this->input->IsWalkAllowed());
    EXPECT_TRUE(this->ConsoleHas("SetTriggerActive trigger='SafeCamTrigger' status='0'"));
    this->Frame(this->safeBody, {InputEvent::RightButton});
    EXPECT_EQ(1u, walks->walks.size()) << "the camera is on the safe already";
}

TEST_F(SafeMinigameTest, NoRequestToEnterWithoutAnActiveSafeOrAfterItWasClosed)
{
    // Each row has one reason for refusing and leaves the other two conditions as a request needs
    // them, so that none of the reasons hides another.
    const struct
    {
        const char* what;
        bool safeActive;
        bool closed;
        bool focusOnSafe;
    } rows[] = {
        {"the safe inactive", false, false, false},
        {"the safe closed after its minigame", true, true, false},
        {"the focus on the safe", true, false, true},
    };
    safeminigametest::Heard* walks = this->Listen(this->tobin);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // All three conditions are set anew for each row; nothing of the row before stays in
        // force.
        this->safeBody->SetBool(Attr::Active, row.safeActive);
        this->tobin->SetBool(Attr::MinigameClosed, row.closed);
        this->camera->SetFocusEntity(row.focusOnSafe ? this->safeBody : this->tobin);
        this->Frame(this->safeBody, {InputEvent::RightButton});
        EXPECT_TRUE(walks->walks.empty());
    }
}

TEST_F(SafeMinigameTest, WorkingTheLockByClicksWithItsCursors)
{
    this->Combination("3-1-4-1-5-9");
    this->Enter();
    // A known cursor to begin with: over the lock the frame has to leave it as it is.
    this->cursor->SetCursor(MouseCursorManager::Standard);
    // The point is inside the lock's area, y 0.93 to 1.13 and z 0.55 to 1.15, although the entity
    // under the mouse is the safe's body.
    this->Frame(this->safeBody, {}, vector3(0.0f, 1.0f, 0.8f));
    EXPECT_EQ(int(MouseCursorManager::Standard), this->Cursor()) << "over the lock";
    this->Frame(this->safeBody, {}, OffTheLock());
    EXPECT_EQ(int(MouseCursorManager::Exit), this->Cursor()) << "off the lock: leaving";
    // each shows what a click there does, whatever was hovered before
    const struct
    {
        const char* what;
        Game::Entity* part;
        vector3 at;
        int cursor;
    } parts[] = {
        {"a wheel turns", this->wheel[2].get(), vector3(), MouseCursorManager::Turn},
        {"the door off the lock leaves", this->safeBody.get(), OffTheLock(), MouseCursorManager::Exit},
        {"the handle is pulled", this->handle.get(), vector3(), MouseCursorManager::Grab},
        {"a wheel again", this->wheel[0].get(), vector3(), MouseCursorManager::Turn},
        {"the door off the lock again", this->safeBody.get(), OffTheLock(), MouseCursorManager::Exit},
    };
    for (const auto& part : parts)
    {
        SCOPED_TRACE(part.what);
        this->Frame(part.part, {}, part.at);
        EXPECT_EQ(part.cursor, this->Cursor());
    }

    // Wrong by one in the last place. The handle may be pulled in vain without ending the game:
    // one more click on the sixth wheel, from 8 to 9, and a second pull open the safe.
    this->Dial("314158");
    EXPECT_FALSE(this->safe->IsOpened());
    EXPECT_EQ("State8", this->State(this->wheel[5]));
    this->Frame(this->wheel[5], {InputEvent::LeftButton});
    this->Frame(this->handle, {InputEvent::LeftButton});
    EXPECT_TRUE(this->safe->IsOpened());
    // The safe's entity has moved on with the manager's flag, so the door itself is opening.
    EXPECT_EQ("Opening", this->State(this->safeBody));
    EXPECT_TRUE(this->safe->IsMinigameActive()) << "the open safe stays in the minigame";
}

TEST_F(SafeMinigameTest, TheOpenSafeLooksAtTheListAndLeavesOnAClickOnItsBody)
{
    this->OpenFromTheWorkshop();
    // An assertion that failed inside the helper does not end this test by itself, and the checks
    // below would then run on a safe that is shut.
    ASSERT_FALSE(this->HasFatalFailure());
    safeminigametest::Heard* looks = this->Listen(this->list);

    this->Frame(this->list);
    EXPECT_EQ(int(MouseCursorManager::LookGrab), this->Cursor()) << "a left click takes it, a right one looks";
    this->Frame(this->list, {InputEvent::LeftButton});
    EXPECT_EQ(0, looks->looks) << "a left click on the list is no look";
    this->Frame(this->list, {InputEvent::RightButton});
    EXPECT_EQ(1, looks->looks);

    // Set by hand, so that a cursor changed in spite of the window would show.
    this->cursor->SetCursor(MouseCursorManager::Standard);
    this->scripted->overWindow = true;
    this->Frame(this->safeBody);
    EXPECT_EQ(int(MouseCursorManager::Standard), this->Cursor()) << "a window lies over the safe";
    this->scripted->overWindow = false;
    this->Frame(this->safeBody);
    EXPECT_EQ(int(MouseCursorManager::Exit), this->Cursor());
    // the lock went down with the door's opening: anywhere on the body is off it
    this->Frame(this->safeBody, {InputEvent::LeftButton}, vector3(0.0f, 1.0f, 0.8f));
    // The same point counts as the lock while the safe is shut. With the wheels lowered by 10
    // their area lies around y -9, so the click leaves.
    EXPECT_FALSE(this->safe->IsMinigameActive());
    EXPECT_EQ(this->tobin.get(), this->camera->GetFocusEntity());
    EXPECT_EQ("path_werkstatt", std::string(this->camera->GetCurrentPathName().Get())) << "back on the kept path";
    EXPECT_EQ(int(Managers::UserInteraction::Normal), this->interaction->GetGameState());
    EXPECT_TRUE(this->input->IsWalkAllowed());
}

// The lock is back on the door from the first frame of "Closing", its wheels at the digits they
// were left at; the fifth frame closes the safe and ends the minigame for good; while the examine
// window is open or a cut-scene plays no click counts, but the frames do.
enum class Hold
{
    Nothing,
    ExamineWindow,
    Cutscene
};

// Takes over the fixture with its helpers and adds the parameter; the tests written for the base
// fixture are not run again for it.
class SafeClosingTest : public SafeMinigameTest, public ::testing::WithParamInterface<Hold>
{
};

TEST_P(SafeClosingTest, TheSafeClosesOnTheFifthClosingFrameWhateverHoldsTheClicks)
{
    const Hold hold = GetParam();
    Managers::VekInventoryManager* inventory = this->inventory;
    this->Combination("2-0-0-0-0-1");
    this->Enter();
    this->Dial("200001");
    ASSERT_TRUE(this->safe->IsOpened());
    // Written from outside, as the story does when it closes the safe; the manager notices the
    // state in its next step.
    this->safeBody->SetString(Attr::State, "Closing");
    if (Hold::ExamineWindow == hold)
    {
        // The window is given its object before it opens. It stays open through all closing
        // frames.
        inventory->GetExamineWindow()->SetObject(this->list);
        inventory->GetExamineWindow()->Open();
    }
    this->scripted->cutscene = (Hold::Cutscene == hold);
    safeminigametest::Heard* looks = this->Listen(this->list);
    for (int frame = 1; frame <= 4; frame++)
    {
        // A right click on the list in each of the four frames: without a hold it gives four
        // looks, with one it gives none, while the closing goes on in both cases.
        this->Frame(this->list, {InputEvent::RightButton});
        EXPECT_EQ("Closing", this->State(this->safeBody)) << frame;
        // Checked from the first frame on, since the lock must be back while the door is still
        // moving and not when it has shut.
        EXPECT_TRUE(this->LockOnTheDoor("200001")) << frame;
    }
    EXPECT_EQ(Hold::Nothing == hold ? 4 : 0, looks->looks);
    // The fifth frame, without a click: the count of frames closes the safe, not the input.
    this->Frame(this->list);
    EXPECT_EQ("Closed", this->State(this->safeBody));
    EXPECT_FALSE(this->safe->IsMinigameActive());
    EXPECT_TRUE(this->input->IsWalkAllowed());
    EXPECT_TRUE(this->tobin->GetBool(Attr::MinigameClosed));
    EXPECT_TRUE(this->LockOnTheDoor("200001")) << "the digits it was left at";
    for (int i = 0; i < 6; i++)
    {
        SCOPED_TRACE(i);
        // The entity and the manager's record must agree after closing as well, for the digits are
        // to stay as the player left them.
        EXPECT_EQ(this->State(this->wheel[i]), std::string(this->safe->GetWheels()[i].state.Get()));
        EXPECT_FALSE(this->wheel[i]->GetBool(Attr::Active));
    }
    if (Hold::ExamineWindow == hold)
    {
        inventory->GetExamineWindow()->Close();
    }
    // Window and cut-scene are both gone before the last request, so that its refusal comes from
    // the closed safe and not from a hold.
    this->scripted->cutscene = false;
    EXPECT_EQ(int(Managers::UserInteraction::Normal), this->interaction->GetGameState());
    // walked away, the closed safe cannot be entered again
    safeminigametest::Heard* walks = this->Listen(this->tobin);
    // Brings the focus away from the safe, which would otherwise be a reason of its own to refuse
    // the right click.
    this->camera->SetFocusEntity(this->tobin);
    this->Frame(this->safeBody, {InputEvent::RightButton});
    EXPECT_TRUE(walks->walks.empty());
}

INSTANTIATE_TEST_SUITE_P(Holds, SafeClosingTest, ::testing::Values(Hold::Nothing, Hold::ExamineWindow, Hold::Cutscene));

// The story closes the safe when the letter is taken, which may fall after the minigame's step
// of the frame: the lock is back before that frame is drawn, at the end of the frame.
TEST_F(SafeMinigameTest, ASafeTheStoryClosesAfterTheMinigamesStepHasItsLockBackAtTheFramesEnd)
{
    this->Combination("1-2-3-0-0-9");
    this->Enter();
    this->Dial("123009");
    ASSERT_TRUE(this->safe->IsOpened());
    // A frame with the safe open and no input; the lock has to be out of sight here, or finding it
    // back later would prove nothing.
    this->Frame(nullptr);
    EXPECT_FALSE(this->LockOnTheDoor("123009")) << "the open safe's lock is out of sight";
    this->safeBody->SetString(Attr::State, "Closing");
    // The end of the frame alone, with no new step before it: the state changed after this frame's
    // step had run.
    this->safe->OnEndFrame();
    EXPECT_TRUE(this->LockOnTheDoor("123009"));
    // The closing steps must not raise the lock a second time: that would put the handle at 1 + 15
    // = 16 and the wheels 10 too high, which each round checks after both halves of the frame.
    for (int frame = 0; frame < 5; frame++)
    {
        this->Frame(nullptr);
        this->safe->OnEndFrame();
        EXPECT_TRUE(this->LockOnTheDoor("123009")) << "raised once only, frame " << frame;
    }
    EXPECT_EQ("Closed", this->State(this->safeBody));
}

// The letter taken, the story closes the safe while the player still looks at the lock: the
// camera goes back to the path he entered from, with the focus on Tobin, so that he can walk on.
TEST_F(SafeMinigameTest, ASafeClosingWhileThePlayerLooksAtItPutsTheCameraBackWhereHeCameFrom)
{
    this->OpenFromTheWorkshop();
    ASSERT_FALSE(this->HasFatalFailure());
    // Makes sure that the camera really looks at the lock, so that finding it on the workshop's
    // path later is a move.
    ASSERT_EQ("path_tresor", std::string(this->camera->GetCurrentPathName().Get()));

    this->safeBody->SetString(Attr::State, "Closing");
    for (int frame = 0; frame < 5; frame++)
    {
        // No mouse and no click: the closing itself has to bring back the camera, the focus and
        // the walking.
        this->Frame(nullptr);
    }
    EXPECT_EQ("Closed", this->State(this->safeBody));
    EXPECT_EQ("path_werkstatt", std::string(this->camera->GetCurrentPathName().Get())) << "back on the kept path";
    EXPECT_EQ(this->tobin.get(), this->camera->GetFocusEntity());
    EXPECT_EQ(int(Managers::UserInteraction::Normal), this->interaction->GetGameState());
    EXPECT_TRUE(this->input->IsWalkAllowed());
}

// A game kept while the player looks at the lock (the window closed there) is continued without
// the minigame: the camera's row the save writes names the view he entered from, and the lock's
// view is the camera's again in the next frame. Kept elsewhere, the camera's row is as it was.
TEST_F(SafeMinigameTest, AGameKeptAtTheLockKeepsTheViewThePlayerEnteredFrom)
{
    this->Paths({"path_werkstatt", "path_tresor"});
    this->ActiveCamera("path_werkstatt", "X", "Backward");
    // First a save away from the lock, which must leave the camera's row untouched.
    this->safe->OnSave();
    Game::Entity* view = this->camera->GetActiveCamera();
    ASSERT_NE(nullptr, view);
    EXPECT_STREQ("path_werkstatt", view->GetString(Attr::CameraPath).Get()) << "not at the lock";

    ASSERT_TRUE(this->safe->EnterSafe(this->tobin));
    this->camera->MoveToPath("path_tresor", 0, 0, 0.0f, 0.0f, 0.0f, false, false, false, false);
    this->Enter();
    ASSERT_TRUE(this->safe->IsMinigameActive());
    // Noted before the save, which writes the kept values over them; the next frame has to bring
    // back exactly these.
    const std::string axis = view->GetString(Attr::PathAxis).Get();
    const std::string direction = view->GetString(Attr::RotDirection).Get();
    this->safe->OnSave();
    // The row now names the workshop, though the player still looks at the lock: path, axis and
    // direction are those EnterSafe kept.
    EXPECT_STREQ("path_werkstatt", view->GetString(Attr::CameraPath).Get());
    EXPECT_STREQ("X", view->GetString(Attr::PathAxis).Get());
    EXPECT_STREQ("Backward", view->GetString(Attr::RotDirection).Get());
    // The step of the next frame puts the lock's view back into the row. Without it the camera's
    // attributes and the path it stands on would disagree.
    this->Frame(nullptr);
    EXPECT_STREQ("path_tresor", view->GetString(Attr::CameraPath).Get()) << "the lock's view again";
    EXPECT_EQ(axis, view->GetString(Attr::PathAxis).Get());
    EXPECT_EQ(direction, view->GetString(Attr::RotDirection).Get());
    EXPECT_EQ("path_tresor", std::string(this->camera->GetCurrentPathName().Get())) << "the camera never moved";
    EXPECT_TRUE(this->safe->IsMinigameActive());
}

TEST_F(SafeMinigameTest, TheStorysExitLeavesTheCameraAndTheGameStateAndRestoresTheLockWhenClosing)
{
    this->Paths({"path_werkstatt", "path_tresor"});
    this->ActiveCamera("path_werkstatt", "X", "Backward");
    this->Combination("1-1-1-1-1-1");
    ASSERT_TRUE(this->safe->EnterSafe(this->tobin));
    this->Enter();
    // Turns one wheel to 1, so that a click let through on the exit's frame would show as 2.
    this->Frame(this->wheel[3], {InputEvent::LeftButton});
    this->camera->MoveToPath("path_tresor", 0, 0, 0.0f, 0.0f, 0.0f, false, false, false, false);
    ASSERT_TRUE(this->ConsoleHas("Moved to path path_tresor!"));

    // The request is just noted here and carried out in the next frame, ahead of that frame's
    // click.
    this->safe->SetExitRequested(true);
    this->Frame(this->wheel[3], {InputEvent::LeftButton});
    EXPECT_EQ("State1", this->State(this->wheel[3])) << "the exit's frame turns nothing";
    EXPECT_FALSE(this->safe->IsMinigameActive());
    EXPECT_EQ(this->tobin.get(), this->camera->GetFocusEntity());
    EXPECT_EQ("path_tresor", std::string(this->camera->GetCurrentPathName().Get()))
        << "the camera stays where the story put it";
    // The kept path exists and could be gone back to, but here the story has placed the camera,
    // and leaving must not move it.
    EXPECT_FALSE(this->ConsoleHas("Moved to path path_werkstatt!"));
    // Walking stays forbidden and the game state stays as it was; a click off the lock would have
    // given both back.
    EXPECT_FALSE(this->input->IsWalkAllowed());
    EXPECT_EQ(int(Managers::UserInteraction::SafeMinigameActive), this->interaction->GetGameState())
        << "the combination's result leaves the state, not the exit";
    safeminigametest::Heard* walks = this->Listen(this->tobin);
    for (int frame = 0; frame < 3; frame++)
    {
        // The focus is on Tobin, the safe is active and MinigameClosed is still false, so it is
        // the exit that keeps him from entering again.
        this->Frame(this->safeBody, {InputEvent::RightButton});
    }
    EXPECT_TRUE(walks->walks.empty()) << "no way back in";

    // The safe was never opened by its combination, yet after the story's exit the closing frames
    // count and end in "Closed".
    this->safeBody->SetString(Attr::State, "Closing");
    for (int frame = 0; frame < 5; frame++)
    {
        this->Frame(nullptr);
    }
    EXPECT_EQ("Closed", this->State(this->safeBody));
    EXPECT_EQ("State1", this->State(this->wheel[3])) << "the digit it was left at";
    // What the exit left open is settled now: the normal game state, the walking and the flag that
    // keeps the safe from being entered again.
    EXPECT_EQ(int(Managers::UserInteraction::Normal), this->interaction->GetGameState());
    EXPECT_TRUE(this->input->IsWalkAllowed());
    EXPECT_TRUE(this->tobin->GetBool(Attr::MinigameClosed));
}

// A game saved with the safe open: the lock stands where opening put it, the global
// "SafeLockLowered" says that it did, and the safe's hotspot says the door is open. Closing puts
// the lock back.
TEST_F(SafeMinigameTest, ASafeLoadedOpenClosesWithItsLockBack)
{
    this->globals->SetAttr(Attr::Attribute(Attr::SafeLockLowered, true));
    matrix44 handleDown = this->handle->GetMatrix44(Attr::Transform);
    // The same distances as when the handle opens the safe, 15 for the handle and 10 for the
    // wheels, so that raising the lock by them ends on the door.
    handleDown.translate(vector3(0.0f, -15.0f, 0.0f));
    this->handle->SetMatrix44(Attr::Transform, handleDown);
    for (int i = 0; i < 6; i++)
    {
        matrix44 down = WheelAt(i + 1);
        down.translate(vector3(0.0f, -10.0f, 0.0f));
        this->wheel[i]->SetMatrix44(Attr::Transform, down);
        this->wheel[i]->SetString(Attr::State, i < 3 ? "State2" : "State0");
    }
    this->safeBody->SetString(Attr::State, "Opening");
    // The manager has opened nothing itself in this test; the open door and the global are what it
    // has to go by.
    this->safe->SetDoorOpen(true);
    // The player is not looking at the safe: the closing has to work without a running minigame.
    this->camera->SetFocusEntity(this->tobin);
    this->Frame(nullptr);
    this->safeBody->SetString(Attr::State, "Closing");
    for (int frame = 0; frame < 5; frame++)
    {
        this->Frame(nullptr);
    }
    EXPECT_EQ("Closed", this->State(this->safeBody));
    EXPECT_TRUE(this->tobin->GetBool(Attr::MinigameClosed));
    // The handle comes from -14 back to 1.0 and the first wheel from -8.92 to 1.08, while the
    // digits stay as they were set.
    EXPECT_TRUE(this->LockOnTheDoor("222000")) << "the digits the saved game had";
}

// The story opened the door without the minigame: the lock never went down, so closing leaves
// it where it stands.
TEST_F(SafeMinigameTest, ADoorTheStoryOpenedClosesWithoutLiftingTheLock)
{
    // Noted before anything happens. The steps are those of the loaded game above, but without the
    // global and with the lock on the door.
    const float handleY = this->handle->GetMatrix44(Attr::Transform).translation().y;
    this->safeBody->SetString(Attr::State, "Opening");
    this->safe->SetDoorOpen(true);
    this->camera->SetFocusEntity(this->tobin);
    this->Frame(nullptr);
    this->safeBody->SetString(Attr::State, "Closing");
    for (int frame = 0; frame < 5; frame++)
    {
        this->Frame(nullptr);
    }
    EXPECT_EQ("Closed", this->State(this->safeBody));
    // Raised by mistake, the handle would stand at 16. The open door alone therefore must not lead
    // to raising the lock; the note in the globals decides.
    EXPECT_NEAR(handleY, this->handle->GetMatrix44(Attr::Transform).translation().y, 1e-4f);
    for (int i = 0; i < 6; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(WheelAt(i + 1).translation().y, this->wheel[i]->GetMatrix44(Attr::Transform).translation().y,
                    1e-4f);
    }
}

// Opening by the combination notes in the globals that the lock went down; closing clears it.
TEST_F(SafeMinigameTest, OpeningNotesTheLoweredLockInTheGlobalsAndClosingClearsIt)
{
    this->Combination("");
    this->Enter();
    this->Dial("000000");
    ASSERT_TRUE(this->safe->IsOpened());
    // Asserted, because the next line reads the attribute and needs it to exist.
    ASSERT_TRUE(this->globals->HasAttr(Attr::SafeLockLowered));
    EXPECT_TRUE(this->globals->GetAttr(Attr::SafeLockLowered).GetBool());
    this->safeBody->SetString(Attr::State, "Closing");
    for (int frame = 0; frame < 5; frame++)
    {
        this->Frame(nullptr);
    }
    // The attribute stays in the globals with the value false, so a game saved from now on does
    // not take the lock for lowered.
    EXPECT_FALSE(this->globals->GetAttr(Attr::SafeLockLowered).GetBool());
}

TEST_F(SafeMinigameTest, AnUnopenedSafeThatClosesCountsNoFrames)
{
    this->Enter();
    this->safeBody->SetString(Attr::State, "Closing");
    // More than the five frames that close an opened safe, so a count that ran here would have
    // ended in "Closed".
    for (int frame = 0; frame < 8; frame++)
    {
        this->Frame(nullptr);
    }
    EXPECT_EQ("Closing", this->State(this->safeBody));
    // Neither opened nor left by the story's exit, the lock can still be worked: the state alone
    // does not end the minigame.
    EXPECT_TRUE(this->safe->IsMinigameActive());
}
}
