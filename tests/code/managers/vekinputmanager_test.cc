// The input manager's decisions, on the walking tests' world: the mouse is a mouse handler the
// test feeds frame by frame, the entity under the mouse, the window under it and the ray's
// contact are what the test sets. Tobin is the player character; what he and the clicked entity
// hear lands in one list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "application/vekapp.h"
#include "input2/inputevent.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/focusmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/location/veklocationsetupmanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekjournalmanager.h"
#include "message/port.h"
#include "movementworld.h"
#include "msg/interaction/isclicked.h"
#include "msg/interaction/isdoubleclicked.h"
#include "navigation/map.h"
#include "navigation/server.h"
#include "pathcamera.h"
#include "properties/cameraproperty.h"

namespace inputmanagertest
{
// the clicks an entity hears, as "<name> clicked left|right" and "<name> double clicked"
class ClickLog : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(ClickLog);

public:
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::IsClicked::Id);
        this->RegisterMessage(Message::IsDoubleClicked::Id);
    }
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Message::IsClicked::Id))
        {
            const bool left = static_cast<Message::IsClicked*>(msg)->IsLeftButton();
            this->heard->push_back(this->name + " clicked " + (left ? "left" : "right"));
            if (this->onClick)
            {
                this->onClick();
            }
        }
        else
        {
            this->heard->push_back(this->name + " double clicked");
        }
    }
    std::string name;
    std::vector<std::string>* heard = nullptr;
    // run after a click is noted
    std::function<void()> onClick;
};

// the input manager with the world's answers replaced by the test's
class ScriptedInput : public Managers::VekInputManager
{
public:
    Ptr<Input2::Mouse> mouse = Input2::Mouse::Create();
    Ptr<Game::Entity> underMouse;
    bool overWindow = false;
    bool inventoryKey = false;
    vector3 contact = vector3(3.0f, 0.0f, 4.0f);
    bool meets = true;   // the mouse ray meets the world (else the sky)
    std::vector<std::string>* heard = nullptr;

protected:
    Input2::Mouse* GetMouse() const override { return this->mouse.get_unsafe(); }
    Game::Entity* QueryEntityUnderMouse() override { return this->underMouse.get_unsafe(); }
    bool IsMouseOverWindow() override { return this->overWindow; }
    bool GetMouseWorldPosition(vector3& position) override
    {
        position = this->contact;
        return this->meets;
    }
    bool InventoryKeyFired() override { return this->inventoryKey; }
    void HandClickToInteraction(Message::IsClicked* msg) override
    {
        this->heard->push_back(std::string("interaction ") + (msg->IsLeftButton() ? "left" : "right"));
        this->clickedEntity = msg->GetEntity();
    }

public:
    // the entity the last click handed to the interaction names
    Ptr<Game::Entity> clickedEntity;
};
}
FOUNDATION_IMPLEMENT_CLASS(inputmanagertest::ClickLog, "inputmanagertest::ClickLog", Message::Port);

namespace
{
using Input2::InputEvent;
using inputmanagertest::ScriptedInput;

const char* const Walk = "GotoPosition 3.00 0.00 4.00 dist=0.10 stopmove=0 fast=0 additive=0 keep=1";
const char* const RunTo = "GotoPosition 3.00 0.00 4.00 dist=0.10 stopmove=0 fast=1 additive=0 keep=1";

// one mouse event of a frame
struct Press
{
    InputEvent::Type type;
    int button;
};
const Press LeftDown{InputEvent::MouseButtonDown, InputEvent::LeftButton};
const Press LeftUp{InputEvent::MouseButtonUp, InputEvent::LeftButton};
const Press LeftDouble{InputEvent::MouseButtonDoubleClick, InputEvent::LeftButton};
const Press RightDown{InputEvent::MouseButtonDown, InputEvent::RightButton};
const Press RightUp{InputEvent::MouseButtonUp, InputEvent::RightButton};

class VekInputManagerTest : public gametest::MovementWorldTest
{
protected:
    void SetUp() override
    {
        gametest::MovementWorldTest::SetUp();
        // the world's plain manager makes room for the scripted one
        this->input = 0;
        this->scripted = new ScriptedInput;
        this->scripted->heard = &this->heard;
        this->nav = Navigation::Server::Create();
        this->nav->Open();
        this->tobin = this->Being("Tobin", 0.0f, 0.0f, 0.0f);
        this->pcs->SetPcEntity(this->tobin);
        this->can = this->Named("Oil Can");
        this->Listen(this->can, "can");
    }
    void TearDown() override
    {
        this->pcs->SetPcEntity(nullptr);
        this->scripted = 0;
        this->nav->Close();
        this->nav = 0;
        this->tobin = 0;
        this->can = 0;
        this->logs.clear();
        gametest::MovementWorldTest::TearDown();
    }

