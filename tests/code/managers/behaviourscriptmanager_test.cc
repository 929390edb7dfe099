// The behaviour script manager over script tables written by the test: statement blocks with
// lists, shared lists and If branches; condition blocks with atoms, Or, Not and And; condition
// scripts combined; state machines with their states' actions and transitions; missing names
// reported; reloading; the rows that stop the program.
#include <gtest/gtest.h>

#include "actions/actionlist.h"
#include "actions/ifthenelseaction.h"
#include "actions/sequenceaction.h"
#include "fsm/state.h"
#include "fsm/statemachine.h"
#include "fsm/transition.h"
#include "gameworld.h"
#include "recordingconsole.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/logmanager.h"
#include "managers/scripttemplatemanager.h"
#include "scripttables.h"
#include "story/and.h"
#include "story/not.h"
#include "story/or.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;
using scripttest::GuidText;

// Writes small script tables, lets the manager read them, and checks the actions, conditions and
// state machines it builds by running them. AddTables() supplies the rows, which have to be there
// before SetUp() activates the template manager and then the script manager. What ran is read from
// RecordAction::executed and conditions are switched through SwitchCondition::values; both are
// static and shared by all objects, so SetUp() empties them. Script() and Conditions() wrap the
// manager's loading calls for the tests.
class BehaviourScriptManagerTest : public gametest::GameWorldTest
{
protected:
    // A script row gives a name, its start row and the block that row is in: ("plain", 10, 1)
    // starts at statement 10 of block 1. Statement and condition rows give the block first and
    // their own number second. Numbers inside a content text go through GuidText(), so the texts
    // refer to rows by the same guids.
    void AddTables(std::vector<std::string>& statements) override
    {
        scripttest::ScriptTables t(statements);
        // "plain": one action statement of two texts
        t.ActionScript("plain", 10, 1);
        t.Statement(1, 10, "TestRecord tag=p1;TestRecord tag=p2", "Action");
        // "shared": a list naming the list "inner" twice
        t.ActionScript("shared", 20, 2);
        // List 20 names 21 twice, 21 names 22, and 22 holds the action. The result is nested lists
        // in which one object is reached by two ways.
        t.Statement(2, 20, GuidText(21) + ";" + GuidText(21), "List");
        t.Statement(2, 21, GuidText(22), "List");
        t.Statement(2, 22, "TestRecord tag=s", "Action");
        // "branch": a list holding an If over the condition script block 100
        t.ActionScript("branch", 30, 3);
        t.Statement(3, 30, GuidText(31) + ";" + GuidText(35), "List");
        // The three parts are the condition, the statement run when it holds and the one run when
        // it does not. Statement 35 stands behind the If in list 30, so it runs in both cases.
        t.Statement(3, 31, GuidText(32) + ";" + GuidText(33) + ";" + GuidText(34), "If");
        // The content names condition 101 and then its block 100, the same pair as the script
        // "gate", so the switch "gate" decides the branch.
        t.Statement(3, 32, GuidText(101) + ";" + GuidText(100), "Condition");
        t.Statement(3, 33, "TestRecord tag=then", "Action");
        t.Statement(3, 34, "TestRecord tag=else", "Action");
        t.Statement(3, 35, "TestRecord tag=after", "Action");
        // "ifstart": its start statement is the If itself
        t.ActionScript("ifstart", 40, 4);
        t.Statement(4, 40, GuidText(42) + ";" + GuidText(43), "If");
        t.Statement(4, 42, GuidText(101) + ";" + GuidText(100), "Condition");
        t.Statement(4, 43, "TestRecord tag=x", "Action");
        // "twice" listed twice: the first row counts
        t.ActionScript("twice", 10, 1);
        // The second row leads to other statements than the first, so running the script shows
        // which row was taken: p1 and p2 for the first, s for the second.
        t.ActionScript("twice", 20, 2);

        // condition block 100: an atom
        t.ConditionScript("gate", 101, 100);
        t.Condition(100, 101, "TestSwitch name=gate", "Atom");
        // condition block 110: Not of two atoms, the second never asked
        t.ConditionScript("notfirst", 111, 110);
        // Both atoms are named so that a test can tell which of them the Not uses.
        t.Condition(110, 111, GuidText(112) + ";" + GuidText(113), "Not");
        t.Condition(110, 112, "TestSwitch name=a", "Atom");
        t.Condition(110, 113, "TestSwitch name=b", "Atom");
        // condition block 120: Or of an atom and an And of two atoms
        t.ConditionScript("either", 121, 120);
        t.Condition(120, 121, GuidText(122) + ";" + GuidText(123), "Or");
        t.Condition(120, 122, "TestSwitch name=a", "Atom");
        // As a whole the script reads: a, or both b and c.
        t.Condition(120, 123, GuidText(124) + ";" + GuidText(125), "And");
        t.Condition(120, 124, "TestSwitch name=b", "Atom");
        t.Condition(120, 125, "TestSwitch name=c", "Atom");

        // machine "M": state "idle" (Id "M_idle") with one transition, state "odd" whose Id does
        // not join its machine and name, state "busy" with actions on entry, frame and exit
        t.Machine("M", "idle");
        t.State("M_idle", "M", "idle");
        // Transition rows name their machine and state, and a state gets them when its Id is those
        // two joined by an underscore. "other" is not "M_odd", so the transition from "odd" below
        // finds no state to belong to.
        t.State("other", "M", "odd");
        // Three pairs of statement and block: statement 10 of block 1 on entry, 22 of block 2 in a
        // frame, and 10 of block 1 again on exit.
        t.State("M_busy", "M", "busy", 10, 1, 22, 2, 10, 1);
        // After the two states come the condition, 101 of block 100, and the actions run on the
        // way, statement 10 of block 1.
        t.Transition("M", "idle", "busy", 101, 100, 10, 1);
        t.Transition("M", "odd", "idle", 101, 100);
        t.Transition("M", "busy", "", 101, 100);
        // "M" listed again: the first row counts
        t.Machine("M", "busy");
        // machine "Broken": a transition without a condition
        t.Machine("Broken", "s");
        t.State("Broken_s", "Broken", "s");
        // The condition number is 0, which gives no valid guid. Reading the row does no harm, as
        // the other tests run with it in the table; building the machine is what stops the
        // program.
        t.Transition("Broken", "s", "s", 0, 100);
    }
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        this->templates = Managers::ScriptTemplateManager::Create();
        // The templates are activated before the script manager, and TearDown() deactivates the
        // two in the opposite order.
        this->templates->OnActivate();
        this->scripts = Managers::BehaviourScriptManager::Create();
        this->scripts->OnActivate();
        storytest::RecordAction::executed.clear();
        storytest::SwitchCondition::values.clear();
        this->mara = this->Named("Mara");
    }
    void TearDown() override
    {
        this->mara = nullptr;
        this->scripts->OnDeactivate();
        this->scripts = 0;
        this->templates->OnDeactivate();
        this->templates = 0;
        gametest::GameWorldTest::TearDown();
    }

    Ptr<Actions::Action> Script(const char* name)
    {
        zArray<zString> names;
        names.Append(name);
        zArray<Ptr<Actions::Action>> actions = this->scripts->LoadActionScripts(names);
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function returning void.
        // A missing script therefore gives the caller an empty Ptr.
        EXPECT_EQ(1, actions.Size()) << name;
        return actions.Size() > 0 ? actions[0] : Ptr<Actions::Action>();
    }
    // Without a log the manager sends what it has to report to the log manager instead.
    Ptr<Conditions::Condition> Conditions(const Strings& names, bool orCombine, Util::InfoLog* log = 0)
    {
        zArray<zString> list;
        for (const std::string& n : names)
        {
            list.Append(n.c_str());
        }
        return this->scripts->LoadConditionScripts(list, orCombine, log);
    }

    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::BehaviourScriptManager> scripts;
    Ptr<Game::Entity> mara;
};

