// The story actions that move characters: who and target by name (nobody: nothing, silently; two
// of a name: the first), the game's go-to message, the actions sent to the person, their saved
// forms, and the path walk's required arguments.
#include <gtest/gtest.h>

#include "actions/character/domoveto.h"
#include "actions/character/doturnto.h"
#include "actions/character/movetoposition.h"
#include "actions/walkpath.h"
#include "movementworld.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "util/infolog.h"

namespace
{
using Strings = std::vector<std::string>;

// Two named beings at fixed places. The go-to strings expected below spell out these coordinates,
// for example 1.80 0.00 -2.60 for Mara, so moving a being means changing the strings too. What a
// being is told is collected in heard, what the player's console shows in console->lines.
class CharacterMovementTest : public gametest::MovementWorldTest
{
protected:
    void SetUp() override
    {
        gametest::MovementWorldTest::SetUp();
        this->tobin = this->Being("Tobin", 2.2f, 0, 1.4f);
        this->mara = this->Being("Mara", 1.8f, 0, -2.6f);
    }

    Ptr<Game::Entity> tobin;
    Ptr<Game::Entity> mara;
};

//------------------------------------------------------------------------------
TEST_F(CharacterMovementTest, EachActionReachesThePersonWithItsLine)
{
    // One command with the single message it must send and the single console line it must print.
    struct Row
    {
        const char* cmd;
        const char* heard;
        const char* line;
    };
    // Rows with few arguments pin the defaults. MoveToPosition without dist, fast, keep or
    // additive gives 0.20, 0, 1 and 0, while DoMoveTo without dist gives 0.50. A DoMoveTo that
    // follows carries no fixed point (set=0 and zeros); one that does not follow carries Mara's
    // place with set=1.
    const Row rows[] = {
        {"MoveToPosition who=Tobin target=Mara dist=0.7 fast=true keep=false additive=true",
         "GotoPosition 1.80 0.00 -2.60 dist=0.70 stopmove=0 fast=1 additive=1 keep=0",
         "The being who=Tobin is moving to target=Mara"},
        {"MoveToPosition who=Tobin target=Mara", "GotoPosition 1.80 0.00 -2.60 dist=0.20 stopmove=0 fast=0 additive=0 keep=1",
         "The being who=Tobin is moving to target=Mara"},
        {"DoMoveTo who=Tobin target=Mara fast=true dist=1.0",
         "DoMoveTo to=Mara set=1 1.80 0.00 -2.60 dist=1.00 fast=1 follow=0", "The Move of who=Tobin to=Mara was initiated."},
        {"DoMoveTo who=Tobin target=Mara follow=true",
         "DoMoveTo to=Mara set=0 0.00 0.00 0.00 dist=0.50 fast=0 follow=1", "The Move of who=Tobin to=Mara was initiated."},
        {"DoTurnTo who=Mara target=Tobin", "DoTurnTo to=Tobin", "The Turn of who=Mara to=Tobin was initiated."},
        {"WalkPath being=Mara path=to_stove", "WalkPath", "WalkPath being=Mara path=to_stove"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        // Both records go back to empty for each row, because the checks below compare whole lists
        // and would otherwise meet the entries of earlier rows.
        this->heard.clear();
        this->console->lines.clear();
        this->MakeAction(row.cmd)->Execute();
        EXPECT_EQ((Strings{row.heard}), this->heard);
        EXPECT_EQ((Strings{row.line}), this->console->lines);
    }
}

TEST_F(CharacterMovementTest, ANameOfNobodyDoesNothingSilently)
{
    // Each action is tried with an unknown who and with an unknown target, since either one alone
    // must stop it.
    const char* const cmds[] = {
        "MoveToPosition who=Nobody target=Mara", "MoveToPosition who=Tobin target=Nobody",
        "DoMoveTo who=Nobody target=Mara",       "DoMoveTo who=Tobin target=Nobody",
        "DoTurnTo who=Nobody target=Mara",       "DoTurnTo who=Tobin target=Nobody",
    };
    for (const char* cmd : cmds)
    {
        SCOPED_TRACE(cmd);
        this->MakeAction(cmd)->Execute();
        // The records are not cleared between commands, so one stray entry also fails the commands
        // after it; the first trace reported names the culprit.
        EXPECT_TRUE(this->heard.empty());
        EXPECT_TRUE(this->console->lines.empty());
    }
}

TEST_F(CharacterMovementTest, OfTwoPeopleOfOneNameTheFirstIsTaken)
{
    // Made after the fixture's Tobin and placed at 9 0 9, so a position in a message tells which
    // of the two was found.
    Ptr<Game::Entity> second = this->Being("Tobin", 9, 0, 9);
    Ptr<Actions::Action> action = this->MakeAction("DoTurnTo who=Tobin target=Mara");
    action->Execute();
    // Compared by pointer, as both entities answer to the same name.
    EXPECT_EQ(this->tobin.get(), action->GetEntity());
    Ptr<Actions::Action> walk = this->MakeAction("MoveToPosition who=Mara target=Tobin");
    walk->Execute();
    // The turn above has left its own message in the list, hence the last entry. 2.20 0.00 1.40 is
    // the place of the first Tobin.
    EXPECT_EQ("GotoPosition 2.20 0.00 1.40 dist=0.20 stopmove=0 fast=0 additive=0 keep=1", this->heard.back());
}

// The flags come back with the action (saves made before they were kept read them as their
// defaults, keep and not additive), and it goes to the saved entity.
TEST_F(CharacterMovementTest, AReloadedMoveToPositionKeepsItsFlagsAndGoesToTheSavedEntity)
{
    // Both flags are the opposite of their defaults (keep=1, additive=0), so a flag lost on the
    // way through the save would show.
    Ptr<Actions::Action> action = this->MakeAction("MoveToPosition who=Tobin target=Mara keep=false additive=true dist=0.4");
    action->Execute();
    Ptr<Actions::Action> read = this->RoundTrip(action);
    auto* again = static_cast<Actions::MoveToPosition*>(read.get());
    EXPECT_FALSE(again->GetKeep());
    EXPECT_TRUE(again->GetAdditive());
    // Checked before the reloaded action is executed, so the entity must have come from the save
    // and not from a lookup by name during Execute.
    EXPECT_EQ(this->mara.get(), again->GetTargetEntity()) << "the saved entity, not the name";
    // The run before the save has already sent a go-to message; without this the list would hold
    // two.
    this->heard.clear();
    again->Execute();
    EXPECT_EQ((Strings{"GotoPosition 1.80 0.00 -2.60 dist=0.40 stopmove=0 fast=0 additive=1 keep=0"}), this->heard);
}

TEST_F(CharacterMovementTest, AValidatedMoveToPositionReportsAMissingWhoAndTarget)
{
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    // Neither argument is given, so both complaints must turn up in one pass: a missing who does
    // not end the validation before the target is looked at.
    Ptr<Actions::Action> action = this->MakeAction("MoveToPosition");
    EXPECT_FALSE(action->Validate(log));
    Strings lines;
    for (int i = 0; i < log->GetLines().Size(); i++)
    {
        lines.push_back(log->GetLines()[i].Get());
    }
    // The log is nested: the action's begin and end marks enclose one begin, message, end group
    // for each missing name, who before target.
    EXPECT_EQ((Strings{"$beg$<Actions::MoveToPosition>", "$beg$<Who>", "No valid Who Name!", "$end$</Who>",
                       "$beg$<Target>", "No valid Target Name!", "$end$</Target>", "$end$</Actions::MoveToPosition>"}),
              lines);
}

TEST_F(CharacterMovementTest, SavedWithoutNamesADoMoveToWritesNONEAndDoesNothingAfterLoading)
{
    Ptr<Actions::DoMoveTo> action = Actions::DoMoveTo::Create();
    Story::ActionReader writer;
    action->Write(writer);
    // Two placeholders in a row, one for who and one for the target.
    EXPECT_NE(std::string::npos, std::string(writer.GetText().Get()).find("NONE*;NONE*;")) << writer.GetText().Get();
    // With this being in the world, a loaded action that looked the placeholder up like a real
    // name would find somebody and send a message.
    Ptr<Game::Entity> none = this->Being("NONE", 0, 0, 0);   // someone so named is not meant
    Ptr<Actions::Action> read = this->RoundTrip(action);
    read->Execute();
    EXPECT_TRUE(this->heard.empty());
    EXPECT_TRUE(this->console->lines.empty());
    // The player's console stays empty, but the engine log does record why nothing happened.
    EXPECT_TRUE(this->engineLog.Contains("no person or no target"));
}

TEST_F(CharacterMovementTest, ASavedDoTurnToKeepsTheNamesOfItsEntities)
{
    // Given entities and no names, so the names read back below can only stem from the entities.
    Ptr<Actions::DoTurnTo> action = Actions::DoTurnTo::Create();
    action->SetEntity(this->mara);
    action->SetTargetEntity(this->tobin);
    Ptr<Actions::Action> read = this->RoundTrip(action);
    auto* again = static_cast<Actions::DoTurnTo*>(read.get());
    EXPECT_STREQ("Mara", again->GetWho().Get());
    EXPECT_STREQ("Tobin", again->GetTarget().Get());
}

TEST_F(CharacterMovementTest, AWalkPathWithoutBeingOrPathStopsTheProgramWhenRead)
{
    // The program stops while the command is being read; no Execute is needed. The second argument
    // is what the fatal message has to contain, here the missing argument.
    EXPECT_ENGINE_DEATH(Actions::Action::CreateActionFromString("WalkPath path=to_stove"), "being");
    EXPECT_ENGINE_DEATH(Actions::Action::CreateActionFromString("WalkPath being=Mara"), "path");
}

TEST_F(CharacterMovementTest, AWalkPathOfNobodyIsLoggedAndDoesNothing)
{
    // Unlike the moves and turns above, an unknown name here leaves a line in the engine log.
    this->MakeAction("WalkPath being=Nobody path=to_stove")->Execute();
    EXPECT_TRUE(this->heard.empty());
    EXPECT_TRUE(this->console->lines.empty());
    EXPECT_TRUE(this->engineLog.Contains("no live entity named 'Nobody'"));
}
}
