// Following a waypoint path and turning towards a target: the order of the waypoints in each
// mode and direction, the arrival radius, the pace of the movement commands in system time, the
// errors of the designers' data, the whole walk at once, the saved form; the turn's tolerance,
// its pace, the being never turned and the player who may not walk.
#include <gtest/gtest.h>

#include "actions/behaviour/performfollowpath.h"
#include "actions/behaviour/performturnto.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/player/waypointmanager.h"
#include "managers/scripttemplatemanager.h"
#include "movementworld.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;

// gives a waypoint its path name attribute
class WaypointMarkProperty : public Game::Property
{
public:
    static WaypointMarkProperty* Make()
    {
        WaypointMarkProperty* prop = new WaypointMarkProperty;
        // Called by hand, as the property comes from plain new here.
        prop->OnCreated();
        return prop;
    }
    // Answers with the base class's type information, so to a type query this is a plain
    // Game::Property.
    const Foundation::Rtti* GetRtti() const override { return &Game::Property::RTTI; }
    void SetupDefaultAttributes() override
    {
        Game::Property::SetupDefaultAttributes();
        // The attribute has to be declared on the entity before the fixture's SetUp can fill it
        // with SetString.
        this->GetEntity()->AddAttr(Attr::WaypointPathName);
    }
};

// Fixture with a path of three waypoints on the x axis, at 10, 20 and 30 for the indexes 0, 1 and
// 2, and Mara standing off it at (0, 0, 5). The round distances let Walk work out an index from a
// coordinate.
class PerformFollowPathTest : public gametest::MovementWorldTest
{
protected:
    void SetUp() override
    {
        gametest::MovementWorldTest::SetUp();
        this->waypoints = Managers::WaypointManager::Create();
        // Mara's round of the garden: three waypoints 10 m apart
        for (int i = 0; i < 3; i++)
        {
            char name[32];
            snprintf(name, sizeof(name), "MaraWaypoint%d", i);
            Ptr<Game::Entity> waypoint = this->Named(name, {WaypointMarkProperty::Make()});
            waypoint->SetString(Attr::WaypointPathName, "MaraRound");
            Place(waypoint, 10.0f * (i + 1), 0, 0);
            this->waypoints->AddWaypoint(waypoint);
        }
        this->mara = this->Being("Mara", 0, 0, 5);
    }
    void TearDown() override
    {
        // The references are let go before the base class takes down the world they belong to, the
        // reverse of SetUp.
        this->mara = 0;
        this->waypoints = 0;
        gametest::MovementWorldTest::TearDown();
    }
    // the action of the text on Mara
    Ptr<Actions::PerformFollowPath> Follow(const char* cmd)
    {
        Ptr<Actions::Action> action = MakeAction(cmd);
        action->SetEntity(this->mara);
        // Unchecked cast: the text must name PerformFollowPath.
        return static_cast<Actions::PerformFollowPath*>(action.get());
    }
    // steps the walk, putting Mara on every waypoint she is sent to; the waypoints she is sent
    // to, by index, until the walk ends or the count is reached
    std::vector<int> Walk(Actions::PerformFollowPath* action, size_t count, bool* ended)
    {
        std::vector<int> visited;
        *ended = false;
        // A walk in Circle or Bounce has no end of its own, so the count stops it; the limit of
        // 100 steps keeps the test from hanging when no commands come.
        for (int step = 0; step < 100 && visited.size() < count; step++)
        {
            // Cleared before each step, so that a command is counted once, in the step that sent
            // it.
            this->heard.clear();
            if (!action->Trigger())
            {
                *ended = true;
                break;
            }
            for (const std::string& line : this->heard)
            {
                float x, y, z;
                // Only a line with all three coordinates matches; velocity and stop commands fall
                // through, and the trailing dist is ignored.
                if (3 == sscanf(line.c_str(), "MoveGoto %f %f %f", &x, &y, &z))
                {
                    // Turns x back into an index, with 0.5 added to round: x = 20 gives int(2.5) -
                    // 1 = 1.
                    visited.push_back(int(x / 10.0f + 0.5f) - 1);
                    // Standing on the waypoint makes the next Trigger find it reached and choose
                    // the one after it.
                    Place(this->mara, x, y, z);
                }
            }
        }
        return visited;
    }

    Ptr<Managers::WaypointManager> waypoints;
    Ptr<Game::Entity> mara;
};