    void Listen(Game::Entity* entity, const char* name)
    {
        Ptr<inputmanagertest::ClickLog> log = inputmanagertest::ClickLog::Create();
        log->name = name;
        log->heard = &this->heard;
        entity->GetDispatcher()->AttachPort(log);
        this->logs.push_back(log);
    }

    // a frame seconds after the last one (system and game time alike) with the mouse events
    void Frame(double seconds, const std::vector<Press>& presses = {})
    {
        this->Tick(seconds);
        this->Advance(seconds);
        this->scripted->mouse->OnBeginFrame();
        for (const Press& press : presses)
        {
            InputEvent e;
            e.SetType(press.type);
            e.SetButton(press.button);
            this->scripted->mouse->OnEvent(e);
        }
        this->scripted->OnFrame();
    }
    // a click: the press, the release a tenth later, and a quiet frame when the click timer ran out
    void Click(const Press& down, const Press& up)
    {
        this->Frame(0.02, {down});
        this->Frame(0.1, {up});
        this->Frame(0.15);
    }
    void DoubleClick()
    {
        this->Frame(0.02, {LeftDown});
        this->Frame(0.05, {LeftUp});
        this->Frame(0.05, {LeftDown, LeftDouble});
        this->Frame(0.05, {LeftUp});
        this->Frame(0.3);
    }

