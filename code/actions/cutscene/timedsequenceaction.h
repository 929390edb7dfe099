#pragma once
//------------------------------------------------------------------------------
//  Actions::TimedSequenceAction: runs an in-game cut-scene script on the time
//  line of the cut-scene timer "globalCutscene".
//
//  The script is cut into blocks at its marks (Actions::CutsceneWaitForTimer).
//  Entry 0 is the opening: the untracked actions before the first mark, run
//  at once when the sequence starts. Every later entry is a block of parallel
//  tracks (the actions' "track" k goes to track k, which is made with the
//  tracks below it when missing); a block runs, one step of each track a
//  frame, until the timer reaches its end time, the time of the mark that
//  closes it; then the mark's script runs at once and the next block begins
//  in the next frame. Tracks still running when their block ends are not
//  triggered again. The block after the last mark ends as soon as it begins:
//  a cut-scene script ends with a mark.
//
//  While the timer is paused nothing advances; while a dialog runs it stays
//  paused, once no dialog runs the sequence continues it. Actions marked
//  "executeafter" are kept out of the time line and handed to the cut-scene
//  manager at the start, which runs them when the cut-scene ends.
//
//  Script faults stop the program: the scripts are the game's own data and a
//  cut-scene cut wrongly cannot be played.
//
//  Saved: the sequence's part (no children of its own), the current entry,
//  the spare index, then per entry its tracks, its end time and, after a
//  flag saying whether it has one, its closing script.
//
//  Built by the script action, handed to the action manager, which triggers
//  it every frame. Main thread only.
//------------------------------------------------------------------------------
#include "actions/sequenceaction.h"
#include "conditions/timer/comparetimer.h"

namespace Actions
{
class TimedSequenceAction : public SequenceAction
{
    FOUNDATION_DECLARE_CLASS(TimedSequenceAction);

public:
    // one block of the time line
    struct TimedSequenceActionEntry
    {
        zArray<Ptr<Action>> tracks;       // each an Actions::SequenceAction; track k is element k-1
        double endTime = 0.0;             // seconds of "globalCutscene" at which the block ends
        Ptr<SequenceAction> closingScript;   // run at once when the block ends; may be null
    };

    TimedSequenceAction();
    ~TimedSequenceAction() override;

    // the whole script: an action list is unfolded two levels deep, each action reached goes
    // to AppendAction; the sequence takes the given action's entity when it has none
    void AppendActions(Action* action);
    // places one action on the time line (a mark closes the last block)
    void AppendAction(Action* action);

    // every block at once, tracks and closing scripts, until the cut-scene pauses
    void Execute() override;
    // not running: Start; else one step of the current block; false once the last has ended
    bool Trigger() override;
    // the continuous start, the hand-over of the deferred actions and the opening
    bool Start() override;
    void Finish() override;
    // seconds of the time line: the last mark's time on the cut-scene clock, less what the
    // clock has counted while the sequence runs (never below 0)
    double GetDuration() const override;
    // the state-machine hooks reach no block
    void Signal(int value) override;
    void Reset() override;
    void OnStateLeave() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    const zArray<TimedSequenceActionEntry>& GetEntries() const;
    // -1 before the start and after the end
    int GetCurrentEntry() const;
    const zArray<Ptr<Action>>& GetExecuteAfterActions() const;

private:
    // one frame of the current block; false when it has ended
    bool RunCurrentBlock();
    // a mark: closes the last block with its time and script, opens the next
    void AppendMark(Action* mark);
    // the mark's action script as one action list, its "executeafter" actions kept aside
    Ptr<SequenceAction> LoadMarkScript(const zString& script);
    // the script given the entity and executed, when there is one (held while it runs)
    void RunClosingScript(Ptr<SequenceAction> script);

    zArray<TimedSequenceActionEntry> timedSequenceActionEntries;
    int currentEntry;
    int spareIndex;
    zArray<Ptr<Action>> executeAfterActions;
    Ptr<Conditions::CompareTimer> clockReached;   // "globalCutscene" greaterOrEqual the block's end
};

//------------------------------------------------------------------------------
inline const zArray<TimedSequenceAction::TimedSequenceActionEntry>& TimedSequenceAction::GetEntries() const
{
    return this->timedSequenceActionEntries;
}

inline int TimedSequenceAction::GetCurrentEntry() const
{
    return this->currentEntry;
}

inline const zArray<Ptr<Action>>& TimedSequenceAction::GetExecuteAfterActions() const
{
    return this->executeAfterActions;
}
}
FOUNDATION_REGISTER_CLASS(Actions::TimedSequenceAction);
