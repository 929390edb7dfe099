/*
 * Wraps one save dialog in a menu state. Entry creates and opens the dialog before the base class
 * enters its screen, each frame polls whether it is still open, and leaving drops the reference
 * before the base class leaves. The frame result names the state to go to next, so closing the
 * dialog is what ends the visit.
 */
#include "application/veksavescreenstate.h"

#include "ui/menu/savegameuserinterface.h"

FOUNDATION_IMPLEMENT_CLASS(Application::VekSaveScreenState, "Application::VekSaveScreenState",
                           Application::VekOkCancelState);

namespace Application
{
const char* const VekSaveScreenState::ResourceName = "gui/black_screen";

//------------------------------------------------------------------------------
VekSaveScreenState::VekSaveScreenState()
{
    this->SetResourceName(ResourceName);
    this->SetOkState("MainScreen");
    this->SetCancelState("MainScreen");
}

VekSaveScreenState::~VekSaveScreenState()
{
}

UI::SaveGameUserInterface* VekSaveScreenState::GetSaveInterface() const
{
    return this->saveInterface.get_unsafe();
}

//------------------------------------------------------------------------------
void VekSaveScreenState::OnStateEnter(const zString& prevState)
{
    this->saveInterface = UI::SaveGameUserInterface::Create();
    this->saveInterface->Open();
    VekOkCancelState::OnStateEnter(prevState);
}

void VekSaveScreenState::OnStateLeave(const zString& nextState)
{
    this->saveInterface = nullptr;
    VekOkCancelState::OnStateLeave(nextState);
}

//------------------------------------------------------------------------------
zString VekSaveScreenState::OnFrame()
{
    const zString next = VekOkCancelState::OnFrame();
    // The base frame has already run here, but its answer counts only while the dialog is open;
    // afterwards the cancel target wins, "MainScreen" unless changed.
    if (this->saveInterface.isvalid() && this->saveInterface->IsOpen())
    {
        return next;
    }
    return this->GetCancelState();
}
}
