/*
 * Draws and runs the inventory bar from state copied out of the inventory manager. Opening takes
 * the lookup pairs and the elements, then RefreshItemNames copies the item names and UpdateSlots
 * takes the count, settles the first slot and redraws. Clicks arrive through HandleInput, which
 * turns the mouse position into a slot and the slot plus the first slot into the manager's item
 * index. Button events arrive through OnEvent and only move the first slot or hand over to the
 * journal. The bar's own open flag and the window's open state are separate: without a UI server
 * only the flag changes, so drawing code asks for both.
 */
#include "ui/vekinventoryui.h"

#include "actions/interaction/combine.h"
#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "game/systemtimesource.h"
#include "kernel/zassert.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/dialogmanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/story/vekjournalmanager.h"
#include "actions/inventory/setcombineable.h"
#include "ui/interfaceaudio.h"
#include "ui/interfaceclock.h"
#include "ui/server.h"
#include "ui/vekmainuiembedded.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekInventoryUI, "UI::VekInventoryUI", UI::InventoryUI);

namespace Attr
{
// the item lookup's texture base of an item
const StringAttributeDefinition Texture_Name("Texture_Name", ReadOnly, zString());
}

namespace UI
{
namespace
{
// how long the journal button blinks for a new entry, in seconds
const double JournalBlinkSeconds = 5.0;
vector2 MousePos()
{
    // Without a UI server there is no mouse to ask, so a fixed negative position is handed on
    // instead.
    return Server::HasInstance() ? Server::Instance()->GetMousePos() : vector2(-1.0f, -1.0f);
}
}

// Set by the constructor and cleared by the destructor; it holds no reference, so it does not keep
// the bar alive.
VekInventoryUI* VekInventoryUI::Singleton = 0;
const char* const VekInventoryUI::LookupTable = "_Template_ItemLookUp";
// A base name like those in the table: RedrawSlots appends the state's suffix, which gives for
// instance "textures:inventory_items/dummy_normal.dds".
const char* const VekInventoryUI::DummyTexture = "textures:inventory_items/dummy";

//------------------------------------------------------------------------------
VekInventoryUI::VekInventoryUI() :
    open(false),
    firstSlot(0),
    itemCount(0),
    slotCount(NumSlots),
    journalNotice(false),
    journalNoticeEnd(0.0)
{
    // Must run before the pointer is overwritten, otherwise a second bar would silently replace
    // the first.
    z_assert(0 == Singleton);
    Singleton = this;
    this->SetResourceName("gui/inventory");
}

//------------------------------------------------------------------------------
VekInventoryUI::~VekInventoryUI()
{
    // the hold must not keep a dying bar open
    this->journalNotice = false;
    // Within a destructor this call reaches this class's own Close, not an override of a derived
    // class. The singleton pointer is still set while the window closes and is cleared only
    // afterwards.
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
//  A journal notice keeps an open bar against the Close that opening starts
//  with: the open bar then only takes the names and slots again.
//------------------------------------------------------------------------------
void VekInventoryUI::Open()
{
    // Closing an open bar first makes the block below run again, so the elements are taken afresh
    // from a newly opened window.
    if (this->open)
    {
        this->Close();
    }
    // Still open here means that Close was refused by a journal notice; the elements already held
    // stay in use.
    if (!this->open)
    {
        this->open = true;
        if (Server::HasInstance())
        {
            // The window has to be open before TakeElements, which searches its canvas.
            Window::Open();
            this->ReadLookupTable();
            this->TakeElements();
        }
    }
    // The names come before the slots: UpdateSlots ends in a redraw that reads the copied names,
    // so the other order would draw the previous list.
    this->RefreshItemNames();
    this->UpdateSlots();
}

//------------------------------------------------------------------------------
void VekInventoryUI::Close()
{
    if (this->open && !this->journalNotice)
    {
        // The flag falls before the window closes, so that code asking IsOpen meanwhile already
        // sees a closed bar. The element references go before the window that owns the tree is
        // closed.
        this->open = false;
        this->ReleaseElements();
        // The window is not open when the bar was opened without a UI server; then only the flag
        // had to change.
        if (Window::IsOpen())
        {
            Window::Close();
        }
    }
}

//------------------------------------------------------------------------------
bool VekInventoryUI::IsOpen() const
{
    // Answers for the bar's state and not for the window's: a bar opened without a UI server
    // counts as open here, while IsDrawn says false.
    return this->open;
}

//------------------------------------------------------------------------------
void VekInventoryUI::ReadLookupTable()
{
    // Filled pairs are kept for the bar's whole life, across closing and opening. As long as none
    // were read, each opening that reaches this point tries again.
    if (this->itemLookup.Size() > 0)
    {
        return;
    }
    if (!Db2::Server::HasInstance() || !Db2::Server::Instance()->GetDatabase() ||
        !Db2::Server::Instance()->GetDatabase()->HasTable(LookupTable))
    {
        LogPrintf("VekInventoryUI: the world has no table '%s': every item shows '%s'\n", LookupTable, DummyTexture);
        return;
    }
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(LookupTable);
    if (!reader->Open())
    {
        LogPrintf("VekInventoryUI: the table '%s' cannot be read\n", LookupTable);
        return;
    }
    // Without the texture column no pair can be made; the list stays empty and LookUpTexture falls
    // back to the dummy for every name.
    if (!reader->HasAttr(Attr::Texture_Name))
    {
        reader->Close();
        return;
    }
    // Asked once before the loop. If the column is absent, the test in the loop skips each row
    // before its name would be read.
    const bool hasName = reader->HasAttr(Attr::Name);
    for (int row = 0; row < reader->GetNumRows(); row++)
    {
        reader->SetToRow(row);
        // a row without a name names no item: it is left out rather than stopping the game
        if (!hasName || reader->GetString(Attr::Name).IsEmpty())
        {
            LogPrintf("VekInventoryUI: row %d of '%s' has no 'Name'; it is left out\n", row, LookupTable);
            continue;
        }
        Lookup entry;
        entry.name = reader->GetString(Attr::Name);
        entry.texture = reader->GetString(Attr::Texture_Name);
        this->itemLookup.Append(entry);
    }
    reader->Close();
}

//------------------------------------------------------------------------------
Element* VekInventoryUI::RequireElement(const char* name) const
{
    // A window without a canvas is treated like a missing element. Callers use the result without
    // a null test and rely on the fatal error for that.
    Element* e = this->canvas.isvalid() ? this->canvas->FindChildElement(name) : 0;
    if (!e)
    {
        FatalError("VekInventoryUI: the GUI resource '%s' has no element '%s'\n", this->resName.Get(), name);
    }
    return e;
}

//------------------------------------------------------------------------------
void VekInventoryUI::TakeElements()
{
    // Pairs each element name with the member that receives it, so that the three buttons share
    // one lookup and one type check. A further button needs only another row here.
    struct Named
    {
        const char* name;
        Ptr<Button>* button;
    } buttons[] = {{"scroll_left", &this->scrollLeft}, {"scroll_right", &this->scrollRight},
                   {"journal", &this->journalButton}};
    for (const Named& b : buttons)
    {
        Element* e = this->RequireElement(b.name);
        // The type test has to come before the cast below, because static_cast itself does not
        // check what the element really is.
        if (!e->IsA(Button::RTTI))
        {
            FatalError("VekInventoryUI: the element '%s' of '%s' must be a button\n", b.name, this->resName.Get());
        }
        *b.button = static_cast<Button*>(e);
    }
    this->clickthroughLabel = this->RequireElement("clickthroughLabel");
    for (int i = 0; i < NumSlots; i++)
    {
        zString name;
        // The slot index counts from 0 and the resource's names from 1: index 0 becomes "slot01",
        // index 7 "slot08". The fixed zero in the format fits single digits only, so ten or more
        // slots would need another format.
        name.Format("slot0%d", i + 1);
        Element* e = this->RequireElement(name.Get());
        if (!e->IsA(Label::RTTI))
        {
            FatalError("VekInventoryUI: the element '%s' of '%s' must be a label\n", name.Get(), this->resName.Get());
        }
        // Resetting the whole slot also forgets the applied texture. A newly taken element has not
        // been given one yet, and a remembered name would make RedrawSlots skip setting it.
        Slot& slot = this->slots[i];
        slot = Slot();
        slot.element = static_cast<Label*>(e);
    }
}

//------------------------------------------------------------------------------
void VekInventoryUI::ReleaseElements()
{
    for (int i = 0; i < NumSlots; i++)
    {
        this->slots[i] = Slot();
    }
    this->scrollLeft = nullptr;
    this->scrollRight = nullptr;
    this->journalButton = nullptr;
    this->clickthroughLabel = nullptr;
}

//------------------------------------------------------------------------------
void VekInventoryUI::RefreshItemNames()
{
    // Cleared before the manager is looked for, so without a manager the list ends up empty
    // instead of keeping old names.
    this->itemNames.Clear();
    if (!this->inventoryManager.isvalid())
    {
        return;
    }
    const zArray<zString>& names = this->inventoryManager->GetVisibleItemNames();
    for (int i = 0; i < names.Size(); i++)
    {
        // Converted on a copy, since the manager's own list is only borrowed by const reference
        // and has to stay in UTF-8.
        zString name = names[i];
        name.Utf8ToAnsi();
        this->itemNames.Append(name);
    }
}

//------------------------------------------------------------------------------
void VekInventoryUI::UpdateSlots()
{
    // Without a manager the count and the first slot keep their values and nothing is redrawn.
    if (!this->inventoryManager.isvalid())
    {
        return;
    }
    this->itemCount = this->inventoryManager->GetNumVisibleItems();
    // Example with 8 slots: at first slot 5 with 10 items left, 10 is less than 13, so the first
    // slot becomes 2 and items 2 to 9 fill the bar. This also corrects a value set too high
    // through SetFirstSlot.
    if (this->itemCount < this->firstSlot + this->slotCount)
    {
        this->firstSlot = this->itemCount - this->slotCount;
    }
    // Needed after the step above: 5 items in 8 slots give -3, which would become a negative item
    // index in RedrawSlots.
    if (this->firstSlot < 0)
    {
        this->firstSlot = 0;
    }
    this->RedrawSlots();
}

//------------------------------------------------------------------------------
zString VekInventoryUI::LookUpTexture(const zString& itemName) const
{
    // The match is exact and the first one wins, so of several rows with the same name only the
    // earliest counts.
    for (int i = 0; i < this->itemLookup.Size(); i++)
    {
        if (this->itemLookup[i].name == itemName)
        {
            return this->itemLookup[i].texture;
        }
    }
    return DummyTexture;
}

//------------------------------------------------------------------------------
const VekInventoryUI::Slot& VekInventoryUI::GetSlot(int i) const
{
    z_assert((i >= 0) && (i < NumSlots));
    return this->slots[i];
}

//------------------------------------------------------------------------------
void VekInventoryUI::RedrawSlots()
{
    // Called from UpdateSlots alone, so a scroll or a mouse move shows in the icons only after the
    // next UpdateSlots.
    if (!this->open || !Window::IsOpen())
    {
        return;
    }
    const vector2 mouse = MousePos();
    for (int i = 0; i < NumSlots; i++)
    {
        Slot& slot = this->slots[i];
        if (!slot.element.isvalid())
        {
            continue;
        }
        // Position in the manager's list, not on the bar: with first slot 2, the slot at index 3
        // shows item 5.
        const int index = this->firstSlot + i;
        if (index < this->itemNames.Size())
        {
            slot.itemName = this->itemNames[index];
            // Holds the base name without a suffix; the full name that was really set is kept in
            // appliedTexture.
            slot.texture = this->LookUpTexture(slot.itemName);
            slot.empty = false;
            slot.element->SetVisible(true);
        }
        else
        {
            // The applied texture is left as it is on purpose of the comparison below: the hidden
            // element still carries it, so an item returning with the same texture needs no new
            // one.
            slot.itemName = zString();
            slot.empty = true;
            slot.element->SetVisible(false);
            continue;
        }
        zString texture = slot.texture;
        // Selection is tested before the mouse, so a held item keeps its selected icon even with
        // the mouse over it. The manager is asked with the item's index, not the slot's.
        if (this->inventoryManager.isvalid() && this->inventoryManager->IsSelectedSlot(index))
        {
            texture.Append("_selected.dds");
        }
        else if (slot.element->Inside(mouse))
        {
            texture.Append("_mouseover.dds");
        }
        else
        {
            texture.Append("_normal.dds");
        }
        if (texture != slot.appliedTexture)
        {
            slot.element->SetTexture(texture);
            slot.appliedTexture = texture;
            slot.element->OnRender();
        }
    }
    if (this->scrollLeft.isvalid())
    {
        // The arrows show only where a step is possible. With 10 items and 8 slots the last first
        // slot is 2: at 0 only the right arrow shows, at 1 both, at 2 only the left. With 8 items
        // or fewer neither shows.
        this->scrollLeft->SetVisible(this->firstSlot > 0);
    }
    if (this->scrollRight.isvalid())
    {
        this->scrollRight->SetVisible(this->firstSlot < this->itemCount - this->slotCount);
    }
}

//------------------------------------------------------------------------------
void VekInventoryUI::ClampFirstSlot()
{
    // The upper bound is applied first and the lower one last, because the last page's start is
    // negative when the items do not fill the slots: 5 items give -3, and the second test turns
    // that into 0.
    const int last = this->itemCount - this->slotCount;
    if (this->firstSlot > last)
    {
        this->firstSlot = last;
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
    // Opened before the notice flag is set, since a set flag would refuse the Close with which
    // Open begins and an open bar would not be taken anew.
    this->Open();
    // The button is missing when no UI server exists; the hold then still runs its full time.
    if (this->journalButton.isvalid())
    {
        this->journalButton->Blink(JournalBlinkSeconds);
    }
    this->journalNoticeEnd = InterfaceClock::Now() + JournalBlinkSeconds;
    this->journalNotice = true;
    InterfaceAudio::Play("diary_log");
}

//------------------------------------------------------------------------------
void VekInventoryUI::OnFrame()
{
    if (this->journalNotice && (InterfaceClock::Now() >= this->journalNoticeEnd))
    {
        // Cleared before Close, which does nothing while the flag is set.
        this->journalNotice = false;
        // a bar the player is using is not shut under his hand: the game's main window closes
        // it as it closes a bar the mouse opened
        if (!(VekMainUIEmbedded::HasInstance() && VekMainUIEmbedded::Instance()->TakeOverNoticedBar()))
        {
            this->Close();
        }
    }
    // Asked again here because the step above may just have closed the window.
    if (Window::IsOpen())
    {
        Window::OnFrame();
    }
}

//------------------------------------------------------------------------------
//  The page arrows stay within the pages: a click that the arrow's hiding
//  has not yet caught never pages past the items.
//------------------------------------------------------------------------------
void VekInventoryUI::OnEvent(Event* e)
{
    z_assert(e);
    const zString& name = e->GetEventName();
    if (name == "Scroll_Right")
    {
        InterfaceAudio::Play("Allgemeiner Button");
        // Steps by one item, not by a whole page. At the last page's start the clamp takes the
        // step back, so the event then changes nothing.
        this->firstSlot++;
        this->ClampFirstSlot();
    }
    else if (name == "Scroll_Left")
    {
        InterfaceAudio::Play("Allgemeiner Button");
        this->firstSlot--;
        this->ClampFirstSlot();
    }
    else if (name == "Journal")
    {
        // The checks from here on drop the click entirely: while an item is examined, a cutscene
        // plays, the mouse is stifled, the click timer runs or a dialog is active, neither the bar
        // closes nor the journal opens.
        if (Managers::UserInteraction::CurrentGameState() == Managers::UserInteraction::ExamineItem)
        {
            return;
        }
        if (Managers::VekCutsceneManager::HasInstance() && Managers::VekCutsceneManager::Instance()->IsCutscenePlaying())
        {
            return;
        }
        if (Managers::VekInputManager::HasInstance())
        {
            const Managers::VekInputManager* input = Managers::VekInputManager::Instance();
            if (input->GetMouseStifle() || input->IsClickTimerActive())
            {
                return;
            }
        }
        if (Managers::DialogManager::HasInstance() && Managers::DialogManager::Instance()->IsDialogActive())
        {
            return;
        }
        InterfaceAudio::Play("Inventar Button");
        // the manager may let this bar go: held through the call
        Ptr<VekInventoryUI> self = this;
        // The manager, when there is one, closes the inventory as a whole; closing the bar
        // directly is the fallback without it. Either way this comes before the journal opens.
        if (this->inventoryManager.isvalid())
        {
            this->inventoryManager->CloseInventory();
        }
        else
        {
            this->Close();
        }
        if (Managers::VekJournalManager::HasInstance())
        {
            Managers::VekJournalManager::Instance()->OpenJournal();
        }
    }
}

//------------------------------------------------------------------------------
bool VekInventoryUI::Inside(const vector2& pos)
{
    if (!this->open || !this->IsShown() || !this->canvas.isvalid() || !this->canvas->Inside(pos))
    {
        return false;
    }
    // The first direct child under the position decides, so where children overlap their order in
    // the canvas matters. Bare canvas with no child there counts as the bar.
    for (int i = 0; i < this->canvas->GetNumChildElements(); i++)
    {
        Element* child = this->canvas->GetChildElementAt(i);
        if (child->Inside(pos))
        {
            return child != this->clickthroughLabel.get_unsafe();
        }
    }
    return true;
}

//------------------------------------------------------------------------------
int VekInventoryUI::SlotUnderMouse()
{
    if (!this->open || !Window::IsOpen())
    {
        return -1;
    }
    const vector2 mouse = MousePos();
    for (int i = 0; i < NumSlots; i++)
    {
        const Slot& slot = this->slots[i];
        // The empty flag dates from the last redraw, so a slot counts as filled exactly when that
        // redraw showed an item in it.
        if (!slot.empty && slot.element.isvalid() && slot.element->Inside(mouse))
        {
            // An index on the bar, 0 to 7; the first slot still has to be added to reach the item.
            return i;
        }
    }
    return -1;
}

//------------------------------------------------------------------------------
bool VekInventoryUI::IsMouseOverItem()
{
    return this->SlotUnderMouse() >= 0;
}

//------------------------------------------------------------------------------
Game::Entity* VekInventoryUI::GetItemUnderMouse()
{
    const int slot = this->SlotUnderMouse();
    if ((slot < 0) || !this->inventoryManager.isvalid())
    {
        return 0;
    }
    // For example, slot 3 with first slot 2 asks the manager for visible item 5.
    return this->inventoryManager->GetVisibleItem(slot + this->firstSlot);
}

//------------------------------------------------------------------------------
//  The clicks on items are the bar's only over the bar: a click elsewhere on
//  the screen belongs to the game.
//------------------------------------------------------------------------------
bool VekInventoryUI::HandleInput(const Input2::InputEvent& inputEvent)
{
    using Input2::InputEvent;
    // While this holds, the item handlers are skipped but the event still reaches the window
    // below.
    const bool waiting =
        Managers::VekCombineManager::HasInstance() && Managers::VekCombineManager::Instance()->IsCombinePending();
    if (!waiting && (inputEvent.GetType() == InputEvent::MouseButtonDown) && this->Inside(MousePos()))
    {
        // a handler may close this bar: it is held through the call
        Ptr<VekInventoryUI> self = this;
        // A handler returning true consumes the click. False, as over an arrow where no item lies,
        // passes it on to the window's elements.
        if ((inputEvent.GetButton() == InputEvent::LeftButton) && this->OnLeftItemClick())
        {
            return true;
        }
        if ((inputEvent.GetButton() == InputEvent::RightButton) && this->OnRightItemClick())
        {
            return true;
        }
    }
    return Window::HandleInput(inputEvent);
}

//------------------------------------------------------------------------------
bool VekInventoryUI::OnLeftItemClick()
{
    const int state = Managers::UserInteraction::CurrentGameState();
    if (state == Managers::UserInteraction::AnimPlays)
    {
        return false;
    }
    // A counted reference keeps the item alive while the combination below runs, which may change
    // the inventory.
    Ptr<Game::Entity> item = this->GetItemUnderMouse();
    if (!item.isvalid())
    {
        return false;
    }
    InterfaceAudio::Play("Selektier Button");
    // An item without the attribute counts as not combineable; asking for it first avoids reading
    // an attribute the item lacks.
    const bool combineable = item->HasAttr(Attr::Combineable) && item->GetBool(Attr::Combineable);
    // The click still counts as used, with its sound played, so it does not go on to the elements.
    if (!combineable || (state == Managers::UserInteraction::ExamineItem))
    {
        return true;
    }
    if (Managers::MouseCursorManager::HasInstance())
    {
        const zString cursor = item->HasAttr(Attr::MouseCursor) ? item->GetString(Attr::MouseCursor) : zString();
        Managers::MouseCursorManager::Instance()->SetItemCursor(cursor);
    }
    Ptr<Actions::Combine> combine = Actions::Combine::Create();
    z_assert(combine.isvalid());
    combine->SetEntity(item);
    combine->Execute();
    return true;
}

//------------------------------------------------------------------------------
bool VekInventoryUI::OnRightItemClick()
{
    // Tested before looking for an item, so a right click anywhere on the bar gives up the held
    // item, even over an empty slot or an arrow.
    if (Managers::MouseCursorManager::HasInstance() && Managers::MouseCursorManager::Instance()->IsItemCursorActive())
    {
        Managers::VekCombineManager::GiveUpHeldItem();
        return true;
    }
    Ptr<Game::Entity> item = this->GetItemUnderMouse();
    if (!item.isvalid())
    {
        return false;
    }
    // Stifling only prevents the examining; a click on an item is consumed below even when nothing
    // is opened.
    const bool stifled =
        Managers::VekInputManager::HasInstance() && Managers::VekInputManager::Instance()->GetMouseStifle();
    if ((Managers::UserInteraction::CurrentGameState() == Managers::UserInteraction::Normal) && !stifled &&
        this->inventoryManager.isvalid())
    {
        this->inventoryManager->ExamineObject(item);
    }
    return true;
}
}
