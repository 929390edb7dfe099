/*
 * Keeps the message port of a dialog window and makes the four window operations fatal, so a
 * derived class has to override them and call SetReceiver before anything asks for the port.
 */
#include "ui/dialogui.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(UI::DialogUI, "UI::DialogUI", Foundation::RefCounted);

namespace UI
{
//------------------------------------------------------------------------------
DialogUI::DialogUI()
{
}

//------------------------------------------------------------------------------
DialogUI::~DialogUI()
{
}

//------------------------------------------------------------------------------
bool DialogUI::IsDialogOpen()
{
    // Nothing is returned after this call, so it relies on FatalError not coming back.
    FatalError("DialogUI::IsDialogOpen() called!");
}

//------------------------------------------------------------------------------
void DialogUI::OpenDialog()
{
    FatalError("DialogUI::OpenDialog() called!");
}

//------------------------------------------------------------------------------
void DialogUI::CloseDialog()
{
    FatalError("DialogUI::CloseDialog() called!");
}

//------------------------------------------------------------------------------
void DialogUI::UpdateDialog()
{
    FatalError("DialogUI::UpdateDialog() called!");
}

//------------------------------------------------------------------------------
void DialogUI::ReleaseReceiver()
{
    // Gives up this window's reference to the port. From here on GetReceiver is fatal until
    // SetReceiver is called again.
    this->receiver = 0;
}

//------------------------------------------------------------------------------
void DialogUI::SetReceiver(Message::Port* p)
{
    z_assert(p);
    this->receiver = p;
}

//------------------------------------------------------------------------------
Message::Port* DialogUI::GetReceiver() const
{
    // The caller gets a plain pointer and no reference of its own.
    z_assert(this->receiver.isvalid());
    return this->receiver.get_unsafe();
}
}
