/*
 * Opens the inventory bar when the mouse reaches a strip of the screen and closes it some time
 * after the mouse has left. Each Open runs Setup, which stores two rectangles from the layout and
 * hands the item label to the mouse cursor manager; Close takes that label back. OnFrame works on
 * two members: hoverOpened, set when the mouse comes to the strip and cleared when it leaves the
 * frame, and closeTime, the moment of leaving, with 0.0 for no close pending. TakeOverNoticedBar
 * sets the same two for a bar that was opened another way.
 */
#include "ui/vekmainuiembedded.h"

#include "application/vekapp.h"
#include "game/systemtimesource.h"
#include "kernel/zassert.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/dialogmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "ui/examineobjectinterface.h"
#include "ui/interfaceclock.h"
#include "ui/label.h"
#include "ui/server.h"
#include "ui/vekinventoryui.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekMainUIEmbedded, "UI::VekMainUIEmbedded", UI::Window);

namespace UI
{
namespace
{
// both edges count
bool InRect(const rectangle& r, const vector2& p)
{
    return (r.lo.x <= p.x) && (p.x <= r.hi.x) && (r.lo.y <= p.y) && (p.y <= r.hi.y);
}
}

VekMainUIEmbedded* VekMainUIEmbedded::Singleton = 0;
// Compared with InterfaceClock::Now, the clock closeTime is taken from.
const double VekMainUIEmbedded::CloseDelay = 5.0;

//------------------------------------------------------------------------------
VekMainUIEmbedded::VekMainUIEmbedded() :
    openerRect(vector2(0.0f, 0.0f), vector2(0.0f, 0.0f)),
    frameRect(vector2(0.0f, 0.0f), vector2(0.0f, 0.0f)),
    closeTime(0.0),
    hoverOpened(false),
    dialogWasActive(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->SetResourceName("gui/main");
    this->SetChildrenOnlyHitTest(true);
}

//------------------------------------------------------------------------------
VekMainUIEmbedded::~VekMainUIEmbedded()
{
    if (this->IsOpen())
    {
        this->Close();
    }
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekMainUIEmbedded* VekMainUIEmbedded::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekMainUIEmbedded::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekMainUIEmbedded::Open()
{
    z_assert(!this->IsOpen());
    Window::Open();
    // Needs the open window: Setup returns at once without it and looks its elements up on the
    // canvas.
    this->Setup();
}

//------------------------------------------------------------------------------
void VekMainUIEmbedded::Close()
{
    // the cursor's item label goes with the element tree
    if (Window::IsOpen() && Managers::MouseCursorManager::HasInstance())
    {
        Managers::MouseCursorManager* cursors = Managers::MouseCursorManager::Instance();
        // Only a label belonging to this window is given up; an item label from another window
        // stays with the cursor. The test has to come before Window::Close, while the label still
        // exists.
        if (cursors->GetItemCursorLabel() && (cursors->GetItemCursorLabel()->GetWindow() == this))
        {
            cursors->ClearItemCursor();
        }
    }
    Window::Close();
}

//------------------------------------------------------------------------------
bool VekMainUIEmbedded::IsOpen() const
{
    return Window::IsOpen();
}

//------------------------------------------------------------------------------
Element* VekMainUIEmbedded::RequireElement(const char* name) const
{
    // No canvas counts as a missing element. Callers use the result without a null check and rely
    // on the fatal error to stop them.
    Element* e = this->canvas.isvalid() ? this->canvas->FindChildElement(name) : 0;
    if (!e)
    {
        FatalError("VekMainUIEmbedded: the GUI resource '%s' has no element '%s'\n", this->resName.Get(), name);
    }
    return e;
}

//------------------------------------------------------------------------------
void VekMainUIEmbedded::Setup()
{
    if (!this->IsOpen())
    {
        return;
    }
    Element* opener = this->RequireElement("inventory_opener");
    // The opener is hidden but its rectangle stays in use: OnFrame compares the mouse position
    // with it, so no visible element is needed. Both rectangles are read only here, once per
    // opening.
    this->openerRect = opener->GetScreenSpaceRect();
    opener->SetVisible(false);
    Element* frame = this->RequireElement("Frame1");
    this->frameRect = frame->GetScreenSpaceRect();
    // clear, it shows nothing: drawn, it would still blend a quarter of the screen every frame
    frame->SetVisible(false);
    Element* picked = this->RequireElement("PickedItem");
    // Guards the static cast to Label below.
    if (!picked->IsA(Label::RTTI))
    {
        FatalError("VekMainUIEmbedded: the element 'PickedItem' of '%s' must be a label\n", this->resName.Get());
    }
    // The label goes with the cursor, so it must not catch the clicks meant for what lies beneath
    // it.
    picked->SetClickThrough(true);
    if (Managers::MouseCursorManager::HasInstance())
    {
        Managers::MouseCursorManager::Instance()->SetItemLabel(static_cast<Label*>(picked));
    }
}

//------------------------------------------------------------------------------
//  The notice's bar opened without the mouse: the close is armed here as if
//  the mouse had opened the bar and then left (or never left) it, so that the
//  one close rule below applies to it.
//------------------------------------------------------------------------------
bool VekMainUIEmbedded::TakeOverNoticedBar()
{
    if (!this->IsOpen())
    {
        return false;
    }
    const vector2 mouse = Server::HasInstance() ? Server::Instance()->GetMousePos() : vector2(0.0f, 0.0f);
    // on the bar itself: the band above its slots is the game's, where clicks reach the room
    if (VekInventoryUI::HasInstance() && VekInventoryUI::Instance()->Inside(mouse))
    {
        // With no close pending and hoverOpened set, OnFrame starts the delay once the mouse is
        // outside the frame.
        this->hoverOpened = true;
        this->closeTime = 0.0;
        return true;
    }
    if (Managers::VekCombineManager::HasInstance() && Managers::VekCombineManager::Instance()->IsCombineActive())
    {
        // The delay starts at once, but OnFrame does not close the bar while a combination is
        // active. The stamp stays set meanwhile, so a combination outlasting the delay is followed
        // by the close on the next frame.
        this->hoverOpened = false;
        this->closeTime = InterfaceClock::Now();
        return true;
    }
    // Neither case holds: nothing was armed, and closing the bar remains the caller's concern.
    return false;
}

//------------------------------------------------------------------------------
void VekMainUIEmbedded::OnFrame()
{
    // While the menu is open the whole frame is skipped, Window::OnFrame included, so the bar
    // neither opens nor closes.
    if (Application::VekApp::HasInstance() && Application::VekApp::Instance()->IsIngameMenuOpen())
    {
        return;
    }
    const vector2 mouse = Server::HasInstance() ? Server::Instance()->GetMousePos() : vector2(0.0f, 0.0f);
    Managers::VekInventoryManager* inventory =
        Managers::VekInventoryManager::HasInstance() ? Managers::VekInventoryManager::Instance() : 0;

    // a bar shut while the mouse was over it (by its key, its button or the game) opens again when
    // the mouse next comes to the strip, as it does after the mouse has left the bar
    if (this->hoverOpened && inventory && !inventory->IsInventoryOpen() && !InRect(this->openerRect, mouse))
    {
        this->hoverOpened = false;
    }
    if (!this->hoverOpened && InRect(this->openerRect, mouse))
    {
        const bool cutscene =
            Managers::VekCutsceneManager::HasInstance() && Managers::VekCutsceneManager::Instance()->IsCutscenePlaying();
        // A refused opening still sets hoverOpened below, so it is not tried again each frame: the
        // mouse has to leave the strip and come back.
        if (inventory && !inventory->IsInventoryOpen() && !this->dialogWasActive &&
            !Managers::VekInventoryManager::IsWindowOfPlayOpen() && !cutscene)
        {
            inventory->OpenInventory();
        }
        // Cancels a pending close: a mouse that left at 10.0 and is back on the strip at 12.0
        // keeps the bar open.
        this->closeTime = 0.0;
        this->hoverOpened = true;
    }
    // Updated after the strip test, which therefore sees the value of the frame before: on the
    // first frame after a dialog the strip does not yet open the bar.
    this->dialogWasActive =
        Managers::DialogManager::HasInstance() && Managers::DialogManager::Instance()->IsDialogActive();

    const bool examining = ExamineObjectInterface::HasInstance() && ExamineObjectInterface::Instance()->IsOpen();
    // While an object is examined hoverOpened stays set, so the delay starts only after that
    // window has closed.
    if (this->hoverOpened && !InRect(this->frameRect, mouse) && !examining)
    {
        this->closeTime = InterfaceClock::Now();
        this->hoverOpened = false;
    }
    // Left at 12.0, the bar closes on the first frame later than 17.0.
    if ((this->closeTime != 0.0) && (this->closeTime + CloseDelay < InterfaceClock::Now()))
    {
        const bool combining =
            Managers::VekCombineManager::HasInstance() && Managers::VekCombineManager::Instance()->IsCombineActive();
        if (inventory && inventory->IsInventoryOpen() && !combining)
        {
            inventory->CloseInventory();
            this->closeTime = 0.0;
        }
    }
    Window::OnFrame();
}
}
