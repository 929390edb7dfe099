// The game's state machines: entering, stepping, the first true transition firing, the history,
// the console line of every entered state, the targets checked at Open.
#include "fsm/statemachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conditions/false.h"
#include "conditions/true.h"
#include "fsm/state.h"
#include "fsm/transition.h"
#include "gametestclasses.h"
#include "gameworld.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/console.h"

namespace
{
using Strings = std::vector<std::string>;
using gametest::NoteAction;

// Builds small state machines whose actions only write labels down, so the order of entering,
// stepping and leaving can be compared as a list. AddState() and AddTransition() put the machine
// together before Open(), and OnFrame() then moves it on. Labels gather in the shared
// NoteAction::notes, while the console lines are counted in the engine log by Count().
class StateMachineTest : public gametest::GameWorldTest
{
protected:
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        // The notes are static and outlive a test, so labels from an earlier one have to go first.
        NoteAction::notes.clear();
        this->console = UI::Console::Create();
        this->mara = this->Named("Mara");
        this->machine = FSM::StateMachine::Create();
        this->machine->SetEntity(this->mara);
        this->machine->SetName("MaraBehaviour");
    }
    void TearDown() override
    {
        // The machine goes before the entity it belongs to, and both before the world is taken
        // down.
        this->machine = nullptr;
        this->console = nullptr;
        this->mara = nullptr;
        gametest::GameWorldTest::TearDown();
    }
    Ptr<Actions::Action> Note(const std::string& label)
    {
        Ptr<NoteAction> note = NoteAction::Make(label.c_str());
        note->SetEntity(this->mara);
        // Passing the raw pointer on converts the NoteAction to a pointer to its base class; the
        // new Ptr takes its own hold before note lets go.
        return note.get();
    }
    // a state noting "<name>.enter", "<name>.frame", "<name>.exit"
    Ptr<FSM::State> AddState(const std::string& name)
    {
        Ptr<FSM::State> s = FSM::State::Create();
        s->SetName(name.c_str());
        s->SetEnterAction(Note(name + ".enter"));
        s->SetFrameAction(Note(name + ".frame"));
        s->SetExitAction(Note(name + ".exit"));
        // The order of these calls matters: the first state added is the one Open() enters.
        this->machine->AddState(s);
        return s;
    }
    Ptr<FSM::Transition> AddTransition(FSM::State* from, const char* target, bool when, const char* label)
    {
        Ptr<FSM::Transition> t = FSM::Transition::Create();
        // The target is only a name here and is checked at Open(), so the state may be added later
        // than the transition.
        t->SetTargetState(target);
        if (when)
        {
            t->SetCondition(Conditions::True::Create());
        }
        else
        {
            t->SetCondition(Conditions::False::Create());
        }
        t->SetAction(Note(label));
        // Transitions are tried in the order they are added, which decides between several that
        // are true.
        from->AddTransition(t);
        return t;
    }
    size_t Count(const std::string& text) const
    {
        size_t n = 0;
        for (size_t at = this->engineLog.text.find(text); at != std::string::npos;
             at = this->engineLog.text.find(text, at + 1))
        {
            n++;
        }
        return n;
    }

    Ptr<UI::Console> console;
    Ptr<Game::Entity> mara;
    Ptr<FSM::StateMachine> machine;
};

//------------------------------------------------------------------------------
TEST_F(StateMachineTest, OpeningEntersTheFirstStateAndPrintsItsLine)
{
    AddState("idle");
    AddState("talk");
    this->machine->Open();
    EXPECT_TRUE(this->machine->IsOpen());
    EXPECT_STREQ("idle", this->machine->GetCurrentState()->GetName().Get());
    // Opening runs the enter action only; the frame action waits for the first OnFrame().
    EXPECT_EQ((Strings{"idle.enter"}), NoteAction::notes);
    EXPECT_EQ(1u, Count("StateMachine: setting state of 'Mara' to 'idle'\n"));
    EXPECT_EQ(0u, Count("'idle'\n\n")) << "one line, not an empty one after it";
}

TEST_F(StateMachineTest, AnAlwaysTrueTransitionWithoutTargetLeavesAndEntersEveryFrame)
{
    Ptr<FSM::State> idle = AddState("idle");
    AddTransition(idle, "", true, "again");
    this->machine->Open();
    for (int frame = 1; frame <= 3; frame++)
    {
        SCOPED_TRACE(frame);
        NoteAction::notes.clear();
        this->machine->OnFrame();
        EXPECT_EQ((Strings{"idle.frame", "idle.exit", "again", "idle.enter"}), NoteAction::notes);
        // Open() printed the line once and each frame adds one more, so after frame 3 there are 4.
        EXPECT_EQ(size_t(frame) + 1, Count("StateMachine: setting state of 'Mara' to 'idle'\n"));
    }
    EXPECT_EQ(1, this->machine->GetStateHistory().Size()) << "taken from the history and put back";
}

