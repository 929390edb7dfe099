#pragma once
//------------------------------------------------------------------------------
//  UI::DialogUI: what the dialog manager needs of the dialog window. The
//  game's dialog window implements it; the game's dialog manager creates it
//  and assigns it. The window reads the current take and the offered
//  answers through the dialog manager's getters and sends its choices to
//  the receiver. The four window operations are fatal in the base: a window
//  that forgets one stops at once instead of showing nothing.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "message/port.h"

namespace UI
{
class DialogUI : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(DialogUI);

public:
    DialogUI();
    ~DialogUI() override;

    //--- virtual operations after the root's --------------------------------------
    virtual bool IsDialogOpen();
    virtual void OpenDialog();
    virtual void CloseDialog();
    virtual void UpdateDialog();
    // drops the receiver; the dialog manager calls it before it releases the window, which
    // breaks the reference cycle of manager and window
    virtual void ReleaseReceiver();

    // not null
    void SetReceiver(Message::Port* p);
    // fatal while unset
    Message::Port* GetReceiver() const;

private:
    Ptr<Message::Port> receiver;
};
}
