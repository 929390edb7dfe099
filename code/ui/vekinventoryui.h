#pragma once
//------------------------------------------------------------------------------
//  UI::VekInventoryUI: the inventory bar, eight item slots over the items the
//  player carries and does not hide, paged by a first slot.
//
//  So far the bar is its state only: whether it is open, the item names it
//  took from its manager at the last refresh, the first slot and the item
//  count of the last slot update, and the journal-notice hold. It draws
//  nothing yet and takes no input; the inventory manager and the windows
//  that open, close and refresh it already talk to it as they will to the
//  drawn bar.
//
//  The journal-notice hold keeps the bar open against Close while it shows
//  a new journal entry: NotifyJournalEntry opens the bar and holds it for
//  the five seconds the journal button blinks (system time); the first
//  frame after them lets it go and closes the bar. The manager's save step
//  clears it.
//
//  A singleton, made by the inventory manager when it starts (not creatable
//  by name). Main thread only.
//------------------------------------------------------------------------------
#include "ui/inventoryui.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace UI
{
class VekInventoryUI : public InventoryUI
{
    FOUNDATION_DECLARE_CLASS(VekInventoryUI);

public:
    // fatal when one exists already
    VekInventoryUI();
    // closes an open bar
    ~VekInventoryUI() override;
    // fatal when none exists
    static VekInventoryUI* Instance();
    static bool HasInstance();

    // an open bar is closed first; then the names are refreshed and the slots updated
    void Open() override;
    // only when open and not held open by a journal notice
    void Close() override;
    bool IsOpen() const override;
    // the manager's visible item names, from UTF-8 to the 8-bit characters the bar draws
    void RefreshItemNames() override;
    // the manager's visible item count; the first slot is pulled back so that the last page
    // stays full, and never below 0
    void UpdateSlots();
    // a new journal entry: opens the bar, holds it open while the journal button blinks and
    // plays "diary_log"; nothing while a notice holds it already
    void NotifyJournalEntry();
    // per frame while open: a notice whose blink has ended lets the bar go and closes it. The
    // bar is not attached to the UI server yet, so the window's own frame does not run here.
    void OnFrame() override;

    //--- the journal-notice hold -------------------------------------------------------
    void SetJournalNotice(bool b);
    bool GetJournalNotice() const;

    const zArray<zString>& GetItemNames() const;
    int GetFirstSlot() const;
    void SetFirstSlot(int slot);
    int GetItemCount() const;
    int GetSlotCount() const;

private:
    static VekInventoryUI* Singleton;

    bool open;                   // the bar's own state: the drawn window comes later
    zArray<zString> itemNames;   // in the manager's order
    int firstSlot;               // the item in the first slot
    int itemCount;
    int slotCount;
    bool journalNotice;          // open because of a journal notice
    double journalNoticeEnd;     // system time at which the journal button stops blinking
};

//------------------------------------------------------------------------------
inline bool VekInventoryUI::GetJournalNotice() const
{
    return this->journalNotice;
}

inline void VekInventoryUI::SetJournalNotice(bool b)
{
    this->journalNotice = b;
}

inline const zArray<zString>& VekInventoryUI::GetItemNames() const
{
    return this->itemNames;
}

inline int VekInventoryUI::GetFirstSlot() const
{
    return this->firstSlot;
}

inline void VekInventoryUI::SetFirstSlot(int slot)
{
    this->firstSlot = slot;
}

inline int VekInventoryUI::GetItemCount() const
{
    return this->itemCount;
}

inline int VekInventoryUI::GetSlotCount() const
{
    return this->slotCount;
}
}