//------------------------------------------------------------------------------
TEST_F(BehaviourScriptManagerTest, AnActionScriptBecomesAnActionListOfItsTexts)
{
    Ptr<Actions::Action> plain = this->Script("plain");
    ASSERT_TRUE(plain->IsA(Actions::ActionList::RTTI));
    plain->Execute();
    EXPECT_EQ((Strings{"p1", "p2"}), storytest::RecordAction::executed);
    EXPECT_TRUE(this->scripts->HasActionScript("plain"));
    // The name must match as a whole; an ending such as ".xml" is not cut off.
    EXPECT_FALSE(this->scripts->HasActionScript("plain.xml"));
}

TEST_F(BehaviourScriptManagerTest, EveryRequestBuildsNewObjects)
{
    Ptr<Actions::Action> first = this->Script("plain");
    Ptr<Actions::Action> second = this->Script("plain");
    // Both are still held here, so the two addresses cannot be one piece of memory used twice.
    EXPECT_NE(first.get(), second.get());
}

TEST_F(BehaviourScriptManagerTest, AListNamedTwiceInOneBlockIsOneObject)
{
    Ptr<Actions::Action> shared = this->Script("shared");
    // static_cast checks nothing. It is right here because the manager stops the program when a
    // start statement did not become an ActionList, as the "ifstart" test shows.
    const zArray<Ptr<Actions::Action>>& outer = static_cast<Actions::ActionList*>(shared.get())->GetActions();
    ASSERT_EQ(2, outer.Size());
    // Within one request a statement is built once and then handed out again: both places of list
    // 20 hold the object made for 21. Whatever changes it through one place changes it for the
    // other.
    EXPECT_EQ(outer[0].get(), outer[1].get()) << "shared, not copied";
    const zArray<Ptr<Actions::Action>>& inner = static_cast<Actions::ActionList*>(outer[0].get())->GetActions();
    ASSERT_EQ(1, inner.Size());
    // Statement 22 holds a single action text and still becomes a list of its own inside list 21.
    EXPECT_TRUE(inner[0]->IsA(Actions::ActionList::RTTI));
}