TEST_F(PerformFollowPathTest, EachModeAndDirectionVisitsTheWaypointsInItsOrder)
{
    struct Row
    {
        const char* cmd;
        std::vector<int> order;
        bool ends;
    };
    // Bounce does not visit an end twice in a row (1, 2, 1), and Circle run backwards begins at
    // waypoint 0 and wraps to 2. The endless rows are long enough to show the wrap or the turn.
    const Row rows[] = {
        {"PerformFollowPath path=MaraRound", {0, 1, 2}, true},
        {"PerformFollowPath path=MaraRound mode=Stop direction=Forward startPoint=1", {1, 2}, true},
        {"PerformFollowPath path=MaraRound mode=Circle", {0, 1, 2, 0, 1, 2, 0}, false},
        {"PerformFollowPath path=MaraRound mode=Bounce", {0, 1, 2, 1, 0, 1, 2}, false},
        {"PerformFollowPath path=MaraRound mode=Circle direction=Backwards", {0, 2, 1, 0, 2}, false},
        {"PerformFollowPath path=MaraRound mode=Stop direction=Backwards startPoint=2", {2, 1, 0}, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        // The row before left Mara on a waypoint, so she goes back to the start.
        Place(this->mara, 0, 0, 5);
        Ptr<Actions::PerformFollowPath> action = this->Follow(row.cmd);
        bool ended = false;
        // A walk that ends is asked for five waypoints more than expected, so it must stop by
        // itself and a surplus waypoint would show. An endless walk is asked for just its own
        // number, so the count stops it and ended stays false.
        EXPECT_EQ(row.order, this->Walk(action, row.order.size() + (row.ends ? 5 : 0), &ended));
        EXPECT_EQ(row.ends, ended);
        if (row.ends)
        {
            EXPECT_FALSE(action->IsRunning());
            EXPECT_EQ(Actions::PerformFollowPath::Stopped, action->GetCurrentDirection());
        }
    }
}

TEST_F(PerformFollowPathTest, AWaypointIsReachedOnlyStrictlyWithinOneMetre)
{
    Ptr<Actions::PerformFollowPath> action = this->Follow("PerformFollowPath path=MaraRound");
    // The first Trigger only starts the walk; arrival is checked from the second on.
    ASSERT_TRUE(action->Trigger());
    Place(this->mara, 11.0f, 3.0f, 0.0f);
    EXPECT_TRUE(action->Trigger());
    EXPECT_EQ(0, action->GetCurrentWaypoint()) << "1.0 away is not there; the height does not count";
    // Waypoint 0 is at (10, 0, 0): x = 11 is exactly 1.0 away and not enough, 10.99 is 0.99 away
    // and counts, though Mara is 3 m above it both times.
    Place(this->mara, 10.99f, 3.0f, 0.0f);
    EXPECT_TRUE(action->Trigger());
    EXPECT_EQ(1, action->GetCurrentWaypoint());
}

TEST_F(PerformFollowPathTest, TheMovementCommandIsRepeatedEveryTwoSecondsOfSystemTime)
{
    Ptr<Actions::PerformFollowPath> action = this->Follow("PerformFollowPath path=MaraRound fast=true");
    this->mara->SetBool(Attr::Running, true);
    ASSERT_TRUE(action->Trigger());
    EXPECT_TRUE(this->heard.empty()) << "the first step only starts";
    // Trigger comes before Tick, so the ten steps fall at 0, 0.5 and so on up to 4.5 s of system
    // time, and commands are due at 0, 2 and 4. The game clock gains 5 s per step, so pacing by it
    // would send a pair on every step.
    for (int frame = 0; frame < 10; frame++)
    {
        EXPECT_TRUE(action->Trigger());
        this->Tick(0.5);
        this->Advance(5.0);   // a fast game clock changes nothing
    }
    EXPECT_EQ((Strings{"MoveSetVelocity 1.00", "MoveGoto 10.00 0.00 0.00 dist=0.50", "MoveSetVelocity 1.00",
                       "MoveGoto 10.00 0.00 0.00 dist=0.50", "MoveSetVelocity 1.00",
                       "MoveGoto 10.00 0.00 0.00 dist=0.50"}),
              this->heard)
        << "at 0, 2 and 4 seconds";
}

TEST_F(PerformFollowPathTest, TheDesignersErrorsStopTheProgram)
{
    // Mode and direction are checked while the text is read, so making the action is enough to
    // stop the program. The accepted spelling is "Backwards", with the s.
    EXPECT_ENGINE_DEATH(MakeAction("PerformFollowPath path=MaraRound mode=Loop"), "unknown path mode: \\[Loop\\]");
    EXPECT_ENGINE_DEATH(MakeAction("PerformFollowPath path=MaraRound direction=Backward"),
                        "unknown path direction: \\[Backward\\]");
    // Index 3 is one past the last waypoint. The text is accepted, and the error comes only when
    // the walk looks the waypoint up, on the second Trigger; the first stays outside the
    // expectation.
    Ptr<Actions::PerformFollowPath> action = this->Follow("PerformFollowPath path=MaraRound startPoint=3");
    action->Trigger();
    EXPECT_ENGINE_DEATH(action->Trigger(),
                        "PerformFollowPath: waypoint not found, path = \\[MaraRound\\], waypoint index: \\[3\\]");
}

TEST_F(PerformFollowPathTest, ANegativeStartPointStartsAtTheFirstWaypointLogged)
{
    Ptr<Actions::PerformFollowPath> action = this->Follow("PerformFollowPath path=MaraRound startPoint=-2");
    // The log line is there before any Trigger: the start point is corrected as the action is
    // made.
    EXPECT_TRUE(this->engineLog.Contains("start point -2 is below 0")) << this->engineLog.text;
    bool ended = false;
    EXPECT_EQ((std::vector<int>{0, 1}), this->Walk(action, 2, &ended));
}

TEST_F(PerformFollowPathTest, ExecutedAtOnceTheBeingStandsOnTheLastWaypoint)
{
    Ptr<Actions::PerformFollowPath> action = this->Follow("PerformFollowPath path=MaraRound");
    action->Execute();
    // No MoveGoto is among the commands: she is stopped and put on the last waypoint, index 2 at x
    // = 30, without walking.
    EXPECT_EQ((Strings{"MoveStop", "SetTransform"}), this->heard);
    EXPECT_FLOAT_EQ(30.0f, this->mara->GetMatrix44(Attr::Transform).translation().x);
    EXPECT_EQ(2, action->GetCurrentWaypoint());
    this->heard.clear();
    EXPECT_FALSE(action->Trigger()) << "played on, it finds her there and ends";
}

TEST_F(PerformFollowPathTest, ASavedWalkGoesOnWhereItWas)
{
    Ptr<Actions::PerformFollowPath> action = this->Follow("PerformFollowPath path=MaraRound mode=Bounce");
    bool ended = false;
    // Four waypoints in Bounce are 0, 1, 2, 1, so the save is taken on the way back. Waypoint 1 is
    // passed both ways, so its index alone would not tell where the walk goes next, and the
    // direction has to be in the record.
    this->Walk(action, 4, &ended);
    ASSERT_EQ(1, action->GetCurrentWaypoint());
    Ptr<Actions::Action> read = RoundTrip(action);
    auto* back = static_cast<Actions::PerformFollowPath*>(read.get());
    EXPECT_TRUE(back->IsRunning());
    EXPECT_EQ(Actions::PerformFollowPath::Bounce, back->GetMode());
    EXPECT_STREQ("MaraRound", back->GetPathName().Get());
    EXPECT_EQ(action->GetCurrentWaypoint(), back->GetCurrentWaypoint());
    EXPECT_EQ(action->GetCurrentDirection(), back->GetCurrentDirection());
}

// Mara pauses at her second waypoint: its action script runs before she goes on.
class PerformFollowPathScriptTest : public PerformFollowPathTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back("CREATE TABLE '_Scripts_ActionScripts' ( \"ScriptName\" TEXT,\"StatementRef\" BLOB,"
                             "\"StatementBlock\" BLOB)");
        statements.push_back("CREATE TABLE '_Scripts_Statements' ( \"StatementBlockGUID\" BLOB,\"StatementGUID\" BLOB,"
                             "\"StatementContent\" TEXT,\"StatementType\" TEXT)");
        // The suffix is the waypoint's index: script=MaraPause finds MaraPause_1 at waypoint 1,
        // the second. Waypoints 0 and 2 have no row, and the walk passes them without a script.
        statements.push_back("INSERT INTO _Scripts_ActionScripts VALUES ('MaraPause_1', X'5A000000000000000000000000000010', "
                             "X'5A000000000000000000000000000001')");
        // Tied to the script row by the same block and statement ids in both tables; changing one
        // side alone would leave the script without statements. The content holds two actions,
        // parted by a semicolon.
        statements.push_back("INSERT INTO _Scripts_Statements VALUES (X'5A000000000000000000000000000001', "
                             "X'5A000000000000000000000000000010', 'TestRecord tag=look;TestRecord tag=sigh', 'Action')");
    }
    void SetUp() override
    {
        PerformFollowPathTest::SetUp();
        this->templates = Managers::ScriptTemplateManager::Create();
        this->templates->OnActivate();
        this->scripts = Managers::BehaviourScriptManager::Create();
        this->scripts->OnActivate();
        // The record is static and outlives a test, so what earlier tests left in it is dropped.
        storytest::RecordAction::executed.clear();
        // Script actions go into the same list as the movement commands, which lets the test
        // compare their order.
        storytest::RecordAction::onExecute = [this](const std::string& tag) { this->heard.push_back("script " + tag); };
    }
    void TearDown() override
    {
        // The static hook holds this fixture's pointer, so it is cleared first, before anything it
        // could reach is gone. The managers then go in the reverse of the order they were made in.
        storytest::RecordAction::onExecute = nullptr;
        this->scripts->OnDeactivate();
        this->scripts = 0;
        this->templates->OnDeactivate();
        this->templates = 0;
        PerformFollowPathTest::TearDown();
    }

    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::BehaviourScriptManager> scripts;
};

