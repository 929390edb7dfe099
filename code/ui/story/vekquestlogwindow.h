#pragma once
//------------------------------------------------------------------------------
//  UI::VekQuestLogWindow: the quest log's window ("gui/questlog"). The tree
//  "TaskLister" lists the quests whose own state is the chosen filter
//  (Unlocked at every opening), each with all its sub-tasks below it,
//  coloured by their state; "DetailsEntry" shows the selected task's text
//  for its state. The filter events "UnLocked", "Closed", "Failed" and
//  "Locked" rebuild the tree in the next frame, and the button that sends
//  the chosen filter's event looks pressed (a tab); "CloseWindow" closes the
//  log.
//
//  The tree is built in the window's first frame, not as it opens: the
//  window's own shapes are drawn from that frame on, and entries made
//  before would be drawn alone, unplaced, for a frame. A quest that changes
//  while the log is open (TaskChanged) rebuilds the tree in the next frame
//  too, so that the list and the text follow the story; a rebuild keeps the
//  selected task selected while it still shows, with its text for its state
//  as it is now.
//
//  A selection under the Unlocked filter becomes the game quest manager's
//  selected task. The events "UnLock", "Fail" and "Close" unlock, fail and
//  close the selected task (nothing without a selection); a resource offers
//  buttons that send them or not (the sample's log offers none).
//
//  Made by UI::VekQuestLogUI. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/vector4.h"
#include "ui/window.h"

namespace Story
{
class Task;
}

namespace UI
{
class DirectoryFrame;
class DirectoryLister;
class TextView;

class VekQuestLogWindow : public Window
{
    FOUNDATION_DECLARE_CLASS(VekQuestLogWindow);

public:
    VekQuestLogWindow();
    ~VekQuestLogWindow() override;

    // fatal when open; the elements, then the tree
    void Open() override;
    // lets go of the elements and the selection
    void Close() override;
    // the log's events, then the window's
    void OnEvent(Event* e) override;
    // a pending rebuild first
    void OnFrame() override;

    //--- the log's own slot, after the window's ------------------------------------------
    // the tree of the quests in the filter's state anew; the selection cleared
    virtual void RefreshTaskList();

    // the quests' state shown (Story::Task::State); a change rebuilds in the next frame
    void SetFilterState(int state);
    // a quest or a task of it changed while the log is open: the tree is rebuilt in the next frame
    void TaskChanged();
    int GetFilterState() const;
    bool IsRefreshPending() const;
    Story::Task* GetSelection() const;
    DirectoryLister* GetTaskLister() const;
    TextView* GetDetailsEntry() const;
    // the text the details show for the task in its state
    static zString DetailsOf(Story::Task* task);
    // the colour of a sub-task's entry in the state
    static vector4 StateColor(int state);
    // closes the window in its next frame
    void RequestClose();
    bool IsClosePending() const;

private:
    // the task's frame below the parent frame (or the lister), made or shown when the task
    // shows, with its sub-tasks; hidden otherwise
    void AddTaskTree(Story::Task* task, DirectoryFrame* parent);
    // the selected frame's task in the details
    void ShowSelection();
    // the task's frame that shows in the tree, or null
    DirectoryFrame* FindShownFrame(Story::Task* task) const;
    // the tab of the chosen filter looks pressed, the others raised
    void ShowFilterTabs();

    Ptr<DirectoryLister> taskLister;
    Ptr<TextView> detailsEntry;
    int filterState;
    Ptr<Story::Task> selection;
    bool refreshPending;
    bool closeRequested;
};

//------------------------------------------------------------------------------
inline int VekQuestLogWindow::GetFilterState() const
{
    return this->filterState;
}

inline bool VekQuestLogWindow::IsRefreshPending() const
{
    return this->refreshPending;
}

inline Story::Task* VekQuestLogWindow::GetSelection() const
{
    return this->selection.get_unsafe();
}

inline DirectoryLister* VekQuestLogWindow::GetTaskLister() const
{
    return this->taskLister.get_unsafe();
}

inline TextView* VekQuestLogWindow::GetDetailsEntry() const
{
    return this->detailsEntry.get_unsafe();
}

inline void VekQuestLogWindow::RequestClose()
{
    this->closeRequested = true;
}

inline bool VekQuestLogWindow::IsClosePending() const
{
    return this->closeRequested;
}
}
FOUNDATION_REGISTER_CLASS(UI::VekQuestLogWindow);
