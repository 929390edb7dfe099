/*
 * Shows the quest manager's quests as a tree of tasks, one state at a time, with the text of the
 * chosen task beside it. Events and task changes do not touch the tree themselves: they set a
 * refresh flag, and the next frame rebuilds the list from the quest manager. Each frame of the
 * tree is named by its task's GUID, and this name is the link in both directions: from task to
 * frame while the tree is built, and from the selected frame back to its task when its text is
 * shown. Open must have found the tree and the text view before either is used.
 */
#include "ui/story/vekquestlogwindow.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/questmanager.h"
#include "managers/story/vekquestmanager.h"
#include "story/task.h"
#include "ui/directoryframe.h"
#include "ui/directorylister.h"
#include "ui/textbutton.h"
#include "ui/textlabel.h"
#include "ui/textview.h"
#include "util/zguid.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekQuestLogWindow, "UI::VekQuestLogWindow", UI::Window);

namespace UI
{
namespace
{
// the filter events and the task state each chooses
struct Filter
{
    // One table serves both directions: OnEvent compares an incoming event with this text,
    // ShowFilterTabs compares the event a button sends. "UnLocked" picks a tab, while "UnLock" in
    // OnEvent changes the selected task.
    const char* event;
    int state;
};
const Filter Filters[] = {{"UnLocked", Story::Task::Unlocked},
                          {"Closed", Story::Task::Closed},
                          {"Failed", Story::Task::Failed},
                          {"Locked", Story::Task::Locked}};

// the frame of the name at or below the frame, shown with all its parents; null when none
DirectoryFrame* FindShown(DirectoryFrame* frame, const zString& name)
{
    // A hidden frame ends the search for its whole branch, so a subtask under a quest the filter
    // has hidden is not found, even if its own frame is still marked visible.
    if (!frame->IsVisible())
    {
        return nullptr;
    }
    if (frame->GetName() == name)
    {
        return frame;
    }
    for (int i = 0; i < frame->GetNumChildFrames(); i++)
    {
        if (DirectoryFrame* found = FindShown(frame->GetChildFrameAt(i), name))
        {
            return found;
        }
    }
    return nullptr;
}
}

//------------------------------------------------------------------------------
VekQuestLogWindow::VekQuestLogWindow() :
    filterState(Story::Task::Unlocked),
    refreshPending(true),
    closeRequested(false)
{
}

//------------------------------------------------------------------------------
VekQuestLogWindow::~VekQuestLogWindow()
{
    // In a destructor this call runs this class's own Close, while the members it releases still
    // exist.
    if (this->IsOpen())
    {
        this->Close();
    }
}

//------------------------------------------------------------------------------
//  The elements come with each opening (the window's tree is built anew).
//  Every opening shows the open quests first, whichever tab was chosen when
//  the log was last put away.
//------------------------------------------------------------------------------
void VekQuestLogWindow::Open()
{
    z_assert2(!this->IsOpen(), "!this->IsOpen()");
    this->closeRequested = false;
    this->filterState = Story::Task::Unlocked;
    Window::Open();
    Element* lister = this->GetCanvas()->FindChildElement("TaskLister");
    Element* details = this->GetCanvas()->FindChildElement("DetailsEntry");
    // The type checks make the casts below valid. If either element fails, both members stay null,
    // and RefreshTaskList and ShowSelection return early on that.
    if (!lister || !lister->IsA(UI::DirectoryLister::RTTI) || !details || !details->IsA(UI::TextView::RTTI))
    {
        // the log stays open undrawn rather than stopping the game
        LogPrintf("VekQuestLogWindow: '%s' lacks its tree \"TaskLister\" or its text \"DetailsEntry\"\n",
                  this->GetResourceName().Get());
        this->refreshPending = false;
        return;
    }
    this->taskLister = static_cast<DirectoryLister*>(lister);
    this->detailsEntry = static_cast<TextView*>(details);
    this->detailsEntry->SetAlignment(Util::TextRenderer::Left);
    this->detailsEntry->SetAlwaysShowSlider(true);
    this->detailsEntry->SetTextColor(vector4(1.0f, 1.0f, 1.0f, 1.0f));
    // The filter was set directly above, not through SetFilterState, so the tabs have to be
    // brought in line here.
    this->ShowFilterTabs();
    this->refreshPending = true;
}

//------------------------------------------------------------------------------
void VekQuestLogWindow::Close()
{
    this->taskLister = nullptr;
    this->detailsEntry = nullptr;
    this->selection = nullptr;
    this->closeRequested = false;
    Window::Close();
}

//------------------------------------------------------------------------------
void VekQuestLogWindow::SetFilterState(int state)
{
    // Choosing the state already shown needs no rebuild. The tabs are still set below, so that a
    // click on the chosen toggle cannot leave it released.
    if (state != this->filterState)
    {
        this->filterState = state;
        this->refreshPending = true;
    }
    this->ShowFilterTabs();
}

//------------------------------------------------------------------------------
void VekQuestLogWindow::TaskChanged()
{
    // A closed log needs no mark, since Open asks for a refresh itself. Several changes before the
    // next frame cost one rebuild.
    if (this->IsOpen())
    {
        this->refreshPending = true;
    }
}

//------------------------------------------------------------------------------
//  The tabs are the resource's buttons that send a filter's event; made
//  toggles, so that the chosen one stays pressed after its click.
//------------------------------------------------------------------------------
void VekQuestLogWindow::ShowFilterTabs()
{
    // SetFilterState does not check that the window is open, so there may be no canvas yet.
    if (!this->GetCanvas())
    {
        return;
    }
    Canvas* canvas = this->GetCanvas();
    // Only direct children of the canvas are looked at; a tab button nested in another element
    // would not be set.
    for (int i = 0; i < canvas->GetNumChildElements(); i++)
    {
        Element* e = canvas->GetChildElementAt(i);
        if (!e->IsA(TextButton::RTTI))
        {
            continue;
        }
        TextButton* button = static_cast<TextButton*>(e);
        for (const Filter& f : Filters)
        {
            if (button->GetEvent() == f.event)
            {
                button->SetToggleMode(true);
                // With the filter at Closed, the button sending "Closed" is pressed and those of
                // the other three states are released.
                button->SetPressed(f.state == this->filterState);
            }
        }
    }
}

//------------------------------------------------------------------------------
vector4 VekQuestLogWindow::StateColor(int state)
{
    // Colours the subtasks only: AddTaskTree gives top quests plain white, as the filter already
    // tells their state.
    switch (state)
    {
        case Story::Task::Locked:
            return vector4(0.7f, 0.7f, 0.7f, 1.0f);
        case Story::Task::Unlocked:
            return vector4(1.0f, 1.0f, 1.0f, 1.0f);
        case Story::Task::Closed:
            return vector4(0.08f, 0.8f, 0.15f, 1.0f);
        case Story::Task::Failed:
            return vector4(1.0f, 0.5f, 0.0f, 1.0f);
        case Story::Task::Defective:
            return vector4(0.0f, 0.0f, 1.0f, 1.0f);
        default:
            return vector4(0.0f, 1.0f, 1.0f, 1.0f);
    }
}

//------------------------------------------------------------------------------
zString VekQuestLogWindow::DetailsOf(Story::Task* task)
{
    z_assert(task);
    zString text = task->GetCurrentText();
    // The conversion works on the local string, and the label titles in AddTaskTree get the same
    // one.
    text.Utf8ToAnsi();
    return text;
}

//------------------------------------------------------------------------------
void VekQuestLogWindow::RefreshTaskList()
{
    if (!this->taskLister.isvalid())
    {
        return;
    }
    // This reference keeps the task at hand after the member is cleared, so that it can be chosen
    // again at the end.
    const Ptr<Story::Task> selected = this->selection;
    this->taskLister->SetSelectedFrame(nullptr);
    // Cleared by hand because ShowSelection, finding no selected frame, returns without touching
    // the member.
    this->selection = nullptr;
    if (!Managers::QuestManager::HasInstance())
    {
        return;
    }
    // a copy: the quests do not change while the tree is built, but the lister's events may
    const zArray<Ptr<Story::Task>> quests = Managers::QuestManager::Instance()->GetQuests();
    for (int i = 0; i < quests.Size(); i++)
    {
        this->AddTaskTree(quests[i], nullptr);
    }
    // the task the player chose stays chosen while it shows: its text as it reads now
    DirectoryFrame* frame = selected.isvalid() ? this->FindShownFrame(selected) : nullptr;
    if (frame && this->taskLister.isvalid())
    {
        // This selects only the frame; the selection member is set again in ShowSelection, which
        // runs on the lister's selection event.
        this->taskLister->SetSelectedFrame(frame);
    }
}

//------------------------------------------------------------------------------
DirectoryFrame* VekQuestLogWindow::FindShownFrame(Story::Task* task) const
{
    const zString name = task->GetGuid().AsString();
    DirectoryLister* lister = this->taskLister.get_unsafe();
    for (int i = lister->GetFirstEntry(); i < lister->GetNumChildElements(); i++)
    {
        Element* e = lister->GetChildElementAt(i);
        DirectoryFrame* found = e->IsA(DirectoryFrame::RTTI) ? FindShown(static_cast<DirectoryFrame*>(e), name) : 0;
        if (found)
        {
            return found;
        }
    }
    return nullptr;
}

//------------------------------------------------------------------------------
void VekQuestLogWindow::AddTaskTree(Story::Task* task, DirectoryFrame* parent)
{
    const zString name = task->GetGuid().AsString();
    Element* owner = parent ? static_cast<Element*>(parent) : static_cast<Element*>(this->taskLister.get());
    Element* found = owner->FindChildElement(name);
    DirectoryFrame* frame =
        (found && found->IsA(DirectoryFrame::RTTI)) ? static_cast<DirectoryFrame*>(found) : nullptr;
    // The filter judges top quests only. Under Closed, a closed quest lists its failed subtask
    // too, in that state's colour, while an open quest with a closed subtask is left out. An
    // existing frame is hidden rather than removed, and is found by name and shown again when its
    // quest next matches.
    if ((int(task->GetState()) != this->filterState) && !parent)
    {
        if (frame)
        {
            frame->SetVisible(false);
        }
        return;
    }
    if (!frame)
    {
        frame = this->taskLister->CreateDirectoryFrame(name, parent);
    }
    else if (!parent)
    {
        frame->SetVisible(true);
    }
    const zArray<Ptr<Story::Task>>& subTasks = task->GetSubTasks();
    // Subtasks pass this frame as parent, so they skip the filter and are looked up below it.
    for (int i = 0; i < subTasks.Size(); i++)
    {
        this->AddTaskTree(subTasks[i], frame);
    }
    TextLabel* label = frame->GetTextLabel();
    if (label)
    {
        zString title = task->GetTitle();
        title.Utf8ToAnsi();
        // Colour and title are set on reused frames as well, which is how a changed state or text
        // reaches the tree.
        label->SetColor(parent ? StateColor(task->GetState()) : vector4(1.0f, 1.0f, 1.0f, 1.0f));
        label->SetText(title);
    }
}

//------------------------------------------------------------------------------
//  A frame whose name names no task (a frame of a quest since removed) shows
//  nothing: logged, the selection stays empty.
//------------------------------------------------------------------------------
void VekQuestLogWindow::ShowSelection()
{
    if (!this->detailsEntry.isvalid() || !this->taskLister.isvalid())
    {
        return;
    }
    // Cleared before the checks below, so an entry without a task leaves no earlier text standing.
    this->detailsEntry->Clear();
    DirectoryFrame* frame = this->taskLister->GetSelectedFrame();
    if (!frame)
    {
        return;
    }
    const zString& name = frame->GetName();
    Story::Task* task = nullptr;
    // The name is tested before it is parsed, as a frame need not carry a GUID.
    if (zGuid::IsGuidString(name) && Managers::QuestManager::HasInstance())
    {
        task = Managers::QuestManager::Instance()->FindTask(zGuid::FromString(name));
    }
    if (!task)
    {
        LogPrintf("VekQuestLogWindow: the selected entry '%s' names no task\n", name.Get());
        this->selection = nullptr;
        return;
    }
    this->selection = task;
    this->detailsEntry->AppendText(DetailsOf(task), zString());
    // A task chosen under another tab is shown here, but the quest manager's own selection stays
    // as it was.
    if ((Story::Task::Unlocked == this->filterState) && Managers::VekQuestManager::HasInstance())
    {
        Managers::VekQuestManager::Instance()->SetQuestLogSelection(task);
    }
}

//------------------------------------------------------------------------------
void VekQuestLogWindow::OnEvent(Event* e)
{
    z_assert2(e, "e");
    // Handling the event may drop the last other reference to the window, and members are still
    // used down to the final call.
    Ptr<VekQuestLogWindow> keep(this);
    const zString& name = e->GetEventName();
    if (name == "CloseWindow")
    {
        // Closing goes through the quest manager rather than straight to Close, and only while it
        // counts the log as open.
        if (Managers::QuestManager::HasInstance() && Managers::QuestManager::Instance()->IsQuestLogOpen())
        {
            Managers::QuestManager::Instance()->CloseQuestLog();
        }
    }
    if (name == "UI_DLITEM_SEL")
    {
        this->ShowSelection();
    }
    for (const Filter& f : Filters)
    {
        if (name == f.event)
        {
            this->SetFilterState(f.state);
        }
    }
    // the story's own verbs on the selected task; whether a player gets buttons that send them is
    // the resource's choice (the sample's log has none)
    if (this->selection.isvalid())
    {
        // Held locally because a verb may lead to the selection being cleared while the task is
        // still running it.
        Ptr<Story::Task> task = this->selection;
        if (name == "UnLock")
        {
            task->Unlock();
        }
        else if (name == "Fail")
        {
            task->Fail();
        }
        else if (name == "Close")
        {
            task->Close();
        }
    }
    Window::OnEvent(e);
}

//------------------------------------------------------------------------------
void VekQuestLogWindow::OnFrame()
{
    // Closing comes before a pending refresh, which would otherwise fill a tree about to be
    // dropped.
    if (this->closeRequested)
    {
        this->Close();
        return;
    }
    if (this->refreshPending && this->IsOpen())
    {
        this->RefreshTaskList();
        this->refreshPending = false;
    }
    Window::OnFrame();
}
}