TEST_F(BehaviourScriptManagerTest, AnIfStatementBranchesOnItsConditionScript)
{
    const struct
    {
        bool gate;
        Strings executed;
    } rows[] = {{true, {"then", "after"}}, {false, {"else", "after"}}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.gate);
        storytest::RecordAction::executed.clear();
        storytest::SwitchCondition::values["gate"] = row.gate;
        Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
        sequence->AppendAction(this->Script("branch"));
        sequence->SetEntity(this->mara);
        // Triggered until it is done, but ten times at most, so that a sequence which never ends
        // fails the comparison below instead of hanging the test.
        for (int frame = 0; frame < 10 && sequence->Trigger(); frame++)
        {
        }
        EXPECT_EQ(row.executed, storytest::RecordAction::executed);
    }
}

TEST_F(BehaviourScriptManagerTest, AnActionScriptStartingWithAnIfStops)
{
    // The text is a regular expression, which is why the brackets of the failed check are escaped.
    // An If does not become an ActionList, so it can stand inside a list, as in "branch", but not
    // at the start of a script.
    EXPECT_ENGINE_DEATH(this->Script("ifstart"),
                        "statementList\\[index\\].actionOrCondition.action->IsA\\(Actions::ActionList::RTTI\\)");
}

TEST_F(BehaviourScriptManagerTest, ANameListedTwiceIsTheFirstRowAndLogged)
{
    this->Script("twice")->Execute();
    EXPECT_EQ((Strings{"p1", "p2"}), storytest::RecordAction::executed);
    EXPECT_TRUE(this->engineLog.Contains("repeats the script name 'twice'"));
}

//------------------------------------------------------------------------------
TEST_F(BehaviourScriptManagerTest, AMissingActionScriptGoesToTheCallersLogAndIsSkipped)
{
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    zArray<zString> names;
    names.Append("nothing");
    names.Append("plain");
    zArray<Ptr<Actions::Action>> actions = this->scripts->LoadActionScripts(names, log);
    // The unknown name leaves no gap: "plain" was second in the request and is first in the
    // result. A caller cannot match results to names by position once a name is missing.
    EXPECT_EQ(1, actions.Size());
    const std::string xml = log->AsXml().Get();
    EXPECT_NE(std::string::npos, xml.find("ScriptManager")) << xml;
    EXPECT_NE(std::string::npos, xml.find("Action script 'nothing' does not exist!")) << xml;
    EXPECT_EQ(0, this->scripts->LoadActionScripts(zArray<zString>()).Size());
}

