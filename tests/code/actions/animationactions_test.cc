// The simple animation actions and the animation-state condition: the being named or given,
// names of nobody, the actor animation property's alternatives (and a being without it), the
// player's game state around a modal animation, the validation reports and the saved tokens.
#include <gtest/gtest.h>

#include "actions/anim/playanimation.h"
#include "actions/anim/resetanimstates.h"
#include "actions/anim/setbaseanim.h"
#include "animationworld.h"
#include "conditions/character/isanimstate.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;

// Adds only the parsing of conditions; the beings, the recorder, the console and the clock come
// from the base fixture.
class AnimationActionsTest : public gametest::AnimationWorldTest
{
protected:
    static Ptr<Conditions::Condition> MakeCondition(const char* cmd)
    {
        Ptr<Conditions::Condition> condition = Conditions::Condition::CreateConditionFromString(cmd);
        // Records a failure that shows the command text, but does not end the test.
        EXPECT_TRUE(condition.isvalid()) << cmd;
        return condition;
    }
};

TEST_F(AnimationActionsTest, SetBaseAnimReachesTheBeingAndPrintsItsLine)
{
    this->Being("Mara");
    MakeAction("SetBaseAnim who=Mara anim=Talk")->Execute();
    // The command names no blend, so the message carries -1.00.
    EXPECT_EQ((Strings{"SetBaseAnim anim=Talk blend=-1.00 state=Normal"}), this->Drain(this->heard));
    // The console line is a second output, checked apart from the message the being hears.
    EXPECT_EQ((Strings{"The being who=Mara is doing the Baseanim=Talk"}), this->console->lines);
}

TEST_F(AnimationActionsTest, ANameOfNobodyDoesNothing)
{
    // Somebody else has to be there: the empty lists below then also show that the command did not
    // land on the wrong being.
    this->Being("Mara");
    for (const char* cmd : {"SetBaseAnim who=Tamsin anim=Talk", "ResetAnimStates who=Tamsin"})
    {
        SCOPED_TRACE(cmd);
        MakeAction(cmd)->Execute();
    }
    EXPECT_TRUE(this->heard.empty());
    EXPECT_TRUE(this->console->lines.empty());
    // A condition about nobody is simply false, not an error.
    EXPECT_FALSE(MakeCondition("IsAnimState who=Tamsin state=Idle")->Evaluate());
}

// The animation's section closes under another name than it opens, as the report's readers know it.
TEST_F(AnimationActionsTest, TheValidationReportsNameWhatIsMissing)
{
    // Created bare, without a command to parse, so that both names are missing and both complaints
    // appear in one report.
    Ptr<Actions::SetBaseAnim> setBase = Actions::SetBaseAnim::Create();
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    EXPECT_FALSE(setBase->Validate(log));
    EXPECT_EQ((Strings{"$beg$<Actions::SetBaseAnim>", "$beg$<Who>", "No valid Who Name!", "$end$</Who>",
                       "$beg$<Marker>", "No valid Anim Name!", "$end$</Marget>", "$end$</Actions::SetBaseAnim>"}),
              Lines(log));
    Ptr<Actions::ResetAnimStates> reset = Actions::ResetAnimStates::Create();
    log = Util::InfoLog::Create();
    EXPECT_FALSE(reset->Validate(log));
    EXPECT_EQ((Strings{"$beg$<Actions::ResetAnimStates>", "$beg$<Who>", "No valid Target Name!", "$end$</Who>",
                       "$end$</Actions::ResetAnimStates>"}),
              Lines(log));
    reset->SetWho("Mara");
    // A new log, since the old one still holds the failed report. A valid action writes nothing at
    // all, not even its opening and closing tags.
    log = Util::InfoLog::Create();
    EXPECT_TRUE(reset->Validate(log));
    EXPECT_TRUE(Lines(log).empty());
    // Validate reports the missing name, while Execute stops on it. The pattern is a regular
    // expression, so the brackets are escaped, with the backslash doubled for C++.
    EXPECT_ENGINE_DEATH(Actions::SetBaseAnim::Create()->Execute(), "this->who.IsValid\\(\\)");
}

