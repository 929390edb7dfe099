#pragma once
//------------------------------------------------------------------------------
//  Managers::VekJournalManager: the player's journal, as far as the story
//  actions need it: a message port that takes Actions::PrintToJournal and
//  adds the entry of the action's id, once. The entries' texts and pictures,
//  the journal window and the saved "JournalLookUpTable" come with the
//  journal itself.
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "game/manager.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Managers
{
class VekJournalManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekJournalManager);

public:
    // fatal when one exists already
    VekJournalManager();
    ~VekJournalManager() override;
    // fatal when none exists
    static VekJournalManager* Instance();
    static bool HasInstance();

    // Actions::PrintToJournal, then the base's
    void SetupAcceptedMessages() override;
    // Actions::PrintToJournal adds its entry; others go to the base
    void HandleMessage(Message::Msg* msg) override;

    // appends the entry unless it is there already; the id must not be empty
    void AddEntry(const zString& id);
    int GetNumEntries() const;
    const zString& GetEntryId(int index) const;

private:
    static VekJournalManager* Singleton;

    zArray<zString> entryIds;   // in the order they were added
};

//------------------------------------------------------------------------------
inline int VekJournalManager::GetNumEntries() const
{
    return this->entryIds.Size();
}

inline const zString& VekJournalManager::GetEntryId(int index) const
{
    return this->entryIds[index];
}
}
FOUNDATION_REGISTER_CLASS(Managers::VekJournalManager);