TEST_F(BehaviourScriptManagerTest, WithoutALogAMissingScriptGoesToTheLogManagerAsAWarningForProgrammers)
{
    // Created and activated before the two loads, since the reports are read back from it
    // afterwards.
    Ptr<Managers::LogManager> logs = Managers::LogManager::Create();
    logs->OnActivate();
    zArray<zString> names;
    names.Append("nothing");
    EXPECT_EQ(0, this->scripts->LoadActionScripts(names).Size());
    EXPECT_FALSE(this->Conditions({"nothing either"}, false).isvalid());
    zArray<Ptr<Util::InfoLog>> reports = logs->GetLogs();
    // Each of the two calls makes one report of its own, in the order of the calls.
    ASSERT_EQ(2, reports.Size());
    EXPECT_EQ(66, reports[0]->GetLogLevel());
    EXPECT_STREQ("Loading of action script", reports[0]->GetDescription().Get());
    // The source is a text that names the class ScriptManager and its own list of parameters, so
    // it has to be compared as it stands and not derived from the method called here.
    EXPECT_STREQ("Managers::ScriptManager::LoadActionScripts(const zArray<zString>&, bool)",
                 reports[0]->GetSource().Get());
    EXPECT_TRUE(reports[0]->AsXml().FindStringIndex("Action script 'nothing' does not exist!", 0) >= 0);
    EXPECT_EQ(66, reports[1]->GetLogLevel());
    EXPECT_STREQ("Loading of conditions script", reports[1]->GetDescription().Get());
    EXPECT_TRUE(reports[1]->AsXml().FindStringIndex("Condition script 'nothing either' does not exist!", 0) >= 0);
    logs->OnDeactivate();
}

//------------------------------------------------------------------------------
TEST_F(BehaviourScriptManagerTest, AnAtomStartGivesAnAndOfThatAtom)
{
    Ptr<Conditions::Condition> gate = this->Conditions({"gate"}, false);
    ASSERT_TRUE(gate.isvalid());
    // A start that is a lone atom is still wrapped in an And. Code that gets a condition script
    // can thus count on a node that takes further conditions, which the combining of several
    // scripts makes use of.
    ASSERT_TRUE(gate->IsA(Conditions::And::RTTI));
    const zArray<Ptr<Conditions::Condition>>& subs = static_cast<Conditions::And*>(gate.get())->GetConditions();
    ASSERT_EQ(1, subs.Size());
    EXPECT_TRUE(subs[0]->IsA(storytest::SwitchCondition::RTTI));
    storytest::SwitchCondition::values["gate"] = true;
    EXPECT_TRUE(gate->Evaluate());
}

TEST_F(BehaviourScriptManagerTest, ANotOfTwoConditionsNegatesTheFirst)
{
    Ptr<Conditions::Condition> top = this->Conditions({"notfirst"}, false);
    ASSERT_TRUE(top.isvalid());
    // The outer And holds the Not, so the plain pointer stays good as long as top does.
    Conditions::Condition* start = static_cast<Conditions::And*>(top.get())->GetConditions()[0];
    ASSERT_TRUE(start->IsA(Conditions::Not::RTTI));
    storytest::SwitchCondition::values["a"] = true;
    storytest::SwitchCondition::values["b"] = false;
    // With a true and b false only a Not of the first atom gives false; negating b would give
    // true. With both false the result turns true.
    EXPECT_FALSE(top->Evaluate());
    storytest::SwitchCondition::values["a"] = false;
    EXPECT_TRUE(top->Evaluate());
}

TEST_F(BehaviourScriptManagerTest, OrAndAndNodesCombineTheirConditions)
{
    Ptr<Conditions::Condition> either = this->Conditions({"either"}, false);
    const struct
    {
        bool a, b, c, expected;
    } rows[] = {{false, false, false, false}, {true, false, false, true}, {false, true, false, false},
                {false, true, true, true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.a << row.b << row.c);
        storytest::SwitchCondition::values["a"] = row.a;
        storytest::SwitchCondition::values["b"] = row.b;
        storytest::SwitchCondition::values["c"] = row.c;
        // The same object is asked four times and follows the switches as they change. The third
        // row has b without c, which the inner And refuses; the fourth has both and passes without
        // a.
        EXPECT_EQ(row.expected, either->Evaluate());
    }
}