TEST_F(StateMachineTest, AStateWithoutTransitionsRepeatsItsFrameActionsEveryFrame)
{
    AddState("idle");
    this->machine->Open();
    // Drops the enter label left by Open(), so only the frames are compared.
    NoteAction::notes.clear();
    for (int frame = 0; frame < 3; frame++)
    {
        this->machine->OnFrame();
    }
    EXPECT_EQ((Strings{"idle.frame", "idle.frame", "idle.frame"}), NoteAction::notes);
}

TEST_F(StateMachineTest, OnlyTheFirstTrueTransitionFiresAndTheNewFrameActionsWaitAFrame)
{
    Ptr<FSM::State> idle = AddState("idle");
    AddState("walk");
    AddState("talk");
    // The false transition is passed over, the second fires and ends the search, and the third is
    // not taken although it is true as well. No walk.frame label appears, since the new state's
    // frame action first runs in the next frame.
    AddTransition(idle, "talk", false, "never");
    AddTransition(idle, "walk", true, "to walk");
    AddTransition(idle, "talk", true, "to talk");
    this->machine->Open();
    NoteAction::notes.clear();
    this->machine->OnFrame();
    EXPECT_EQ((Strings{"idle.frame", "idle.exit", "to walk", "walk.enter"}), NoteAction::notes);
    EXPECT_STREQ("walk", this->machine->GetCurrentState()->GetName().Get());
}

TEST_F(StateMachineTest, TheHistoryKeepsTheLastEightStates)
{
    std::vector<Ptr<FSM::State>> chain;
    for (int i = 0; i < 10; i++)
    {
        chain.push_back(AddState("s" + std::to_string(i)));
    }
    // The last state gets no transition, so nine links join the ten states.
    for (int i = 0; i < 9; i++)
    {
        AddTransition(chain[i], ("s" + std::to_string(i + 1)).c_str(), true, "next");
    }
    this->machine->Open();
    for (int i = 0; i < 9; i++)
    {
        this->machine->OnFrame();
    }
    const zArray<Ptr<FSM::State>>& history = this->machine->GetStateHistory();
    // Open() enters s0 and nine frames lead to s9, ten states in all. The history holds eight, so
    // s0 and s1 have dropped off the front and s2 is now the oldest.
    ASSERT_EQ(8, history.Size());
    EXPECT_STREQ("s2", history[0]->GetName().Get());
    EXPECT_STREQ("s9", history.Back()->GetName().Get());
}

TEST_F(StateMachineTest, CloseLeavesTheStateAndEmptiesTheHistory)
{
    AddState("idle");
    this->machine->Open();
    NoteAction::notes.clear();
    this->machine->Close();
    // Closing runs the exit action of the current state even though no transition fired.
    EXPECT_EQ((Strings{"idle.exit"}), NoteAction::notes);
    EXPECT_EQ(nullptr, this->machine->GetCurrentState());
    EXPECT_EQ(0, this->machine->GetStateHistory().Size());
    EXPECT_ENGINE_DEATH(this->machine->OnFrame(), "this->IsOpen\\(\\)");
}

//------------------------------------------------------------------------------
TEST_F(StateMachineTest, AnUndefinedTargetStopsOpen)
{
    Ptr<FSM::State> idle = AddState("idle");
    // The condition is false, so this transition could not fire; Open() checks its target all the
    // same.
    AddTransition(idle, "nowhere", false, "never");
    EXPECT_ENGINE_DEATH(this->machine->Open(), "StateMachine::Open\\(\\): target state 'nowhere' not defined!");
}

TEST_F(StateMachineTest, BrokenPreconditionsStop)
{
    // This has to come before a state is added, because an empty machine is what is being tested.
    EXPECT_ENGINE_DEATH(this->machine->Open(), "this->states.Size\\(\\) > 0");
    EXPECT_ENGINE_DEATH(this->machine->AddState(nullptr), "0 != s");
    Ptr<FSM::Transition> t = FSM::Transition::Create();
    EXPECT_ENGINE_DEATH(t->SetAction(nullptr), "0 != action");
    EXPECT_ENGINE_DEATH(t->SetCondition(nullptr), "0 != condition");
    AddState("idle");
    this->machine->Open();
    // An open machine must be closed before it can be opened again.
    EXPECT_ENGINE_DEATH(this->machine->Open(), "!this->IsOpen\\(\\)");
}
}
