#include "ui/story/vekquestlogwindow.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/questmanager.h"
#include "managers/story/vekquestmanager.h"
#include "story/task.h"
#include "ui/directoryframe.h"
#include "ui/directorylister.h"
#include "ui/textlabel.h"
#include "ui/textview.h"
#include "util/zguid.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekQuestLogWindow, "UI::VekQuestLogWindow", UI::Window);

namespace UI
{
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
    if (this->IsOpen())
    {
        this->Close();
    }
}

//------------------------------------------------------------------------------
//  The elements come with each opening (the window's tree is built anew).
//------------------------------------------------------------------------------
void VekQuestLogWindow::Open()
{
    z_assert2(!this->IsOpen(), "!this->IsOpen()");
    this->closeRequested = false;
    Window::Open();
    Element* lister = this->GetCanvas()->FindChildElement("TaskLister");
    Element* details = this->GetCanvas()->FindChildElement("DetailsEntry");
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
    this->refreshPending = false;
    this->RefreshTaskList();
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
    if (state != this->filterState)
    {
        this->filterState = state;
        this->refreshPending = true;
    }
}

//------------------------------------------------------------------------------
vector4 VekQuestLogWindow::StateColor(int state)
{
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
    this->taskLister->SetSelectedFrame(nullptr);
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
}

//------------------------------------------------------------------------------
void VekQuestLogWindow::AddTaskTree(Story::Task* task, DirectoryFrame* parent)
{
    const zString name = task->GetGuid().AsString();
    Element* owner = parent ? static_cast<Element*>(parent) : static_cast<Element*>(this->taskLister.get());
    Element* found = owner->FindChildElement(name);
    DirectoryFrame* frame =
        (found && found->IsA(DirectoryFrame::RTTI)) ? static_cast<DirectoryFrame*>(found) : nullptr;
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
    for (int i = 0; i < subTasks.Size(); i++)
    {
        this->AddTaskTree(subTasks[i], frame);
    }
    TextLabel* label = frame->GetTextLabel();
    if (label)
    {
        zString title = task->GetTitle();
        title.Utf8ToAnsi();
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
    this->detailsEntry->Clear();
    DirectoryFrame* frame = this->taskLister->GetSelectedFrame();
    if (!frame)
    {
        return;
    }
    const zString& name = frame->GetName();
    Story::Task* task = nullptr;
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
    if ((Story::Task::Unlocked == this->filterState) && Managers::VekQuestManager::HasInstance())
    {
        Managers::VekQuestManager::Instance()->SetQuestLogSelection(task);
    }
}

//------------------------------------------------------------------------------
void VekQuestLogWindow::OnEvent(Event* e)
{
    z_assert2(e, "e");
    Ptr<VekQuestLogWindow> keep(this);
    const zString& name = e->GetEventName();
    if (name == "CloseWindow")
    {
        if (Managers::QuestManager::HasInstance() && Managers::QuestManager::Instance()->IsQuestLogOpen())
        {
            Managers::QuestManager::Instance()->CloseQuestLog();
        }
    }
    if (name == "UI_DLITEM_SEL")
    {
        this->ShowSelection();
    }
    struct Filter
    {
        const char* event;
        int state;
    };
    const Filter filters[] = {{"UnLocked", Story::Task::Unlocked},
                              {"Closed", Story::Task::Closed},
                              {"Failed", Story::Task::Failed},
                              {"Locked", Story::Task::Locked}};
    for (const Filter& f : filters)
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
