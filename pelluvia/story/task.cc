/*
 * Runs one task of a quest tree: reads its row, moves it between its states and runs its open and
 * close actions. Load comes first, since SetState asserts a loaded task. SetState reads the
 * conditions, actions and children that the new state needs; Unlock, Close and Fail guard the
 * transition and add the actions or the walk over the children. Conditions are evaluated and
 * actions executed only after Assert has validated them. Any entry in its report makes the task
 * defective, after which its checks answer false and its actions no longer run.
 */
#include "story/task.h"

#include "db2/reader.h"
#include "db2/writer.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/logmanager.h"
#include "story/markupvalue.h"
#include "story/storyattributes.h"
#include "util/infolog.h"

FOUNDATION_IMPLEMENT_CLASS(Story::Task, "Task", Foundation::RefCounted);

namespace Story
{
// LoadSubTasks filters this table by parent GUID and ReadActions filters the action tables by task
// GUID, while SetState hands the condition tables to the condition blocks.
const char* const Task::TasksTable = "_Story_Tasks";
const char* const Task::OpenActionsTable = "_Story_TaskOpenActions";
const char* const Task::CloseActionsTable = "_Story_TaskCloseActions";
const char* const Task::OpenConditionsTable = "_Story_TaskOpenConditions";
const char* const Task::CloseConditionsTable = "_Story_TaskCloseConditions";

namespace
{
// the state texts, by state value
const char* const StateTexts[] = {"locked", "unlocked", "closed", "failed", "defective"};
}

//------------------------------------------------------------------------------
Task::Task() :
    state(0),
    isLoaded(false),
    subTasksLoaded(false),
    areActionsLoaded(false),
    hasOpenConditions(false),
    changed(false)
{
}

//------------------------------------------------------------------------------
Task::~Task()
{
}

//------------------------------------------------------------------------------
//  The row is read whole before the state is set: setting it may read further
//  rows of the same table through readers of its own.
//------------------------------------------------------------------------------
void Task::Load(Db2::Reader* dbReader)
{
    z_assert(0 != dbReader);
    // An object is loaded once; nothing here returns it to the unloaded state.
    z_assert(!this->IsLoaded());
    this->guid = dbReader->GetGuid(Attr::TaskGUID);
    this->id = dbReader->GetString(Attr::TaskId);
    this->parentGuid = dbReader->GetGuid(Attr::TaskParentGuid);
    this->title = dbReader->GetString(Attr::TaskTitle);
    this->openText = dbReader->GetString(Attr::TaskOpenText);
    this->closeText = dbReader->GetString(Attr::TaskCloseText);
    this->failedText = dbReader->GetString(Attr::TaskFailedText);
    // a story's tables may say what a task not yet begun is about; older tables have no column
    if (dbReader->HasAttr(Attr::TaskLockedText))
    {
        this->lockedText = dbReader->GetString(Attr::TaskLockedText);
    }
    this->targetEntity = dbReader->GetString(Attr::TaskTargetEntity);
    this->openConditionBlockGuid = dbReader->GetGuid(Attr::OpenConditionBlock);
    this->closeConditionBlockGuid = dbReader->GetGuid(Attr::CloseConditionBlock);
    this->openConditionRef = dbReader->GetGuid(Attr::OpenConditionRef);
    this->closeConditionRef = dbReader->GetGuid(Attr::CloseConditionRef);
    // Both GUIDs are needed: with a block but no reference, the task counts as having no open
    // conditions, and SetState by the same test loads none.
    this->hasOpenConditions = this->openConditionBlockGuid.IsValid() && this->openConditionRef.IsValid();
    // Both blocks exist from here on, even when there is nothing to load into them, so SetState,
    // Assert and the two condition checks use them without a null test.
    this->openConditions = ConditionBlock::Create();
    this->closeConditions = ConditionBlock::Create();
    // Has to be set before the state, because SetState asserts IsLoaded.
    this->isLoaded = true;

    const zString stateText = dbReader->GetString(Attr::TaskState);
    // Tested first because StringToState stops the program on an unknown text.
    if (IsStateString(stateText))
    {
        this->SetState(StringToState(stateText));
    }
    else
    {
        // a damaged or edited save: this task leaves play, the game goes on
        LogPrintf("Story::Task::Load(): task '%s' (TaskGUID %s) of '%s' has the unknown TaskState '%s'; "
                  "the task is defective\n",
                  this->id.Get(), this->guid.AsString().Get(), TasksTable, stateText.Get());
        this->SetState(Defective);
    }
}

//------------------------------------------------------------------------------
void Task::LoadSubTasks()
{
    // Works in two passes: the direct children are read from the rows naming this task as parent,
    // then each child loads its own. The whole subtree is therefore in memory afterwards, also
    // below locked children.
    z_assert(!this->AreSubTasksLoaded());
    Ptr<Db2::Reader> dbReader = Db2::Reader::Create();
    dbReader->SetTableName(TasksTable);
    dbReader->AddFilterAttribute(Attr::Attribute(Attr::TaskParentGuid, this->guid));
    // A table that does not open leaves the task without children, and the flag set at the end
    // keeps SetState and Fail from trying again.
    if (dbReader->Open())
    {
        for (int row = 0; row < dbReader->GetNumRows(); row++)
        {
            dbReader->SetToRow(row);
            Ptr<Task> task = Task::Create();
            task->Load(dbReader);
            this->AddSubTask(task);
        }
        dbReader->Close();
    }
    for (int i = 0; i < this->subTasks.Size(); i++)
    {
        Ptr<Task> child = this->subTasks[i];
        // A child whose saved state is "unlocked" has already read its children during its own
        // Load, through SetState, and a second call would trip the assertion above.
        if (!child->AreSubTasksLoaded())
        {
            child->LoadSubTasks();
        }
    }
    this->subTasksLoaded = true;
}

//------------------------------------------------------------------------------
void Task::Save(Db2::Writer* dbWriter)
{
    z_assert(0 != dbWriter);
    // The GUID tells which task the state belongs to. The caller begins and ends the row, as
    // SaveSubTasks does, and the changed mark stays until ClearChanged.
    dbWriter->SetGuid(Attr::TaskGUID, this->guid);
    dbWriter->SetString(Attr::TaskState, StateToString(this->GetState()));
}

//------------------------------------------------------------------------------
void Task::SaveSubTasks(Db2::Writer* dbWriter)
{
    z_assert(0 != dbWriter);
    z_assert(dbWriter->IsOpen());
    for (int i = 0; i < this->subTasks.Size(); i++)
    {
        Task* child = this->subTasks[i];
        // A child's row is ended before its own children are written, so rows do not nest: child A
        // with child B gives a complete row for A, then one for B. The row of this task itself is
        // left to the caller.
        dbWriter->BeginRow();
        child->Save(dbWriter);
        dbWriter->EndRow();
        child->SaveSubTasks(dbWriter);
    }
}

//------------------------------------------------------------------------------
void Task::AddSubTask(Task* t)
{
    z_assert(t);
    this->subTasks.Append(t);
}

//------------------------------------------------------------------------------
void Task::SetState(State s)
{
    // Sets the state without judging the transition and without running actions; those rules lie
    // in Unlock, Close and Fail.
    z_assert(this->IsLoaded());
    this->state = s;
    // Load also passes through here, so a freshly loaded task counts as changed until ClearChanged
    // is called.
    this->changed = true;
    if (Locked == s)
    {
        // A block loaded earlier is kept, so setting the same state again does not read the table
        // a second time.
        if (!this->openConditions->IsLoaded() && this->openConditionBlockGuid.IsValid() &&
            this->openConditionRef.IsValid())
        {
            this->openConditions->Load(this->openConditionBlockGuid, this->openConditionRef, OpenConditionsTable);
        }
    }
    else if (Unlocked == s)
    {
        // Everything an active task needs is read here: children for the walks, close conditions
        // for CheckCloseConditions, and both action lists. The closed, failed and defective states
        // read nothing, so a task loaded as closed has neither children nor actions in memory.
        if (!this->AreSubTasksLoaded())
        {
            this->LoadSubTasks();
        }
        if (!this->closeConditions->IsLoaded() && this->closeConditionBlockGuid.IsValid() &&
            this->closeConditionRef.IsValid())
        {
            this->closeConditions->Load(this->closeConditionBlockGuid, this->closeConditionRef, CloseConditionsTable);
        }
        // One flag covers both lists and is set even when no rows were found, which lets
        // RunActions tell a task without actions from one whose actions were not read.
        if (!this->areActionsLoaded)
        {
            this->closeActions = this->ReadActions(CloseActionsTable);
            this->openActions = this->ReadActions(OpenActionsTable);
            this->areActionsLoaded = true;
        }
    }
}

//------------------------------------------------------------------------------
zArray<Ptr<Actions::Action>> Task::ReadActions(const char* table) const
{
    z_assert(this->IsLoaded());
    zArray<Ptr<Actions::Action>> actions;
    Ptr<Db2::Reader> dbReader = Db2::Reader::Create();
    dbReader->SetTableName(table);
    dbReader->AddFilterAttribute(Attr::Attribute(Attr::TaskGUID, this->guid));
    // When the table does not open, the result is an empty list and the task simply has no such
    // actions.
    if (dbReader->Open())
    {
        for (int row = 0; row < dbReader->GetNumRows(); row++)
        {
            dbReader->SetToRow(row);
            const zArray<Ptr<Actions::Action>> rowActions =
                Actions::Action::CreateActionListFromString(dbReader->GetString(Attr::ActionContent));
            // A row's text can hold several commands. Two rows giving 2 and 1 actions make a list
            // of 3, kept in row order and executed in that order.
            for (int i = 0; i < rowActions.Size(); i++)
            {
                actions.Append(rowActions[i]);
            }
        }
        dbReader->Close();
    }
    return actions;
}

//------------------------------------------------------------------------------
zString Task::GetCurrentText() const
{
    switch (this->GetState())
    {
        case Unlocked:
            return this->openText;
        case Closed:
            return this->closeText;
        case Failed:
            return this->failedText;
        case Locked:
            // Without a text of its own a locked task falls through to the generic answer, "No
            // text available for current State: locked". A defective task gets the same sentence
            // with its own state.
            if (this->lockedText.IsValid())
            {
                return this->lockedText;
            }
            [[fallthrough]];
        default:
        {
            zString text;
            text.Format("No text available for current State: %s", StateToString(this->GetState()).Get());
            return text;
        }
    }
}

//------------------------------------------------------------------------------
void Task::Unlock()
{
    // Calls in any other state are ignored, so an unlocked task cannot run its open actions a
    // second time this way.
    if (Locked != this->GetState())
    {
        return;
    }
    // The state must change first: this reads the actions that RunActions insists on, and
    // HandleUnlock asserts the unlocked state.
    this->SetState(Unlocked);
    this->HandleUnlock();
}

//------------------------------------------------------------------------------
void Task::HandleUnlock()
{
    if (Defective == this->GetState())
    {
        return;
    }
    z_assert(this->GetState() == Task::Unlocked);
    this->RunActions(OpenActions);
    // open actions that failed their validation made the task Defective: it takes part in
    // nothing any more, its children stay as they are
    if (Unlocked == this->GetState())
    {
        this->UnlockEligibleSubTasks();
    }
}

//------------------------------------------------------------------------------
//  An Unlocked child ran its open actions when it was unlocked (or counts as
//  having run them when it was loaded in that state): running them again for
//  its parent would print journal entries twice or hand out items twice. Its
//  own children are examined, as a newly unlocked task's are.
//------------------------------------------------------------------------------
void Task::UnlockEligibleSubTasks()
{
    for (int i = 0; i < this->subTasks.Size(); i++)
    {
        Ptr<Task> child = this->subTasks[i];
        // The check can itself make the child defective when its conditions fail validation;
        // neither branch then applies and the child is passed over. Unlock goes on to the child's
        // own children through HandleUnlock, so no further walk is needed here.
        if ((Locked == child->GetState()) && child->CheckOpenConditions())
        {
            child->Unlock();
        }
        else if (Unlocked == child->GetState())
        {
            child->UnlockEligibleSubTasks();
        }
    }
}

//------------------------------------------------------------------------------
void Task::RunActions(AssertMode assertMode)
{
    if (Defective == this->GetState())
    {
        return;
    }
    // Only the change to unlocked reads the actions, so a task that never was unlocked stops here.
    z_assert2(this->areActionsLoaded, "No actions Loaded!");
    // The whole list is validated before the first action executes, so one bad action keeps all of
    // them from running instead of leaving the list half done.
    if (this->Assert(assertMode))
    {
        // the list is held: an action may change this task
        const zArray<Ptr<Actions::Action>> actions = (OpenActions == assertMode) ? this->openActions : this->closeActions;
        for (int i = 0; i < actions.Size(); i++)
        {
            actions[i]->Execute();
        }
    }
}

//------------------------------------------------------------------------------
void Task::Close()
{
    if (Unlocked != this->GetState())
    {
        return;
    }
    // The state changes before the close actions run, so an action that looks at this task finds
    // it closed, and a nested Close returns at the guard above. If the actions fail validation,
    // RunActions leaves the task defective instead of closed.
    this->SetState(Closed);
    this->RunActions(CloseActions);
}

//------------------------------------------------------------------------------
void Task::Fail()
{
    if (Unlocked != this->GetState())
    {
        return;
    }
    // Failing runs no actions, neither for this task nor for its children.
    this->SetState(Failed);
    if (!this->AreSubTasksLoaded())
    {
        this->LoadSubTasks();
    }
    for (int i = 0; i < this->subTasks.Size(); i++)
    {
        Ptr<Task> child = this->subTasks[i];
        // The guard at the top makes this affect unlocked children only: a locked or closed child
        // returns at once, and the walk does not go below it.
        child->Fail();
    }
}

//------------------------------------------------------------------------------
bool Task::CheckOpenConditions()
{
    if (Defective == this->GetState())
    {
        return false;
    }
    // Validation is repeated at each check. A report with entries makes the task defective here,
    // and the answer false keeps callers from unlocking it.
    if (!this->Assert(OpenConditions))
    {
        return false;
    }
    return this->openConditions->Evaluate();
}

//------------------------------------------------------------------------------
bool Task::CheckCloseConditions()
{
    if (Defective == this->GetState())
    {
        return false;
    }
    if (!this->Assert(CloseConditions))
    {
        return false;
    }
    // Callers have to test for the unlocked state first, as the loop below does for the children.
    z_assert(Task::Unlocked == this->GetState());
    // This is more than a query: children whose close conditions hold are closed and run their
    // close actions, even if this task then answers false. The recursion settles the deepest tasks
    // first, so a condition of this task that looks at a child sees the child's new state in the
    // same pass. Closing this task itself is left to the caller.
    for (int i = 0; i < this->subTasks.Size(); i++)
    {
        Ptr<Task> child = this->subTasks[i];
        if ((Unlocked == child->GetState()) && child->CheckCloseConditions())
        {
            child->Close();
        }
    }
    return this->closeConditions->Evaluate();
}

//------------------------------------------------------------------------------
void Task::UpdateSubTasks()
{
    for (int i = 0; i < this->subTasks.Size(); i++)
    {
        Ptr<Task> child = this->subTasks[i];
        if ((Locked == child->GetState()) && child->CheckOpenConditions())
        {
            child->Unlock();
        }
        // Reads the state again instead of using an else, so a child unlocked just above is walked
        // in this same pass, while one that turned defective is left out.
        if (Unlocked == child->GetState())
        {
            child->UpdateSubTasks();
        }
    }
}

//------------------------------------------------------------------------------
bool Task::Assert(AssertMode assertMode)
{
    // The test relies on OpenConditions being the first and CloseActions the last enumerator; a
    // mode added outside that range is refused here.
    if ((assertMode < OpenConditions) || (assertMode > CloseActions))
    {
        FatalError("Story::Task::Assert(AssertMode assertMode):\n\nNot supported assert mode!");
    }
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    const zString tag = AssertModeToTagString(assertMode);
    log->BeginSection(this->ReportSectionName());
    log->BeginSection("<" + tag + ">");
    // The results of the Validate calls are not used; what decides is whether the log holds
    // entries afterwards.
    switch (assertMode)
    {
        case OpenConditions:
            this->openConditions->Validate(log);
            break;
        case CloseConditions:
            this->closeConditions->Validate(log);
            break;
        case OpenActions:
        {
            for (int i = 0; i < this->openActions.Size(); i++)
            {
                this->openActions[i]->Validate(log);
            }
            for (int i = 0; i < this->subTasks.Size(); i++)
            {
                Ptr<Task> child = this->subTasks[i];
                if (child->IsLoaded())
                {
                    // The child's result is dropped on purpose of scope: it writes its own report
                    // and turns defective by itself, while this task's answer depends on its own
                    // actions alone. A child never unlocked has not read its actions yet, so its
                    // list is empty here.
                    child->Assert(assertMode);
                }
            }
            break;
        }
        case CloseActions:
        {
            for (int i = 0; i < this->closeActions.Size(); i++)
            {
                this->closeActions[i]->Validate(log);
            }
            for (int i = 0; i < this->subTasks.Size(); i++)
            {
                Ptr<Task> child = this->subTasks[i];
                // Closed and failed children can no longer run close actions, since Close acts
                // only on an unlocked task, so theirs are not checked.
                if (child->IsLoaded() && (Closed != child->GetState()) && (Failed != child->GetState()))
                {
                    child->Assert(assertMode);
                }
            }
            break;
        }
        default:
            FatalError("Story::Task::Assert(AssertMode assertMode):\n\nNot supported assert mode!");
    }
    // Sections are ended in the reverse order of their beginning, the mode's tag inside the
    // task's.
    log->EndSection("</" + tag + ">");
    log->EndSection("</Task>");
    if (!log->HasEntries())
    {
        return true;
    }

    log->SetDescription("Assertion of Task");
    log->SetSource("Story::Task::Assert(AssertMode)");
    log->SetLogLevel(Util::InfoLog::Error | Util::InfoLog::LevelDesign);
    if (Managers::LogManager::HasInstance() && Managers::LogManager::Instance()->IsActive())
    {
        Managers::LogManager::Instance()->PutLog(log);
    }
    else
    {
        // no log manager keeps reports now: the report still reaches the log file
        LogPrintf("%s", log->AsXml().Get());
    }
    LogMessage("Story::Task::Assert(Story::Task::AssertMode):\n\nErrors occured while asserting %s of task:\n\n"
               "Guid\t\t= '%s'\nId\t\t= '%s'\nTitle\t\t= '%s'\nParentGuid\t= '%s'\nState\t\t= '%s'\n\n"
               "For detailed information see log.\n",
               AssertModeToString(assertMode).Get(), this->guid.AsString().Get(), this->id.Get(), this->title.Get(),
               this->parentGuid.AsString().Get(), StateToString(this->GetState()).Get());
    // Comes last, so that the section name and the message above still show the state in which the
    // check failed. It also marks the task as changed.
    this->SetState(Defective);
    return false;
}

//------------------------------------------------------------------------------
//  "<Task Guid='%s' Id='%s' Title='%s' ParentGuid='%s' State='%s'>". All but
//  the state is made once, at the first check: the quest manager checks the
//  conditions of every active task each frame, and formatting the GUIDs
//  anew would cost more than the check.
//------------------------------------------------------------------------------
zString Task::ReportSectionName() const
{
    // The kept head stays right because GUIDs, id and title are assigned only in Load; code that
    // changes one of them later must clear the head as well. The state is appended on each call,
    // so a closed task's name ends in "State='closed'>".
    if (!this->reportSectionHead.IsValid())
    {
        this->reportSectionHead.Append("<Task Guid='");
        this->reportSectionHead.Append(this->guid.AsString());
        this->reportSectionHead.Append("' Id='");
        this->reportSectionHead.Append(MarkupValue(this->id));
        this->reportSectionHead.Append("' Title='");
        this->reportSectionHead.Append(MarkupValue(this->title));
        this->reportSectionHead.Append("' ParentGuid='");
        this->reportSectionHead.Append(this->parentGuid.AsString());
        this->reportSectionHead.Append("' State='");
    }
    zString name(this->reportSectionHead);
    name.Append(StateToString(this->GetState()));
    name.Append("'>");
    return name;
}

//------------------------------------------------------------------------------
bool Task::HasChanged() const
{
    if (this->changed)
    {
        return true;
    }
    // One changed task anywhere below is enough, and the search stops at the first.
    for (int i = 0; i < this->subTasks.Size(); i++)
    {
        if (this->subTasks[i]->IsLoaded() && this->subTasks[i]->HasChanged())
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
void Task::ClearChanged()
{
    this->changed = false;
    // Covers the same subtree as HasChanged; a mark left on a descendant would make the root
    // report a change again.
    for (int i = 0; i < this->subTasks.Size(); i++)
    {
        if (this->subTasks[i]->IsLoaded())
        {
            this->subTasks[i]->ClearChanged();
        }
    }
}

//------------------------------------------------------------------------------
Task* Task::FindTask(const zGuid& guid) const
{
    z_assert(this->IsLoaded());
    z_assert(guid.IsValid());
    // Searches depth first and does not compare this task itself. With children A and B, and C
    // below A, the order is A, C, B. The tree keeps ownership of the task returned, and 0 means
    // that none has the GUID.
    for (int i = 0; i < this->subTasks.Size(); i++)
    {
        Task* child = this->subTasks[i];
        if (child->GetGuid() == guid)
        {
            return child;
        }
        Task* found = child->IsLoaded() ? child->FindTask(guid) : 0;
        if (0 != found)
        {
            return found;
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
zString Task::StateToString(State s)
{
    // The range is tested before the value is used as an index. Subtracting Locked makes it the
    // first entry, so the order of the state texts has to follow the order of the enumerators.
    if ((s < Locked) || (s > Defective))
    {
        FatalError("Story::Task::StateToString():\n\nNot supported state!");
    }
    return StateTexts[s - Locked];
}

//------------------------------------------------------------------------------
Task::State Task::StringToState(const zString& s)
{
    for (int i = Locked; i <= Defective; i++)
    {
        // The text "closed" matches at the third entry, so the result is the state two after
        // Locked.
        if (s == StateTexts[i - Locked])
        {
            return static_cast<State>(i);
        }
    }
    FatalError("Story::Task::StringToState():\n\nNot supported state string: '%s'\n", s.Get());
    return Defective;
}

//------------------------------------------------------------------------------
bool Task::IsStateString(const zString& s)
{
    // Makes the same comparison as StringToState but answers false instead of stopping the
    // program, which is what Load needs for a text from a saved game.
    for (int i = Locked; i <= Defective; i++)
    {
        if (s == StateTexts[i - Locked])
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
zString Task::AssertModeToString(AssertMode assertMode)
{
    // These texts go into the message that Assert logs. A new mode needs a case here and in
    // AssertModeToTagString, or the failing check itself would end in the fatal error below.
    switch (assertMode)
    {
        case OpenConditions: return "open conditions";
        case CloseConditions: return "close conditions";
        case OpenActions: return "open actions";
        case CloseActions: return "close actions";
    }
    FatalError("Story::Task::AssertModeToString():\n\nNot supported assert mode!");
    return zString();
}

//------------------------------------------------------------------------------
zString Task::AssertModeToTagString(AssertMode assertMode)
{
    // Assert puts the text between angle brackets, so OpenActions begins the section
    // "<OPENACTIONS>" and ends it with "</OPENACTIONS>".
    switch (assertMode)
    {
        case OpenConditions: return "OPENCONDITIONS";
        case CloseConditions: return "CLOSECONDITIONS";
        case OpenActions: return "OPENACTIONS";
        case CloseActions: return "CLOSEACTIONS";
    }
    FatalError("Story::Task::AssertModeToTagString():\n\nNot supported assert mode!");
    return zString();
}
}
