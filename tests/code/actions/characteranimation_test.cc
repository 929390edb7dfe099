// The story actions that change how a being animates or where it goes: their arguments and
// defaults, the receivers they reach and the console lines they print, names of nobody, the
// checks that stop the program, their validation reports and their saved tokens.
#include <gtest/gtest.h>

#include "actions/anim/doanimsetex.h"
#include "actions/character/changeanimstate.h"
#include "actions/character/doanimset.h"
#include "actions/character/dotransfer.h"
#include "actions/character/setmoveblendingstate.h"
#include "actions/character/setoverlayanim.h"
#include "animworld.h"
#include "itemtestclasses.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "util/infolog.h"

namespace
{
using Strings = std::vector<std::string>;

// World for the animation and transfer actions. Tests run a command and compare what the beings'
// side received (heard) and what the console printed; the entities below are the parties the
// commands name.
class CharacterAnimationTest : public gametest::AnimWorldTest
{
protected:
    // The base world has to stand before entities can be made in it. The Tobin made here is older
    // than one a test adds later, and the test on shared names relies on that.
    void SetUp() override
    {
        gametest::AnimWorldTest::SetUp();
        this->tobin = this->Being("Tobin");
        this->mara = this->Being("Mara");
        this->flowerBed = this->Marker("FlowerBedKneel");
        this->bench = this->Named("Bench");
        this->gardenDoor = this->Named("GardenDoor");
    }