TEST_F(AnimationActionsTest, ResetAnimStatesReachesTheActorAnimationProperty)
{
    // The test keeps its own pointer to the property, so it can read the binding directly after
    // each action.
    Ptr<Properties::VekActorAnimationProperty> states = Properties::VekActorAnimationProperty::Create();
    this->Being("Mara", "Item", {states});
    // The binding is changed first; otherwise the last check would pass even if the reset did
    // nothing.
    MakeAction("ChangeAnimState who=Mara state=Idle new=Sitzen")->Execute();
    EXPECT_STREQ("Sitzen", states->GetBinding(Properties::VekActorAnimationProperty::Idle).Get());
    MakeAction("ResetAnimStates who=Mara")->Execute();
    EXPECT_STREQ("Idle", states->GetBinding(Properties::VekActorAnimationProperty::Idle).Get());
}

TEST_F(AnimationActionsTest, IsAnimStateComparesTheBaseOrTheOverlayExactly)
{
    this->Being("Tobin");
    // Base and overlay play different animations, so each row shows which of the two was compared.
    this->recorder->basePlaying = "Idle";
    this->recorder->overlayPlaying = "PickUp";
    struct Row
    {
        const char* cmd;
        bool expected;
    };
    // The second row differs only in case and must fail. PickUp is found only with overlay=true,
    // and Idle is no longer found with it, so the flag switches the comparison and does not widen
    // it.
    const Row rows[] = {
        {"IsAnimState who=Tobin state=Idle", true},
        {"IsAnimState who=Tobin state=idle", false},
        {"IsAnimState who=Tobin state=PickUp", false},
        {"IsAnimState who=Tobin state=PickUp overlay=true", true},
        {"IsAnimState who=Tobin state=Idle overlay=true", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        EXPECT_EQ(row.expected, MakeCondition(row.cmd)->Evaluate());
    }
    // A condition without a state is a mistake in the data and trips the assertion instead of
    // giving false.
    EXPECT_ENGINE_DEATH(MakeCondition("IsAnimState who=Tobin")->Evaluate(), "!this->stateName.IsEmpty\\(\\)");
}

// The actor animation property picks among the name's alternatives; a being without it plays
// the name itself instead of failing.
TEST_F(AnimationActionsTest, PlayAnimationTakesTheAlternativeOfTheBeingsStatesOrTheNameItself)
{
    Ptr<Properties::VekActorAnimationProperty> states = Properties::VekActorAnimationProperty::Create();
    this->Being("Mara", "Item", {states});
    Ptr<Actions::Action> wave = MakeAction("PlayAnimation who=Mara animation=Wave overlay=true duration=1.5");
    // False means finished: an action that is not modal is done in the call that starts it.
    EXPECT_FALSE(wave->Trigger()) << "not modal";
    // Steps and movement are stopped before the animation is set. As an overlay it fills the
    // overlay field, leaves base empty and carries the duration as time.
    EXPECT_EQ((Strings{"Message::StopStepSound state=Normal", "Message::MoveStop state=Normal",
                       "GfxSetAnimation base= overlay=Wave_Left time=1.50 fade=0.20 pick=1 state=Normal"}),
              this->Drain(this->heard));

    this->Being("Tobin");
    EXPECT_FALSE(MakeAction("PlayAnimation who=Tobin animation=Wave duration=1")->Trigger());
    // Third in the list, after the two stop messages. Tobin has no property, so Wave stays Wave;
    // played as a base animation it goes out with time 0.00 although the command gives a duration.
    EXPECT_EQ("GfxSetAnimation base=Wave overlay= time=0.00 fade=0.20 pick=1 state=Normal", this->Drain(this->heard)[2]);
}

// A row whose weights do not match its alternatives is the designers' slip: logged with its row,
// and the name plays as it is.
TEST_F(AnimationActionsTest, AnAlternativeRowWithoutAWeightForEachNameIsLoggedAndLeftOut)
{
    Ptr<Properties::VekActorAnimationProperty> states = Properties::VekActorAnimationProperty::Create();
    this->Being("Mara", "Item", {states});
    // Nod's row has two alternatives but one weight, so no choice is made and the name comes back
    // unchanged.
    EXPECT_STREQ("Nod", Properties::VekActorAnimationProperty::PickAlternative("Nod").Get());
    // The row for Wave still works: one bad row does not spoil the others.
    EXPECT_STREQ("Wave_Left", Properties::VekActorAnimationProperty::PickAlternative("Wave").Get());
    EXPECT_TRUE(this->engineLog.Contains("_Template_Alternative_Anim: row 1 (Nod) has 2 alternatives and 1 weights"))
        << this->engineLog.text;
}

TEST_F(AnimationActionsTest, AModalPlayAnimationHoldsThePlayersAnimPlaysForItsDuration)
{
    // Made as "PC", the player, whose animation is what moves the game state.
    this->Being("Tobin", "PC");
    Ptr<Actions::Action> action = MakeAction("PlayAnimation who=Tobin animation=PickUp modal=true duration=1");
    // True means still running; the state must hold until the duration is over.
    EXPECT_TRUE(action->Trigger());
    EXPECT_EQ(Managers::UserInteraction::AnimPlays, this->ui->GetGameState());
    // Exactly the duration of 1, after which the next Trigger ends the action and puts the state
    // back.
    this->Advance(1.0);
    EXPECT_FALSE(action->Trigger());
    EXPECT_EQ(Managers::UserInteraction::Normal, this->ui->GetGameState());
    // not modal: in and out within its start
    EXPECT_FALSE(MakeAction("PlayAnimation who=Tobin animation=PickUp duration=1")->Trigger());
    EXPECT_EQ(Managers::UserInteraction::Normal, this->ui->GetGameState());
    // Counted from the end because the messages of the modal run are still in the list. The last
    // three belong to this start, and the first of them was sent while the state was AnimPlays,
    // though it is Normal again by now.
    EXPECT_EQ("Message::StopStepSound state=AnimPlays", this->heard[this->heard.size() - 3]);
}

TEST_F(AnimationActionsTest, TheSavedFormsKeepTheirFields)
{
    Ptr<Actions::Action> setBase = RoundTrip(MakeAction("SetBaseAnim who=Mara anim=Talk additive=true"));
    // RoundTrip gives back the base type, so the cast is needed to reach the fields of the
    // concrete action.
    EXPECT_STREQ("Mara", static_cast<Actions::SetBaseAnim*>(setBase.get())->GetWho().Get());
    EXPECT_STREQ("Talk", static_cast<Actions::SetBaseAnim*>(setBase.get())->GetAnimName().Get());
    Ptr<Actions::Action> reset = RoundTrip(MakeAction("ResetAnimStates who=Mara"));
    EXPECT_STREQ("Mara", static_cast<Actions::ResetAnimStates*>(reset.get())->GetWho().Get());
    Ptr<Actions::Action> play =
        RoundTrip(MakeAction("PlayAnimation who=Mara animation=Wave overlay=true modal=true loopCount=2 fadein=0.5"));
    EXPECT_STREQ("Wave", static_cast<Actions::PlayAnimation*>(play.get())->GetAnimation().Get());

    this->Being("Tobin");
    this->recorder->overlayPlaying = "PickUp";
    // The condition is taken through its saved text by hand: one ActionReader writes it, and a
    // second one gets only that text.
    Story::ActionReader writer;
    MakeCondition("IsAnimState who=Tobin state=PickUp overlay=true")->Write(writer);
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Conditions::Condition> back = reader.ReadCondition();
    // Stops the test here if nothing was read, as the next line uses the pointer.
    ASSERT_TRUE(back.isvalid());
    // True only if both fields survived: without overlay the base would be compared, and this test
    // never sets that to PickUp.
    EXPECT_TRUE(back->Evaluate());
}
}
