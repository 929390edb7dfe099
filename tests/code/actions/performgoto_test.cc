// The go-to: arrival by horizontal distance, the default distances, Message::MoveGoto at once and
// then every two seconds of system time, stuck detection, the player's forbidden walk, the saved
// walk, and a target name that names nobody.
#include "actions/behaviour/performgoto.h"

#include <gtest/gtest.h>

#include "movementworld.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

namespace
{
using Strings = std::vector<std::string>;

// The tests read what the world recorded: heard holds the messages, console->lines the printed
// lines. Google Test builds a new fixture for every TEST_F, so nothing carries over from one test
// to the next, but within a test both lists grow until they are cleared.
class PerformGotoTest : public gametest::MovementWorldTest
{
protected:
    // Builds the action through the command parser, so the arguments are read as they would be
    // from a script, and then hands over the being as an entity, which is why no test here writes
    // who=. The cast relies on the fixed PerformGoto prefix.
    Ptr<Actions::PerformGoto> Goto(Game::Entity* being, const char* args)
    {
        Ptr<Actions::Action> made = Actions::Action::CreateActionFromString((std::string("PerformGoto ") + args).c_str());
        EXPECT_TRUE(made.isvalid()) << args;
        Ptr<Actions::PerformGoto> action = static_cast<Actions::PerformGoto*>(made.get());
        action->SetEntity(being);
        return action;
    }
};

//------------------------------------------------------------------------------
TEST_F(PerformGotoTest, ArrivalCountsTheHorizontalDistanceOnly)
{
    struct Row
    {
        float x, y, z;
        bool arrived;
    };
    // Tobin stands at the origin, so x and z alone give the distance: 0.19 is within 0.2 though
    // the table is two metres below, while 0.25 and 0.3 are not.
    const Row rows[] = {
        {0.0f, 3.0f, 0.15f, true},    // a floor above, within 0.2 horizontally
        {0.0f, -2.0f, 0.19f, true},
        {0.0f, 0.0f, 0.25f, false},
        {0.3f, 5.0f, 0.0f, false},
    };
    int i = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(i);
        // names of their own: a removed entity's row still comes first in the name lookup
        const std::string tableName = "Table" + std::to_string(i++);
        Ptr<Game::Entity> tobin = this->Being("Tobin", 0, 0, 0);
        Ptr<Game::Entity> table = this->Named(tableName.c_str());
        Place(table, row.x, row.y, row.z);
        Ptr<Actions::PerformGoto> action = this->Goto(tobin, ("target=" + tableName).c_str());
        // The rows share one list; without this a MoveStop from an earlier row could pass for this
        // one's.
        this->heard.clear();
        // The first Trigger returns true even where the being already stands close enough; arrival
        // is judged from the second call on.
        EXPECT_TRUE(action->Trigger()) << "the first step starts";
        EXPECT_FLOAT_EQ(0.2f, action->GetDistance());
        EXPECT_EQ(!row.arrived, action->Trigger());
        // The emptiness test comes first because back() on an empty vector is undefined.
        EXPECT_EQ(row.arrived, !this->heard.empty() && "MoveStop" == this->heard.back());
        // Tobin can use his name again in the next row, since he is given to the action as an
        // entity, while the table is looked up by name.
        this->entityManager->RemoveEntity(tobin);
        this->entityManager->RemoveEntity(table);
    }
}

TEST_F(PerformGotoTest, TheDistanceIsPointTwoToAnEntityPointFiveToAPositionOrAsGiven)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin", 0, 0, 0);
    Ptr<Game::Entity> mara = this->Being("Mara", 4, 0, 0);
    Ptr<Actions::PerformGoto> toMara = this->Goto(tobin, "target=Mara");
    // Two calls for each action: the first starts the walk, the second sends the velocity and the
    // MoveGoto. The exact list at the end also proves that none of the starts sent anything.
    toMara->Trigger();
    toMara->Trigger();
    // Built without command text, so neither a target name nor a dist argument is involved and the
    // 0.50 is the action's own choice for a position.
    Ptr<Actions::PerformGoto> toPosition = Actions::PerformGoto::Create();
    toPosition->SetEntity(tobin);
    toPosition->SetTargetPosition(vector3(3, 0, 0));
    toPosition->Trigger();
    toPosition->Trigger();
    Ptr<Actions::PerformGoto> given = this->Goto(tobin, "target=Mara dist=1.5");
    given->Trigger();
    given->Trigger();
    EXPECT_EQ((Strings{"MoveSetVelocity 0.50", "MoveGoto 4.00 0.00 0.00 dist=0.20", "MoveSetVelocity 0.50",
                       "MoveGoto 3.00 0.00 0.00 dist=0.50", "MoveSetVelocity 0.50",
                       "MoveGoto 4.00 0.00 0.00 dist=1.50"}),
              this->heard);
}

