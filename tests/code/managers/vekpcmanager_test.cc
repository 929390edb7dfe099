// The player-character manager, the waypoints and the exits: which entity of a level is the
// player character (on the entity tests' small world, player characters of the category "PC"
// with a physics property of the test's own), what a level transfer's second one becomes, the
// default entry points; what the input manager takes from the level at its start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/vekgamestatehandler.h"
#include "gameworld.h"
#include "managers/envquerymanager.h"
#include "managers/focusmanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/player/vekexitmanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/player/waypointmanager.h"
#include "bodyproperty.h"
#include "physics/server.h"
#include "properties/inputproperty.h"
#include "support/testenv.h"

namespace pcmanagertest
{
// gives its entity a "WaypointPathName", as a waypoint's table would
class PathNameProperty : public Game::Property
{
public:
    PathNameProperty() { this->OnCreated(); }
    const Foundation::Rtti* GetRtti() const override { return &Game::Property::RTTI; }
    void SetupDefaultAttributes() override
    {
        Game::Property::SetupDefaultAttributes();
        this->GetEntity()->AddAttr(Attr::WaypointPathName);
    }
};

// the manager in a level of the test's naming
class LevelPcManager : public Managers::VekPcManager
{
public:
    zString levelName = "cottage";

protected:
    zString GetGameLevelName() const override { return this->levelName; }
};
}

namespace
{
using gametest::BodyProperty;

class VekPcManagerTest : public gametest::GameWorldTest
{
protected:
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        // the register of the bodies
        this->physics = Physics::Server::Create();
        this->pcs = new pcmanagertest::LevelPcManager;
        this->focus = Managers::FocusManager::Create();
    }
    void TearDown() override
    {
        this->focus->SetFocusEntity(nullptr);
        this->focus = 0;
        this->pcs = 0;
        this->entityManager->RemoveAllEntities();
        gametest::GameWorldTest::TearDown();
        this->physics = 0;
    }

    // a player character of the id, with a body; marked as transferred when asked
    Ptr<Game::Entity> Pc(const char* id, bool transferred = false, bool input = false)
    {
        std::vector<Game::Property*> props = {new BodyProperty(&this->heard)};
        if (input)
        {
            props.push_back(Properties::InputProperty::Create());
        }
        Ptr<Game::Entity> pc = this->Named("Tobin", props);
        pc->SetCategory("PC");
        pc->SetString(Attr::Id, id);
        pc->SetBool(Attr::TransferredPC, transferred);
        return pc;
    }

    Ptr<Physics::Server> physics;
    static unsigned int AbstractPhysicsOf(Game::Entity* entity)
    {
        return Properties::AbstractPhysicsProperty::FindIn(entity)->GetPhysicsEntity()->GetUniqueId();
    }
    Ptr<Game::Entity> Waypoint(const char* name) { return this->Named(name, {new pcmanagertest::PathNameProperty}); }

    Ptr<pcmanagertest::LevelPcManager> pcs;
    Ptr<Managers::FocusManager> focus;
    std::vector<std::string> heard;
};

// Which of a level's live "PC" entities is the player character, and what becomes of the others.
TEST_F(VekPcManagerTest, PicksTheLevelsPlayerCharacterAndDropsASurplusOne)
{
    Ptr<Game::Entity> someoneElse = this->Named("Mara");
    Ptr<Game::Entity> own = this->Pc("own");
    this->pcs->OnStart();
    EXPECT_EQ(own.get(), this->pcs->GetPcEntity()) << "the only one";
    EXPECT_EQ(nullptr, this->pcs->GetSurplusPc());
    EXPECT_EQ(std::vector<std::string>({"own MoveStop"}), this->heard);

    // a transfer brings a second one, marked: it is kept, the level's own goes a frame later
    this->heard.clear();
    Ptr<Game::Entity> came = this->Pc("came", true);
    this->pcs->OnStart();
    EXPECT_EQ(came.get(), this->pcs->GetPcEntity());
    EXPECT_FALSE(came->GetBool(Attr::TransferredPC)) << "unmarked once kept";
    EXPECT_EQ(own.get(), this->pcs->GetSurplusPc());
    EXPECT_EQ(std::vector<std::string>({"came MoveStop"}), this->heard);
    EXPECT_TRUE(own->IsActive()) << "not during the start";
    this->pcs->OnFrame();
    EXPECT_EQ(nullptr, this->pcs->GetSurplusPc());
    this->entityManager->HandleDelayedJobs();
    EXPECT_FALSE(own->IsActive()) << "deleted at the frame's end";
    EXPECT_TRUE(came->IsActive());
}