TEST_F(BehaviourScriptManagerTest, ConditionScriptsCombine)
{
    EXPECT_FALSE(this->Conditions({"none", "neither"}, false).isvalid()) << "none known gives none";

    // without or-combine the first script's And takes the second
    Ptr<Conditions::Condition> all = this->Conditions({"gate", "notfirst"}, false);
    ASSERT_TRUE(all->IsA(Conditions::And::RTTI));
    const zArray<Ptr<Conditions::Condition>>& allSubs = static_cast<Conditions::And*>(all.get())->GetConditions();
    ASSERT_EQ(2, allSubs.Size());
    EXPECT_TRUE(allSubs[0]->IsA(storytest::SwitchCondition::RTTI)) << "the first script's own atom";
    // The result is not flattened: it holds the atom of "gate" and, next to it, the complete And
    // built for "notfirst".
    EXPECT_TRUE(allSubs[1]->IsA(Conditions::And::RTTI)) << "the second script, whole";

    // with it a new Or holds both
    Ptr<Conditions::Condition> any = this->Conditions({"gate", "notfirst"}, true);
    ASSERT_TRUE(any->IsA(Conditions::Or::RTTI));
    const zArray<Ptr<Conditions::Condition>>& anySubs = static_cast<Conditions::Or*>(any.get())->GetConditions();
    ASSERT_EQ(2, anySubs.Size());
    EXPECT_TRUE(anySubs[0]->IsA(Conditions::And::RTTI));
    // Here both scripts keep their own And, so the Or has two nodes of the same kind, unlike the
    // mixed pair above.
    EXPECT_TRUE(anySubs[1]->IsA(Conditions::And::RTTI));
    storytest::SwitchCondition::values["gate"] = false;
    storytest::SwitchCondition::values["a"] = false;
    // With gate and a both false, "gate" gives false and "notfirst", being not a, gives true. One
    // true part is enough for the Or, and one false part is enough to fail the And.
    EXPECT_TRUE(any->Evaluate());
    EXPECT_FALSE(all->Evaluate());
}

//------------------------------------------------------------------------------
TEST_F(BehaviourScriptManagerTest, AMachineHasItsStatesInTableOrderWithTheirTransitions)
{
    ASSERT_TRUE(this->scripts->HasStateMachine("M"));
    Ptr<FSM::StateMachine> machine = this->scripts->CreateStateMachine("M", this->mara);
    EXPECT_FALSE(machine->IsOpen());
    EXPECT_STREQ("M", machine->GetName().Get());
    FSM::State* idle = machine->FindState("idle");
    FSM::State* odd = machine->FindState("odd");
    FSM::State* busy = machine->FindState("busy");
    ASSERT_TRUE(idle && odd && busy);
    ASSERT_EQ(1, idle->GetNumTransitions());
    EXPECT_STREQ("busy", idle->GetTransition(0)->GetTargetState().Get());
    EXPECT_EQ(0, odd->GetNumTransitions()) << "its Id is not 'M_odd'";
    ASSERT_EQ(1, busy->GetNumTransitions());
    EXPECT_STREQ("", busy->GetTransition(0)->GetTargetState().Get());
    // The entity given to CreateStateMachine() is passed on down to the conditions of the
    // transitions, before the machine is opened.
    EXPECT_EQ(this->mara.get(), idle->GetTransition(0)->GetCondition()->GetEntity());
}

TEST_F(BehaviourScriptManagerTest, AMachineRunsItsStatesActionsAndTakesATransitionWhenItsConditionHolds)
{
    Ptr<gametest::RecordingConsole> console = new gametest::RecordingConsole;
    Ptr<FSM::StateMachine> machine = this->scripts->CreateStateMachine("M", this->mara);
    machine->Open();
    EXPECT_STREQ("idle", machine->GetCurrentState()->GetName().Get());
    EXPECT_TRUE(storytest::RecordAction::executed.empty()) << "the idle state has no actions";
    // "gate" has no value since SetUp() emptied the switches, and it counts as off, so the machine
    // stays where it is.
    machine->OnFrame();
    EXPECT_STREQ("idle", machine->GetCurrentState()->GetName().Get());
    storytest::SwitchCondition::values["gate"] = true;
    // The switch stays on, and the transition out of "busy" asks the same one. The machine is
    // nevertheless in "busy" after this call, so one frame takes one transition.
    machine->OnFrame();
    EXPECT_STREQ("busy", machine->GetCurrentState()->GetName().Get());
    // the transition's actions, then the entry actions of "busy"
    EXPECT_EQ((Strings{"p1", "p2", "p1", "p2"}), storytest::RecordAction::executed);
    // Closed after the comparison, because "busy" has exit actions that write to the same list.
    machine->Close();
}