TEST_F(PerformFollowPathScriptTest, TheScriptOfAWaypointRunsWhenItIsReachedBeforeTheWalkGoesOn)
{
    Ptr<Actions::PerformFollowPath> action = this->Follow("PerformFollowPath path=MaraRound script=MaraPause");
    std::vector<std::string> all;
    // Trigger ends the loop when the walk is over; the 40 steps are only a guard against one that
    // never ends.
    for (int step = 0; step < 40 && action->Trigger(); step++)
    {
        for (const std::string& line : this->heard)
        {
            float x, y, z;
            if (3 == sscanf(line.c_str(), "MoveGoto %f %f %f", &x, &y, &z))
            {
                Place(this->mara, x, y, z);
                // The first 14 characters are "MoveGoto 10.00", which names the waypoint by its x
                // and leaves out the other coordinates and the distance.
                all.push_back(line.substr(0, 14));
            }
            else if (0 == line.rfind("script", 0))
            {
                all.push_back(line);
            }
        }
        this->heard.clear();
    }
    // Both actions of the script stand between the command to waypoint 1 and the one to waypoint
    // 2: she is sent on only after the whole script has run.
    EXPECT_EQ((Strings{"MoveGoto 10.00", "MoveGoto 20.00", "script look", "script sigh", "MoveGoto 30.00"}), all);
    EXPECT_FALSE(action->IsRunning()) << "mode Stop ends at the last waypoint";
}

