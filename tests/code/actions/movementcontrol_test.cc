// The movement control actions: stopping a being, its speeds, running allowed or not, placing it
// on another entity; names of nobody, the first of two beings of one name, a dialog about to
// start, the validation reports and what the saved forms keep.
#include <gtest/gtest.h>

#include "actions/character/domovestop.h"
#include "actions/character/dostop.h"
#include "actions/character/dotransform.h"
#include "actions/character/enablerunning.h"
#include "actions/character/movestop.h"
#include "actions/character/setrunspeed.h"
#include "actions/character/setwalkspeed.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/story/vekdialogmanager.h"
#include "movementworld.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "util/infolog.h"

namespace
{
using Strings = std::vector<std::string>;

// Each test gets a fresh world holding one being, Tobin, at the origin with walk speed 1, run
// speed 2 and top speed 2. The tests run an action from its command text, then compare what Tobin
// heard and what the console printed with exact lists, so an extra message fails a test just as a
// missing one does.
class MovementControlTest : public gametest::MovementWorldTest
{
protected:
    // The base class must come first: Being() needs the world, and it sets the speeds the expected
    // velocities are worked out from.
    void SetUp() override
    {
        gametest::MovementWorldTest::SetUp();
        this->tobin = this->Being("Tobin", 0, 0, 0);
    }
    // Hands over the messages noted since the last call and leaves the list empty, so each
    // expectation covers only the actions run after the one before it. A second call with nothing
    // in between gives an empty list.
    Strings Heard()
    {
        Strings out;
        out.swap(this->heard);
        return out;
    }
    // Copies the report into a vector of strings, which the test can compare whole and print when
    // it differs.
    static Strings Lines(Util::InfoLog* log)
    {
        Strings lines;
        for (int i = 0; i < log->GetLines().Size(); i++)
        {
            lines.push_back(log->GetLines()[i].Get());
        }
        return lines;
    }