TEST_F(BehaviourScriptManagerTest, AMachineListedTwiceIsOneMachineAndLogged)
{
    // Checked before a machine is built: the repeated row is reported when the manager reads its
    // tables, not when a machine is asked for.
    EXPECT_TRUE(this->engineLog.Contains("repeats the machine 'M'"));
    Ptr<gametest::RecordingConsole> console = new gametest::RecordingConsole;
    Ptr<FSM::StateMachine> machine = this->scripts->CreateStateMachine("M", this->mara);
    machine->Open();
    // The second row for "M" names "busy" as the start state, so starting in "idle" shows that the
    // first row counted.
    EXPECT_STREQ("idle", machine->GetCurrentState()->GetName().Get()) << "its states once, in table order";
    machine->Close();
}

TEST_F(BehaviourScriptManagerTest, ATransitionWithoutAConditionStops)
{
    // Stops on the 0 that the row has for its condition: both the guid of the condition and that
    // of its block have to be valid, and only the block's is.
    EXPECT_ENGINE_DEATH(this->scripts->CreateStateMachine("Broken", this->mara),
                        "refGuid.IsValid\\(\\) && blockGuid.IsValid\\(\\)");
}

TEST_F(BehaviourScriptManagerTest, AnUnknownMachineStops)
{
    // A name that is not in the table stops the program, whereas an unknown script is reported and
    // skipped. HasStateMachine() is the way to ask beforehand.
    EXPECT_ENGINE_DEATH(this->scripts->CreateStateMachine("Nobody", this->mara), "index != InvalidIndex");
}

//------------------------------------------------------------------------------
TEST_F(BehaviourScriptManagerTest, ReloadingRereadsTheScriptRowsButNotTheMachineRows)
{
    // Changes the rows behind the manager's back: statement 10 of block 1 now has one text instead
    // of two, and the new script "late" points at that same statement.
    this->RunOnFile({"UPDATE _Scripts_Statements SET StatementContent = 'TestRecord tag=new' WHERE StatementContent "
                     "= 'TestRecord tag=p1;TestRecord tag=p2'",
                     "INSERT INTO _Scripts_ActionScripts VALUES ('late', " + scripttest::GuidSql(10) + ", " +
                         scripttest::GuidSql(1) + ")",
                     "INSERT INTO _Scripts_ConditionScripts VALUES ('lateCondition', " + scripttest::GuidSql(101) +
                         ", " + scripttest::GuidSql(100) + ")",
                     "INSERT INTO _Script_StateMachines VALUES ('Late', 's')"});
    // The manager answers from what it read earlier, so the new rows do not count until
    // ReloadScripts() is called.
    EXPECT_FALSE(this->scripts->HasActionScript("late"));
    this->scripts->ReloadScripts();
    EXPECT_TRUE(this->scripts->HasActionScript("late"));
    EXPECT_TRUE(this->scripts->HasConditionScript("lateCondition"));
    // The machine row was added together with the others and is still unknown after the reload.
    EXPECT_FALSE(this->scripts->HasStateMachine("Late"));
    this->Script("plain")->Execute();
    // One entry and not two: the old statement was replaced by the new text and not added to.
    EXPECT_EQ((Strings{"new"}), storytest::RecordAction::executed);
}

TEST_F(BehaviourScriptManagerTest, ASequenceWrapsOneScript)
{
    Ptr<Actions::SequenceAction> sequence = this->scripts->CreateSequenceFromScripts("plain");
    sequence->SetEntity(this->mara);
    // Trigger() returns true while there is more to do, so the loop has nothing in its body and
    // ends with the script.
    while (sequence->Trigger())
    {
    }
    EXPECT_EQ((Strings{"p1", "p2"}), storytest::RecordAction::executed);
    // The sequence is built from exactly one action. An unknown name is skipped in loading and
    // leaves none, so the check on the number stops the program here.
    EXPECT_ENGINE_DEATH(this->scripts->CreateSequenceFromScripts("nothing"), "1 == actions.Size\\(\\)");
}
}
