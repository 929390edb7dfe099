/*
 * Builds and plays a cut-scene as a list of blocks that end at set times on one timer. During
 * building, AppendAction puts each action into the opening, a track of the last block or the
 * deferred list, and a mark closes the last block and adds another. During play, Trigger calls
 * Start once, then steps the block at currentEntry through RunCurrentBlock until the index passes
 * the last entry; Execute runs the blocks without waiting. Actions run from a block may finish
 * this sequence, so running and currentEntry are checked again after them. Building has to be
 * complete before Start.
 */
#include "actions/cutscene/timedsequenceaction.h"

#include "actions/actionlist.h"
#include "actions/cutscene/cutscenewaitfortimer.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/dialogmanager.h"
#include "managers/variables/vektimermanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::TimedSequenceAction, "Actions::TimedSequenceAction", Actions::SequenceAction);

namespace Actions
{
namespace
{
const char* const SequenceCutsceneTimer = "globalCutscene";

bool IsExecutedAfter(Action* action)
{
    return action->IsA(VekAction::RTTI) && static_cast<VekAction*>(action)->GetExecuteAfter();
}
}

//------------------------------------------------------------------------------
//  A new time line: the opening (an empty script, no tracks) and the first
//  timed block with one empty track.
//------------------------------------------------------------------------------
TimedSequenceAction::TimedSequenceAction() :
    currentEntry(-1),
    spareIndex(-1)
{
    // Entry 0 has a script but no tracks; entry 1 has one empty track and an end time of 0 until
    // the first mark sets it. AppendAction relies on this layout: the last index is 1 just as long
    // as no mark has been met.
    TimedSequenceActionEntry opening;
    opening.closingScript = SequenceAction::Create();
    this->timedSequenceActionEntries.Append(opening);
    TimedSequenceActionEntry first;
    first.tracks.Append(Ptr<Action>(SequenceAction::Create()));
    this->timedSequenceActionEntries.Append(first);

    this->clockReached = Conditions::CompareTimer::Create();
    this->clockReached->SetTimer(SequenceCutsceneTimer);
    this->clockReached->SetOperator("greaterOrEqual");
    // The same condition is asked again for every block, so a true answer must leave the timer
    // running.
    this->clockReached->SetTerminateTimerIfTrue(false);
}

TimedSequenceAction::~TimedSequenceAction()
{
}

//------------------------------------------------------------------------------
void TimedSequenceAction::AppendActions(Action* action)
{
    z_assert(0 != action);
    Ptr<Action> held(action);
    if (action->IsA(ActionList::RTTI))
    {
        // Given [a, [b, [c, d]]], AppendAction gets a, then b, then the list [c, d] as one action.
        const zArray<Ptr<Action>> listed = static_cast<ActionList*>(action)->GetActions();
        for (int i = 0; i < listed.Size(); i++)
        {
            if (listed[i]->IsA(ActionList::RTTI))
            {
                const zArray<Ptr<Action>> inner = static_cast<ActionList*>(listed[i].get())->GetActions();
                for (int j = 0; j < inner.Size(); j++)
                {
                    this->AppendAction(inner[j]);
                }
            }
            else
            {
                this->AppendAction(listed[i]);
            }
        }
    }
    else
    {
        this->AppendAction(action);
    }
    if (action->HasEntity() && !this->HasEntity())
    {
        this->SetEntity(action->GetEntity());
    }
}

//------------------------------------------------------------------------------
//  A track below -1 is not a track: it is read as none, the same as -1 and
//  0, rather than indexing below the block's first track.
//------------------------------------------------------------------------------
void TimedSequenceAction::AppendAction(Action* action)
{
    z_assert(0 != action);
    Ptr<Action> held(action);
    // Tested before the mark and the track, so a deferred action may stand anywhere in the script
    // and its track number is ignored.
    if (IsExecutedAfter(action))
    {
        this->executeAfterActions.Append(held);
        return;
    }
    if (action->IsA(CutsceneWaitForTimer::RTTI))
    {
        this->AppendMark(action);
        return;
    }
    z_assert2(this->timedSequenceActionEntries.Size() != 0,
              "TimedSequenceAction::AppendAction: first action must be an CutsceneWaitForTimer action");
    const int last = this->timedSequenceActionEntries.Size() - 1;
    const int track = action->IsA(VekAction::RTTI) ? static_cast<VekAction*>(action)->GetTrack() : -1;
    if (track < 1)
    {
        // The opening runs before the first block. Once a mark has raised the last index to 2, an
        // untracked action would play far earlier than its place in the script says, so it stops
        // the program.
        if (1 != last)
        {
            FatalError("TimedSequenceAction: track=0 after PreaDef Script");
        }
        this->timedSequenceActionEntries[0].closingScript->AppendAction(action);
        return;
    }
    zArray<Ptr<Action>>& tracks = this->timedSequenceActionEntries[last].tracks;
    // Track 3 on a block with one track adds two empty sequences, and the action goes to element
    // 2.
    while (tracks.Size() < track)
    {
        tracks.Append(Ptr<Action>(SequenceAction::Create()));
    }
    static_cast<SequenceAction*>(tracks[track - 1].get())->AppendAction(action, true);
}

void TimedSequenceAction::AppendMark(Action* action)
{
    const CutsceneWaitForTimer* mark = static_cast<CutsceneWaitForTimer*>(action);
    const double time = mark->GetTime();
    Ptr<SequenceAction> closing =
        mark->GetScript().IsValid() ? this->LoadMarkScript(mark->GetScript()) : Ptr<SequenceAction>(SequenceAction::Create());

    // The new block starts with the mark's own time as its end, which the next mark is compared
    // with. Marks at 5 and 12 leave entry 1 ending at 5, entry 2 at 12, and a last entry 3 that
    // also holds 12 and is therefore due the moment it is reached.
    TimedSequenceActionEntry next;
    next.endTime = time;
    this->timedSequenceActionEntries.Append(next);
    const int d = this->timedSequenceActionEntries.Size() - 1;
    if (d < 1)
    {
        FatalError("TimedSequenceAction: cutscene timedSequenceActionEntries are empty");
    }
    // Taken after the append, since growing the array could leave an older reference dangling.
    TimedSequenceActionEntry& closed = this->timedSequenceActionEntries[d - 1];
    // Equal times pass and give a block of no length; only a step back in time is fatal.
    if (time < closed.endTime)
    {
        FatalError("TimedSequenceAction: cutscene-sync timestamp is smaller then previous timestamp");
    }
    closed.endTime = time;
    closed.closingScript = closing;
    this->timedSequenceActionEntries[d].tracks.Append(Ptr<Action>(SequenceAction::Create()));
}

//------------------------------------------------------------------------------
//  The behaviour script manager builds a script as an action list, whose
//  first element may be the list of the script's start statement.
//------------------------------------------------------------------------------
Ptr<SequenceAction> TimedSequenceAction::LoadMarkScript(const zString& script)
{
    zArray<zString> names;
    names.Append(script);
    const zArray<Ptr<Action>> actions = Managers::BehaviourScriptManager::Instance()->LoadActionScripts(names);
    z_assert(1 == actions.Size());
    z_assert(actions[0]->IsA(Actions::VekAction::RTTI));
    Action* scriptAction = actions[0].get();
    z_assert(scriptAction);
    zArray<Ptr<Action>> elements;
    if (scriptAction->IsA(ActionList::RTTI))
    {
        elements = static_cast<ActionList*>(scriptAction)->GetActions();
    }
    else
    {
        elements.Append(actions[0]);
    }
    if (!elements.IsEmpty() && elements[0]->IsA(ActionList::RTTI))
    {
        Action* scriptAction2 = elements[0].get();
        z_assert(scriptAction2);
        elements = static_cast<ActionList*>(scriptAction2)->GetActions();
    }
    zArray<Ptr<Action>> timed;
    for (int i = 0; i < elements.Size(); i++)
    {
        // A deferred action must not run with the mark. It joins those of the main script, and
        // Start hands them over together, so marks have to be loaded before Start.
        if (IsExecutedAfter(elements[i]))
        {
            this->executeAfterActions.Append(elements[i]);
        }
        else
        {
            timed.Append(elements[i]);
        }
    }
    Ptr<SequenceAction> closing = SequenceAction::Create();
    Ptr<ActionList> list = ActionList::Create();
    list->SetActions(timed);
    closing->AppendAction(list.get());
    return closing;
}

//------------------------------------------------------------------------------
//  The opening runs in the call that starts the sequence, which the action
//  manager makes when it takes the sequence over.
//------------------------------------------------------------------------------
bool TimedSequenceAction::Start()
{
    // Keeps the object alive to the end of the call, even if the opening makes its last owner let
    // go of it.
    Ptr<TimedSequenceAction> self(this);
    const bool started = ContinuousAction::Start();
    this->currentEntry = 0;
    // Handed over before the opening runs, so the manager already has them should the opening end
    // the cut-scene.
    if (!this->executeAfterActions.IsEmpty())
    {
        Managers::VekCutsceneManager::Instance()->SetDeferredActions(this->executeAfterActions);
    }
    // a sequence read back from a damaged save may hold no entry at all: it ends at its next step
    if (!this->timedSequenceActionEntries.IsEmpty())
    {
        // Taken out of the entry before it runs, so a later Execute or a save made from now on
        // does not contain the opening again.
        Ptr<SequenceAction> opening = this->timedSequenceActionEntries[0].closingScript;
        this->timedSequenceActionEntries[0].closingScript = 0;
        this->RunClosingScript(opening);
    }
    this->currentEntry = 1;
    return started;
}

bool TimedSequenceAction::Trigger()
{
    if (!this->running)
    {
        return this->Start();
    }
    Ptr<TimedSequenceAction> self(this);
    if ((this->currentEntry >= 0) && (this->currentEntry < this->timedSequenceActionEntries.Size()))
    {
        if (this->RunCurrentBlock())
        {
            return true;
        }
        // False from the block means it ended or the sequence changed under it. With four entries,
        // index 3 becomes 4 after the last block, this test fails and the sequence finishes in the
        // same frame; a lower index waits for the next frame.
        if (this->running && (this->currentEntry >= 0) &&
            (this->currentEntry < this->timedSequenceActionEntries.Size()))
        {
            return true;
        }
    }
    if (this->running)
    {
        this->Finish();
    }
    return false;
}

//------------------------------------------------------------------------------
//  The blocks are no children of the sequence: the time line, not the
//  children's own durations, says how long the cut-scene runs.
//------------------------------------------------------------------------------
double TimedSequenceAction::GetDuration() const
{
    double end = 0.0;
    for (int i = 0; i < this->timedSequenceActionEntries.Size(); i++)
    {
        end = (this->timedSequenceActionEntries[i].endTime > end) ? this->timedSequenceActionEntries[i].endTime : end;
    }
    // With the last mark at 12 and the clock at 4.5 the result is 7.5; at 13 it is 0. Before the
    // start, or without the timer, it is the full 12.
    if (this->running && Managers::VekTimerManager::HasInstance() &&
        Managers::VekTimerManager::Instance()->HasTimer(SequenceCutsceneTimer))
    {
        end -= Managers::VekTimerManager::Instance()->GetTimerTime(SequenceCutsceneTimer);
    }
    return (end > 0.0) ? end : 0.0;
}

//------------------------------------------------------------------------------
//  A track's step may end the cut-scene, which finishes or executes this
//  sequence: the block is looked up anew after every step and the frame ends
//  when the sequence moved on under it.
//------------------------------------------------------------------------------
bool TimedSequenceAction::RunCurrentBlock()
{
    Managers::VekTimerManager* timers = Managers::VekTimerManager::Instance();
    if (timers->HasTimer(SequenceCutsceneTimer) && timers->IsTimerPaused(SequenceCutsceneTimer))
    {
        // With a dialog open the block stays current and its tracks get no step. A missing dialog
        // manager counts as no dialog, and the timer is continued.
        if (Managers::DialogManager::HasInstance() && Managers::DialogManager::Instance()->IsDialogActive())
        {
            return true;
        }
        timers->ContinueTimer(SequenceCutsceneTimer);
    }
    const int entry = this->currentEntry;
    // The clock is asked before the tracks are stepped, so in the frame that reaches the end time
    // the closing script runs and the tracks get no further step.
    this->clockReached->SetValue(float(this->timedSequenceActionEntries[entry].endTime));
    if (this->clockReached->Evaluate())
    {
        Ptr<SequenceAction> closing = this->timedSequenceActionEntries[entry].closingScript;
        this->timedSequenceActionEntries[entry].closingScript = 0;
        this->RunClosingScript(closing);
        // The script may have finished the sequence, which sets the index to -1; advancing it then
        // would point it at the opening.
        if (this->running && (this->currentEntry == entry))
        {
            this->currentEntry++;
        }
        return false;
    }
    int i = 0;
    while (i < this->timedSequenceActionEntries[entry].tracks.Size())
    {
        Ptr<Action> track = this->timedSequenceActionEntries[entry].tracks[i];
        track->SetEntity(this->GetEntity());
        const bool runs = track->Trigger();
        if (!this->running || (this->currentEntry != entry))
        {
            return false;
        }
        zArray<Ptr<Action>>& tracks = this->timedSequenceActionEntries[entry].tracks;
        // A finished track is erased only if it still stands where it was taken from. Erasing
        // leaves i as it is: with A, B, C and B done at 1, C moves to 1 and is stepped next, in
        // the same frame. Track k is thus sure to be at k-1 only until the first track finishes.
        if (runs || (i >= tracks.Size()) || (tracks[i] != track))
        {
            i++;
        }
        else
        {
            tracks.Erase(i);
        }
    }
    return true;
}

void TimedSequenceAction::RunClosingScript(Ptr<SequenceAction> script)
{
    if (script.isvalid())
    {
        script->SetEntity(this->GetEntity());
        script->Execute();
    }
}

//------------------------------------------------------------------------------
//  Skipping the cut-scene: every block on copies of the entries, so that the
//  blocks keep what they hold. A block that pauses the cut-scene is the last
//  run now and is taken off the time line.
//------------------------------------------------------------------------------
void TimedSequenceAction::Execute()
{
    this->AssertValid();
    Ptr<TimedSequenceAction> self(this);
    // The copies share the actions but have arrays of their own, so the loops stay valid if an
    // action changes the sequence. Finished tracks and closing scripts already run are gone from
    // the entries, so a skip halfway does not repeat them.
    const zArray<TimedSequenceActionEntry> entries = this->timedSequenceActionEntries;
    Managers::VekCutsceneManager* cutscenes =
        Managers::VekCutsceneManager::HasInstance() ? Managers::VekCutsceneManager::Instance() : 0;
    for (int i = 0; i < entries.Size(); i++)
    {
        for (int t = 0; t < entries[i].tracks.Size(); t++)
        {
            entries[i].tracks[t]->SetEntity(this->GetEntity());
            entries[i].tracks[t]->Execute();
        }
        // the participants apply what the block asked of them before the next block asks more
        if (0 != cutscenes)
        {
            cutscenes->ExecuteParticipantsForcedActions();
        }
        this->RunClosingScript(entries[i].closingScript);
        if (0 != cutscenes)
        {
            cutscenes->ExecuteParticipantsForcedActions();
        }
        if ((0 != cutscenes) && cutscenes->IsCutscenePaused())
        {
            if (i < this->timedSequenceActionEntries.Size())
            {
                this->timedSequenceActionEntries.Erase(i);
            }
            return;
        }
    }
}

void TimedSequenceAction::Finish()
{
    // The index of -1 also tells a RunCurrentBlock still on the stack that its entry is no longer
    // current.
    this->currentEntry = -1;
    this->executeAfterActions.Clear();
    SequenceAction::Finish();
}

//------------------------------------------------------------------------------
void TimedSequenceAction::Signal(int)
{
}

void TimedSequenceAction::Reset()
{
}

void TimedSequenceAction::OnStateLeave()
{
}

//------------------------------------------------------------------------------
//  Each end time is followed by a flag saying whether a closing script
//  follows, so that the blocks still ahead keep their scripts when read back.
//------------------------------------------------------------------------------
void TimedSequenceAction::Write(Story::ActionReader& reader)
{
    SequenceAction::Write(reader);
    reader.WriteInt(this->currentEntry);
    reader.WriteInt(this->spareIndex);
    reader.WriteInt(this->timedSequenceActionEntries.Size());
    for (int i = 0; i < this->timedSequenceActionEntries.Size(); i++)
    {
        const TimedSequenceActionEntry& entry = this->timedSequenceActionEntries[i];
        // Finished tracks have been erased, so just the remaining ones are counted and come back
        // after loading.
        reader.WriteInt(entry.tracks.Size());
        for (int t = 0; t < entry.tracks.Size(); t++)
        {
            entry.tracks[t]->Write(reader);
        }
        reader.WriteFloat(float(entry.endTime));
        reader.WriteBool(entry.closingScript.isvalid());
        if (entry.closingScript.isvalid())
        {
            entry.closingScript->Write(reader);
        }
    }
}

void TimedSequenceAction::Read(Story::ActionReader& reader)
{
    SequenceAction::Read(reader);
    this->currentEntry = reader.ReadInt();
    this->spareIndex = reader.ReadInt();
    // The constructor has already made two entries; left in place, they would stand before the
    // saved ones and currentEntry would point at the wrong block.
    this->timedSequenceActionEntries.Clear();
    const int numEntries = reader.ReadInt();
    for (int i = 0; (i < numEntries) && !reader.HasFailed(); i++)
    {
        TimedSequenceActionEntry entry;
        const int numTracks = reader.ReadInt();
        // A count of -1 would skip the loop below and pass for a block without tracks.
        if (numTracks < 0)
        {
            reader.Refuse("timed sequence: negative track count");
            return;
        }
        for (int t = 0; (t < numTracks) && !reader.HasFailed(); t++)
        {
            Ptr<Action> track = reader.ReadAction();
            if (track.isvalid())
            {
                entry.tracks.Append(track);
            }
        }
        entry.endTime = reader.ReadFloat();
        if (reader.ReadBool())
        {
            Ptr<Action> closing = reader.ReadAction();
            if (!closing.isvalid())
            {
                // damaged text: the reader has failed and says why
                return;
            }
            // Checked before the cast, since the saved text may hold another kind of action here.
            if (!closing->IsA(SequenceAction::RTTI))
            {
                reader.Refuse("timed sequence: a closing script is no sequence");
                return;
            }
            entry.closingScript = static_cast<SequenceAction*>(closing.get());
        }
        this->timedSequenceActionEntries.Append(entry);
    }
    // an index a game never writes would run a block that is not there
    if (!reader.HasFailed() && ((numEntries < 0) || (this->currentEntry < -1) || (this->currentEntry > numEntries)))
    {
        // With 4 entries the index may run from -1, not playing, to 4, past the last block. A
        // negative entry count ends here too, as the loop above never ran for it.
        reader.Refuse("timed sequence: entry index out of range");
    }
}
}