    Ptr<ScriptedInput> scripted;
    Ptr<Navigation::Server> nav;
    Ptr<Game::Entity> tobin;
    Ptr<Game::Entity> can;
    std::vector<Ptr<inputmanagertest::ClickLog>> logs;
};

using Heard = std::vector<std::string>;

//------------------------------------------------------------------------------
// What a click, a double click and a right click become, on the floor and on an entity.
//------------------------------------------------------------------------------
TEST_F(VekInputManagerTest, ClicksBecomeWalksRunsAndClicksOnEntities)
{
    enum Gesture
    {
        LeftClick,
        RightClick,
        Double
    };
    struct Row
    {
        const char* what;
        Gesture gesture;
        bool onCan;
        bool overWindow;
        Heard expected;
    };
    const Row rows[] = {
        {"a click on the floor walks", LeftClick, false, false, {Walk}},
        {"a double click on the floor runs, and makes no walk", Double, false, false, {RunTo}},
        {"a right click on the floor does nothing", RightClick, false, false, {}},
        {"a click on the floor over a window does nothing", LeftClick, false, true, {}},
        {"a double click on the floor over a window does nothing", Double, false, true, {}},
        {"a click on an entity is its click and the interaction's", LeftClick, true, false,
         {"can clicked left", "interaction left"}},
        {"a right click on an entity is a right click", RightClick, true, false,
         {"can clicked right", "interaction right"}},
        {"a double click on an entity stops the player and clicks it", Double, true, false,
         {"can double clicked", "MoveStop", "can clicked left", "interaction left"}},
        {"a double click on an entity over a window is only the double click", Double, true, true,
         {"can double clicked"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        this->heard.clear();
        this->scripted->underMouse = row.onCan ? this->can : nullptr;
        this->scripted->overWindow = row.overWindow;
        if (LeftClick == row.gesture)
        {
            this->Click(LeftDown, LeftUp);
        }
        else if (RightClick == row.gesture)
        {
            this->Click(RightDown, RightUp);
        }
        else
        {
            this->DoubleClick();
        }
        EXPECT_EQ(row.expected, this->heard);
    }
}

// The click waits for the double-click window, and acts on what was under the mouse at the press.
TEST_F(VekInputManagerTest, SingleClickIsConfirmedAfterTheWindowOnTheEntityOfThePress)
{
    this->scripted->underMouse = this->can;
    this->Frame(0.02, {LeftDown});
    this->scripted->underMouse = nullptr;
    this->Frame(0.1, {LeftUp});
    this->Frame(0.05);
    EXPECT_TRUE(this->heard.empty()) << "0.15 s after the press";
    this->Frame(0.06);
    EXPECT_EQ(Heard({"can clicked left", "interaction left"}), this->heard);
    EXPECT_EQ(this->can.get(), this->scripted->clickedEntity.get()) << "the interaction is told what was pressed";
    this->Frame(0.5);
    EXPECT_EQ(2u, this->heard.size()) << "one click only";
}

// What appears under a mouse left where it was pressed takes nothing: the click confirmed after
// the window acts on the press's entity (or the floor's walk), whatever lies under the mouse by
// then, and a button held on after a press on a thing or over a window adds nothing.
TEST_F(VekInputManagerTest, AClickActsOnceOnWhatWasUnderTheMouseAtThePressHeldOrNot)
{
    Ptr<Game::Entity> letter = this->Named("Letter");
    this->Listen(letter, "letter");
    struct Row
    {
        const char* what;
        Game::Entity* pressed;     // under the mouse at the press
        Game::Entity* appears;     // under it from the next frame on
        bool overWindow;
        Heard expected;
    };
    const Row rows[] = {
        {"a thing pressed, another appearing", this->can.get(), letter.get(), false,
         {"can clicked left", "interaction left"}},
        {"the floor pressed, a thing appearing: the held button walks on", nullptr, letter.get(), false,
         {Walk, Walk, Walk}},
        {"a window pressed, a thing appearing", nullptr, letter.get(), true, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        this->heard.clear();
        this->scripted->underMouse = row.pressed;
        this->scripted->overWindow = row.overWindow;
        this->Frame(0.02, {LeftDown});
        this->scripted->underMouse = row.appears;
        this->scripted->overWindow = false;
        // held two and a half seconds, then let go
        for (int frame = 0; frame < 25; frame++)
        {
            this->Frame(0.1);
        }
        this->Frame(0.1, {LeftUp});
        this->Frame(1.5);
        EXPECT_EQ(row.expected, this->heard);
    }
    this->scripted->underMouse = nullptr;
}

// A press that another of the game's mouse readers answered (the safe's lock, a close-up left)
// becomes no click, double click or walk here, held or not; a click confirmed from an earlier
// press in the same frame still acts, and the next press is the manager's again.
TEST_F(VekInputManagerTest, APressTakenByAnotherReaderIsTheirsAlone)
{
    this->scripted->underMouse = this->can;
    this->scripted->TakePress();
    this->Frame(0.02, {LeftDown});
    this->Frame(0.3, {LeftUp});
    this->scripted->underMouse = nullptr;
    this->scripted->TakePress();
    this->Frame(0.02, {LeftDown});
    this->Frame(2.5);
    this->Frame(0.1, {LeftUp});
    this->scripted->TakePress();
    this->Frame(0.02, {LeftDown});
    this->Frame(0.05, {LeftUp});
    this->scripted->TakePress();
    this->Frame(0.05, {LeftDown, LeftDouble});
    this->Frame(0.05, {LeftUp});
    this->Frame(0.5);
    EXPECT_TRUE(this->heard.empty()) << "taken presses, a held one and a double click among them";

    // a click on the can confirmed in the frame of a taken press
    this->scripted->underMouse = this->can;
    this->Frame(0.02, {LeftDown});
    this->Frame(0.05, {LeftUp});
    this->scripted->underMouse = nullptr;
    this->Frame(0.1);
    this->scripted->TakePress();
    this->Frame(0.1, {LeftDown});
    this->Frame(0.1, {LeftUp});
    this->Frame(0.5);
    EXPECT_EQ(Heard({"can clicked left", "interaction left"}), this->heard);

    this->heard.clear();
    this->Click(LeftDown, LeftUp);
    EXPECT_EQ(Heard({Walk}), this->heard) << "the next press is the manager's";
}

// Holding the left button on the floor walks at the click and then every second of game time.
TEST_F(VekInputManagerTest, HeldButtonRetargetsEverySecond)
{
    this->Frame(0.02, {LeftDown});
    this->Frame(0.25);
    EXPECT_EQ(Heard({Walk}), this->heard) << "the confirmed click";
    this->Frame(0.7);
    EXPECT_EQ(1u, this->heard.size()) << "0.97 s after the press";
    this->Frame(0.05);
    EXPECT_EQ(2u, this->heard.size()) << "1.02 s after the press";
    this->Frame(1.0);
    EXPECT_EQ(3u, this->heard.size());
    // an item at the cursor holds the walk back
    Ptr<Managers::MouseCursorManager> cursor = Managers::MouseCursorManager::Create();
    cursor->SetItemCursor("oilcan");
    this->Frame(1.5);
    EXPECT_EQ(3u, this->heard.size());
    cursor->ClearItemCursor();
    this->Frame(0.1, {LeftUp});
    this->Frame(2.0);
    EXPECT_EQ(4u, this->heard.size()) << "the held frame before the release";
    this->Frame(2.0);
    EXPECT_EQ(4u, this->heard.size()) << "released";
}

// What holds the mouse still: the stifle flag, the stifle time, a forbidden walk, an item at the
// cursor, a running dialog, no player character.
TEST_F(VekInputManagerTest, NothingHappensWhileTheInputIsHeld)
{
    this->scripted->SetMouseStifle(true);
    this->Click(LeftDown, LeftUp);
    this->scripted->SetMouseStifle(false);

    this->tobin->SetBool(Attr::MoveState, false);
    this->Click(LeftDown, LeftUp);
    EXPECT_FALSE(this->scripted->IsWalkAllowed());
    this->tobin->SetBool(Attr::MoveState, true);

    Ptr<Managers::MouseCursorManager> cursor = Managers::MouseCursorManager::Create();
    cursor->SetItemCursor("oilcan");
    this->DoubleClick();
    cursor->ClearItemCursor();

    this->pcs->SetPcEntity(nullptr);
    this->Click(LeftDown, LeftUp);
    this->pcs->SetPcEntity(this->tobin);
    EXPECT_TRUE(this->heard.empty());

    // and once released, the next click walks
    this->Click(LeftDown, LeftUp);
    EXPECT_EQ(Heard({Walk}), this->heard);
}

// On the stairs the transfer walks the player character: clicks do nothing until it is over.
TEST_F(VekInputManagerTest, ClicksDoNothingOnTheStairs)
{
    Ptr<Managers::MouseCursorManager> cursor = Managers::MouseCursorManager::Create();
    Ptr<Managers::UserInteraction> ui = Managers::UserInteraction::Create();
    ui->SetGameState(Managers::UserInteraction::Stairs, false);
    this->Click(LeftDown, LeftUp);
    this->DoubleClick();
    this->scripted->underMouse = this->can;
    this->Click(LeftDown, LeftUp);
    this->scripted->underMouse = 0;
    EXPECT_TRUE(this->heard.empty());
    ui->ResetGameState(Managers::UserInteraction::Normal, Managers::UserInteraction::Stairs);
    this->Click(LeftDown, LeftUp);
    EXPECT_EQ(Heard({Walk}), this->heard);
}

// Two seconds of stifle time hold clicks back for two seconds of game time, announced once each way.
TEST_F(VekInputManagerTest, StifleTimeRunsDownWithGameTime)
{
    this->scripted->SetStifleTime(2.0);
    this->Frame(0.02);
    this->Click(LeftDown, LeftUp);
    this->Frame(1.0);
    EXPECT_TRUE(this->heard.empty());
    this->Frame(0.6);
    EXPECT_NEAR(0.11, this->scripted->GetStifleTime(), 1e-9) << "1.89 s of game time on";
    this->Frame(0.2);
    this->Click(LeftDown, LeftUp);
    EXPECT_EQ(Heard({Walk}), this->heard);
    EXPECT_EQ(std::vector<std::string>({"The MouseStifle is ON", "The MouseStifle is OFF"}), this->console->lines);
}

// "Takes clicks" answers for the frame's mouse handling, which the play-through's waits rely on:
// false exactly while a click made now would be lost.
TEST_F(VekInputManagerTest, TakesClicksIsFalseExactlyWhileAClickWouldBeLost)
{
    Ptr<Managers::MouseCursorManager> cursor = Managers::MouseCursorManager::Create();
    Ptr<Managers::UserInteraction> ui = Managers::UserInteraction::Create();
    struct Row
    {
        const char* what;
        std::function<void()> hold;
        std::function<void()> release;
    };
    const Row rows[] = {
        {"the stifle flag", [this] { this->scripted->SetMouseStifle(true); },
         [this] { this->scripted->SetMouseStifle(false); }},
        {"the stifle time", [this] { this->scripted->SetStifleTime(5.0); },
         [this] { this->scripted->SetStifleTime(0.0); }},
        {"an exit leading out", [this] { this->scripted->SetExitLock(true); },
         [this] { this->scripted->SetExitLock(false); }},
        {"no player character", [this] { this->pcs->SetPcEntity(nullptr); },
         [this] { this->pcs->SetPcEntity(this->tobin); }},
        {"the stairs", [&ui] { ui->SetGameState(Managers::UserInteraction::Stairs, false); },
         [&ui] { ui->ResetGameState(Managers::UserInteraction::Normal, Managers::UserInteraction::Stairs); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        this->heard.clear();
        ASSERT_TRUE(this->scripted->TakesClicks());
        row.hold();
        EXPECT_FALSE(this->scripted->TakesClicks());
        this->Click(LeftDown, LeftUp);
        EXPECT_TRUE(this->heard.empty()) << "the click is lost";
        row.release();
        EXPECT_TRUE(this->scripted->TakesClicks());
        this->Click(LeftDown, LeftUp);
        EXPECT_EQ(Heard({Walk}), this->heard);
    }
}

// A click on an exit while a talk is under way cancels the talk; elsewhere it does not.
TEST_F(VekInputManagerTest, ClickOnAnExitCancelsTheTalkUnderWay)
{
    Ptr<Managers::VekDialogManager> dialogs = Managers::VekDialogManager::Create();
    struct Row
    {
        const char* category;
        bool cancelled;
    };
    for (const Row& row : {Row{"Item", false}, Row{"ClickExit", true}})
    {
        SCOPED_TRACE(row.category);
        dialogs->SetDialogStarting(true);
        dialogs->SetDialogStartCancelled(false);
        this->can->SetCategory(row.category);
        this->scripted->underMouse = this->can;
        this->Click(LeftDown, LeftUp);
        EXPECT_EQ(row.cancelled, dialogs->IsDialogStartCancelled());
    }
    dialogs->SetDialogStarting(false);
    this->can->SetCategory("Item");
}

// The inventory key opens the bar and closes it again.
TEST_F(VekInputManagerTest, InventoryKeyTogglesTheBar)
{
    Ptr<Managers::VekInventoryManager> inventory = Managers::VekInventoryManager::Create();
    inventory->OnActivate();
    inventory->OnStart();
    this->scripted->inventoryKey = true;
    this->Frame(0.02);
    EXPECT_TRUE(inventory->IsInventoryOpen());
    this->Frame(0.02);
    EXPECT_FALSE(inventory->IsInventoryOpen());
    this->scripted->SetMouseStifle(true);
    this->Frame(0.02);
    EXPECT_FALSE(inventory->IsInventoryOpen()) << "stifled";
    inventory->OnDeactivate();
}

// An open journal keeps the inventory key and the clicks from the game, as a pause does.
class VekInputManagerJournalTest : public VekInputManagerTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back("CREATE TABLE '_Template_Journal' ( \"Id\" TEXT,\"JournalText\" TEXT,"
                             "\"BackgroundTexture\" TEXT,\"NumPictures\" INTEGER)");
        statements.push_back("INSERT INTO _Template_Journal VALUES ('log_k01_01a', 'Arrived.', '', 0)");
    }
};

TEST_F(VekInputManagerJournalTest, AnOpenJournalHoldsTheInventoryKeyAndTheClicks)
{
    // the world's console hears the journal's first entry
    Ptr<Managers::VekInventoryManager> inventory = Managers::VekInventoryManager::Create();
    inventory->OnActivate();
    inventory->OnStart();
    Ptr<Managers::VekJournalManager> journal = Managers::VekJournalManager::Create();
    journal->OnActivate();
    journal->OnLoad();
    journal->OnStart();
    journal->OpenJournal();
    ASSERT_TRUE(journal->IsJournalOpen());

    this->scripted->inventoryKey = true;
    this->Frame(0.02);
    EXPECT_FALSE(inventory->IsInventoryOpen());
    this->scripted->inventoryKey = false;
    this->Click(LeftDown, LeftUp);
    EXPECT_TRUE(this->heard.empty());

    journal->CloseJournal();
    this->Click(LeftDown, LeftUp);
    EXPECT_EQ(Heard({Walk}), this->heard) << "the closed journal gives the mouse back";
    journal->OnDeactivate();
    inventory->OnDeactivate();
}

// The move switch writes the player's "MoveState", and the flag follows the attribute each frame.
TEST_F(VekInputManagerTest, MoveSwitchWritesThePlayersMoveState)
{
    for (bool canMove : {false, false, true})
    {
        this->scripted->SetMoveState(canMove);
        EXPECT_EQ(canMove, this->scripted->IsWalkAllowed());
        EXPECT_EQ(canMove, this->tobin->GetBool(Attr::MoveState));
    }
    this->tobin->SetBool(Attr::MoveState, false);
    this->Frame(0.02);
    EXPECT_FALSE(this->scripted->IsWalkAllowed());
    // without a player character only the flag changes
    this->pcs->SetPcEntity(nullptr);
    this->scripted->SetMoveState(true);
    EXPECT_TRUE(this->scripted->IsWalkAllowed());
    EXPECT_FALSE(this->tobin->GetBool(Attr::MoveState));
    // nor with one that has no "MoveState"
    this->pcs->SetPcEntity(this->can);
    this->scripted->SetMoveState(false);
    EXPECT_FALSE(this->scripted->IsWalkAllowed());
    this->Frame(0.02);
    EXPECT_FALSE(this->scripted->IsWalkAllowed()) << "nothing to copy back";
}

// A walk target next to a character is pulled back towards the player onto the map's nodes; one
// that stays blocked cancels the walk.
TEST_F(VekInputManagerTest, WalkTargetKeepsClearOfCharacters)
{
    // a grid of nodes every half unit over [-1, 5] x [-1, 5]
    Ptr<Navigation::Map> map = Navigation::Map::Create();
    for (int i = 0; i <= 12; i++)
    {
        for (int j = 0; j <= 12; j++)
        {
            map->AddNode(vector3(-1.0f + 0.5f * i, 0.0f, -1.0f + 0.5f * j), zArray<int>());
        }
    }
    this->nav->SetMap(map);
    Ptr<Game::Entity> mara = this->Named("Mara");
    mara->SetCategory("NPC");
    Place(mara, 3.0f, 0.0f, 4.0f);

    struct Row
    {
        const char* what;
        vector3 target;
        vector3 pc;
        vector3 expected;
    };
    const Row rows[] = {
        {"clear of her", vector3(1.0f, 0.0f, 1.0f), vector3(0.0f, 0.0f, 0.0f), vector3(1.0f, 0.0f, 1.0f)},
        {"on her: 0.85 of the way, the node there", vector3(3.0f, 0.0f, 4.0f), vector3(0.0f, 0.0f, 0.0f),
         vector3(2.5f, 0.0f, 3.5f)},
        {"the player beside her: blocked every time", vector3(3.0f, 0.0f, 4.0f), vector3(3.0f, 0.0f, 4.0f),
         vector3(0.0f, 0.0f, 0.0f)},
        {"her height does not count", vector3(3.0f, 2.0f, 4.2f), vector3(3.0f, 0.0f, 4.0f), vector3(0.0f, 0.0f, 0.0f)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        Place(this->tobin, row.pc.x, row.pc.y, row.pc.z);
        const vector3 got = this->scripted->AdjustWalkTarget(row.target);
        EXPECT_FLOAT_EQ(row.expected.x, got.x);
        EXPECT_FLOAT_EQ(row.expected.y, got.y);
        EXPECT_FLOAT_EQ(row.expected.z, got.z);
    }
    // a blocked click does not walk
    Place(this->tobin, 3.0f, 0.0f, 4.0f);
    this->Click(LeftDown, LeftUp);
    EXPECT_TRUE(this->heard.empty());
}

// Where a click on the ground walks Tobin, which is also where the walk cursor shows: a point the
// mouse ray meets on the map, or the node beside it off the map's triangles, at the height of the
// floor, on a node his walk reaches; nowhere the ray meets nothing, up a wall or over the ceiling,
// beyond a node a blockade switched off, or on ground of the map that no link joins to his.
TEST_F(VekInputManagerTest, AClickWalksTobinJustWhereTheMapReachesTheGroundUnderTheMouse)
{
    // a row of linked nodes along x at every metre, 0 .. 4, and a strip of ground beside it
    // (x 0 .. 1, z 3) that no link joins
    Ptr<Navigation::Map> map = Navigation::Map::Create();
    for (int i = 0; i <= 4; i++)
    {
        for (int j = 0; j <= 1; j++)
        {
            map->AddNode(vector3(float(i), 0.0f, float(j)), zArray<int>());
        }
    }
    for (int i = 0; i <= 4; i++)
    {
        map->Connect(2 * i, 2 * i + 1);
        if (i < 4)
        {
            map->Connect(2 * i, 2 * i + 2);
            map->Connect(2 * i + 1, 2 * i + 3);
            map->Connect(2 * i, 2 * i + 3);
        }
    }
    const int strip = map->AddNode(vector3(0.0f, 0.0f, 5.0f), zArray<int>());
    map->Connect(strip, map->AddNode(vector3(1.0f, 0.0f, 5.0f), zArray<int>()));
    this->nav->SetMap(map);
    Place(this->tobin, 0.0f, 0.0f, 0.0f);

    const struct
    {
        const char* what;
        vector3 contact;
        bool meets;
        bool walks;
        vector3 target;
    } rows[] = {
        {"on the map", vector3(2.6f, 0.0f, 0.3f), true, true, vector3(2.6f, 0.0f, 0.3f)},
        {"the sky: the ray meets nothing", vector3(2.5f, 0.0f, 0.5f), false, false, vector3()},
        {"beside the map: its nearest node", vector3(4.6f, 0.1f, 0.2f), true, true, vector3(4.0f, 0.0f, 0.0f)},
        {"up a wall", vector3(4.6f, 1.5f, 0.2f), true, false, vector3()},
        {"over the ceiling's beams", vector3(2.5f, 2.4f, 0.5f), true, false, vector3()},
        {"far from any node", vector3(20.0f, 0.0f, 20.0f), true, false, vector3()},
        {"ground no link joins to his", vector3(0.6f, 0.0f, 5.0f), true, false, vector3()},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        this->scripted->contact = row.contact;
        this->scripted->meets = row.meets;
        vector3 target;
        ASSERT_EQ(row.walks, this->scripted->FindWalkTarget(target));
        if (row.walks)
        {
            EXPECT_FLOAT_EQ(row.target.x, target.x);
            EXPECT_FLOAT_EQ(row.target.z, target.z);
        }
        this->heard.clear();
        this->Click(LeftDown, LeftUp);
        EXPECT_EQ(row.walks ? 1u : 0u, this->heard.size()) << "the click does as the answer says";
    }
    // a blockade switches off the nodes at x 2: the far end is out of his reach
    map->SetNodeEnabled(4, false);
    map->SetNodeEnabled(5, false);
    this->scripted->contact = vector3(4.0f, 0.0f, 0.5f);
    this->scripted->meets = true;
    vector3 target;
    EXPECT_FALSE(this->scripted->FindWalkTarget(target)) << "beyond the blockade";
}

// A character the view's set-up keeps off stage does not pull the walk target back.
class VekInputManagerSetupTest : public VekInputManagerTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        VekInputManagerTest::AddTables(statements);
        statements.push_back("CREATE TABLE '_Template_LocationSetup' ( \"Id\" TEXT,\"CameraPath\" TEXT,"
                             "\"Chapter\" INTEGER,\"HideNPCs\" TEXT,\"UsingBlobShadows\" INTEGER,"
                             "\"IsDefaultSetting\" INTEGER)");
        statements.push_back("INSERT INTO _Template_LocationSetup VALUES ('hearth_view', 'cottage_hearth', 1, 'Mara', 0, 0)");
    }
    void TearDown() override
    {
        if (this->focus.isvalid())
        {
            this->focus->SetCameraFocusEntity(nullptr);
            this->gameServer->RemoveManager(this->focus);
            this->focus = 0;
        }
        if (this->setups.isvalid())
        {
            this->gameServer->RemoveManager(this->setups);
            this->setups = 0;
        }
        VekInputManagerTest::TearDown();
    }
    // the camera that shows the level looks along the path
    void LookAlong(const char* cameraPath)
    {
        if (!this->focus.isvalid())
        {
            this->focus = Managers::FocusManager::Create();
            this->gameServer->AttachManager(this->focus);
        }
        gametest::LookAlong(this->categoryManager, this->entityManager, this->focus, cameraPath);
    }
    Ptr<VekLocationSetupManager> setups;
    Ptr<Managers::FocusManager> focus;
};

TEST_F(VekInputManagerSetupTest, ACharacterTheSetupHidesDoesNotPullTheWalkTargetBack)
{
    // the first chapter's level: its set-ups are those of chapter 1
    Application::VekApp app;
    app.SetCurrentLevel("kestrel");
    // a grid of nodes every half unit over [-1, 5] x [-1, 5]; Tobin beside Mara, who stands on
    // the clicked point: on stage she blocks every walk target
    Ptr<Navigation::Map> map = Navigation::Map::Create();
    for (int i = 0; i <= 12; i++)
    {
        for (int j = 0; j <= 12; j++)
        {
            map->AddNode(vector3(-1.0f + 0.5f * i, 0.0f, -1.0f + 0.5f * j), zArray<int>());
        }
    }
    this->nav->SetMap(map);
    Place(this->tobin, 3.0f, 0.0f, 4.0f);
    Ptr<Game::Entity> mara = this->Named("Mara");
    mara->SetCategory("NPC");
    Place(mara, 3.0f, 0.0f, 4.0f);
    this->setups = VekLocationSetupManager::Create();
    this->gameServer->AttachManager(this->setups);
    this->LookAlong("room");
    ASSERT_FALSE(this->setups->IsHiddenBySetup(mara));
    this->Click(LeftDown, LeftUp);
    EXPECT_TRUE(this->heard.empty()) << "on stage she is in the way";
    this->LookAlong("cottage_hearth");
    ASSERT_TRUE(this->setups->IsHiddenBySetup(mara));
    this->Click(LeftDown, LeftUp);
    EXPECT_EQ(Heard({Walk}), this->heard) << "off stage she is not";
}

// A click whose handler ends the level (the player character goes) ends the frame's mouse
// handling: the held button's walk target of the same frame is not sent.
TEST_F(VekInputManagerTest, AClickThatEndsTheLevelEndsTheFramesMouseHandling)
{
    this->scripted->SetWalkRepeatInterval(0.1);
    this->scripted->underMouse = this->can;
    this->logs[0]->onClick = [this] { this->pcs->SetPcEntity(nullptr); };
    this->Frame(0.02, {LeftDown});
    this->Frame(0.25);
    EXPECT_EQ(Heard({"can clicked left", "interaction left"}), this->heard);
    this->Frame(0.25);
    EXPECT_EQ(2u, this->heard.size()) << "no player character, no mouse handling";
}
}
