#include "ui/vekinventoryui.h"

#include "kernel/zassert.h"
#include "game/systemtimesource.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/inventory/vekinventorymanager.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekInventoryUI, "UI::VekInventoryUI", UI::InventoryUI);

namespace UI
{
namespace
{
// how long the journal button blinks for a new entry, in seconds
const double JournalBlinkSeconds = 5.0;
// the interface sounds' category
const int InterfaceSounds = 7;

double SystemTime()
{
    return Game::SystemTimeSource::HasInstance() ? Game::SystemTimeSource::Instance()->GetTime() : 0.0;
}
}

VekInventoryUI* VekInventoryUI::Singleton = 0;

//------------------------------------------------------------------------------
VekInventoryUI::VekInventoryUI() :
    open(false),
    firstSlot(0),
    itemCount(0),
    slotCount(8),
    journalNotice(false),
    journalNoticeEnd(0.0)
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->SetResourceName("gui/inventory");
}

//------------------------------------------------------------------------------
VekInventoryUI::~VekInventoryUI()
{
    // the hold must not keep a dying bar open
    this->journalNotice = false;
    this->Close();
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekInventoryUI* VekInventoryUI::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool VekInventoryUI::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekInventoryUI::Open()
{
    if (this->open)
    {
        this->Close();
    }
    this->open = true;
    this->RefreshItemNames();
    this->UpdateSlots();
}

//------------------------------------------------------------------------------
void VekInventoryUI::Close()
{
    if (this->open && !this->journalNotice)
    {
        this->open = false;
    }
}

//------------------------------------------------------------------------------
bool VekInventoryUI::IsOpen() const
{
    return this->open;
}

//------------------------------------------------------------------------------
void VekInventoryUI::RefreshItemNames()
{
    this->itemNames.Clear();
    if (!this->inventoryManager.isvalid())
    {
        return;
    }
    const zArray<zString>& names = this->inventoryManager->GetVisibleItemNames();
    for (int i = 0; i < names.Size(); i++)
    {
        zString name = names[i];
        name.Utf8ToAnsi();
        this->itemNames.Append(name);
    }
}

//------------------------------------------------------------------------------
void VekInventoryUI::UpdateSlots()
{
    if (!this->inventoryManager.isvalid())
    {
        return;
    }
    this->itemCount = this->inventoryManager->GetNumVisibleItems();
    if (this->itemCount < this->firstSlot + this->slotCount)
    {
        this->firstSlot = this->itemCount - this->slotCount;
    }
    if (this->firstSlot < 0)
    {
        this->firstSlot = 0;
    }
}

//------------------------------------------------------------------------------
void VekInventoryUI::NotifyJournalEntry()
{
    if (this->journalNotice)
    {
        return;
    }
    this->Open();
    this->journalNoticeEnd = SystemTime() + JournalBlinkSeconds;
    this->journalNotice = true;
    if (Managers::VekAudioManager::HasInstance())
    {
        Managers::VekAudioManager::Instance()->PlaySound(InterfaceSounds, "diary_log", 0.0f, 0);
    }
}

//------------------------------------------------------------------------------
void VekInventoryUI::OnFrame()
{
    if (this->journalNotice && (SystemTime() >= this->journalNoticeEnd))
    {
        this->journalNotice = false;
        this->Close();
    }
}
}
