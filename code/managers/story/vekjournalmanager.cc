/*
 * Keeps an ordered list of story entries and announces each new one in the inventory bar. An id
 * arrives by message, its template is copied to the end of the list, and a flag is raised that a
 * later frame lowers when play is in its normal state and no window of play is open. Loading has
 * to come before starting: an empty journal asks for its first entry at the start, and an id
 * without a loaded template is fatal. A save stores every entry whole together with its position,
 * so reading it back needs no templates.
 */
#include "managers/story/vekjournalmanager.h"

#include "actions/story/printtojournal.h"
#include "attr/frameworkattributes.h"
#include "db2/column.h"
#include "db2/database.h"
#include "db2/factory.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "db2/writer.h"
#include "input2/inputserver.h"
#include "input2/key.h"
#include "input2/keyboard.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekinventorymanager.h"
#include "mathlib/zrandom.h"
#include "ui/vekinventoryui.h"
#include "ui/vekjournalui.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekJournalManager, "Managers::VekJournalManager", Game::Manager);

namespace Attr
{
// Reader, writer and column checks all address the tables through these definitions, so the quoted
// names must match the column names. The text, the background and the picture count are read from
// the template table and also written to the save; the look-up id and the index are used for the
// save alone.
const StringAttributeDefinition JournalText("JournalText", ReadOnly, zString());
const StringAttributeDefinition BackgroundTexture("BackgroundTexture", ReadOnly, zString());
const IntAttributeDefinition NumPictures("NumPictures", ReadOnly, 0);
const StringAttributeDefinition JournalLookUpId("JournalLookUpId", ReadOnly, zString());
const IntAttributeDefinition IndexInCurrent("IndexInCurrent", ReadOnly, 0);
}

namespace Managers
{
namespace
{
const char* const TemplateTable = "_Template_Journal";
const char* const LookUpTable = "JournalLookUpTable";
// the entry a new game's journal opens with
const char* const FirstEntryId = "log_k01_01a";
}

VekJournalManager* VekJournalManager::Singleton = 0;

// AddEntry picks from this array with a remainder of 3, so the length here and that divisor have
// to change together.
const char* const VekJournalManager::DefaultBackgrounds[3] = {
    "textures:gui/tb_links_v1.dds", "textures:gui/tb_links_v2.dds", "textures:gui/tb_links_v3.dds"};

//------------------------------------------------------------------------------
VekJournalManager::VekJournalManager() :
    newEntryPending(false)
{
    // Checked before the pointer is set: a second manager would otherwise take the first one's
    // place, and its destructor would leave Instance() without any manager while the first still
    // lives.
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
VekJournalManager::~VekJournalManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekJournalManager* VekJournalManager::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool VekJournalManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekJournalManager::SetupAcceptedMessages()
{
    // HandleMessage tests for this same id; a further message needs both the registration here and
    // a branch there.
    this->RegisterMessage(Actions::PrintToJournal::Id);
    Game::Manager::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void VekJournalManager::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Actions::PrintToJournal::Id))
    {
        // The id check above is what justifies the cast. The message ends here and does not reach
        // the base's handler.
        this->AddEntry(static_cast<Actions::PrintToJournal*>(msg)->GetTextId());
        return;
    }
    Game::Manager::HandleMessage(msg);
}

