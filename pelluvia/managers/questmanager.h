#pragma once
//------------------------------------------------------------------------------
//  Managers::QuestManager: the owner of the quests, the top-level tasks of
//  "_Story_Tasks" (rows without "TaskParentGuid").
//
//  Activation reads the quests (an unlocked one with its whole subtree) and
//  validates each in four parts; a quest whose data fails becomes Defective
//  and stays in the list, saved as "defective" and never advanced. Every
//  frame unlocks the Locked quests whose open conditions hold (a quest
//  without open conditions unlocks only by an action), advances the
//  Unlocked ones (sub-tasks unlock depth-first, finished sub-tasks close
//  before their quest) and tells the quest log about changed quests.
//  Saving writes "TaskGUID" and "TaskState" of every loaded task; the
//  writer updates the rows of those keys and every other column keeps its
//  value. Loading a saved game is activating on its database: states come
//  back without any action running again.
//
//  The game derives its own manager, which assigns the quest-log interface
//  when it activates; OnFrame and CloseQuestLog need it, IsQuestLogOpen
//  answers false without one.
//  Actions run by tasks may change tasks or even unload the quests: the
//  frame holds the quest it works on and stops when the quests are gone.
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/manager.h"
#include "story/task.h"
#include "ui/questloguserinterface.h"
#include "util/zarray.h"
#include "util/zguid.h"
#include "util/zstring.h"

namespace Db2
{
class Database;
}

namespace Managers
{
class QuestManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(QuestManager);

public:
    // fatal when one exists already
    QuestManager();
    ~QuestManager() override;
    // fatal when none exists
    static QuestManager* Instance();
    static bool HasInstance();
    // whether the database holds what reading the quests reads: "_Story_Tasks" and the
    // tasks' action and condition tables with the columns they are read by; else false
    // with the reason (a save is outside data: a load checks it first)
    static bool CheckTables(Db2::Database* db, zString& reason);

    // fatal with quests read already; the base's, then LoadQuests
    void OnActivate() override;
    // fatal without quests; UnloadQuests, the interface released, then the base's
    void OnDeactivate() override;
    // advances every quest; the interface must be assigned
    void OnFrame() override;
    // SaveTaskStates
    void OnSave() override;

    //--- virtual operations after the manager's ------------------------------------
    // reads and validates the quests; fatal when read already
    virtual void LoadQuests();
    // drops the quests; fatal when none were read
    virtual void UnloadQuests();
    // the quest or a task below it changed: tells an open quest log, then clears the marks
    virtual void OnTaskChanged(Story::Task* quest);

    // writes the state of every loaded task; false (logged) when the table cannot be written
    bool SaveTaskStates();

    const zArray<Ptr<Story::Task>>& GetQuests() const;
    bool QuestsLoaded() const;
    // the first quest of the id, or null; sub-tasks are not searched
    Story::Task* GetQuest(const zString& id) const;
    // the quest or loaded task of the GUID, or null (also for the nil GUID)
    Story::Task* FindTask(const zGuid& guid) const;

    // the game's quest log; null releases it
    void SetQuestLogUserInterface(UI::QuestLogUserInterface* ui);
    UI::QuestLogUserInterface* GetQuestLogUserInterface() const;
    // false without an interface: a game being left may have let its quest log go already
    bool IsQuestLogOpen() const;
    // fatal without an interface; closes an open quest log
    void CloseQuestLog();

private:
    // one quest's step of the frame
    void UpdateQuest(Story::Task* quest);

    static QuestManager* Singleton;

    zArray<Ptr<Story::Task>> quests;
    bool questsLoaded;
    Ptr<UI::QuestLogUserInterface> questLogUserInterface;
};

//------------------------------------------------------------------------------
inline const zArray<Ptr<Story::Task>>& QuestManager::GetQuests() const
{
    return this->quests;
}

inline bool QuestManager::QuestsLoaded() const
{
    return this->questsLoaded;
}

inline UI::QuestLogUserInterface* QuestManager::GetQuestLogUserInterface() const
{
    return this->questLogUserInterface.get_unsafe();
}
}