// Two unmarked ones: nothing tells which the player was; the first in the level's order is kept,
// and the log names both.
TEST_F(VekPcManagerTest, WithoutAMarkTheFirstPlayerCharacterIsKeptAndBothAreLogged)
{
    Ptr<Game::Entity> first = this->Pc("first");
    Ptr<Game::Entity> second = this->Pc("second");
    this->engineLog.text.clear();
    this->pcs->OnStart();
    EXPECT_EQ(first.get(), this->pcs->GetPcEntity());
    EXPECT_EQ(second.get(), this->pcs->GetSurplusPc());
    EXPECT_EQ(std::vector<std::string>({"first MoveStop"}), this->heard);
    EXPECT_EQ("Managers::VekPcManager: level 'cottage' has player characters 'Tobin' (" + GuidOf(first) +
                  ") and 'Tobin' (" + GuidOf(second) + "), none marked 'TransferredPC'; the first is kept\n",
              this->engineLog.text);

    // a marked one is no choice and goes unlogged
    second->SetBool(Attr::TransferredPC, true);
    this->engineLog.text.clear();
    this->pcs->OnStart();
    EXPECT_EQ(second.get(), this->pcs->GetPcEntity());
    EXPECT_EQ(first.get(), this->pcs->GetSurplusPc());
    EXPECT_EQ("", this->engineLog.text);
}

// The player character takes the input focus when it has an input property.
TEST_F(VekPcManagerTest, ThePlayerCharacterTakesTheInputFocus)
{
    Ptr<Game::Entity> pc = this->Pc("pc", false, true);
    this->pcs->OnStart();
    EXPECT_EQ(pc.get(), this->focus->GetInputFocusEntity());
}

// An empty entry point gets the default of the story's first levels; a set one stays.
TEST_F(VekPcManagerTest, DefaultEntryPointsOfTheFirstLevels)
{
    struct Row
    {
        const char* level;
        const char* entry;
        const char* expected;
    };
    const Row rows[] = {
        {"k4insel", "", "defaultSettings_kap4"},
        {"kestrel", "", "defaultSettings_kap1"},
        {"k6_abspann", "", "Ende"},
        {"k4insel", "harbour", "harbour"},
        {"cottage", "", ""},
        {"K4insel", "", ""},
        {"k4insel ", "", ""},
    };
    Ptr<Game::Entity> pc = this->Pc("pc");
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.level) + "/" + row.entry);
        this->pcs->levelName = row.level;
        pc->SetString(Attr::CurrentEntry, row.entry);
        this->pcs->OnStart();
        EXPECT_STREQ(row.expected, pc->GetString(Attr::CurrentEntry).Get());
    }
}

// A level without a player character stops the game, naming the level.
TEST_F(VekPcManagerTest, ALevelWithoutAPlayerCharacterStopsTheGame)
{
    this->pcs->levelName = "attic";
    Ptr<Game::Entity> mara = this->Named("Mara");
    EXPECT_ENGINE_DEATH(this->pcs->OnStart(), "No pc in level attic");
}

