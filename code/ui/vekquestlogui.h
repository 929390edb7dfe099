#pragma once
//------------------------------------------------------------------------------
//  UI::VekQuestLogUI: the game's side of the quest log, what the quest
//  manager talks to. It owns the log's window (UI::VekQuestLogWindow,
//  "gui/questlog"): opening the log opens it, closing asks it to close in
//  its next frame. Without a UI server (a run without a screen) the log
//  keeps whether it is open, undrawn.
//  A singleton, created by the game's quest manager when it activates and
//  released when it deactivates. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "ui/questloguserinterface.h"

namespace UI
{
class VekQuestLogWindow;

class VekQuestLogUI : public QuestLogUserInterface
{
    FOUNDATION_DECLARE_CLASS(VekQuestLogUI);

public:
    // fatal when one exists already
    VekQuestLogUI();
    // closes an open log; fatal when none exists
    ~VekQuestLogUI() override;
    // fatal when none exists
    static VekQuestLogUI* Instance();
    static bool HasInstance();

    // fatal when open; a remark under way ends
    void Open() override;
    // fatal when not open
    void Close() override;
    bool IsOpen() override;
    // the open log's tree is rebuilt in its next frame, so that it shows the quest as it is now
    void OnTaskChanged(Story::Task* quest) override;

    VekQuestLogWindow* GetWindow() const;

private:
    static VekQuestLogUI* Singleton;

    Ptr<VekQuestLogWindow> questLogWindow;
    // the log's own state while it runs undrawn
    bool open;
};
}
FOUNDATION_REGISTER_CLASS(UI::VekQuestLogUI);
