#pragma once
//------------------------------------------------------------------------------
//  UI::VekInventoryUI: the inventory bar, eight item slots over the items the
//  player carries and does not hide, paged by a first slot, with arrows to
//  page and a button that opens the journal.
//
//  Each slot shows its item's icon, "<base>_normal.dds", "_mouseover.dds"
//  while the mouse is over it or "_selected.dds" for the item held at the
//  mouse cursor; the base comes from the world's "_Template_ItemLookUp"
//  ("Name" to "Texture_Name"), "textures:inventory_items/dummy" for an item
//  the table lacks. A slot's texture is set only when its name changes.
//
//  A left click on an item hangs it at the mouse cursor and starts its
//  combination (Actions::Combine); a left click on a second item while the
//  first is held combines them. A right click with an item at the cursor
//  gives the combination up; else it shows the item under the mouse in the
//  examine window. While a found combination waits for the player
//  character, clicks go to the elements only. The area of the element
//  "clickthroughLabel" is not the bar's: clicks there reach the game.
//
//  The journal-notice hold keeps the bar open against Close while it shows
//  a new journal entry: NotifyJournalEntry opens the bar, blinks the journal
//  button and holds the bar for five seconds (system time); the first frame
//  after them lets it go and closes the bar, unless the player is using it
//  (the mouse on it, an item held at the cursor): then the game's main window
//  takes it over and closes it as a bar the mouse opened. The manager's save
//  step clears it.
//
//  The bar is drawn from "gui/inventory" while a UI server exists; every
//  element it uses ("scroll_left", "scroll_right", "journal",
//  "clickthroughLabel" and the labels "slot01" to "slot08") must be there, a
//  resource without one is broken content and stops the program naming it.
//  Without a UI server (a game run headless) the bar keeps its state only.
//
//  A singleton, made by the inventory manager when it starts (not creatable
//  by name). Main thread only.
//------------------------------------------------------------------------------
#include "game/entity.h"
#include "ui/inventoryui.h"
#include "ui/button.h"
#include "ui/label.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace UI
{
class VekInventoryUI : public InventoryUI
{
    FOUNDATION_DECLARE_CLASS(VekInventoryUI);

public:
    // one slot of the bar
    struct Slot
    {
        zString itemName;
        zString texture;          // this frame's texture
        zString appliedTexture;   // the texture last given to the element
        bool empty = true;
        Ptr<Label> element;
    };

    // fatal when one exists already
    VekInventoryUI();
    // closes an open bar
    ~VekInventoryUI() override;
    // fatal when none exists
    static VekInventoryUI* Instance();
    static bool HasInstance();

    // an open bar is closed first (a journal notice keeps it: then it is only refreshed); the
    // lookup table is read once, the elements taken, the names refreshed and the slots updated
    void Open() override;
    // only when open and not held open by a journal notice
    void Close() override;
    // "Scroll_Right", "Scroll_Left" (kept within the pages) and "Journal"; fatal for null
    void OnEvent(Event* e) override;
    // a notice whose blink has ended lets the bar go and closes it; then the elements' frame
    void OnFrame() override;
    // open, shown, over the canvas and not over "clickthroughLabel"
    bool Inside(const vector2& pos) override;
    // the item clicks (see above), else the elements
    bool HandleInput(const Input2::InputEvent& inputEvent) override;
    bool IsOpen() const override;
    // the manager's visible item names, from UTF-8 to the 8-bit characters the bar draws
    void RefreshItemNames() override;

    // the manager's visible item count; the first slot is pulled back so that the last page
    // stays full, and never below 0; then the slots are redrawn
    void UpdateSlots();
    // a new journal entry: opens the bar, holds it open while the journal button blinks and
    // plays "diary_log"; nothing while a notice holds it already
    void NotifyJournalEntry();
    // the bar is open and the mouse lies over a slot that shows an item
    bool IsMouseOverItem();
    // the item of the first shown slot under the mouse; null when closed or none
    Game::Entity* GetItemUnderMouse();

    //--- the journal-notice hold -------------------------------------------------------
    void SetJournalNotice(bool b);
    bool GetJournalNotice() const;

    const zArray<zString>& GetItemNames() const;
    int GetFirstSlot() const;
    void SetFirstSlot(int slot);
    int GetItemCount() const;
    int GetSlotCount() const;
    // 0 to 7
    const Slot& GetSlot(int i) const;
    // the texture base of the item: its lookup row's, else the dummy's
    zString LookUpTexture(const zString& itemName) const;
    // the lookup pairs read at the first opening
    int GetNumLookups() const;
    // a window of the element tree is open (a UI server exists)
    bool IsDrawn() const;

    static const int NumSlots = 8;
    static const char* const LookupTable;
    static const char* const DummyTexture;

private:
    static VekInventoryUI* Singleton;

    // the lookup table, once; rows without a name are skipped (logged)
    void ReadLookupTable();
    // the elements of the open window; a missing one is broken content
    void TakeElements();
    Element* RequireElement(const char* name) const;
    void ReleaseElements();
    void RedrawSlots();
    // the first slot kept between 0 and the last page's start
    void ClampFirstSlot();
    bool OnLeftItemClick();
    bool OnRightItemClick();
    // the index of the shown slot under the mouse, -1 none
    int SlotUnderMouse();

    bool open;                   // the bar's state, drawn or not
    zArray<zString> itemNames;   // in the manager's order
    int firstSlot;               // the item in the first slot
    int itemCount;
    int slotCount;
    bool journalNotice;          // open because of a journal notice
    double journalNoticeEnd;     // system time at which the journal button stops blinking
    Slot slots[NumSlots];
    Ptr<Button> scrollLeft;
    Ptr<Button> scrollRight;
    Ptr<Button> journalButton;
    Ptr<Element> clickthroughLabel;
    struct Lookup
    {
        zString name;
        zString texture;
    };
    zArray<Lookup> itemLookup;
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

inline int VekInventoryUI::GetNumLookups() const
{
    return this->itemLookup.Size();
}

inline bool VekInventoryUI::IsDrawn() const
{
    return Window::IsOpen();
}
}
