/*
 * Feeds test input to a server in one of two ways. InputServerTest links hand-made events straight
 * into the server's list, while WindowInputTest pushes SDL events that the window handler's pump
 * passes on. In both, the server's Trigger has to run once the events are in, and FlushEvents
 * comes last because it ends the frame. Snapshot copies the list into plain values before that
 * flush, so tests can examine a frame after it is over.
 */
#pragma once
// Kernels with an input server for the input tests: a plain input server with the Tcl script
// server beside it, or the DirectInput server over an open window whose events are pushed
// through SDL. Frame() runs one input frame and keeps a copy of its events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane2/kernel/kernelfixture.h"
#include "gfx2/zwin32windowhandler.h"
#include "input/zdi8server.h"
#include "input/zinputserver.h"
#include "script/ztclserver.h"

namespace inputtest
{
// A value copy of one input event. It holds no pointer into the server's list and so stays usable
// after FlushEvents.
struct Ev
{
    int type;
    int dev;
    int index;
    float value;
    int absX, absY;
    float relX, relY;
};

// the events of the server's list, in order
inline std::vector<Ev> Snapshot(const zInputServer* is)
{
    std::vector<Ev> out;
    for (zInputEvent* e = is->FirstEvent(); e; e = is->NextEvent(e))
    {
        out.push_back({e->GetType(), e->GetDeviceId(), e->GetIndex(), e->GetAxisValue(), e->GetAbsXPos(),
                       e->GetAbsYPos(), e->GetRelXPos(), e->GetRelYPos()});
    }
    return out;
}

// only the events of one device id
inline std::vector<Ev> OfDevice(const std::vector<Ev>& events, int dev)
{
    std::vector<Ev> out;
    for (const Ev& e : events)
    {
        if (e.dev == dev)
        {
            out.push_back(e);
        }
    }
    return out;
}

class InputServerTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        this->tcl = static_cast<zTclServer*>(this->ks->New("ztclserver", "/sys/servers/script"));
        this->is = static_cast<zInputServer*>(this->ks->New("zinputserver", "/sys/servers/input"));
    }

    // links an event of keyboard 0
    void Key(int type, int code)
    {
        // The fields are filled in before LinkEvent puts the event into the list that Trigger
        // works through.
        zInputEvent* e = this->is->NewEvent();
        e->SetType(type);
        e->SetDeviceId(zInputEvent::Keyboard);
        e->SetIndex(code);
        this->is->LinkEvent(e);
    }
    void Axis(int dev, int axis, float value)
    {
        zInputEvent* e = this->is->NewEvent();
        e->SetType(zInputEvent::AxisMove);
        e->SetDeviceId(dev);
        e->SetIndex(axis);
        e->SetAxisValue(value);
        this->is->LinkEvent(e);
    }
    // Trigger, then the end of the input frame
    void Frame()
    {
        // Flushing first would drop the linked events before the server had turned them into
        // states.
        this->is->Trigger();
        this->is->FlushEvents();
    }
    std::string Tcl(const char* text)
    {
        zString result;
        // EXPECT is used because ASSERT cannot return from a function with a result. A failing
        // script is reported with its text, and the caller still gets a string.
        EXPECT_TRUE(this->tcl->Run(text, result)) << text;
        return result.Get();
    }

    zTclServer* tcl = nullptr;
    zInputServer* is = nullptr;
};

class WindowInputTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        // Owned by the fixture and deleted in TearDown.
        this->wh = new zWin32WindowHandler;
        zDisplayMode2 mode;
        mode.SetWidth(400);
        mode.SetHeight(300);
        this->wh->SetDisplayMode(mode);
        ASSERT_TRUE(this->wh->OpenWindow());
        this->wh->AdjustWindowStyle();
        this->wh->RestoreWindow();
        // The window must be open by now: the server stops the engine when /sys/env/hwnd holds no
        // window handle.
        this->is = static_cast<zDI8Server*>(this->ks->New("zdi8server", "/sys/servers/input"));
        // Pumps what opening the window has queued before the focus event below is pushed.
        this->wh->Trigger();
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = SDL_WINDOWEVENT;
        // Focus is given by hand, so the tests do not depend on the desktop activating the window.
        ev.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        Push(ev);
        // The events of these two frames are thrown away, so that the focus event does not turn up
        // in a test's first Frame().
        this->Frame();
        this->Frame();
    }
    // The window is closed and its handler deleted while the kernel still exists; KernelTest ends
    // last, in reverse of SetUp.
    void TearDown() override
    {
        this->is->FlushEvents();
        this->wh->CloseWindow();
        delete this->wh;
        KernelTest::TearDown();
    }

    // SDL copies the event, so callers can pass a local one. SDL_PushEvent gives 1 on success, 0
    // if the event was filtered and a negative value on error.
    static void Push(SDL_Event ev) { ASSERT_EQ(1, SDL_PushEvent(&ev)); }
    // Position and relative movement are independent here, and SDL does not derive one from the
    // other. The mouse0 events take x and y, the relmouse0 channels xrel and yrel.
    static void Motion(int x, int y, int xrel, int yrel)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = SDL_MOUSEMOTION;
        ev.motion.x = x;
        ev.motion.y = y;
        ev.motion.xrel = xrel;
        ev.motion.yrel = yrel;
        Push(ev);
    }
    // A press with clicks set to 2 arrives as a double click.
    static void Button(Uint32 type, Uint8 button, int x, int y, int clicks = 1)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = type;
        ev.button.button = button;
        ev.button.x = x;
        ev.button.y = y;
        ev.button.clicks = Uint8(clicks);
        Push(ev);
    }
    static void Wheel(int y)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.y = y;
        Push(ev);
    }
    static void Key(Uint32 type, SDL_Scancode sc)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = type;
        ev.key.keysym.scancode = sc;
        // The key symbol follows from the scancode by the current keyboard layout.
        ev.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        Push(ev);
    }
    static void Text(const char* utf8)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = SDL_TEXTINPUT;
        // The text field is a fixed array; SDL_strlcpy cuts longer input and always terminates it.
        SDL_strlcpy(ev.text.text, utf8, sizeof(ev.text.text));
        Push(ev);
    }
    static void Focus(bool gained)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        Push(ev);
    }
    // one frame: the message pump, the input server's Trigger, the frame's events, the flush
    std::vector<Ev> Frame()
    {
        // The pump goes first so that pushed events reach the server before its Trigger in the
        // same frame.
        this->wh->Trigger();
        this->is->Trigger();
        std::vector<Ev> events = Snapshot(this->is);
        this->is->FlushEvents();
        return events;
    }

    zWin32WindowHandler* wh = nullptr;
    zDI8Server* is = nullptr;
};
}