// Waypoints by path, in registration order; a deactivated one stays.
TEST_F(VekPcManagerTest, WaypointsAreKeptByPath)
{
    Ptr<Managers::WaypointManager> waypoints = Managers::WaypointManager::Create();
    EXPECT_EQ(-1, waypoints->GetNumWaypoints("shore"));
    EXPECT_EQ(nullptr, waypoints->GetWaypoint("shore", 0));

    Ptr<Game::Entity> a = this->Waypoint("a");
    a->SetString(Attr::WaypointPathName, "shore");
    waypoints->AddWaypoint(a);
    EXPECT_EQ(1, waypoints->GetNumWaypoints("shore"));
    EXPECT_EQ(a.get(), waypoints->GetWaypoint("shore", 0));
    EXPECT_EQ(nullptr, waypoints->GetWaypoint("shore", 1));
    EXPECT_EQ(nullptr, waypoints->GetWaypoint("shore", -1));

    Ptr<Game::Entity> b = this->Waypoint("b");
    b->SetString(Attr::WaypointPathName, "shore");
    Ptr<Game::Entity> c = this->Waypoint("c");
    c->SetString(Attr::WaypointPathName, "Shore");
    waypoints->AddWaypoint(b);
    waypoints->AddWaypoint(c);
    waypoints->RemoveWaypoint(b);
    EXPECT_EQ(2, waypoints->GetNumWaypoints("shore"));
    EXPECT_EQ(b.get(), waypoints->GetWaypoint("shore", 1));
    EXPECT_EQ(1, waypoints->GetNumWaypoints("Shore")) << "names are case-sensitive";
}

// Exits in registration order.
TEST_F(VekPcManagerTest, ExitsAreKeptInOrder)
{
    Ptr<Managers::VekExitManager> exits = Managers::VekExitManager::Create();
    Ptr<Game::Entity> door = this->Named("door");
    Ptr<Game::Entity> gate = this->Named("gate");
    exits->AddExit(door);
    exits->AddExit(gate);
    ASSERT_EQ(2, exits->GetExits().Size());
    EXPECT_EQ(door.get(), exits->GetExits()[0].get());
    EXPECT_EQ(gate.get(), exits->GetExits()[1].get());
}

// At the level start the input manager's mouse ray passes through the player character and the
// level's ground and collision bodies, and the environment query's ray with it; the walk
// permission is the player character's.
TEST_F(VekPcManagerTest, TheInputManagerStartsWithTheLevelsRayExclusions)
{
    Ptr<Managers::EnvQueryManager> envQuery = Managers::EnvQueryManager::Create();
    Physics::FilterSet before;
    before.AddEntityId(999);
    envQuery->SetMouseFilterSet(before);
    Ptr<Managers::VekInputManager> input = Managers::VekInputManager::Create();

    struct Row
    {
        const char* category;
        bool excluded;
    };
    const Row rows[] = {{"CollideObject", true}, {"GroundMeshes", true}, {"Item", false}, {"NPC", false}};
    std::vector<unsigned int> expected;
    Ptr<Game::Entity> pc = this->Pc("pc");
    pc->SetBool(Attr::MoveState, false);
    this->pcs->OnStart();
    expected.push_back(AbstractPhysicsOf(pc));
    for (const Row& row : rows)
    {
        Ptr<Game::Entity> thing = this->Named(row.category, {new BodyProperty(&this->heard)});
        thing->SetCategory(row.category);
        if (row.excluded)
        {
            expected.push_back(AbstractPhysicsOf(thing));
        }
    }
    // a removed one is not there
    Ptr<Game::Entity> asleep = this->Named("asleep", {new BodyProperty(&this->heard)});
    asleep->SetCategory("GroundMeshes");
    this->entityManager->RemoveEntity(asleep);

    input->OnStart();
    EXPECT_EQ(expected, std::vector<unsigned int>(input->GetRayExcludedIds().Begin(), input->GetRayExcludedIds().End()));
    std::vector<unsigned int> rayIgnores = {999};
    rayIgnores.insert(rayIgnores.end(), expected.begin(), expected.end());
    const zArray<unsigned int>& ids = envQuery->GetMouseFilterSet().GetEntityIds();
    EXPECT_EQ(rayIgnores, std::vector<unsigned int>(ids.Begin(), ids.End()));
    EXPECT_FALSE(input->IsWalkAllowed());

    // the next level start builds the list anew
    input->OnStart();
    EXPECT_EQ(int(expected.size()), input->GetRayExcludedIds().Size());
}
}
