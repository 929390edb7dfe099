/*
 * Holds the top-level tasks in memory between activation and deactivation, steps them every frame
 * and writes their states back. LoadQuests fills the array and sets questsLoaded, which the frame,
 * the searches and the unloading go by. OnFrame hands each quest to UpdateQuest, which calls
 * OnTaskChanged when the quest carries a change mark. OnSave goes through SaveTaskStates to the
 * same table the quests came from. CheckTables is static and uses none of this state, so it can
 * judge a database before any quest is read from it.
 */
#include "managers/questmanager.h"

#include <initializer_list>

#include "db2/column.h"
#include "db2/database.h"
#include "db2/factory.h"
#include "db2/reader.h"
#include "db2/table.h"
#include "db2/writer.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "story/storyattributes.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::QuestManager, "Managers::QuestManager", Game::Manager);

namespace Managers
{
QuestManager* QuestManager::Singleton = 0;

//------------------------------------------------------------------------------
QuestManager::QuestManager() :
    questsLoaded(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
QuestManager::~QuestManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
QuestManager* QuestManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool QuestManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool QuestManager::CheckTables(Db2::Database* db, zString& reason)
{
    z_assert(0 != db);
    // Checks one table and then its columns, and writes the first thing lacking into the reason.
    // On success the reason is left untouched, so it means something only after a false.
    auto check = [&](const char* name, std::initializer_list<Attr::AttrId> columns) {
        if (!db->HasTable(name))
        {
            reason.Format("it has no table \"%s\"", name);
            return false;
        }
        Db2::Table* table = db->GetTable(name);
        for (const Attr::AttrId& column : columns)
        {
            if (!table->HasColumn(column))
            {
                reason.Format("table \"%s\" has no column \"%s\"", name, column.GetName().Get());
                return false;
            }
        }
        return true;
    };
    // The chain stops at the first failure. If the open-actions table lacks its content column,
    // the second check returns false, the reason names that column, and the three tables after it
    // are not looked at.
    return check(Story::Task::TasksTable, {Attr::TaskGUID, Attr::TaskParentGuid, Attr::TaskState}) &&
           check(Story::Task::OpenActionsTable, {Attr::TaskGUID, Attr::ActionContent}) &&
           check(Story::Task::CloseActionsTable, {Attr::TaskGUID, Attr::ActionContent}) &&
           check(Story::Task::OpenConditionsTable,
                 {Attr::ConditionBlockGUID, Attr::ConditionGUID, Attr::ConditionType, Attr::ConditionContent}) &&
           check(Story::Task::CloseConditionsTable,
                 {Attr::ConditionBlockGUID, Attr::ConditionGUID, Attr::ConditionType, Attr::ConditionContent});
}

//------------------------------------------------------------------------------
void QuestManager::OnActivate()
{
    // LoadQuests appends to the array, so reading on top of quests already held would list them
    // twice.
    z_assert(!this->QuestsLoaded());
    Game::Manager::OnActivate();
    this->LoadQuests();
}

//------------------------------------------------------------------------------
void QuestManager::OnDeactivate()
{
    z_assert(this->QuestsLoaded());
    this->UnloadQuests();
    // The reference is dropped here, so an interface must be assigned again before the next frame
    // that runs with quests loaded.
    this->questLogUserInterface = 0;
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
void QuestManager::LoadQuests()
{
    z_assert(!this->questsLoaded);
    Ptr<Db2::Reader> dbReader = Db2::Reader::Create();
    dbReader->SetTableName(Story::Task::TasksTable);
    if (dbReader->Open())
    {
        for (int row = 0; row < dbReader->GetNumRows(); row++)
        {
            dbReader->SetToRow(row);
            if (dbReader->GetGuid(Attr::TaskParentGuid).IsValid())
            {
                // read by its parent
                continue;
            }
            Ptr<Story::Task> quest = Story::Task::Create();
            quest->Load(dbReader);
            // A task that did not load is left out of the list, so no frame, search or save
            // reaches it and its row keeps its values.
            if (quest->IsLoaded())
            {
                this->quests.Append(quest);
            }
        }
        // Set once the table was read, even if no row gave a quest: true with an empty array is a
        // valid state. It stays false when the table cannot be opened.
        this->questsLoaded = true;
        dbReader->Close();
    }

    // a quest that fails one part is Defective from then on; the other parts are still
    // reported, so that one reading of the log shows everything wrong with it
    for (int i = 0; i < this->quests.Size(); i++)
    {
        Ptr<Story::Task> quest = this->quests[i];
        quest->Assert(Story::Task::OpenConditions);
        quest->Assert(Story::Task::CloseConditions);
        quest->Assert(Story::Task::OpenActions);
        quest->Assert(Story::Task::CloseActions);
    }
}

//------------------------------------------------------------------------------
void QuestManager::UnloadQuests()
{
    z_assert(this->questsLoaded);
    this->quests.Clear();
    this->questsLoaded = false;
}

//------------------------------------------------------------------------------
//  A task's actions may change tasks, close the quest log or even unload the
//  quests: the quest in work is held, and the loop ends when the quests are
//  gone.
//------------------------------------------------------------------------------
void QuestManager::OnFrame()
{
    if (this->questsLoaded)
    {
        // Flag and size are read again on every turn. If quest 1 of 3 unloads the quests, the flag
        // is false when i becomes 2, and the loop ends before the emptied array is indexed.
        for (int i = 0; this->questsLoaded && (i < this->quests.Size()); i++)
        {
            // The local Ptr keeps the task alive when an action clears the array; a plain pointer
            // could dangle while UpdateQuest still reads the change mark.
            Ptr<Story::Task> quest = this->quests[i];
            this->UpdateQuest(quest);
        }
        z_assert2(this->questLogUserInterface.isvalid(), "No Questlog Userinterface assigned!");
        this->questLogUserInterface->OnFrame();
    }
    Game::Manager::OnFrame();
}

//------------------------------------------------------------------------------
void QuestManager::UpdateQuest(Story::Task* quest)
{
    // A quest takes one branch per frame. One that is Locked here and gets unlocked below has its
    // sub-tasks updated and its close conditions checked by this method in the next frame at the
    // earliest. Any other state skips both branches and only has its change mark looked at.
    if (Story::Task::Unlocked == quest->GetState())
    {
        // Before the close conditions, so that they are tested against what the sub-tasks did in
        // this same frame.
        quest->UpdateSubTasks();
        if (quest->CheckCloseConditions())
        {
            quest->Close();
        }
    }
    else if ((Story::Task::Locked == quest->GetState()) && quest->HasOpenConditions() &&
             quest->CheckOpenConditions())
    {
        quest->Unlock();
    }
    // Tested after the step, so a change made by it is reported in the same frame. If quest 2
    // changes quest 0, whose turn is over, that is reported in the next frame.
    if (quest->HasChanged())
    {
        this->OnTaskChanged(quest);
    }
}

//------------------------------------------------------------------------------
void QuestManager::OnTaskChanged(Story::Task* quest)
{
    if (this->questLogUserInterface.isvalid() && this->questLogUserInterface->IsOpen())
    {
        this->questLogUserInterface->OnTaskChanged(quest);
    }
    // The marks are cleared even when no log is open, so a log opened later is not told of those
    // changes.
    quest->ClearChanged();
}

//------------------------------------------------------------------------------
void QuestManager::OnSave()
{
    // The base's OnSave follows whether or not the states could be written.
    this->SaveTaskStates();
    Game::Manager::OnSave();
}

//------------------------------------------------------------------------------
//  The writer declares only the key and the state: the rows of those keys are
//  updated and their other columns (ids, texts, condition references) keep
//  what the next load needs. Rows of tasks never read keep their values.
//------------------------------------------------------------------------------
bool QuestManager::SaveTaskStates()
{
    Ptr<Db2::Writer> dbWriter = Db2::Factory::Instance()->CreateWriter();
    dbWriter->SetTableName(Story::Task::TasksTable);
    dbWriter->AddColumn(Db2::Column(Attr::TaskGUID, Db2::Column::Primary));
    dbWriter->AddColumn(Db2::Column(Attr::TaskState, Db2::Column::Default));
    if (!dbWriter->Open())
    {
        LogPrintf("QuestManager::OnSave(): '%s' cannot be written, the states of %d quests are not saved\n",
                  Story::Task::TasksTable, this->quests.Size());
        return false;
    }
    for (int i = 0; i < this->quests.Size(); i++)
    {
        Story::Task* quest = this->quests[i];
        dbWriter->BeginRow();
        quest->Save(dbWriter);
        // The quest's row is ended before its sub-tasks get the writer, so their rows do not fall
        // inside it.
        dbWriter->EndRow();
        quest->SaveSubTasks(dbWriter);
    }
    dbWriter->Close();
    return true;
}

//------------------------------------------------------------------------------
Story::Task* QuestManager::GetQuest(const zString& id) const
{
    // With this assertion a null result means that no quest has the id, not that the quests were
    // not read yet.
    z_assert(this->questsLoaded);
    z_assert(id.IsValid());
    for (int i = 0; i < this->quests.Size(); i++)
    {
        if (this->quests[i]->GetId() == id)
        {
            return this->quests[i];
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
Story::Task* QuestManager::FindTask(const zGuid& guid) const
{
    z_assert(this->questsLoaded);
    // Top-level quests have no valid parent GUID, so looking up the parent of one gives null here
    // without a search.
    if (!guid.IsValid())
    {
        return 0;
    }
    for (int i = 0; i < this->quests.Size(); i++)
    {
        Story::Task* quest = this->quests[i];
        // Each quest is compared before the tasks below it, and its whole subtree is searched
        // before the next quest: quest 0, its tasks, then quest 1.
        if (quest->GetGuid() == guid)
        {
            return quest;
        }
        Story::Task* task = quest->FindTask(guid);
        if (0 != task)
        {
            return task;
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
void QuestManager::SetQuestLogUserInterface(UI::QuestLogUserInterface* ui)
{
    // The member holds a reference of its own and gives up the one to an earlier interface. Close
    // is not called on that one here.
    this->questLogUserInterface = ui;
}

//------------------------------------------------------------------------------
bool QuestManager::IsQuestLogOpen() const
{
    return this->questLogUserInterface.isvalid() && this->questLogUserInterface->IsOpen();
}

//------------------------------------------------------------------------------
void QuestManager::CloseQuestLog()
{
    z_assert2(this->questLogUserInterface.isvalid(), "No Questlog Userinterface assigned!");
    if (this->questLogUserInterface->IsOpen())
    {
        this->questLogUserInterface->Close();
    }
}
}
