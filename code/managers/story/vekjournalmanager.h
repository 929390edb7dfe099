#pragma once
//------------------------------------------------------------------------------
//  Managers::VekJournalManager: the player's journal, an ordered list of
//  entries, each a text with a background picture, added by story scripts
//  through Actions::PrintToJournal.
//
//  The entries that can ever be added are the rows of the world database's
//  "_Template_Journal"; an id it lacks stops the game (the texts ship with
//  it). The entries added so far travel through the game database's
//  "JournalLookUpTable", written on every save and read on every load; each
//  row names its position, so the order does not depend on the order the
//  rows come back in. A save table that cannot be read is logged and gives
//  an empty journal; rows of a damaged save whose position lies outside the
//  table or repeats one already read, or whose picture count is not 0, 1 or
//  2, are logged and dropped, the others kept in their order.
//
//  It owns the journal window, toggles it with the J key and, once per new
//  entry, makes the inventory bar point at it; both only in the game state
//  Normal, so a notice waits while a dialog, a cut-scene or a menu runs.
//
//  A singleton, one of the game managers made for every game. Main thread
//  only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/manager.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace UI
{
class VekJournalUI;
}

namespace Managers
{
class VekJournalManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekJournalManager);

public:
    // one row of "_Template_Journal", and one entry of the journal
    struct Entry
    {
        zString id;
        zString text;                // "JournalText"
        zString backgroundTexture;   // "BackgroundTexture": a texture resource name
        int numPictures = 0;         // "NumPictures"
    };

    // fatal when one exists already
    VekJournalManager();
    // fatal when none exists
    ~VekJournalManager() override;
    // fatal when none exists
    static VekJournalManager* Instance();
    static bool HasInstance();

    //--- manager steps ---------------------------------------------------------------------
    // Actions::PrintToJournal, then the base's
    void SetupAcceptedMessages() override;
    // Actions::PrintToJournal adds its entry; others go to the base
    void HandleMessage(Message::Msg* msg) override;
    // closes the window and lets it go, so that the next game's manager makes its own
    void OnDeactivate() override;
    // in Normal only: the J key toggles the window, a pending entry is announced
    void OnFrame() override;
    // the templates, then the saved entries when the game database has them
    void OnLoad() override;
    // "JournalLookUpTable" anew, then the base's
    void OnSave() override;
    // the window (kept across the levels of one game); a journal without entries gets its
    // first, "log_k01_01a"
    void OnStart() override;

    //--- the game's own slots, after the manager's -------------------------------------
    // opens the window when there is one and it is closed
    virtual void OpenJournal();
    // closes the window when there is one and it is open
    virtual void CloseJournal();
    virtual bool IsJournalOpen() const;

    //--- entries ----------------------------------------------------------------------------
    // an id added before changes nothing; the id must not be empty and must name a template
    void AddEntry(const zString& id);
    int GetNumEntries() const;
    // a copy; the index must lie within the entries
    Entry GetEntry(int index) const;
    const zArray<Entry>& GetTemplates() const;
    // the window, valid from OnStart until OnDeactivate
    UI::VekJournalUI* GetJournalUI() const;
    bool IsNewEntryPending() const;

    // the background of an entry whose template names none, in the generator's draw order
    static const char* const DefaultBackgrounds[3];

private:
    // "_Template_Journal" into journalTemplates, in row order
    void ReadTemplates();
    // "JournalLookUpTable" into journalEntries, ordered by "IndexInCurrent"
    void ReadEntries();
    // the template of the id, or null
    const Entry* FindTemplate(const zString& id) const;
    bool HasEntry(const zString& id) const;

    static VekJournalManager* Singleton;

    Ptr<UI::VekJournalUI> journalUI;
    zArray<Entry> journalTemplates;   // every row of "_Template_Journal", in table order
    zArray<Entry> journalEntries;     // in the order they were added
    bool newEntryPending;             // the inventory bar has not been told yet; not saved
};

//------------------------------------------------------------------------------
inline int VekJournalManager::GetNumEntries() const
{
    return this->journalEntries.Size();
}

inline VekJournalManager::Entry VekJournalManager::GetEntry(int index) const
{
    return this->journalEntries[index];
}

inline const zArray<VekJournalManager::Entry>& VekJournalManager::GetTemplates() const
{
    return this->journalTemplates;
}

inline UI::VekJournalUI* VekJournalManager::GetJournalUI() const
{
    return this->journalUI.get_unsafe();
}

inline bool VekJournalManager::IsNewEntryPending() const
{
    return this->newEntryPending;
}
}

namespace Attr
{
// the columns of "_Template_Journal" and "JournalLookUpTable"
extern const StringAttributeDefinition JournalText;
extern const StringAttributeDefinition BackgroundTexture;
extern const IntAttributeDefinition NumPictures;
extern const StringAttributeDefinition JournalLookUpId;
extern const IntAttributeDefinition IndexInCurrent;
}
