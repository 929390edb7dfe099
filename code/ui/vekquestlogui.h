#pragma once
//------------------------------------------------------------------------------
//  UI::VekQuestLogUI: the game's side of the quest log, what the quest
//  manager talks to. It keeps whether the log is open; the log's window
//  (the task tree and the selected task's text) is not part of it yet, so
//  opening the log shows nothing on screen.
//  A singleton, created by the game's quest manager when it activates and
//  released when it deactivates. Main thread only.
//------------------------------------------------------------------------------
#include "ui/questloguserinterface.h"

namespace UI
{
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

    // fatal when open
    void Open() override;
    // fatal when not open
    void Close() override;
    bool IsOpen() override;

private:
    static VekQuestLogUI* Singleton;

    bool open;
};
}
FOUNDATION_REGISTER_CLASS(UI::VekQuestLogUI);