    // Kept as members so that tests can compare them with the entity an action found, rename them,
    // or take their guids for the expected save tokens.
    Ptr<Game::Entity> tobin;
    Ptr<Game::Entity> mara;
    Ptr<Game::Entity> flowerBed;
    Ptr<Game::Entity> bench;
    Ptr<Game::Entity> gardenDoor;
};

//------------------------------------------------------------------------------
TEST_F(CharacterAnimationTest, EachActionReachesItsReceiverWithItsLine)
{
    // Gives Tobin's graphics a length for Talk and leaves Mara's without one. A duration of 0 for
    // Tobin therefore becomes 2.40, while -1 for Mara ends up as 0.00; a positive duration such as
    // 1.5 is passed on as it is.
    this->props["Tobin"]->durations["Talk"] = 2.4;
    struct Row
    {
        const char* cmd;
        Strings heard;
        Strings lines;
    };
    // The short DoAnimSetEx rows pin the defaults: state ALL, loop 1, distance 0.30, going,
    // turning and small moves on, both fast flags off. The long row overrides every one of them
    // and also shows the accepted spellings of truth values. SetOverlayAnim without baseAnim plays
    // over Idle.
    const Row rows[] = {
        {"DoAnimSet who=Tobin marker=FlowerBedKneel",
         {"Tobin: DoAnimSet marker=FlowerBedKneel"},
         {"The being who=Tobin is doing the stuff of marker=FlowerBedKneel"}},
        {"DoAnimSetEx who=Tobin set=Bench state=Sit",
         {"Tobin: DoAnimSetEx object=Bench id= state=Sit loop=1 dist=0.30 goto=1 fast=0 turnto=1 movesmall=1 "
          "movesmallfast=0"},
         {"The being who=Tobin is doing the stuff of AnimSetObj=Bench or the AnimScriptID="}},
        {"DoAnimSetEx who=Tobin set=Bench",
         {"Tobin: DoAnimSetEx object=Bench id= state=ALL loop=1 dist=0.30 goto=1 fast=0 turnto=1 movesmall=1 "
          "movesmallfast=0"},
         {"The being who=Tobin is doing the stuff of AnimSetObj=Bench or the AnimScriptID="}},
        {"DoAnimSetEx who=Tobin id=KneelAtFlowerBed state=Kneel loop=2 dist=0.5 goto=false fast=TRUE turnto=off "
         "movesmall=no movesmallfast=yes",
         {"Tobin: DoAnimSetEx object=- id=KneelAtFlowerBed state=Kneel loop=2 dist=0.50 goto=0 fast=1 turnto=0 "
          "movesmall=0 movesmallfast=1"},
         {"The being who=Tobin is doing the stuff of AnimSetObj= or the AnimScriptID=KneelAtFlowerBed"}},
        {"ChangeAnimState who=Mara state=Idle new=Idle_Alternative", {"Mara: ChangeAnimState state=Idle new=Idle_Alternative"},
         {}},
        {"SetOverlayAnim who=Tobin anim=Talk duration=1.5",
         {"Tobin: GfxSetAnimation base=Idle overlay=Talk duration=1.50 blend=0.20"},
         {"The being who=Tobin is doing the Baseanim=Talk"}},
        {"SetOverlayAnim who=Tobin anim=Talk baseAnim=Gehen duration=0",
         {"Tobin: GfxSetAnimation base=Gehen overlay=Talk duration=2.40 blend=0.20"},
         {"The being who=Tobin is doing the Baseanim=Talk"}},
        // Mara's graphics give no length for the clip: 0 stays, the clip's own length
        {"SetOverlayAnim who=Mara anim=Talk duration=-1",
         {"Mara: GfxSetAnimation base=Idle overlay=Talk duration=0.00 blend=0.20"},
         {"The being who=Mara is doing the Baseanim=Talk"}},
        {"DoTransfer who=Tobin exit=GardenDoor forced=true additive=false", {"Tobin: DoTransfer exit=GardenDoor"},
         {"The being who=Tobin is tranfering to Exit=GardenDoor"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        // Both records belong to the fixture and would otherwise pile up from row to row.
        this->heard.clear();
        this->console->lines.clear();
        this->MakeAction(row.cmd)->Execute();
        EXPECT_EQ(row.heard, this->heard);
        // ChangeAnimState has an empty list here: it must reach Mara without printing.
        EXPECT_EQ(row.lines, this->console->lines);
    }
}

TEST_F(CharacterAnimationTest, ANameOfNobodyDoesNothingSilently)
{
    // The commands differ in which party is missing: the being itself, or the marker, object or
    // exit it should use. In either case nothing may be sent, not even to the party that does
    // exist.
    const char* const cmds[] = {
        "DoAnimSet who=Nobody marker=FlowerBedKneel",
        "DoAnimSet who=Tobin marker=Nowhere",
        "DoAnimSetEx who=Nobody set=Bench",
        "DoAnimSetEx who=Tobin set=Nothing",
        "ChangeAnimState who=Nobody state=Idle new=Idle_Alternative",
        "SetOverlayAnim who=Nobody anim=Talk duration=1",
        "DoTransfer who=Nobody exit=GardenDoor",
        "DoTransfer who=Tobin exit=Nowhere",
    };
    for (const char* cmd : cmds)
    {
        SCOPED_TRACE(cmd);
        // Cleared after the previous row so that text logged there is not blamed on this one. The
        // other two records need no clearing, as they are expected to stay empty throughout.
        this->engineLog.text.clear();
        this->MakeAction(cmd)->Execute();
        EXPECT_TRUE(this->heard.empty());
        EXPECT_TRUE(this->console->lines.empty());
        EXPECT_TRUE(this->engineLog.text.empty()) << this->engineLog.text;
    }
}

TEST_F(CharacterAnimationTest, OfTwoBeingsOfOneNameTheFirstIsTaken)
{
    // Made after the Tobin of SetUp, so it is the later of the two.
    Ptr<Game::Entity> second = this->Being("Tobin");
    Ptr<Actions::Action> action = this->MakeAction("DoAnimSet who=Tobin marker=FlowerBedKneel");
    action->Execute();
    // No entity was set on the action beforehand, so what it returns after the run is the being it
    // found by name.
    EXPECT_EQ(this->tobin.get(), action->GetEntity());
}

TEST_F(CharacterAnimationTest, BrokenMarkersAndMissingArgumentsStopTheProgram)
{
    // Two ways a marker can be unusable although its name is found: Signpost has the category
    // Item, and EmptyBed lacks the StartMarkerName attribute. Both are noticed during execution,
    // unlike a name of nobody, which is passed over silently.
    Ptr<Game::Entity> wrongKind = this->Marker("Signpost", "Item");
    Ptr<Game::Entity> bare = this->BareMarker("EmptyBed");
    EXPECT_ENGINE_DEATH(this->MakeAction("DoAnimSet who=Tobin marker=Signpost")->Execute(), "AnimationsMarker");
    EXPECT_ENGINE_DEATH(this->MakeAction("DoAnimSet who=Tobin marker=EmptyBed")->Execute(),
                        "this->markerEntity->HasAttr\\(Attr::StartMarkerName\\)");
    // the parser takes a ChangeAnimState without "state"; executing it stops
    Ptr<Actions::Action> noState = this->MakeAction("ChangeAnimState who=Mara new=Idle_Alternative");
    // The action was made outside the macro, so a stop while parsing could not pass for the stop
    // expected from Execute.
    EXPECT_ENGINE_DEATH(noState->Execute(), "this->state.IsValid\\(\\)");
    // From here on the commands that lack a required argument stop in the parser, before there is
    // an action to execute.
    EXPECT_ENGINE_DEATH(Actions::Action::CreateActionFromString("ChangeAnimState who=Mara state=Idle"),
                        "CmdLine: arg 'new' not found");
    EXPECT_ENGINE_DEATH(Actions::Action::CreateActionFromString("SetOverlayAnim who=Tobin duration=1"),
                        "CmdLine: arg 'anim' not found");
    EXPECT_ENGINE_DEATH(Actions::Action::CreateActionFromString("SetOverlayAnim who=Tobin anim=Talk"),
                        "CmdLine: arg 'duration' not found");
    EXPECT_ENGINE_DEATH(Actions::Action::CreateActionFromString("SetMoveBlendingState who=Tobin"),
                        "CmdLine: arg 'status' not found");
    // Either set or id must be given. With neither the command still parses, and the check comes
    // at execution.
    EXPECT_ENGINE_DEATH(this->MakeAction("DoAnimSetEx who=Tobin state=Sit")->Execute(),
                        "this->animSetObjName.IsValid\\(\\) \\|\\| this->GetAnimScriptID\\(\\).IsValid\\(\\)");
    // Truth values must be words: goto=1 is refused, although the heard lines above print the
    // flags as 0 and 1.
    EXPECT_ENGINE_DEATH(Actions::Action::CreateActionFromString("DoAnimSetEx who=Tobin set=Bench goto=1"),
                        "Invalid string value for bool!");
}

TEST_F(CharacterAnimationTest, ValidationReportsEachUnusableArgumentUnderItsTag)
{
    struct Row
    {
        const char* cmd;
        Strings lines;
    };
    // A row without lines stands for a valid action. Some rows carry an argument that is not under
    // test, such as new=Idle or anim=Talk duration=1, because the parser would stop without it.
    // DoAnimSetEx without state gives no State report, since parsing fills in ALL.
    const Row rows[] = {
        {"DoAnimSet",
         {"$beg$<Actions::DoAnimSet>", "$beg$<Who>", "No valid Who Name!", "$end$</Who>", "$beg$<Marker>",
          "No valid Marget Name!", "$end$</Marker>", "$end$</Actions::DoAnimSet>"}},
        {"DoAnimSetEx",
         {"$beg$<Actions::DoAnimSetEx>", "$beg$<Who>", "No valid Who Name!", "$end$</Who>", "$beg$<AnimSetObj>",
          "No valid AnimScriptID or AnimSetObj Name!", "$end$</AnimSetObj>", "$end$</Actions::DoAnimSetEx>"}},
        {"ChangeAnimState new=Idle",
         {"$beg$<Actions::ChangeAnimState>", "$beg$<Who>", "No valid Target Name!", "$end$</Who>", "$beg$<State>",
          "No valid State Name!", "$end$</State>", "$end$</Actions::ChangeAnimState>"}},
        {"SetOverlayAnim anim=Talk duration=1",
         {"$beg$<Actions::SetOverlayAnim>", "$beg$<Who>", "No valid Who Name!", "$end$</Who>",
          "$end$</Actions::SetOverlayAnim>"}},
        {"DoTransfer",
         {"$beg$<Actions::DoTransfer>", "$beg$<Who>", "No valid Who Name!", "$end$</Who>", "$beg$<Target>",
          "No valid Exit Name!", "$end$</Target>", "$end$</Actions::DoTransfer>"}},
        {"DoAnimSetEx who=Tobin id=KneelAtFlowerBed", {}},
        {"DoTransfer who=Tobin exit=GardenDoor", {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        // A fresh log per row keeps the reports apart.
        Ptr<Util::InfoLog> log = Util::InfoLog::Create();
        Ptr<Actions::Action> action = this->MakeAction(row.cmd);
        // Validate must return true exactly when the row expects no report, so the result and the
        // lines cannot disagree.
        EXPECT_EQ(row.lines.empty(), action->Validate(log));
        EXPECT_EQ(row.lines, this->Lines(log));
    }
    // an empty state (only a save can give one) is reported under its own tag
    Story::ActionReader writer;
    // The empty state is the lone "*;" right after 0.300000, the place where Kneel and ALL stand
    // in the token rows of the next test. Being and anim script are filled in, so State is the one
    // thing left to report.
    writer.SetText("Actions::DoAnimSetEx;none*;0.000000;Tobin*;KneelAtFlowerBed*;true;false;true;false;0.300000;*;1;true;");
    Ptr<Actions::Action> read = writer.ReadAction();
    // Asserted because the action is used below; on a failure the reader's own reason is printed.
    ASSERT_TRUE(read.isvalid()) << writer.GetFailure().Get();
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    EXPECT_FALSE(read->Validate(log));
    EXPECT_EQ((Strings{"$beg$<Actions::DoAnimSetEx>", "$beg$<State>", "No valid State Name!", "$end$</State>",
                       "$end$</Actions::DoAnimSetEx>"}),
              this->Lines(log));
}

//------------------------------------------------------------------------------
TEST_F(CharacterAnimationTest, EachActionSavesItsOwnTokens)
{
    // The guids are read from the living entities, and the text is put in the form a saved token
    // has, closed by "*;".
    const std::string bed = GuidOf(this->flowerBed) + "*;";
    const std::string benchGuid = GuidOf(this->bench) + "*;";
    const std::string door = GuidOf(this->gardenDoor) + "*;";

    Ptr<Actions::Action> animSet = this->MakeAction("DoAnimSet who=Tobin marker=FlowerBedKneel");
    // Whether an action runs before it is saved matters in this test: running makes it find its
    // parties, and the found entity is saved by guid. Some actions are therefore executed here and
    // others are deliberately left pending.
    animSet->Execute();
    Ptr<Actions::Action> byScript =
        this->MakeAction("DoAnimSetEx who=Tobin id=KneelAtFlowerBed state=Kneel loop=2 dist=0.5 fast=true");
    Ptr<Actions::Action> byName = this->MakeAction("DoAnimSetEx who=Tobin set=Bench movesmallfast=true");
    Ptr<Actions::Action> byObject = this->MakeAction("DoAnimSetEx who=Tobin set=Bench turnto=false");
    // Same set as byName, but executed. The pending one saves "false;Bench*;", the name still to
    // be looked up; this one saves "true;" and the guid of the bench.
    byObject->Execute();
    Ptr<Actions::Action> changeWithWho = this->MakeAction("ChangeAnimState who=Mara state=Gehen new=Laufen");
    Ptr<Actions::Action> changeOnEntity = this->MakeAction("ChangeAnimState state=Idle new=Sprechen_Idle");
    // Without who the being comes from the action's entity. The saved tokens then start with false
    // and hold no name, where the action with who starts with "true;Mara*;".
    changeOnEntity->SetEntity(this->mara);
    Ptr<Actions::Action> overlay = this->MakeAction("SetOverlayAnim who=Tobin anim=Talk duration=3 additive=true");
    // No baseAnim is given, so the Idle in the expected tokens is there because the overlay has
    // been played.
    overlay->Execute();
    Ptr<Actions::Action> blending = this->MakeAction("SetMoveBlendingState who=Tobin status=on");
    Ptr<Actions::Action> transferByWho = this->MakeAction("DoTransfer who=Tobin exit=GardenDoor");
    transferByWho->Execute();
    Ptr<Actions::Action> transferOnEntity = this->MakeAction("DoTransfer exit=GardenDoor");
    transferOnEntity->SetEntity(this->mara);
    // Run on Mara without who: the name saved first is then hers, taken from the entity.
    transferOnEntity->Execute();

    struct Row
    {
        const char* what;
        // A plain pointer that owns nothing; the Ptr variables above keep the actions alive while
        // the rows are used.
        Actions::Action* action;
        std::string tokens;
    };
    // The order of the tokens is part of the save format and differs from the order in the
    // commands: ChangeAnimState writes the new state before the old one. In DoAnimSetEx the four
    // flags before the distance have fast second and movesmallfast fourth, while turnto comes
    // last, after the loop count.
    const Row rows[] = {
        {"DoAnimSet", animSet, "Tobin*;" + bed + "*;FlowerBedKneel*;-1.000000;"},
        // with an anim script no anim-set token pair: straight on to the flags
        {"DoAnimSetEx by script", byScript, "Tobin*;KneelAtFlowerBed*;true;true;true;false;0.500000;Kneel*;2;true;"},
        {"DoAnimSetEx by name", byName, "Tobin*;*;false;Bench*;true;false;true;true;0.300000;ALL*;1;true;"},
        {"DoAnimSetEx by object", byObject, "Tobin*;*;true;" + benchGuid + "true;false;true;false;0.300000;ALL*;1;false;"},
        {"ChangeAnimState with who", changeWithWho, "true;Mara*;Laufen*;Gehen*;"},
        {"ChangeAnimState on its entity", changeOnEntity, "false;Sprechen_Idle*;Idle*;"},
        // the base it played over is saved, and after the later fields' mark the duration
        {"SetOverlayAnim", overlay, "Tobin*;Talk*;Idle*;+*;3.000000;"},
        {"SetMoveBlendingState", blending, "Tobin*;true;"},
        {"DoTransfer by who", transferByWho, "Tobin*;" + door + "GardenDoor*;false;false;"},
        {"DoTransfer on its entity", transferOnEntity, "Mara*;" + door + "GardenDoor*;false;false;"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.tokens, OwnTokens(row.action));
        // Writing, reading and writing again must give the same text, so a field that is written
        // but not read back, or read in the wrong order, shows up here.
        Ptr<Actions::Action> read = this->RoundTrip(row.action);
        // The lines below use the action that was read, so a failed read ends the test at this
        // point.
        ASSERT_TRUE(read.isvalid());
        EXPECT_EQ(row.action->GetRtti(), read->GetRtti());
        EXPECT_EQ(row.tokens, OwnTokens(read)) << "read back, it writes the same";
    }
}

// An action saved before it ran (pending in a sequence) or after it found its parties (a set
// found once, a marker, an exit) does after a load what it did before: the names it finds its
// parties by come back with it.
TEST_F(CharacterAnimationTest, AnActionReadFromASaveDoesWhatItDidBefore)
{
    const char* const cmds[] = {
        "DoAnimSet who=Tobin marker=FlowerBedKneel",
        "DoAnimSetEx who=Tobin set=Bench state=Sit",
        "DoTransfer who=Tobin exit=GardenDoor",
    };
    for (const char* cmd : cmds)
    {
        SCOPED_TRACE(cmd);
        this->heard.clear();
        Ptr<Actions::Action> ran = this->MakeAction(cmd);
        ran->Execute();
        // A copy, since heard is cleared and filled again by the two later runs.
        const Strings first = this->heard;
        // One line is demanded here, otherwise three runs that do nothing would compare as equal.
        ASSERT_EQ(1u, first.size());

        this->heard.clear();
        // Saved without having run, so no party has been found yet and the names alone must lead
        // to them.
        Ptr<Actions::Action> pending = this->RoundTrip(this->MakeAction(cmd));
        ASSERT_TRUE(pending.isvalid());
        pending->Execute();
        EXPECT_EQ(first, this->heard) << "saved before it ran";

        this->heard.clear();
        // Saved after its run, when it already holds the entities it found.
        Ptr<Actions::Action> again = this->RoundTrip(ran);
        ASSERT_TRUE(again.isvalid());
        again->Execute();
        EXPECT_EQ(first, this->heard) << "saved after it ran";
    }
}

TEST_F(CharacterAnimationTest, ASavedCommandListOfDoAnimSetStaysWhole)
{
    // The list contains the characters that are delicate in a save: the semicolon, which also ends
    // a token, a percent sign, which introduces a code such as %3B, and quotes.
    const char* list = "PrintConsole msg=one;PrintConsole msg=\"50% two\"";
    Ptr<Actions::DoAnimSet> action = Actions::DoAnimSet::Create();
    action->SetWho("Tobin");
    action->SetMarkerName("FlowerBedKneel");
    // The setter takes the list with its inner quotes as they are; in command text the quotes
    // already serve to enclose the argument.
    action->SetActionString(list);
    Ptr<Actions::Action> read = this->RoundTrip(action);
    ASSERT_TRUE(read.isvalid());
    EXPECT_STREQ(list, static_cast<Actions::DoAnimSet*>(read.get())->GetActionString().Get());
    // and from command text, quoted
    Ptr<Actions::Action> parsed =
        this->MakeAction("DoAnimSet who=Tobin marker=FlowerBedKneel action=\"PrintConsole msg=a;PrintConsole msg=b\"");
    // The quotes keep the semicolon inside the argument when the command is parsed, and the round
    // trip must then keep it inside the token.
    Ptr<Actions::Action> again = this->RoundTrip(parsed);
    EXPECT_STREQ("PrintConsole msg=a;PrintConsole msg=b",
                 static_cast<Actions::DoAnimSet*>(again.get())->GetActionString().Get());
}

TEST_F(CharacterAnimationTest, ASavedCommandListThatNamesNoActionIsKeptWithoutStoppingTheGame)
{
    Story::ActionReader reader;
    // The list is stored with %3B for its semicolon and closed by % where the other strings are
    // closed by *. Read back, "x=1%3BPrintConsole" becomes "x=1;PrintConsole" and the closing % is
    // dropped. The text ends after the list, without the marker name and number that a newly
    // written action adds, and must still be read.
    reader.SetText("Actions::DoAnimSet;none*;0.000000;Tobin*;none*;NoSuchAction x=1%3BPrintConsole msg=a%;");
    Ptr<Actions::Action> read = reader.ReadAction();
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    // The text is kept as it stands, even though its first command names no action; reading must
    // not try to build the actions in it.
    EXPECT_STREQ("NoSuchAction x=1;PrintConsole msg=a", static_cast<Actions::DoAnimSet*>(read.get())->GetActionString().Get());
}

TEST_F(CharacterAnimationTest, AReadDoTransferFindsTheBeingByTheSavedName)
{
    Ptr<Actions::Action> action = this->MakeAction("DoTransfer exit=GardenDoor");
    // The command has no who, so Mara is known to the action by this entity alone.
    action->SetEntity(this->mara);
    action->Execute();
    Ptr<Actions::Action> read = this->RoundTrip(action);
    // The name was written from the entity, and after the read it fills who.
    EXPECT_STREQ("Mara", static_cast<Actions::DoTransfer*>(read.get())->GetWho().Get());
    this->heard.clear();
    // No entity is set on the read action, so reaching Mara depends on the saved name.
    read->Execute();
    EXPECT_EQ((Strings{"Mara: DoTransfer exit=GardenDoor"}), this->heard);
}

// A pending overlay keeps its duration across a save; one saved before the duration was kept
// plays the clip's length.
TEST_F(CharacterAnimationTest, AReadSetOverlayAnimPlaysItsDurationOverTheSavedBase)
{
    this->props["Tobin"]->durations["Talk"] = 2.4;
    Ptr<Actions::Action> action = this->MakeAction("SetOverlayAnim who=Tobin anim=Talk baseAnim=Gehen duration=5");
    // The duration of 5 must come back from the save; if it were lost, the clip's 2.4 would be
    // played in its place.
    this->RoundTrip(action)->Execute();
    Story::ActionReader older;
    // This text ends after the base animation, without the "+*;" mark and the duration that a
    // newly written overlay has. The duration then counts as not given, and Talk plays for Tobin's
    // 2.4.
    older.SetText("Actions::SetOverlayAnim;none*;0.000000;Tobin*;Talk*;Gehen*;");
    Ptr<Actions::Action> fromAnOlderSave = older.ReadAction();
    ASSERT_TRUE(fromAnOlderSave.isvalid()) << older.GetFailure().Get();
    fromAnOlderSave->Execute();
    EXPECT_EQ((Strings{"Tobin: GfxSetAnimation base=Gehen overlay=Talk duration=5.00 blend=0.20",
                       "Tobin: GfxSetAnimation base=Gehen overlay=Talk duration=2.40 blend=0.20"}),
              this->heard);
}

TEST_F(CharacterAnimationTest, ASecondExecutionLooksUpOnlyTheNamesStillUnresolved)
{
    Ptr<Actions::Action> action = this->MakeAction("DoAnimSetEx who=Tobin set=Bench");
    // The first run finds both parties, which is what the renaming below puts to the test.
    action->Execute();
    // the object keeps its entity; who is looked up again
    this->bench->SetString(Attr::Name, "Old Bench");
    this->tobin->SetString(Attr::Name, "Tobias");
    this->heard.clear();
    action->Execute();
    // The bench is already held, so the missing Tobin alone keeps this run from doing anything.
    EXPECT_TRUE(this->heard.empty()) << "Tobin is nobody now";
    this->tobin->SetString(Attr::Name, "Tobin");
    action->Execute();
    ASSERT_EQ(1u, this->heard.size());
    // Nothing is called Bench any more. That the line arrives, and with the new name, shows that
    // the entity from the first run was used and not a new lookup.
    EXPECT_NE(std::string::npos, this->heard[0].find("object=Old Bench")) << this->heard[0];
}

//------------------------------------------------------------------------------
TEST_F(CharacterAnimationTest, SetMoveBlendingStateSwitchesTheBeingsBlending)
{
    // Switched on first and off afterwards, so that the false at the end is a change and not just
    // the value the being started with.
    this->MakeAction("SetMoveBlendingState who=Tobin status=true")->Execute();
    EXPECT_TRUE(this->tobin->GetBool(Attr::MoveStartBlending));
    this->MakeAction("SetMoveBlendingState who=Tobin status=false")->Execute();
    EXPECT_FALSE(this->tobin->GetBool(Attr::MoveStartBlending));
    EXPECT_EQ((Strings{"The move blending of who=Tobin is set to status=1",
                       "The move blending of who=Tobin is set to status=0"}),
              this->console->lines);
    EXPECT_TRUE(this->heard.empty()) << "it acts by itself";
}

// The game's one lookup by name logs for it, as for every asker.
TEST_F(CharacterAnimationTest, SetMoveBlendingStateLogsANameOfNobodyAndAShared)
{
    itemtest::MessageLog messages;
    // Takes the engine's messages away from the fixture's log, so that their exact text can be
    // compared.
    this->ks->SetLogHandler(&messages);
    this->MakeAction("SetMoveBlendingState who=Nobody status=true")->Execute();
    EXPECT_TRUE(this->console->lines.empty());

    // A second Mara, later than the one of SetUp, makes the name ambiguous.
    Ptr<Game::Entity> second = this->Being("Mara");
    Ptr<Actions::Action> action = this->MakeAction("SetMoveBlendingState who=Mara status=true");
    action->Execute();
    // The handler is put back before the local log goes out of scope, since the engine was given
    // its address.
    this->ks->SetLogHandler(&this->engineLog);
    EXPECT_EQ((std::vector<std::string>{"SetMoveBlendingState: There is no entity with name Nobody\n",
                                        "SetMoveBlendingState: There are more than one entity with name Mara\n"}),
              messages.messages);
    // The message about the shared name is a notice and no refusal: the first Mara is still taken
    // and switched, and the second stays as she was.
    EXPECT_EQ(this->mara.get(), action->GetEntity());
    EXPECT_TRUE(this->mara->GetBool(Attr::MoveStartBlending));
    EXPECT_FALSE(second->GetBool(Attr::MoveStartBlending));
}

TEST_F(CharacterAnimationTest, SetMoveBlendingStateOnABeingWithoutTheAttributeStillPrints)
{
    // its row is in a table without the beings' attribute
    Ptr<Game::Entity> signpost = this->Make("Signpost", "Marker", zArray<Attr::Attribute>(), {}, "Marker");
    Ptr<Actions::Action> action = this->MakeAction("SetMoveBlendingState status=true");
    // Set directly, so no name is looked up; with no who given, the name in the printed line stays
    // blank.
    action->SetEntity(signpost);
    action->Execute();
    // The attribute must not be added to an entity that lacks it. The console line is printed
    // regardless and so does not prove that anything was switched.
    EXPECT_FALSE(signpost->HasAttr(Attr::MoveStartBlending));
    EXPECT_EQ((Strings{"The move blending of who= is set to status=1"}), this->console->lines);
}
}