TEST_F(PerformGotoTest, MoveGotoGoesAtOnceThenEveryTwoSecondsOfSystemTimeRunningWhenAsked)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin", 0, 0, 0);
    tobin->SetBool(Attr::Running, true);
    Ptr<Actions::PerformGoto> action = Actions::PerformGoto::Create();
    action->SetEntity(tobin);
    action->SetTargetPosition(vector3(0, 0, 20));
    action->SetRun(true);
    ASSERT_TRUE(action->Trigger());
    EXPECT_TRUE(this->heard.empty()) << "the start sends nothing";
    // The sums run 0.0, 0.5, 1.0, 1.5, 2.1, 2.6. The first step sends a pair of messages, the
    // fifth is the first past two seconds and sends the second pair, and the sixth comes only 0.5
    // after that and sends nothing.
    const double ticks[] = {0.0, 0.5, 0.5, 0.5, 0.6, 0.5};
    const size_t sent[] = {2, 2, 2, 2, 4, 4};   // messages heard after each step
    float z = 0.0f;
    for (size_t i = 0; i < std::size(ticks); i++)
    {
        SCOPED_TRACE(i);
        this->Tick(ticks[i]);
        // Six steps bring Tobin to z = 3, still 17 m short of the target, so arrival cannot end
        // the walk either.
        Place(tobin, 0, 0, z += 0.5f);   // walking well: never stuck
        this->Advance(5.0);              // game time does not pace the sending
        EXPECT_TRUE(action->Trigger());
        EXPECT_EQ(sent[i], this->heard.size());
    }
    EXPECT_EQ((Strings{"MoveSetVelocity 1.00", "MoveGoto 0.00 0.00 20.00 dist=0.50", "MoveSetVelocity 1.00",
                       "MoveGoto 0.00 0.00 20.00 dist=0.50"}),
              this->heard);
}

TEST_F(PerformGotoTest, AWalkSpeedOfTwoMakesHalfAMetreStuckAndTheWalkEndsWithALine)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin", 0, 0, 0);
    // The stuck distance is a quarter of the walk speed: 2.0 gives 0.5, and 1.25 in the next test
    // gives 0.3125. That is half of what the being would cover in half a second at full speed.
    tobin->SetFloat(Attr::WalkSpeed, 2.0f);
    Ptr<Actions::PerformGoto> action = this->Goto(tobin, "");
    action->SetTargetPosition(vector3(10, 0, 0));
    ASSERT_TRUE(action->Trigger());
    EXPECT_FLOAT_EQ(0.5f, action->GetStuckDistance());
    // The 0.1 m walked by now would be far below 0.5, so going on shows that nothing is judged
    // yet; the next 0.1 s completes the half second.
    this->Tick(0.4);
    Place(tobin, 0.1f, 0, 0);
    EXPECT_TRUE(action->Trigger()) << "no check before half a second";
    this->Tick(0.1);
    Place(tobin, 0.6f, 0, 0);
    EXPECT_TRUE(action->Trigger()) << "0.6 m in half a second is walking";
    this->Tick(0.5);
    // The distance counts from the place of the last check, not from the start: 1.0 - 0.6 = 0.4,
    // below 0.5, although Tobin is a whole metre from where he began.
    Place(tobin, 1.0f, 0, 0);
    this->heard.clear();
    EXPECT_FALSE(action->Trigger());
    EXPECT_EQ((Strings{"MoveStop"}), this->heard);
    ASSERT_EQ(1u, this->console->lines.size());
    EXPECT_EQ("The being who=Tobin stucks. CurDist=0.400000 StuckDist=0.500000", this->console->lines[0]);
    EXPECT_FALSE(action->IsRunning());
}