//------------------------------------------------------------------------------
class PerformTurnToTest : public gametest::MovementWorldTest
{
protected:
    // the being faces -z: Mara stands 5 m to his right
    Ptr<Actions::PerformTurnTo> TurnTo(Game::Entity* being, const char* target)
    {
        // Made in code instead of from a text, and not yet started: the first Trigger or Execute
        // does that.
        Ptr<Actions::PerformTurnTo> action = Actions::PerformTurnTo::Create();
        action->SetTargetName(target);
        action->SetEntity(being);
        return action;
    }
};

TEST_F(PerformTurnToTest, ATurnCommandGoesOutEveryHalfSecondOfSystemTimeUntilFacing)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin", 0, 0, 0);
    this->Being("Mara", 5, 0, 0);
    Ptr<Actions::PerformTurnTo> action = this->TurnTo(tobin, "Mara");
    EXPECT_TRUE(action->Trigger());
    // Four frames of 0.25 s check at 0, 0.25, 0.5 and 0.75 s, and a command is due at 0 and 0.5.
    // With the one sent by the starting Trigger that makes three.
    for (int frame = 0; frame < 4; frame++)
    {
        EXPECT_TRUE(action->Trigger());
        this->Tick(0.25);
    }
    EXPECT_EQ((Strings{"MoveTurn 5.00 0.00 0.00", "MoveTurn 5.00 0.00 0.00", "MoveTurn 5.00 0.00 0.00"}),
              this->heard)
        << "at the start, then at 0 and 0.5 seconds";
    // turned to within 4 degrees: done
    matrix44 m;
    // A turn of -90 degrees (-1.5708) takes the facing from -z to +x, where Mara is; the 0.07 rad
    // leave it about 4 degrees short, which still counts as facing her.
    m.rotate_y(-1.5708f + 0.07f);
    tobin->SetMatrix44(Attr::Transform, m);
    EXPECT_FALSE(action->Trigger());
}