//------------------------------------------------------------------------------
void VekJournalManager::OnDeactivate()
{
    // The window is closed while the pointer still holds it, because CloseJournal works through
    // that pointer; only then is the reference dropped. When OnStart never made a window, just the
    // base's step runs.
    if (this->journalUI.isvalid())
    {
        this->CloseJournal();
        this->journalUI = nullptr;
    }
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
//  Only in Normal, and in Journal while the book is open: while a dialog, a
//  cut-scene, the examine window or the in-game menu holds the game, the key
//  does nothing and a notice waits. J closes the open book as it opened it
//  (as do its close button and Escape): a player who opened it by J must be
//  able to put it away the same way.
//------------------------------------------------------------------------------
void VekJournalManager::OnFrame()
{
    // Without the interaction manager the game state is unknown, so neither the key nor the notice
    // is served in this frame.
    if (!UserInteraction::HasInstance())
    {
        return;
    }
    const int state = UserInteraction::Instance()->GetGameState();
    // Both conditions are needed: the state Journal with a closed book gives false and ends the
    // frame below, while the state Normal passes that test whatever the book does.
    const bool bookOpen = (UserInteraction::Journal == state) && this->IsJournalOpen();
    if ((UserInteraction::Normal != state) && !bookOpen)
    {
        return;
    }
    // Without an input server the pointer is null and the key is skipped, but a pending notice is
    // still looked at further down.
    Input2::Keyboard* keyboard = Input2::InputServer::HasInstance() ? Input2::InputServer::Instance()->GetKeyboard() : 0;
    if (keyboard && keyboard->KeyDown(Input2::J_Key))
    {
        // The notice test below asks for the game state afresh instead of using the value read at
        // the top, so a change made by opening or closing the book counts within this same frame.
        if (this->IsJournalOpen())
        {
            this->CloseJournal();
        }
        else
        {
            this->OpenJournal();
        }
    }
    // the notice waits while the quest log is open: the bar it opens would lie over the log
    if (this->newEntryPending && (UserInteraction::Normal == UserInteraction::Instance()->GetGameState()) &&
        !VekInventoryManager::IsWindowOfPlayOpen())
    {
        // cleared first: the bar may run game code that adds another entry
        this->newEntryPending = false;
        // The flag is already down at this point, so without an inventory bar the notice lapses
        // and is not tried again in the next frame.
        if (UI::VekInventoryUI::HasInstance())
        {
            UI::VekInventoryUI::Instance()->NotifyJournalEntry();
        }
    }
}

//------------------------------------------------------------------------------
void VekJournalManager::OnLoad()
{
    Game::Manager::OnLoad();
    this->ReadTemplates();
    Db2::Database* db = Db2::Server::Instance()->GetDatabase();
    z_assert(db);
    // A database without the save table leaves the entries in memory as they are. Only ReadEntries
    // clears them, whereas the templates have been replaced in any case.
    if (db->HasTable(LookUpTable))
    {
        this->ReadEntries();
    }
}

//------------------------------------------------------------------------------
//  Written anew: the writer replaces rows but never removes one.
//------------------------------------------------------------------------------
void VekJournalManager::OnSave()
{
    Db2::Database* db = Db2::Server::Instance()->GetDatabase();
    z_assert(db);
    if (db->HasTable(LookUpTable))
    {
        db->DeleteTable(LookUpTable);
    }
    Ptr<Db2::Writer> writer = Db2::Factory::Instance()->CreateWriter();
    writer->SetTableName(LookUpTable);
    // The id can serve as the primary key because AddEntry refuses an id that is already in the
    // list.
    writer->AddColumn(Db2::Column(Attr::JournalLookUpId, Db2::Column::Primary));
    writer->AddColumn(Db2::Column(Attr::JournalText, Db2::Column::Default));
    writer->AddColumn(Db2::Column(Attr::IndexInCurrent, Db2::Column::Default));
    writer->AddColumn(Db2::Column(Attr::NumPictures, Db2::Column::Default));
    writer->AddColumn(Db2::Column(Attr::BackgroundTexture, Db2::Column::Default));
    // A save that cannot be written stops the game, while ReadEntries only logs a table it cannot
    // open.
    if (!writer->Open())
    {
        FatalError("Can't open table JournalLookUpTable!");
    }
    for (int i = 0; i < this->journalEntries.Size(); i++)
    {
        const Entry& entry = this->journalEntries[i];
        writer->BeginRow();
        writer->SetString(Attr::JournalLookUpId, entry.id);
        writer->SetString(Attr::JournalText, entry.text);
        // The list index becomes the stored position. Three entries are written as 0, 1 and 2,
        // which ReadEntries accepts because each lies below the row count of 3 and occurs once.
        writer->SetInt(Attr::IndexInCurrent, i);
        writer->SetInt(Attr::NumPictures, entry.numPictures);
        // This is the background AddEntry settled on, a randomly drawn one included, so an entry
        // keeps its picture after loading.
        writer->SetString(Attr::BackgroundTexture, entry.backgroundTexture);
        writer->EndRow();
    }
    writer->Close();
    Game::Manager::OnSave();
}

//------------------------------------------------------------------------------
//  A level loaded again within one game starts the manager again: it keeps
//  its window, as a second one could not be made.
//------------------------------------------------------------------------------
void VekJournalManager::OnStart()
{
    Game::Manager::OnStart();
    if (!this->journalUI.isvalid())
    {
        this->journalUI = UI::VekJournalUI::Create();
        z_assert(this->journalUI.isvalid());
    }
    // True for a new game and also after a load that yielded no usable row; a journal with at
    // least one entry is left alone. The templates must be loaded by now, as the first entry is
    // looked up among them.
    if (this->journalEntries.IsEmpty())
    {
        Ptr<Actions::PrintToJournal> test = Actions::PrintToJournal::Create();
        z_assert(test);
        test->SetId(FirstEntryId);
        test->Execute();
    }
}

//------------------------------------------------------------------------------
void VekJournalManager::OpenJournal()
{
    // Callers need not ask first: before OnStart has made the window, or when the book is open
    // already, the call does nothing.
    if (this->journalUI.isvalid() && !this->journalUI->IsOpen())
    {
        this->journalUI->Open();
    }
}

//------------------------------------------------------------------------------
void VekJournalManager::CloseJournal()
{
    // The same tolerance as in OpenJournal, which lets OnDeactivate call this without asking
    // whether the book is open.
    if (this->journalUI.isvalid() && this->journalUI->IsOpen())
    {
        this->journalUI->Close();
    }
}

//------------------------------------------------------------------------------
bool VekJournalManager::IsJournalOpen() const
{
    return this->journalUI.isvalid() && this->journalUI->IsOpen();
}

//------------------------------------------------------------------------------
void VekJournalManager::AddEntry(const zString& id)
{
    z_assert(id.IsValid());
    // Asked before the template is looked up, so a repeated id neither adds a second copy nor
    // raises the notice again.
    if (this->HasEntry(id))
    {
        return;
    }
    // Points into the template list and is good only until that list changes, so the fields are
    // copied out straight away.
    const Entry* source = this->FindTemplate(id);
    if (0 == source)
    {
        FatalError("No journal entry with id '%s' found in journal.xml!", id.Get());
    }
    Entry entry;
    entry.id = id;
    entry.text = source->text;
    entry.numPictures = source->numPictures;
    if (source->backgroundTexture.IsValid())
    {
        entry.backgroundTexture = source->backgroundTexture;
    }
    else
    {
        // The remainder is the array index: a draw of 7 leaves 1 and gives the second picture. A
        // template that names its own background makes no draw, so the generator's sequence moves
        // on only for those without one.
        entry.backgroundTexture = DefaultBackgrounds[zRandom::Next() % 3];
    }
    this->journalEntries.Append(entry);
    // A book that is open has to be refreshed to take in the new entry. The notice is raised even
    // then and waits for OnFrame.
    if (this->IsJournalOpen())
    {
        this->journalUI->Refresh();
    }
    this->newEntryPending = true;
}

//------------------------------------------------------------------------------
//  Read anew at every load, so that the levels of one game do not pile up
//  copies of the table.
//------------------------------------------------------------------------------
void VekJournalManager::ReadTemplates()
{
    this->journalTemplates.Clear();
    Ptr<Db2::Reader> dbReader = Db2::Factory::Instance()->CreateReader();
    dbReader->SetTableName(TemplateTable);
    if (!dbReader->Open())
    {
        FatalError("VekJournalManager: can't open table %s!", TemplateTable);
    }
    // An empty table passes without the column checks, and the loop below then runs zero times.
    if (dbReader->GetNumRows() > 0)
    {
        // the world's own table: a missing column is the program's fault, not the player's
        z_assert(dbReader->HasAttr(Attr::Id));
        z_assert(dbReader->HasAttr(Attr::JournalText));
        z_assert(dbReader->HasAttr(Attr::BackgroundTexture));
        z_assert(dbReader->HasAttr(Attr::NumPictures));
    }
    for (int row = 0; row < dbReader->GetNumRows(); row++)
    {
        dbReader->SetToRow(row);
        Entry entry;
        entry.id = dbReader->GetString(Attr::Id);
        entry.text = dbReader->GetString(Attr::JournalText);
        entry.backgroundTexture = dbReader->GetString(Attr::BackgroundTexture);
        entry.numPictures = dbReader->GetInt(Attr::NumPictures);
        this->journalTemplates.Append(entry);
    }
    dbReader->Close();
}

//------------------------------------------------------------------------------
//  The save is the player's file and may be damaged: a table that cannot be
//  read leaves the journal empty, a row whose position lies outside the
//  table or was taken by an earlier row, or whose picture count the window
//  cannot lay out, is dropped; both are logged. The remaining rows close up
//  in the order of their positions.
//------------------------------------------------------------------------------
void VekJournalManager::ReadEntries()
{
    // Cleared before anything can fail, so each early return below leaves an empty journal and no
    // entries of an earlier game.
    this->journalEntries.Clear();
    Ptr<Db2::Reader> reader = Db2::Factory::Instance()->CreateReader();
    reader->SetTableName(LookUpTable);
    if (!reader->Open())
    {
        LogPrintf("VekJournalManager::OnLoad(): can't open table %s; the journal is empty\n", LookUpTable);
        return;
    }
    const Attr::AttrId columns[] = {Attr::JournalLookUpId, Attr::JournalText, Attr::IndexInCurrent,
                                    Attr::BackgroundTexture, Attr::NumPictures};
    // Every column is checked before the first row is read, so a missing one is found before any
    // entry is built.
    for (const Attr::AttrId& column : columns)
    {
        if (!reader->HasAttr(column))
        {
            LogPrintf("VekJournalManager::OnLoad(): table %s lacks the column '%s'; the journal is empty\n",
                      LookUpTable, column.GetName().Get());
            // The table is open at this point, unlike at the return above, and has to be closed
            // before leaving.
            reader->Close();
            return;
        }
    }
    const int numRows = reader->GetNumRows();
    // One slot per row lets a stored position serve directly as an index. With three rows at
    // positions 2, 0 and 0, the first fills slot 2, the second fills slot 0 and the third is
    // dropped; the journal then holds slot 0 and slot 2 as its entries 0 and 1.
    zArray<Entry> slots;
    zArray<bool> taken;
    for (int i = 0; i < numRows; i++)
    {
        slots.Append(Entry());
        taken.Append(false);
    }
    for (int row = 0; row < numRows; row++)
    {
        reader->SetToRow(row);
        const int index = reader->GetInt(Attr::IndexInCurrent);
        const zString& id = reader->GetString(Attr::JournalLookUpId);
        // The range is tested first, and the short circuit keeps an index outside the table from
        // ever reaching the array.
        if ((index < 0) || (index >= numRows) || taken[index])
        {
            LogPrintf("VekJournalManager::OnLoad(): table %s, entry '%s': IndexInCurrent %d is %s; the entry is "
                      "dropped\n",
                      LookUpTable, id.Get(), index,
                      ((index < 0) || (index >= numRows)) ? "out of range" : "taken by another entry");
            continue;
        }
        // the journal window stops the game on any other count
        const int numPictures = reader->GetInt(Attr::NumPictures);
        if ((numPictures < 0) || (numPictures > 2))
        {
            LogPrintf("VekJournalManager::OnLoad(): table %s, entry '%s': NumPictures %d is not 0, 1 or 2; the entry "
                      "is dropped\n",
                      LookUpTable, id.Get(), numPictures);
            continue;
        }
        Entry& entry = slots[index];
        entry.id = id;
        entry.text = reader->GetString(Attr::JournalText);
        entry.backgroundTexture = reader->GetString(Attr::BackgroundTexture);
        entry.numPictures = numPictures;
        // Marked only once the picture count has passed, so a row dropped for its count leaves its
        // position free for a later row.
        taken[index] = true;
    }
    reader->Close();
    // Empty slots are passed over. As OnSave writes list indices, the next save numbers the
    // entries without gaps.
    for (int i = 0; i < numRows; i++)
    {
        if (taken[i])
        {
            this->journalEntries.Append(slots[i]);
        }
    }
}

//------------------------------------------------------------------------------
const VekJournalManager::Entry* VekJournalManager::FindTemplate(const zString& id) const
{
    // The first match in table order wins when two rows share an id. The pointer returned stays
    // good until ReadTemplates clears the list at the next load.
    for (int i = 0; i < this->journalTemplates.Size(); i++)
    {
        if (this->journalTemplates[i].id == id)
        {
            return &this->journalTemplates[i];
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
bool VekJournalManager::HasEntry(const zString& id) const
{
    for (int i = 0; i < this->journalEntries.Size(); i++)
    {
        if (this->journalEntries[i].id == id)
        {
            return true;
        }
    }
    return false;
}
}
