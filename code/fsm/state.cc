/*
 * Runs one state of a state machine: an enter action, a frame action, an exit action and a list of
 * transitions. OnEnter prepares the frame action and the transitions, OnFrame and
 * EvaluateTransitions work on them while the state lasts, and OnLeave tells both that it is over.
 * The transition to take is returned to the caller, not carried out here. Time spent is charged to
 * the game state handler's profilers where they exist.
 */
#include "fsm/state.h"

#include "application/vekgamestatehandler.h"
#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(FSM::State, "FSM::State", Foundation::RefCounted);

namespace
{
// measures a scope with one of the game state handler's state profilers, when there is one
class StateProfile
{
public:
    explicit StateProfile(Application::VekGameStateHandler::StateProfiler which) :
        profiler(Application::VekGameStateHandler::FindStateProfiler(which))
    {
        if (this->profiler)
        {
            this->profiler->Start();
        }
    }
    ~StateProfile()
    {
        if (this->profiler)
        {
            this->profiler->Stop();
        }
    }
    // A copy would stop the same profiler a second time when it is destroyed.
    StateProfile(const StateProfile&) = delete;
    StateProfile& operator=(const StateProfile&) = delete;

private:
    zProfiler* profiler;
};
}

namespace FSM
{
//------------------------------------------------------------------------------
State::State()
{
    Application::VekGameStateHandler* game = Application::VekGameStateHandler::FindGameState();
    if (game)
    {
        game->InitStateProfilers();
    }
}

State::~State()
{
}

//------------------------------------------------------------------------------
Ptr<Actions::SequenceAction> State::Wrap(Actions::Action* action)
{
    z_assert(0 != action);
    // A single action is put in a sequence so that all three slots offer the same Execute,
    // Trigger, Reset and OnStateLeave calls.
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    sequence->AppendAction(action);
    return sequence;
}

void State::SetEnterAction(Actions::Action* action)
{
    this->enterAction = Wrap(action);
}

void State::SetFrameAction(Actions::Action* action)
{
    this->frameAction = Wrap(action);
}

void State::SetExitAction(Actions::Action* action)
{
    this->exitAction = Wrap(action);
}

void State::AddTransition(Transition* transition)
{
    z_assert(0 != transition);
    this->transitions.Append(transition);
}

//------------------------------------------------------------------------------
//  The actions may drop the machine holding this state: it is held while
//  they run, and the sequences are held by the calls.
//------------------------------------------------------------------------------
void State::OnEnter()
{
    // Declared before the profile, so it is released last, after the profiler has stopped.
    Ptr<State> self(this);
    {
        StateProfile profile(Application::VekGameStateHandler::ProfStateOnFrame);
        if (this->enterAction.isvalid())
        {
            Ptr<Actions::SequenceAction> enter = this->enterAction;
            enter->Execute();
        }
        if (this->frameAction.isvalid())
        {
            // Comes after the enter action, so each entry into the state starts the frame action
            // afresh.
            this->frameAction->Reset();
        }
    }
    // The loop runs over a copy whose pointers hold the transitions, so a change to the state's
    // list during a call cannot disturb it.
    const zArray<Ptr<Transition>> all = this->transitions;
    for (int i = 0; i < all.Size(); i++)
    {
        all[i]->OnStateEnter();
    }
}

void State::OnFrame()
{
    Ptr<State> self(this);
    StateProfile profile(Application::VekGameStateHandler::ProfStateOnFrame);
    if (this->frameAction.isvalid())
    {
        Ptr<Actions::SequenceAction> frame = this->frameAction;
        frame->Trigger();
    }
}

Transition* State::EvaluateTransitions()
{
    Ptr<State> self(this);
    StateProfile profile(Application::VekGameStateHandler::ProfStateEvaluateTransitions);
    const zArray<Ptr<Transition>> all = this->transitions;
    for (int i = 0; i < all.Size(); i++)
    {
        // List order is priority: if the second and third of three would both trigger, the second
        // is returned and the third is not asked.
        if (all[i]->IsTriggered())
        {
            // A plain pointer: the local copy lets go on return, so the caller relies on the
            // state's own list, or a reference of its own, to keep the transition alive.
            return all[i].get_unsafe();
        }
    }
    return 0;
}

void State::OnLeave()
{
    Ptr<State> self(this);
    {
        // The inner block ends this measurement before the one for the transitions starts.
        StateProfile profile(Application::VekGameStateHandler::ProfStateOnFrame);
        if (this->exitAction.isvalid())
        {
            Ptr<Actions::SequenceAction> exit = this->exitAction;
            exit->Execute();
        }
        if (this->frameAction.isvalid())
        {
            this->frameAction->OnStateLeave();
        }
    }
    StateProfile profile(Application::VekGameStateHandler::ProfStateEvaluateTransitions);
    const zArray<Ptr<Transition>> all = this->transitions;
    for (int i = 0; i < all.Size(); i++)
    {
        all[i]->OnStateLeave();
    }
}
}