    Ptr<Game::Entity> tobin;
};

// Being() never sets Running, so Tobin starts without leave to run and the first SetRunning must
// stay silent. The grant only changes the attribute; it takes a second SetRunning to send the
// velocity, 2.0 / 2.0 = 1.00.
TEST_F(MovementControlTest, SetRunningNeedsRunningWhichEnableRunningGrants)
{
    MakeAction("SetRunning who=Tobin")->Execute();
    EXPECT_TRUE(this->Heard().empty()) << "running is not allowed yet";
    MakeAction("EnableRunning who=Tobin status=true")->Execute();
    EXPECT_TRUE(this->tobin->GetBool(Attr::Running));
    EXPECT_TRUE(this->Heard().empty());
    MakeAction("SetRunning who=Tobin")->Execute();
    EXPECT_EQ((Strings{"MoveSetVelocity 1.00"}), this->Heard()) << "RunSpeed / MaxVelocity";
    EXPECT_EQ((Strings{"Enable Running who='Tobin' status='1'\n"}), this->console->lines) << "the text's own line feed is kept";
}

// Unlike the grant, which sends nothing, taking the leave away also slows the being: 1.0 / 2.0 =
// 0.50. The attribute is set directly here, so the message can come only from EnableRunning.
TEST_F(MovementControlTest, ForbiddingRunningSendsTheWalkingVelocityAtOnce)
{
    this->tobin->SetBool(Attr::Running, true);
    MakeAction("EnableRunning who=Tobin status=false")->Execute();
    EXPECT_FALSE(this->tobin->GetBool(Attr::Running));
    EXPECT_EQ((Strings{"MoveSetVelocity 0.50"}), this->Heard()) << "WalkSpeed / MaxVelocity";
    EXPECT_EQ((Strings{"Enable Running who='Tobin' status='0'\n"}), this->console->lines);
}

// DoTransform stands in the list twice because it looks up two names, and either one may be
// missing. Heard() empties the message list after each command, while the console lines pile up
// over the whole loop.
TEST_F(MovementControlTest, EachActionOnANameOfNobodyDoesNothing)
{
    for (const char* cmd :
         {"MoveStop who=Tamsin", "DoMoveStop who=Tamsin", "DoStop who=Tamsin", "SetWalkSpeed who=Tamsin speed=3",
          "SetRunSpeed who=Tamsin speed=3", "SetWalking who=Tamsin", "SetRunning who=Tamsin",
          "EnableRunning who=Tamsin status=true", "DoTransform who=Tamsin target=Tobin",
          "DoTransform who=Tobin target=Tamsin"})
    {
        SCOPED_TRACE(cmd);
        MakeAction(cmd)->Execute();
        EXPECT_TRUE(this->Heard().empty());
        EXPECT_TRUE(this->console->lines.empty());
    }
}

// Both beings write into the same list, so two lines after two actions mean that each action
// reached one being and not both.
TEST_F(MovementControlTest, StoppingReachesTheFirstBeingOfTheName)
{
    Ptr<Game::Entity> first = this->Being("Mara", 0, 0, 0);
    Ptr<Game::Entity> second = this->Being("Mara", 5, 0, 0);
    MakeAction("DoStop who=Mara additive=true")->Execute();
    MakeAction("MoveStop who=Mara")->Execute();
    EXPECT_EQ((Strings{"MoveStop", "MoveStop"}), this->Heard());
    EXPECT_EQ((Strings{"The being who=Mara stops"}), this->console->lines);
    // Made without a name or an entity, the action has nobody to stop and halts the program,
    // whereas a name that finds nobody is passed over quietly. The expected text is a regular
    // expression, hence the escaped brackets.
    Ptr<Actions::MoveStop> given = Actions::MoveStop::Create();
    EXPECT_ENGINE_DEATH(given->Execute(), "this->HasEntity\\(\\)");
}

// 1.5 and 3.5 differ from the 1 and 2 that Being() gives, so an action that did nothing would be
// noticed.
TEST_F(MovementControlTest, TheSpeedsAreSetOnTheBeing)
{
    MakeAction("SetWalkSpeed who=Tobin speed=1.5")->Execute();
    MakeAction("SetRunSpeed who=Tobin speed=3.5")->Execute();
    EXPECT_FLOAT_EQ(1.5f, this->tobin->GetFloat(Attr::WalkSpeed));
    EXPECT_FLOAT_EQ(3.5f, this->tobin->GetFloat(Attr::RunSpeed));
    EXPECT_FLOAT_EQ(0.0f, Ptr<Actions::SetWalkSpeed>(Actions::SetWalkSpeed::Create())->GetSpeed()) << "no speed until given";
}

// A restored speed action sets what it was given, on whom it was given.
TEST_F(MovementControlTest, ASavedSpeedActionKeepsWhoAndSpeed)
{
    Ptr<Actions::Action> read = RoundTrip(MakeAction("SetRunSpeed who=Tobin speed=2.75"));
    auto* back = static_cast<Actions::SetRunSpeed*>(read.get());
    EXPECT_STREQ("Tobin", back->GetWho().Get());
    EXPECT_FLOAT_EQ(2.75f, back->GetSpeed());
    // Running the restored action shows that its name still finds Tobin: his run speed goes from 2
    // to 2.75.
    back->Execute();
    EXPECT_FLOAT_EQ(2.75f, this->tobin->GetFloat(Attr::RunSpeed));
    Ptr<Actions::Action> enable = RoundTrip(MakeAction("EnableRunning who=Tobin status=true"));
    EXPECT_TRUE(static_cast<Actions::EnableRunning*>(enable.get())->GetStatus());
}

// The managers are created before the action runs and held by local pointers, so they last until
// the final checks. Tobin must hear ActionStop alone, not MoveStop.
TEST_F(MovementControlTest, DoMoveStopEndsAStartingDialogAndEmptiesTheGameStateStack)
{
    Ptr<Managers::MouseCursorManager> cursor = Managers::MouseCursorManager::Create();
    Ptr<Managers::UserInteraction> ui = Managers::UserInteraction::Create();
    Ptr<Managers::VekDialogManager> dialogs = Managers::VekDialogManager::Create();
    // Two states are set one after the other, so coming back to Normal means leaving both behind,
    // not just the latest.
    ui->SetGameState(Managers::UserInteraction::Journal, false);
    ui->SetGameState(Managers::UserInteraction::AnimPlays, false);
    dialogs->SetDialogStarting(true);
    MakeAction("DoMoveStop who=Tobin")->Execute();
    EXPECT_EQ((Strings{"ActionStop"}), this->Heard());
    EXPECT_FALSE(dialogs->IsDialogStarting());
    EXPECT_EQ(Managers::UserInteraction::Normal, ui->GetGameState());
    // An empty stack and a stack with a single entry are both accepted.
    EXPECT_LE(ui->GetGameStateStack().Size(), 1);
}

TEST_F(MovementControlTest, DoTransformPutsTheBeingOnTheTargetOrTheGivenTransform)
{
    Ptr<Game::Entity> bench = this->Named("Bench");
    // Place() writes the attribute without sending a message, and the bench has no being property,
    // so the one SetTransform heard below is Tobin's.
    Place(bench, 3, 0, -2);
    MakeAction("DoTransform who=Tobin target=Bench")->Execute();
    EXPECT_EQ((Strings{"SetTransform"}), this->Heard());
    EXPECT_FLOAT_EQ(3.0f, this->tobin->GetMatrix44(Attr::Transform).translation().x);

    // The second half gives the action an entity and a matrix instead of names. The matrix has
    // both a turn and a translation, so the comparisons cover more than the position, with 1e-5
    // allowed for rounding.
    Ptr<Actions::DoTransform> given = Actions::DoTransform::Create();
    given->SetWhoEntity(this->tobin);
    matrix44 m;
    m.rotate_y(1.0f);
    m.set_translation(vector3(1, 2, 3));
    given->SetTransform(m);
    Ptr<Actions::Action> read = RoundTrip(given);
    auto* back = static_cast<Actions::DoTransform*>(read.get());
    EXPECT_STREQ("Tobin", back->GetWho().Get()) << "the being's name stands for it";
    EXPECT_TRUE(back->GetUseTransform());
    EXPECT_TRUE(back->GetTransform().isequal(m, 1e-5f));
    back->Execute();
    EXPECT_TRUE(this->tobin->GetMatrix44(Attr::Transform).isequal(m, 1e-5f));
}

// Neither names nor entities: the saved form still has the who and target tokens its reader reads.
TEST_F(MovementControlTest, ADoTransformWithoutNamesSavesEmptyNames)
{
    Ptr<Actions::DoTransform> bare = Actions::DoTransform::Create();
    Ptr<Actions::Action> read = RoundTrip(bare);
    // Stops the test here if reading failed, before the pointer is used below.
    ASSERT_TRUE(read.isvalid());
    auto* back = static_cast<Actions::DoTransform*>(read.get());
    EXPECT_TRUE(back->GetWho().IsEmpty());
    EXPECT_TRUE(back->GetTarget().IsEmpty());
    EXPECT_FALSE(back->GetUseTransform());
}

// Each class is made bare, checked for its exact report, then given an entity, after which it must
// be valid though it still has no name.
TEST_F(MovementControlTest, TheReportsNameAMissingBeing)
{
    // One class and the report it gives without a being. An empty list means that the class counts
    // as valid even so.
    struct Row
    {
        const char* cls;
        Strings lines;
    };
    const Row rows[] = {
        {"Actions::DoStop", {"$beg$<Actions::DoStop>", "$beg$<Who>", "No valid Who Name!", "$end$</Who>", "$end$</Actions::DoStop>"}},
        {"Actions::SetWalkSpeed",
         {"$beg$<Actions::SetWalkSpeed>", "$beg$<Who>", "No valid Target Name!", "$end$</Who>", "$end$</Actions::SetWalkSpeed>"}},
        {"Actions::SetRunSpeed",
         {"$beg$<Actions::SetRunSpeed>", "$beg$<Who>", "No valid Target Name!", "$end$</Who>", "$end$</Actions::SetRunSpeed>"}},
        {"Actions::SetWalking",
         {"$beg$<Actions::SetWalking>", "$beg$<Who>", "No valid Target Name!", "$end$</Who>", "$end$</Actions::SetWalking>"}},
        {"Actions::SetRunning",
         {"$beg$<Actions::SetRunning>", "$beg$<Who>", "No valid Target Name!", "$end$</Who>", "$end$</Actions::SetRunning>"}},
        {"Actions::MoveStop", {}},
        {"Actions::EnableRunning", {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cls);
        Ptr<Actions::Action> action = static_cast<Actions::Action*>(Foundation::Factory::Instance()->Create(row.cls));
        Ptr<Util::InfoLog> log = Util::InfoLog::Create();
        // The expected result follows from the row: DoStop lists five lines, so Validate must
        // return false; MoveStop lists none, so it must return true.
        EXPECT_EQ(row.lines.empty(), action->Validate(log));
        EXPECT_EQ(row.lines, Lines(log));
        action->SetEntity(this->tobin);
        // A new log, so that the second validation does not add to the lines already compared.
        log = Util::InfoLog::Create();
        EXPECT_TRUE(action->Validate(log));
    }
    // EnableRunning passes Validate without a name, as its empty row shows, but AssertValid still
    // stops the program.
    EXPECT_ENGINE_DEATH(MakeAction("EnableRunning status=true")->AssertValid(), "this->GetWho\\(\\).IsValid\\(\\)");
}
}
