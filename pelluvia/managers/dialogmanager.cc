/*
 * Picks, plays and ends one story dialog at a time, and carries lock flags and take statuses
 * between the database and memory. OnActivate registers the story tables, OnLoad reads statuses
 * and descriptions and builds the dialogs, and OnSave writes back only after a complete load. A
 * start request selects a dialog by speaker and plays its first take; each chosen response then
 * plays its own take and the one that follows, until none follows or something ends the dialog.
 * Because a take's actions can end or replace the running dialog, PlayTake compares activeDialog
 * again after them.
 */
#include "managers/dialogmanager.h"

#include "db2/column.h"
#include "db2/factory.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "db2/writer.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zprofiler.h"
#include "managers/scripttemplatemanager.h"
#include "message/canceldialog.h"
#include "message/chooseresponse.h"
#include "message/startdialog.h"
#include "story/storyattributes.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::DialogManager, "Managers::DialogManager", Game::Manager);

namespace Managers
{
// Set by the constructor and cleared by the destructor. Instance() asserts that it is set, so code
// that can do without the manager asks HasInstance() first.
DialogManager* DialogManager::Singleton = 0;
const char* const DialogManager::DialogsTable = "_Story_Dialogs";
const char* const DialogManager::TakeStatusTable = "_Story_DialogTakeStatus";

//------------------------------------------------------------------------------
DialogManager::DialogManager() :
    dialogTablesLoaded(false),
    stateLoaded(false)
{
    // A second manager would take over the pointer and clear it on its own destruction while the
    // first still lives, so only one may exist.
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
DialogManager::~DialogManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
DialogManager* DialogManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool DialogManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void DialogManager::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::StartDialog::Id);
    this->RegisterMessage(Message::ChooseResponse::Id);
    this->RegisterMessage(Message::CancelDialog::Id);
    Game::Manager::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void DialogManager::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Message::StartDialog::Id))
    {
        // The results of starting and choosing are dropped here, so the sender of a message does
        // not learn whether a dialog started; code that needs to know calls StartSpeakerDialog
        // directly.
        this->StartSpeakerDialog(static_cast<Message::StartDialog*>(msg)->GetSpeaker());
    }
    else if (msg->CheckId(Message::ChooseResponse::Id))
    {
        this->ChooseResponse(static_cast<Message::ChooseResponse*>(msg)->GetResponseIndex());
    }
    else if (msg->CheckId(Message::CancelDialog::Id))
    {
        this->EndDialog();
    }
    else
    {
        Game::Manager::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
void DialogManager::OnActivate()
{
    Game::Manager::OnActivate();
    // The story tables are handed to this manager, so it must exist before the dialog manager is
    // activated.
    z_assert(Managers::ScriptTemplateManager::HasInstance());
    ScriptTemplateManager* sTmpManager = ScriptTemplateManager::Instance();
    sTmpManager->AddTable(Story::Dialog::ActionsTable, Attr::TakeGUID);
    sTmpManager->AddTable(Story::Dialog::ConditionsTable, Attr::ConditionBlockGUID);
    sTmpManager->AddTable(Story::Dialog::ChildMappingTable, Attr::TakeGUID);
    sTmpManager->AddTable(Story::Dialog::TakesTable, Attr::DialogGUID);
    // LoadDialogs builds dialog objects only when this is set. With OnLoad before activation only
    // the descriptions would be read, and FindDialog would stop at its assert.
    this->dialogTablesLoaded = true;
}

//------------------------------------------------------------------------------
void DialogManager::OnDeactivate()
{
    // Comes before the window is let go, since EndDialog closes it through dialogUserInterface.
    this->EndDialog();
    if (this->dialogUserInterface.isvalid())
    {
        if (this->dialogUserInterface->IsDialogOpen())
        {
            this->dialogUserInterface->CloseDialog();
        }
        this->dialogUserInterface->ReleaseReceiver();
        this->dialogUserInterface = 0;
    }
    // EndDialog clears the pointer only for a dialog that reports itself loaded; this covers the
    // other case.
    this->activeDialog = 0;
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
//  Loading again (another save) starts from empty tables: entries of the last
//  game must not answer for the new one.
//------------------------------------------------------------------------------
void DialogManager::OnLoad()
{
    Game::Manager::OnLoad();
    // A running dialog belongs to the old tables, so it ends before they are cleared. Its next
    // SetDialogState would find no entry and be fatal.
    if (this->activeDialog.isvalid())
    {
        this->EndDialog();
    }
    this->stateLoaded = false;
    this->takeStatusTable.Clear();
    this->dialogDescs.Clear();
    this->dialogs.Clear();
    // Statuses come first, and when they fail LoadDialogs is not called. When only the second load
    // fails, the statuses stay in memory, but stateLoaded is false and OnSave writes nothing.
    this->stateLoaded = this->LoadDialogTakeStates() && this->LoadDialogs();
    if (this->stateLoaded)
    {
        this->AddMissingTakeStates();
    }
}

//------------------------------------------------------------------------------
void DialogManager::OnSave()
{
    if (this->stateLoaded)
    {
        // The two saves do not depend on each other: when this one fails it logs the reason, and
        // the lock flags are still written.
        this->SaveDialogTakeStates();
        this->SaveDialogs();
    }
    else
    {
        // what a refused save held stays as it was
        LogPrintf("DialogManager::OnSave(): no dialog state was loaded, nothing is saved\n");
    }
    Game::Manager::OnSave();
}

//------------------------------------------------------------------------------
bool DialogManager::LoadDialogTakeStates()
{
    Ptr<Db2::Reader> dbReader = Db2::Reader::Create();
    dbReader->SetTableName(TakeStatusTable);
    // a save without the table is refused here: the reader would stop the program
    if (!Db2::Server::Instance()->GetDatabase()->HasTable(TakeStatusTable) || !dbReader->Open())
    {
        LogPrintf("DialogManager::LoadDialogTakeStates(): loading dialog take states failed! ('%s' cannot be "
                  "read; no dialog is loaded)\n",
                  TakeStatusTable);
        return false;
    }
    // The loop reads all four columns in every row, so they are checked once beforehand. The
    // reader is open by now, which is why this exit closes it.
    if (!dbReader->HasAttr(Attr::TakeGUID) || !dbReader->HasAttr(Attr::TakeStatus) ||
        !dbReader->HasAttr(Attr::DialogId) || !dbReader->HasAttr(Attr::TakeId))
    {
        LogPrintf("DialogManager::LoadDialogTakeStates(): loading dialog take states failed! ('%s' lacks one of "
                  "TakeGUID, TakeStatus, DialogId, TakeId; no dialog is loaded)\n",
                  TakeStatusTable);
        dbReader->Close();
        return false;
    }
    for (int row = 0; row < dbReader->GetNumRows(); row++)
    {
        dbReader->SetToRow(row);
        TakeStatus entry;
        entry.takeGuid = dbReader->GetGuid(Attr::TakeGUID);
        entry.status = dbReader->GetBool(Attr::TakeStatus);
        const zString& dialogId = dbReader->GetString(Attr::DialogId);
        const zString& takeId = dbReader->GetString(Attr::TakeId);
        // DialogId and TakeId become the keys of the two dictionary levels and TakeGUID picks the
        // row when saving, so a row lacking one of them cannot be kept. The logged row number
        // counts from 0.
        if (!dialogId.IsValid() || !takeId.IsValid() || !entry.takeGuid.IsValid())
        {
            LogPrintf("DialogManager::LoadDialogTakeStates(): '%s' row %d has an empty TakeGUID, DialogId or "
                      "TakeId, skipped\n",
                      TakeStatusTable, row);
            continue;
        }
        // The inner dictionary is made at a dialog's first row. Rows (D1, T1), (D1, T2) and (D2,
        // T1) give two outer entries, the first with two takes.
        if (!this->takeStatusTable.Contains(dialogId))
        {
            this->takeStatusTable.Add(dialogId, zDictionary<zString, TakeStatus>());
        }
        zDictionary<zString, TakeStatus>& takes = this->takeStatusTable[dialogId];
        // For a repeated pair of DialogId and TakeId the first row wins; later ones are dropped
        // without a log line.
        if (!takes.Contains(takeId))
        {
            takes.Add(takeId, entry);
        }
    }
    dbReader->Close();
    return true;
}

//------------------------------------------------------------------------------
bool DialogManager::LoadDialogs()
{
    Ptr<Db2::Reader> dbReader = Db2::Reader::Create();
    dbReader->SetTableName(DialogsTable);
    if (!Db2::Server::Instance()->GetDatabase()->HasTable(DialogsTable) || !dbReader->Open())
    {
        LogPrintf("DialogManager::LoadDialogs(): error reading dialog table! ('%s' cannot be read; no dialog "
                  "is loaded)\n",
                  DialogsTable);
        return false;
    }
    // Lists every column the row loop reads, so that a missing one is reported by name before any
    // description is made.
    const Attr::AttrId columns[] = {Attr::DialogGUID,    Attr::DialogId,     Attr::DialogName,
                                    Attr::DialogSpeaker, Attr::DialogGroup,  Attr::DialogLocked,
                                    Attr::DialogAsConversation};
    for (const Attr::AttrId& column : columns)
    {
        if (!dbReader->HasAttr(column))
        {
            LogPrintf("DialogManager::LoadDialogs(): error reading dialog table! ('%s' has no column '%s'; no "
                      "dialog is loaded)\n",
                      DialogsTable, column.GetName().Get());
            dbReader->Close();
            return false;
        }
    }
    for (int row = 0; row < dbReader->GetNumRows(); row++)
    {
        dbReader->SetToRow(row);
        Ptr<Story::DialogDesc> desc = Story::DialogDesc::Create();
        desc->SetGuid(dbReader->GetGuid(Attr::DialogGUID));
        desc->SetId(dbReader->GetString(Attr::DialogId));
        desc->SetName(dbReader->GetString(Attr::DialogName));
        desc->SetSpeaker(dbReader->GetString(Attr::DialogSpeaker));
        desc->SetGroup(dbReader->GetString(Attr::DialogGroup));
        desc->SetLocked(dbReader->GetBool(Attr::DialogLocked));
        desc->SetAsConversation(dbReader->GetBool(Attr::DialogAsConversation));
        // The id is the key of dialogDescs and the GUID that of dialogs, so neither may be empty.
        // Of two rows with the id 'A' the first is kept, the second logged and skipped.
        if (!desc->GetGuid().IsValid() || !desc->GetId().IsValid() || this->dialogDescs.Contains(desc->GetId()))
        {
            LogPrintf("DialogManager::LoadDialogs(): '%s' row %d has an empty DialogGUID, an empty or repeated "
                      "DialogId '%s', skipped\n",
                      DialogsTable, row, desc->GetId().Get());
            continue;
        }
        this->dialogDescs.Add(desc->GetId(), desc);
    }
    dbReader->Close();

    // Without the registered tables the load still succeeds with descriptions alone: lock flags
    // can be read, changed and saved, but no dialog can be started.
    if (this->dialogTablesLoaded)
    {
        zProfiler profiler;
        profiler.Initialize("DialogManager:: Open all Dialogs");
        profiler.Start();
        for (int i = 0; i < this->dialogDescs.Size(); i++)
        {
            Story::DialogDesc* desc = this->dialogDescs.ValueAtIndex(i);
            Ptr<Story::Dialog> dialog = Story::Dialog::Create();
            dialog->Load(desc);
            // Keyed by GUID, while dialogDescs is keyed by id: FindDialog picks a description
            // first and follows its GUID to the dialog.
            this->dialogs.Add(desc->GetGuid(), dialog);
        }
        profiler.Stop();
        // Dividing by 1000 turns milliseconds into seconds: 2500 is logged as 2.500000.
        LogPrintf("DialogManager: Open all Dialogs: %f sec\n", profiler.GetLastTime() / 1000.0);
    }
    return true;
}

//------------------------------------------------------------------------------
//  Every take must have a status row: the window and the dialog conditions
//  read it. A take the table lacks (data edited without its status rows) gets
//  an entry now, false, and its row at the next save.
//------------------------------------------------------------------------------
void DialogManager::AddMissingTakeStates()
{
    // Walks the built dialogs and not the descriptions, because the takes are reached through the
    // dialog. When LoadDialogs built none, nothing is added.
    for (int d = 0; d < this->dialogs.Size(); d++)
    {
        Story::Dialog* dialog = this->dialogs.ValueAtIndex(d);
        const zString& dialogId = dialog->GetId();
        const zArray<Ptr<Story::DialogTake>>& takes = dialog->GetTakes();
        for (int t = 0; t < takes.Size(); t++)
        {
            const zString& takeId = takes[t]->GetId();
            // Tested inside the take loop, so a dialog without takes gets no empty entry, and
            // every dialog in the table has at least one status.
            if (!this->takeStatusTable.Contains(dialogId))
            {
                this->takeStatusTable.Add(dialogId, zDictionary<zString, TakeStatus>());
            }
            zDictionary<zString, TakeStatus>& states = this->takeStatusTable[dialogId];
            if (!states.Contains(takeId))
            {
                LogPrintf("DialogManager: take '%s' of dialog '%s' has no row in '%s', added as false\n",
                          takeId.Get(), dialogId.Get(), TakeStatusTable);
                TakeStatus entry;
                entry.takeGuid = takes[t]->GetGuid();
                entry.status = false;
                // Marks that the database has no row for this take yet. SaveDialogTakeStates sends
                // such an entry to its second writer, which writes the ids as well.
                entry.stored = false;
                states.Add(takeId, entry);
            }
        }
    }
}

//------------------------------------------------------------------------------
//  Rows that exist get only their TakeStatus; rows made for takes without one
//  are written whole, so that the next load finds their ids.
//------------------------------------------------------------------------------
bool DialogManager::SaveDialogTakeStates()
{
    Ptr<Db2::Writer> dbWriter = Db2::Factory::Instance()->CreateWriter();
    dbWriter->SetTableName(TakeStatusTable);
    // The primary column says which row is meant; TakeStatus is the one value changed in it.
    dbWriter->AddColumn(Db2::Column(Attr::TakeGUID, Db2::Column::Primary));
    dbWriter->AddColumn(Db2::Column(Attr::TakeStatus, Db2::Column::Default));
    if (!dbWriter->Open())
    {
        LogPrintf("DialogManager::SaveDialogTakeStates(): saving dialog take states failed! ('%s' cannot be "
                  "written)\n",
                  TakeStatusTable);
        return false;
    }
    // Created at the first entry without a row, so a save with no new takes opens one writer only.
    // Two are needed because the column lists differ: with 40 stored entries and 2 new ones,
    // dbWriter writes 40 rows of two columns and this one 2 rows of four.
    Ptr<Db2::Writer> newRowWriter;
    for (int d = 0; d < this->takeStatusTable.Size(); d++)
    {
        zDictionary<zString, TakeStatus>& states = this->takeStatusTable.ValueAtIndex(d);
        for (int t = 0; t < states.Size(); t++)
        {
            TakeStatus& entry = states.ValueAtIndex(t);
            if (entry.stored)
            {
                dbWriter->BeginRow();
                dbWriter->SetGuid(Attr::TakeGUID, entry.takeGuid);
                dbWriter->SetBool(Attr::TakeStatus, entry.status);
                dbWriter->EndRow();
                continue;
            }
            if (!newRowWriter.isvalid())
            {
                newRowWriter = Db2::Factory::Instance()->CreateWriter();
                newRowWriter->SetTableName(TakeStatusTable);
                newRowWriter->AddColumn(Db2::Column(Attr::TakeGUID, Db2::Column::Primary));
                newRowWriter->AddColumn(Db2::Column(Attr::TakeStatus, Db2::Column::Default));
                newRowWriter->AddColumn(Db2::Column(Attr::DialogId, Db2::Column::Default));
                newRowWriter->AddColumn(Db2::Column(Attr::TakeId, Db2::Column::Default));
                if (!newRowWriter->Open())
                {
                    LogPrintf("DialogManager::SaveDialogTakeStates(): saving dialog take states failed! ('%s' "
                              "cannot be written)\n",
                              TakeStatusTable);
                    return false;
                }
            }
            newRowWriter->BeginRow();
            newRowWriter->SetGuid(Attr::TakeGUID, entry.takeGuid);
            newRowWriter->SetBool(Attr::TakeStatus, entry.status);
            // The ids come from the outer and inner dictionary keys. LoadDialogTakeStates skips
            // rows in which either is empty.
            newRowWriter->SetString(Attr::DialogId, this->takeStatusTable.KeyAtIndex(d));
            newRowWriter->SetString(Attr::TakeId, states.KeyAtIndex(t));
            newRowWriter->EndRow();
            // From now on the entry takes the short way above; otherwise every later save would
            // write the whole row again.
            entry.stored = true;
        }
    }
    dbWriter->Close();
    if (newRowWriter.isvalid())
    {
        newRowWriter->Close();
    }
    return true;
}

//------------------------------------------------------------------------------
bool DialogManager::SaveDialogs()
{
    Ptr<Db2::Writer> dbWriter = Db2::Factory::Instance()->CreateWriter();
    dbWriter->SetTableName(DialogsTable);
    // Only the lock flag goes back. Name, speaker, group and conversation flag are read at load
    // and not written here.
    dbWriter->AddColumn(Db2::Column(Attr::DialogGUID, Db2::Column::Primary));
    dbWriter->AddColumn(Db2::Column(Attr::DialogLocked, Db2::Column::Default));
    if (!dbWriter->Open())
    {
        LogPrintf("DialogManager::SaveDialogs(): error writing dialog table! ('%s' cannot be written)\n",
                  DialogsTable);
        return false;
    }
    for (int i = 0; i < this->dialogDescs.Size(); i++)
    {
        Story::DialogDesc* desc = this->dialogDescs.ValueAtIndex(i);
        dbWriter->BeginRow();
        dbWriter->SetGuid(Attr::DialogGUID, desc->GetGuid());
        dbWriter->SetBool(Attr::DialogLocked, desc->IsLocked());
        dbWriter->EndRow();
    }
    dbWriter->Close();
    return true;
}

//------------------------------------------------------------------------------
Story::Dialog* DialogManager::CreateDialog()
{
    return Story::Dialog::Create();
}

//------------------------------------------------------------------------------
bool DialogManager::StartSpeakerDialog(const zString& speaker)
{
    // Asked first because StartDialog asserts that the speaker has a dialog. A speaker whose
    // dialogs are all locked or all conversations gives a plain false.
    if (this->HasDialogs(speaker, false))
    {
        return this->StartDialog(speaker);
    }
    return false;
}

//------------------------------------------------------------------------------
bool DialogManager::TryStartDialog(const zString& speaker)
{
    return this->StartSpeakerDialog(speaker);
}

//------------------------------------------------------------------------------
bool DialogManager::HasDialogs(const zString& speakerName, bool asConversation) const
{
    z_assert(speakerName.IsValid());
    for (int i = 0; i < this->dialogDescs.Size(); i++)
    {
        const Story::DialogDesc* desc = this->dialogDescs.ValueAtIndex(i);
        // All three conditions must hold. A speaker with one locked dialog and one unlocked
        // conversation gives false when asConversation is false, and true when it is true.
        if (!desc->IsLocked() && (desc->IsAsConversation() == asConversation) && (desc->GetSpeaker() == speakerName))
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
Story::Dialog* DialogManager::FindDialog(const zString& speakerOrGroupName) const
{
    z_assert(speakerOrGroupName.IsValid());
    for (int i = 0; i < this->dialogDescs.Size(); i++)
    {
        const Story::DialogDesc* desc = this->dialogDescs.ValueAtIndex(i);
        // Same test as HasDialogs with asConversation false. The first match in index order wins,
        // so a speaker's later dialogs are reached only once the earlier ones are locked.
        if (!desc->IsLocked() && !desc->IsAsConversation() && (desc->GetSpeaker() == speakerOrGroupName))
        {
            z_assert(this->dialogTablesLoaded);
            // A description whose dialog was not built gives null, which SelectDialog reports as
            // no dialog found.
            const int index = this->dialogs.FindIndex(desc->GetGuid());
            return (InvalidIndex == index) ? 0 : this->dialogs.ValueAtIndex(index).get();
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
bool DialogManager::SelectDialog(const zString& speakerOrGroupName)
{
    // The caller ends the old dialog first; overwriting the pointer here would leave that one
    // active with nobody to stop it.
    z_assert(!this->activeDialog.isvalid());
    this->activeDialog = this->FindDialog(speakerOrGroupName);
    if (!this->activeDialog.isvalid())
    {
        LogPrintf("DialogManager: no dialogs assigned to speaker or group '%s'!\n", speakerOrGroupName.Get());
        return false;
    }
    // A dialog that is not loaded or fails its own check is dropped again, so activeDialog is null
    // after every false return.
    if (!this->activeDialog->IsLoaded() || !this->activeDialog->AssertDialog())
    {
        this->activeDialog = 0;
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
bool DialogManager::StartDialog(const zString& speaker)
{
    z_assert(speaker.IsValid());
    z_assert(this->HasDialogs(speaker));
    // SelectDialog asserts that nothing is selected. A request during a running dialog therefore
    // ends that dialog, even when the selection of the new one then fails.
    this->EndDialog();
    if (!this->SelectDialog(speaker))
    {
        return false;
    }
    if (!this->BeginDialog())
    {
        LogMessage("Dialog '%s' has no default take!", this->activeDialog->GetName().Get());
        // nothing runs: a selected but inactive dialog would block the next selection
        this->activeDialog = 0;
        return false;
    }
    // BeginDialog returns true once the first take was started, yet that take's actions may
    // already have ended the dialog, which gives false here. If they started another dialog, the
    // answer is about that one.
    return this->IsDialogActive();
}

//------------------------------------------------------------------------------
bool DialogManager::BeginDialog()
{
    z_assert(this->activeDialog.isvalid());
    z_assert(this->activeDialog->IsLoaded());
    // Holds the dialog through PlayTake, where an action may end it and clear activeDialog.
    Ptr<Story::Dialog> dialog = this->activeDialog;
    if (!dialog->Start(0))
    {
        return false;
    }
    dialog->CollectResponses();
    Ptr<Story::DialogTake> curTake = dialog->GetCurrentTake();
    z_assert(curTake != 0);
    // Set before PlayTake, so an action of the first take that asks for this status already gets
    // true.
    this->SetDialogState(dialog->GetId(), curTake->GetId(), true);
    // The window opens only if the dialog survived its first take. One that is still open is
    // closed first, so that OpenDialog starts from a shut window.
    if (this->PlayTake(dialog, curTake, false) && this->dialogUserInterface.isvalid())
    {
        if (this->dialogUserInterface->IsDialogOpen())
        {
            this->dialogUserInterface->CloseDialog();
        }
        this->dialogUserInterface->OpenDialog();
        if (this->dialogUserInterface->IsDialogOpen())
        {
            this->dialogUserInterface->UpdateDialog();
        }
    }
    return true;
}

//------------------------------------------------------------------------------
bool DialogManager::PlayTake(Story::Dialog* dialog, Story::DialogTake* take, bool chosen)
{
    this->OnTakeStarted(take);
    // Both hooks are empty in this class. The second also learns whether the take is a response
    // just chosen (true) or one the dialog itself moved to (false).
    this->OnTakeStartedAs(take, chosen);
    // The pointer test catches a dialog replaced by a hook, IsActive one that was stopped. In both
    // cases the take's actions must not run.
    if ((this->activeDialog.get_unsafe() != dialog) || !dialog->IsActive())
    {
        return false;
    }
    this->ExecuteTakeActions(take);
    // Asked again because actions can end or replace the dialog too; false tells the callers to
    // leave the window and the takes alone.
    return (this->activeDialog.get_unsafe() == dialog) && dialog->IsActive();
}

//------------------------------------------------------------------------------
//  The dialog and the takes are held while actions run: an action may end
//  the dialog, or start another one, and then nothing more happens here.
//------------------------------------------------------------------------------
bool DialogManager::ChooseResponse(int responseIndex)
{
    // With no dialog selected the choice is ignored and the result is true; false means that the
    // dialog ended or was replaced during this choice.
    if (!this->activeDialog.isvalid())
    {
        return true;
    }
    Ptr<Story::Dialog> dialog = this->activeDialog;
    z_assert(this->activeDialog->IsActive());
    // clang-format off
    z_assert((responseIndex >= 0)&& (responseIndex < this->activeDialog->GetResponseTexts().Size()));
    // clang-format on
    Ptr<Story::DialogTake> responseTake = dialog->GetResponseTake(responseIndex);
    // The index was checked against the response texts above: with three texts, 0 to 2 are valid.
    z_assert(responseTake.isvalid());
    const bool running = this->PlayTake(dialog, responseTake, true);
    // Follows the response's actions, which therefore still find the old status, but precedes the
    // early return: a response counts as played even when its action ended the dialog.
    this->SetDialogState(dialog->GetId(), responseTake->GetId(), true);
    if (!running)
    {
        return false;
    }

    Ptr<Story::DialogTake> nextTake = dialog->FindNextTake(responseTake);
    if (!nextTake.isvalid())
    {
        // A response with no take after it is the normal end of a dialog.
        this->EndDialog();
        return false;
    }
    dialog->SetCurrentTake(nextTake);
    // Unlike the response's status, this one is set before the take's own actions run.
    this->SetDialogState(dialog->GetId(), nextTake->GetId(), true);
    dialog->CollectResponses();
    if (!this->PlayTake(dialog, nextTake, false))
    {
        return false;
    }
    if (this->dialogUserInterface.isvalid())
    {
        // The window may have been closed since the last choice, so it is opened again before it
        // is updated.
        if (!this->dialogUserInterface->IsDialogOpen())
        {
            this->dialogUserInterface->OpenDialog();
        }
        this->dialogUserInterface->UpdateDialog();
    }
    return true;
}

//------------------------------------------------------------------------------
void DialogManager::EndDialog()
{
    // The window closes while the dialog is still selected, so the getters below still work if it
    // reads texts on closing.
    if (this->dialogUserInterface.isvalid() && this->dialogUserInterface->IsDialogOpen())
    {
        this->dialogUserInterface->CloseDialog();
    }
    if (this->IsDialogLoaded())
    {
        // The dialog may have stopped already; it is deselected either way.
        if (this->activeDialog->IsActive())
        {
            this->activeDialog->Stop();
        }
        this->activeDialog = 0;
    }
    z_assert((!this->activeDialog.isvalid()) || (!this->activeDialog->IsActive()));
}

//------------------------------------------------------------------------------
const zString& DialogManager::GetActiveDialogSpeaker() const
{
    // Needs a loaded dialog only, whereas the text getters at the end need an active one.
    z_assert(this->IsDialogLoaded());
    return this->activeDialog->GetSpeaker();
}

//------------------------------------------------------------------------------
void DialogManager::ExecuteTakeActions(Story::DialogTake* take)
{
    z_assert(this->IsDialogActive());
    z_assert(0 != take);
    take->ExecuteActions();
}

//------------------------------------------------------------------------------
void DialogManager::OnTakeStarted(Story::DialogTake* /*take*/)
{
}

//------------------------------------------------------------------------------
void DialogManager::OnTakeStartedAs(Story::DialogTake* /*take*/, bool /*chosen*/)
{
}

//------------------------------------------------------------------------------
bool DialogManager::IsDialogActive() const
{
    return this->activeDialog.isvalid() && this->activeDialog->IsActive();
}

//------------------------------------------------------------------------------
bool DialogManager::IsDialogLoaded() const
{
    return this->activeDialog.isvalid() && this->activeDialog->IsLoaded();
}

//------------------------------------------------------------------------------
bool DialogManager::GetDialogLockedState(const zString& dialogId) const
{
    z_assert(dialogId.IsValid());
    if (!this->dialogDescs.Contains(dialogId))
    {
        FatalError("DialogManager::GetDialogLockedState(): Dialog '%s' not found!", dialogId.Get());
    }
    return this->dialogDescs[dialogId]->IsLocked();
}

//------------------------------------------------------------------------------
void DialogManager::SetDialogLockedState(const zString& dialogId, bool locked)
{
    z_assert(dialogId.IsValid());
    if (!this->dialogDescs.Contains(dialogId))
    {
        FatalError("DialogManager::SetDialogLockedState(): Dialog '%s' not found!", dialogId.Get());
    }
    // Changes memory only; SaveDialogs writes the flag. Locking the running dialog does not end
    // it, but HasDialogs and FindDialog pass over it from now on.
    this->dialogDescs[dialogId]->SetLocked(locked);
}

//------------------------------------------------------------------------------
DialogManager::TakeStatus& DialogManager::FindTakeStatus(const char* caller, const zString& dialogId,
                                                         const zString& takeId) const
{
    // An unknown dialog or take is fatal, with caller naming the public method in the message. The
    // result refers into takeStatusTable and must not be kept across OnLoad, which clears that
    // table.
    z_assert(dialogId.IsValid());
    z_assert(takeId.IsValid());
    if (!this->takeStatusTable.Contains(dialogId))
    {
        FatalError("%s: Dialog '%s' not found!", caller, dialogId.Get());
    }
    zDictionary<zString, TakeStatus>& states = this->takeStatusTable[dialogId];
    if (!states.Contains(takeId))
    {
        FatalError("%s: Take '%s' not found in dialog '%s'!", caller, takeId.Get(), dialogId.Get());
    }
    return states[takeId];
}

//------------------------------------------------------------------------------
bool DialogManager::GetDialogState(const zString& dialogId, const zString& takeId) const
{
    return this->FindTakeStatus("DialogManager::GetDialogState()", dialogId, takeId).status;
}

//------------------------------------------------------------------------------
void DialogManager::SetDialogState(const zString& dialogId, const zString& takeId, bool status)
{
    this->FindTakeStatus("DialogManager::SetDialogState()", dialogId, takeId).status = status;
}

//------------------------------------------------------------------------------
bool DialogManager::HasTakeState(const zString& dialogId, const zString& takeId) const
{
    z_assert(dialogId.IsValid());
    z_assert(takeId.IsValid());
    // An unknown dialog fails the assert, while an unknown take merely gives false. The message is
    // formatted only in the failing case.
    if (!this->takeStatusTable.Contains(dialogId))
    {
        zString msg;
        msg.Format("Dialog '%s' does not exist!", dialogId.Get());
        z_assert2(this->takeStatusTable.Contains(dialogId), msg.Get());
    }
    return this->takeStatusTable[dialogId].Contains(takeId);
}

//------------------------------------------------------------------------------
void DialogManager::SetDialogUserInterface(UI::DialogUI* ui)
{
    // Null is refused, so only OnDeactivate detaches the window. Dialogs also run with no window
    // set, as each use tests the pointer first.
    z_assert(0 != ui);
    this->dialogUserInterface = ui;
}

//------------------------------------------------------------------------------
const zArray<zString>& DialogManager::GetTakeTexts() const
{
    // This getter and those below go through activeDialog with no null test of their own, so
    // callers ask IsDialogActive() first.
    z_assert(this->activeDialog->IsActive());
    return this->activeDialog->GetTakeTexts();
}

const zArray<zString>& DialogManager::GetResponseTexts() const
{
    // ChooseResponse takes an index into this array and checks its range against the array's size.
    z_assert(this->activeDialog->IsActive());
    return this->activeDialog->GetResponseTexts();
}

const zArray<zString>& DialogManager::GetResponseShortTexts() const
{
    z_assert(this->activeDialog->IsActive());
    return this->activeDialog->GetResponseShortTexts();
}

const zString& DialogManager::GetTakeSound() const
{
    z_assert(this->activeDialog->IsActive());
    return this->activeDialog->GetTakeSound();
}

const zArray<zString>& DialogManager::GetResponseSounds() const
{
    z_assert(this->activeDialog->IsActive());
    return this->activeDialog->GetResponseSounds();
}

const zString& DialogManager::GetTakeSpeaker() const
{
    z_assert(this->activeDialog->IsActive());
    return this->activeDialog->GetTakeSpeaker();
}

const zArray<zString>& DialogManager::GetResponseSpeakers() const
{
    z_assert(this->activeDialog->IsActive());
    return this->activeDialog->GetResponseSpeakers();
}

const zArray<bool>& DialogManager::GetResponseStates() const
{
    // ChooseResponse does not consult these flags; it checks only the index range and that a take
    // belongs to the index.
    z_assert(this->activeDialog->IsActive());
    return this->activeDialog->GetResponseStates();
}
}
