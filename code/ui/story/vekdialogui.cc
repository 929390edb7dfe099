/*
 * Puts the dialog bar behind the interface that the framework's dialog code calls. The constructor
 * creates the bar and makes itself its parent, and the open, close, update and query calls go
 * straight through to it. ReleaseReceiver has to run before the last outside reference goes,
 * because the two objects hold each other.
 */
#include "ui/story/vekdialogui.h"

#include "kernel/zassert.h"
#include "ui/story/vekdialoguiembedded2.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekDialogUI, "UI::VekDialogUI", UI::DialogUI);

namespace UI
{
VekDialogUI* VekDialogUI::Singleton = 0;

//------------------------------------------------------------------------------
VekDialogUI::VekDialogUI()
{
    z_assert2(0 == Singleton, "0 == Singleton");
    Singleton = this;
    this->dlgUI = VekDialogUIEmbedded2::Create();
    z_assert2(this->dlgUI.isvalid(), "this->dlgUI.isvalid()");
    // The bar now counts a reference to this object, so the destructor is not reached until
    // ClearParent has dropped it.
    this->dlgUI->SetParent(this);
}

//------------------------------------------------------------------------------
VekDialogUI::~VekDialogUI()
{
    z_assert2(0 != Singleton, "0 != Singleton");
    Singleton = 0;
    // If this was the last reference, the bar is destroyed here and closes itself when still open.
    // Singleton is already 0 by then, so Instance() is fatal during that close.
    this->dlgUI = nullptr;
}

//------------------------------------------------------------------------------
VekDialogUI* VekDialogUI::Instance()
{
    z_assert2(0 != Singleton, "0 != Singleton");
    return Singleton;
}

//------------------------------------------------------------------------------
bool VekDialogUI::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
VekDialogUIEmbedded2* VekDialogUI::GetBar() const
{
    return this->dlgUI.get_unsafe();
}

//------------------------------------------------------------------------------
bool VekDialogUI::IsDialogOpen()
{
    return this->dlgUI->IsOpen();
}

//------------------------------------------------------------------------------
void VekDialogUI::OpenDialog()
{
    this->dlgUI->Open();
}

//------------------------------------------------------------------------------
void VekDialogUI::CloseDialog()
{
    this->dlgUI->Close();
}

//------------------------------------------------------------------------------
void VekDialogUI::UpdateDialog()
{
    this->dlgUI->UpdateDialog();
}

//------------------------------------------------------------------------------
void VekDialogUI::ReleaseReceiver()
{
    // After this the bar's SendToManager would stop at its assertion, so the bar must have no more
    // choices to send.
    this->dlgUI->ClearParent();
    DialogUI::ReleaseReceiver();
}
}
