#pragma once
//------------------------------------------------------------------------------
//  Managers::VekQuestManager: the game's quest manager. On top of the
//  framework's it tells the entity each task names ("TaskTargetEntity")
//  whenever a task of its quest changes (Message::NotifyOnTaskStateChanged,
//  sub-tasks before their tasks, the quest last), and keeps the task last
//  selected in the quest log. Actions and conditions reach the quests
//  through this instance. Its activation assigns the game's quest log
//  (UI::VekQuestLogUI), unless a log was assigned before (a test's).
//
//  The player opens the quest log with the L key, as the journal with J:
//  only while the game is in Normal (no dialog, cut-scene, journal, examine
//  window or menu holds it); L, Escape (the game state's) and the log's
//  close button close it. The log shows only in Normal: when the game
//  leaves Normal (a dialog or cut-scene starts, the journal or the in-game
//  menu opens) an open log closes.
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "managers/questmanager.h"

namespace Managers
{
class VekQuestManager : public QuestManager
{
    FOUNDATION_DECLARE_CLASS(VekQuestManager);

public:
    // fatal when one exists already
    VekQuestManager();
    ~VekQuestManager() override;
    // fatal when none exists
    static VekQuestManager* Instance();
    static bool HasInstance();

    // the base's (the quests are read), then the game's quest log is assigned
    void OnActivate() override;
    // closes an open quest log, then the base's
    void OnDeactivate() override;
    // the quest tick (the base's), then the L key and the log's closing outside Normal
    void OnFrame() override;
    // the framework's hook for a changed quest: the game's OnQuestStateChanged
    void OnTaskChanged(Story::Task* quest) override;
    // the named entities hear of the change, then the base's handling
    virtual void OnQuestStateChanged(Story::Task* quest);

    // the L key's work: closes an open log, opens a closed one in Normal
    void ToggleQuestLog();

    void SetQuestLogSelection(Story::Task* task);
    Story::Task* GetQuestLogSelection() const;

private:
    // the task's subtree, children before their parent, each target entity told
    void NotifyTargets(Story::Task* task);

    static VekQuestManager* Singleton;

    Ptr<Story::Task> questLogSelection;
};

//------------------------------------------------------------------------------
inline void VekQuestManager::SetQuestLogSelection(Story::Task* task)
{
    this->questLogSelection = task;
}

inline Story::Task* VekQuestManager::GetQuestLogSelection() const
{
    return this->questLogSelection.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Managers::VekQuestManager);
