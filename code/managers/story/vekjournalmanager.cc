#include "managers/story/vekjournalmanager.h"

#include "actions/story/printtojournal.h"
#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekJournalManager, "Managers::VekJournalManager", Game::Manager);

namespace Managers
{
VekJournalManager* VekJournalManager::Singleton = 0;

//------------------------------------------------------------------------------
VekJournalManager::VekJournalManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
VekJournalManager::~VekJournalManager()
{
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekJournalManager* VekJournalManager::Instance()
{
    z_assert(0 != Singleton);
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
    this->RegisterMessage(Actions::PrintToJournal::Id);
    Game::Manager::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void VekJournalManager::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Actions::PrintToJournal::Id))
    {
        this->AddEntry(static_cast<Actions::PrintToJournal*>(msg)->GetTextId());
        return;
    }
    Game::Manager::HandleMessage(msg);
}

//------------------------------------------------------------------------------
void VekJournalManager::AddEntry(const zString& id)
{
    z_assert(id.IsValid());
    if (InvalidIndex == this->entryIds.FindIndex(id))
    {
        this->entryIds.Append(id);
    }
}
}
