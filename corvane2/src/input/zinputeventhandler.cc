/*
 * Turns window events into input events on zInputServer: keys and characters go to the keyboard
 * device, moves and buttons to the mouse. It also holds the mouse capture from a button press to
 * the release, and drops it whenever the window changes its focus or is minimized or restored.
 */
#include "input/zinputeventhandler.h"

#include "gfx2/zwin32windowhandler.h"
#include "gfx2/zwindowevent.h"
#include "input/zinputserver.h"
#include "platform/input/input.h"
#include "platform/window/window.h"

namespace
{
// a mouse event of mouse 0 at the event's position
void PutMouseEvent(int type, const zWindowEvent& event, int button)
{
    zInputServer* is = zInputServer::Instance();
    zInputEvent* e = is->NewEvent();
    e->SetType(type);
    e->SetDeviceId(zInputEvent::Mouse);
    e->SetIndex(button);
    // The absolute position is cut to whole pixels, 123.7 to 123, while the relative one is passed
    // on as it is.
    e->SetAbsPos(int(event.absMousePos.x), int(event.absMousePos.y));
    e->SetRelPos(event.relMousePos.x, event.relMousePos.y);
    is->LinkEvent(e);
}

void PutKeyboardEvent(int type, int index)
{
    zInputServer* is = zInputServer::Instance();
    zInputEvent* e = is->NewEvent();
    e->SetType(type);
    e->SetDeviceId(zInputEvent::Keyboard);
    e->SetIndex(index);
    is->LinkEvent(e);
}

void SetCapture()
{
    zWin32WindowHandler* wh = dynamic_cast<zWin32WindowHandler*>(zWindowHandler::Instance());
    // Without a Win32 window handler, or before its window exists, there is nothing to capture for
    // and the press goes on without it.
    if (wh && wh->GetHwnd())
    {
        platform::CaptureMouse(platform::WindowToHandle(wh->GetHwnd()));
    }
}
}

void zInputEventHandler::OnEvent(const zWindowEvent& event)
{
    switch (event.type)
    {
        case zWindowEvent::Minimized:
        case zWindowEvent::Restored:
            // The release of a held button may never reach this window, so the capture is not left
            // to wait for it.
            platform::ReleaseMouseCapture();
            break;
        case zWindowEvent::SetFocus:
            zInputServer::Instance()->ResetMappingsOnFocusGained();
            platform::ReleaseMouseCapture();
            break;
        case zWindowEvent::KillFocus:
            // Keys let go while another window has the focus send their key-up there, so mappings
            // must not carry on as if they were held.
            zInputServer::Instance()->ResetMappingsOnFocusLost();
            platform::ReleaseMouseCapture();
            break;
        case zWindowEvent::KeyDown:
            PutKeyboardEvent(zInputEvent::KeyDown, event.keyCode);
            break;
        case zWindowEvent::KeyUp:
            PutKeyboardEvent(zInputEvent::KeyUp, event.keyCode);
            break;
        case zWindowEvent::Char:
            // The cast keeps characters above 127 positive where char is signed: 0xE4 gives 228
            // and not -28.
            PutKeyboardEvent(zInputEvent::Char, int(static_cast<unsigned char>(event.charCode)));
            break;
        case zWindowEvent::MouseMove:
            // A move belongs to no button, so the index is just 0.
            PutMouseEvent(zInputEvent::MouseMove, event, 0);
            break;
        case zWindowEvent::ButtonDown:
            // With the capture held, moves and the release still arrive when the pointer is
            // dragged out of the window.
            SetCapture();
            PutMouseEvent(zInputEvent::ButtonDown, event, event.button);
            break;
        case zWindowEvent::ButtonUp:
            platform::ReleaseMouseCapture();
            PutMouseEvent(zInputEvent::ButtonUp, event, event.button);
            break;
        case zWindowEvent::DoubleClick:
            PutMouseEvent(zInputEvent::DoubleClick, event, event.button);
            break;
        default:
            // the wheel reaches the input server through the relative mouse only
            break;
    }
}