// Tobin (1.25 m/s) starting from a standstill: the path search and getting up to speed took a
// quarter of the first half second, and the walk used to end there, a few centimetres on, at
// every click again. The first interval is not judged; a being that then stops is stuck.
TEST_F(PerformGotoTest, AWalkIsNotStuckWhileItGetsUnderWayButIsWhenItStopsLater)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin", 0, 0, 0);
    tobin->SetFloat(Attr::WalkSpeed, 1.25f);
    Ptr<Actions::PerformGoto> action = this->Goto(tobin, "");
    action->SetTargetPosition(vector3(10, 0, 0));
    ASSERT_TRUE(action->Trigger());
    EXPECT_FLOAT_EQ(0.3125f, action->GetStuckDistance());
    this->Tick(0.5);
    // Chosen just under the limit of 0.3125, so the walk would end here if the first interval were
    // judged.
    Place(tobin, 0.311949f, 0, 0);
    EXPECT_TRUE(action->Trigger()) << "getting under way";
    this->Tick(0.5);
    // 0.95 - 0.311949 is about 0.638, well above 0.3125. The following step adds only 0.05 and is
    // the one that ends the walk.
    Place(tobin, 0.95f, 0, 0);
    EXPECT_TRUE(action->Trigger()) << "walking";
    EXPECT_TRUE(this->console->lines.empty());
    this->Tick(0.5);
    Place(tobin, 1.0f, 0, 0);
    this->heard.clear();
    EXPECT_FALSE(action->Trigger()) << "stopped against something";
    EXPECT_EQ((Strings{"MoveStop"}), this->heard);
    ASSERT_EQ(1u, this->console->lines.size());
    EXPECT_EQ("The being who=Tobin stucks. CurDist=0.050000 StuckDist=0.312500", this->console->lines[0]);
}

TEST_F(PerformGotoTest, AForbiddenWalkEndsThePlayersWalkOnlyWithoutMoveStop)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin", 0, 0, 0);
    // The category makes Tobin the player for this action; Mara keeps the default and serves as
    // the counterpart.
    tobin->SetCategory("PC");
    Ptr<Game::Entity> mara = this->Being("Mara", 0, 0, 0);
    Ptr<Actions::PerformGoto> player = this->Goto(tobin, "");
    player->SetTargetPosition(vector3(5, 0, 0));
    Ptr<Actions::PerformGoto> other = this->Goto(mara, "");
    other->SetTargetPosition(vector3(5, 0, 0));
    ASSERT_TRUE(player->Trigger());
    ASSERT_TRUE(other->Trigger());
    // Both walks are already started, so the ban meets them under way and not at their first step.
    this->input->SetMoveState(false);
    this->heard.clear();
    EXPECT_FALSE(player->Trigger());
    // Checked before Mara's step, because her walk sends its own messages into the same list.
    EXPECT_TRUE(this->heard.empty());
    EXPECT_TRUE(other->Trigger());
    this->input->SetMoveState(true);
    // The same action object goes on after having returned false, so the refusal must leave its
    // walk intact.
    EXPECT_TRUE(player->Trigger()) << "allowed again, the player walks on";
}

TEST_F(PerformGotoTest, TheMoveStateOfThePlayerCharacterIsCopiedEachFrame)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin", 0, 0, 0);
    this->pcs->SetPcEntity(tobin);
    tobin->SetBool(Attr::MoveState, false);
    // The attribute is already false here, yet the input still allows walking: the value is copied
    // in OnFrame and not read from the entity on demand.
    EXPECT_TRUE(this->input->IsWalkAllowed());
    this->input->OnFrame();
    EXPECT_FALSE(this->input->IsWalkAllowed());
}