// A turn saved while it runs finds its target again after the load: it goes on turning towards
// Mara, not towards the world's origin, and ends once the being faces her.
TEST_F(PerformTurnToTest, ATurnSavedWhileTurningTurnsToItsTargetAfterTheLoad)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin", 0, 0, 0);
    this->Being("Mara", 5, 0, 0);
    Ptr<Actions::PerformTurnTo> action = this->TurnTo(tobin, "Mara");
    EXPECT_TRUE(action->Trigger());
    Ptr<Actions::Action> read = this->RoundTrip(action);
    ASSERT_TRUE(read.isvalid());
    // The being comes back with the record; nothing sets it on the action that was read.
    EXPECT_EQ(tobin.get(), read->GetEntity());
    this->heard.clear();
    // A full second is more than the half second between commands, so one is due on the next
    // Trigger.
    this->Tick(1.0);
    EXPECT_TRUE(read->Trigger());
    EXPECT_EQ((Strings{"MoveTurn 5.00 0.00 0.00"}), this->heard) << "towards Mara";
    // facing the origin does not end it; facing Mara does
    matrix44 m;
    m.rotate_y(-1.5708f + 0.07f);
    tobin->SetMatrix44(Attr::Transform, m);
    EXPECT_FALSE(read->Trigger());
}

TEST_F(PerformTurnToTest, ATargetOnTheSameSpotOrAheadEndsAtTheFirstCheck)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin", 0, 0, 0);
    // Bench is 2 m above Tobin and next to nothing to the side, so on the ground there is no
    // direction to turn to. Gate lies about 2.3 degrees off straight ahead (0.2 across, 5
    // forward), within the tolerance.
    this->Being("Bench", 0.00005f, 2, 0);
    this->Being("Gate", 0.2f, 0, -5);
    for (const char* target : {"Bench", "Gate"})
    {
        SCOPED_TRACE(target);
        Ptr<Actions::PerformTurnTo> action = this->TurnTo(tobin, target);
        // Even with nothing to turn, the first Trigger starts the action and answers true; the
        // check that ends it comes with the second.
        EXPECT_TRUE(action->Trigger());
        EXPECT_FALSE(action->Trigger());
    }
}

TEST_F(PerformTurnToTest, TamsinIsNeverTurned)
{
    Ptr<Game::Entity> tamsin = this->Being("Tamsin", 0, 0, 0);
    this->Being("Mara", 5, 0, 0);
    Ptr<Actions::PerformTurnTo> action = this->TurnTo(tamsin, "Mara");
    // Mara is well off to the side, where Tobin would be sent turn commands. For Tamsin the action
    // goes on running for four seconds without sending one, and Execute sends none either.
    for (int frame = 0; frame < 4; frame++)
    {
        EXPECT_TRUE(action->Trigger());
        this->Tick(1.0);
    }
    action->Execute();
    EXPECT_TRUE(this->heard.empty());
}

TEST_F(PerformTurnToTest, ThePlayerWhoMayNotWalkStopsTurningAtOnce)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin", 0, 0, 0);
    // The category makes Tobin the player character, and the input's move state then decides
    // whether he may walk.
    tobin->SetCategory("PC");
    this->Being("Mara", 5, 0, 0);
    this->input->SetMoveState(false);
    Ptr<Actions::PerformTurnTo> action = this->TurnTo(tobin, "Mara");
    // False on the very first Trigger, where other turns answer true as they start, and no command
    // has gone out.
    EXPECT_FALSE(action->Trigger());
    EXPECT_TRUE(this->heard.empty());
}

TEST_F(PerformTurnToTest, ATargetNameOfNobodyKeepsThePositionAndTheSavedTurnFindsItsTarget)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin", 0, 0, 0);
    this->Being("Mara", 5, 0, 0);
    Ptr<Actions::PerformTurnTo> action = this->TurnTo(tobin, "Mara");
    // Executing first fetches Mara's position, so there is one to keep when the next name finds
    // nobody.
    action->Execute();
    action->SetTargetName("Tamsin");
    action->UpdateTargetPosition();
    // No Tamsin exists in this world: the update leaves x at Mara's 5 and does not reset it to the
    // origin.
    EXPECT_FLOAT_EQ(5.0f, action->GetTargetPosition().x);

    action->SetTargetName("Mara");
    action->SetFollowTarget(true);
    Ptr<Actions::Action> read = RoundTrip(action);
    read->SetEntity(tobin);
    this->heard.clear();
    read->Execute();
    // Executed at once, the turn read back sends a single command, towards the target it found by
    // its saved name.
    EXPECT_EQ((Strings{"MoveTurn 5.00 0.00 0.00"}), this->heard);
}
}