TEST_F(PerformGotoTest, ARestoredWalkFindsItsTargetByNameAndIsStuckOnlyBelowATenth)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin", 0, 0, 0);
    tobin->SetFloat(Attr::WalkSpeed, 2.0f);
    Ptr<Game::Entity> mara = this->Being("Mara", 0, 0, 6);
    Ptr<Actions::PerformGoto> action = this->Goto(tobin, "target=Mara follow=true run=false");
    // Started before it is written, so that the saved text describes a running walk.
    ASSERT_TRUE(action->Trigger());
    Story::ActionReader writer;
    action->Write(writer);
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> readAction = reader.ReadAction();
    ASSERT_TRUE(readAction.isvalid()) << reader.GetFailure().Get();
    Ptr<Actions::PerformGoto> read = static_cast<Actions::PerformGoto*>(readAction.get());
    // The being is set again on the action that was read; Mara is not, so her position in the
    // message below can only come from the saved name.
    read->SetEntity(tobin);
    EXPECT_TRUE(read->IsRunning());
    // A fresh start at walk speed 2.0 would give 0.5, as in the stuck test above.
    EXPECT_FLOAT_EQ(0.1f, read->GetStuckDistance()) << "whatever the walk speed";
    this->heard.clear();
    EXPECT_TRUE(read->Trigger());
    // Since it was read as running, the first Trigger sends at once, where a new walk would only
    // start.
    EXPECT_EQ((Strings{"MoveSetVelocity 1.00", "MoveGoto 0.00 0.00 6.00 dist=0.20"}), this->heard);
}

TEST_F(PerformGotoTest, ATargetNameOfNobodyEndsTheWalkAtOnceLogged)
{
    // Tobin stands away from the origin, so that a missing target taken as the zero position could
    // not look like an arrival.
    Ptr<Game::Entity> tobin = this->Being("Tobin", 1, 0, 1);
    Ptr<Actions::PerformGoto> action = this->Goto(tobin, "target=Nobody");
    EXPECT_FALSE(action->Trigger());
    EXPECT_FALSE(action->IsRunning());
    EXPECT_TRUE(this->heard.empty()) << "not walked to the origin";
    EXPECT_TRUE(this->engineLog.Contains("no live entity named 'Nobody'"));
}

TEST_F(PerformGotoTest, ExecutePlacesTheBeingAtTheTargetKeepingItsTurnAndPostsItself)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin", 0, 0, 0);
    matrix44 turned;
    turned.rotate_y(1.0f);
    tobin->SetMatrix44(Attr::Transform, turned);
    Ptr<Game::Entity> mara = this->Being("Mara", 2, 0, 3);
    Ptr<Actions::PerformGoto> action = this->Goto(tobin, "target=Mara");
    // Execute moves the being without a single Trigger. The two calls further down then play the
    // same action: the first starts it, the second finds no distance left and stops.
    action->Execute();
    const matrix44& now = tobin->GetMatrix44(Attr::Transform);
    EXPECT_FLOAT_EQ(2.0f, now.translation().x);
    EXPECT_FLOAT_EQ(3.0f, now.translation().z);
    // These two cells hold the cosine and the sine of the turn about the y axis, so a transform
    // replaced by a bare translation would show here.
    EXPECT_FLOAT_EQ(turned.m[0][0], now.m[0][0]);
    EXPECT_FLOAT_EQ(turned.m[0][2], now.m[0][2]);
    EXPECT_TRUE(action->Trigger());
    this->heard.clear();
    EXPECT_FALSE(action->Trigger()) << "played, it finds the being arrived";
    EXPECT_EQ((Strings{"MoveStop"}), this->heard);
}
}

namespace
{
TEST_F(PerformGotoTest, RunningSendsTheRunSpeedOnlyWhereRunningIsAllowed)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin", 0, 0, 0);
    struct Row
    {
        bool allowed;
        Strings heard;
    };
    // The being's Running attribute decides: with it set the action sends the velocity, without it
    // the command stays silent.
    const Row rows[] = {{true, {"MoveSetVelocity 1.00"}}, {false, {}}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.allowed);
        tobin->SetBool(Attr::Running, row.allowed);
        this->heard.clear();
        Ptr<Actions::Action> run = Actions::Action::CreateActionFromString("SetRunning who=Tobin");
        run->Execute();
        EXPECT_EQ(row.heard, this->heard);
    }
    this->heard.clear();
    // A name that finds nobody must pass quietly, with no message sent.
    Ptr<Actions::Action> walk = Actions::Action::CreateActionFromString("SetWalking who=Nobody");
    walk->Execute();
    EXPECT_TRUE(this->heard.empty());
}
}
