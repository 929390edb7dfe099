/*
 * Gives each test a fresh kernel with its servers and takes them down again. The Push helpers only
 * queue SDL events; Pump lets the graphics server deliver them, and Frame wraps that in a whole
 * input frame. Recorders attached to the input server keep the events they get and write to one
 * log, so a test can check the order across handlers. That log and the SDL queue outlive a test,
 * so SetUp empties both.
 */
#include "input2fixture.h"

namespace input2test
{
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

//------------------------------------------------------------------------------
bool Recorder::OnEvent(const Input2::InputEvent& inputEvent)
{
    this->events.push_back(inputEvent);
    // The type is logged as its number, so expected strings in the tests depend on the enumerator
    // values: "ui 12" is a MouseWheelForward seen by ui.
    Log().push_back(this->name + " " + std::to_string(int(inputEvent.GetType())));
    if (this->onceHook)
    {
        // Copied and cleared before the call, because the hook may post an event that comes back
        // into this same OnEvent; a hook still set would then run again without end.
        auto hook = this->onceHook;
        this->onceHook = nullptr;
        hook(this);
    }
    return this->passOn;
}

void Recorder::OnObtainCapture()
{
    Input2::InputHandler::OnObtainCapture();
    Log().push_back(this->name + " obtain");
}

void Recorder::OnReleaseCapture()
{
    Log().push_back(this->name + " release");
    Input2::InputHandler::OnReleaseCapture();
}

std::vector<Input2::InputEvent> Recorder::OfType(Input2::InputEvent::Type type) const
{
    std::vector<Input2::InputEvent> out;
    for (const Input2::InputEvent& e : this->events)
    {
        if (e.GetType() == type)
        {
            out.push_back(e);
        }
    }
    return out;
}

//------------------------------------------------------------------------------
void Input2Test::SetUp()
{
    Log().clear();
    this->ks = new zKernelServer;
    this->ks->New("zresourceserver", "/sys/servers/resource");
    this->gfx = static_cast<zD3D9Server*>(this->ks->New("zd3d9server", "/sys/servers/gfx"));
    this->tcl = static_cast<zTclServer*>(this->ks->New("ztclserver", "/sys/servers/script"));
    // the engine GUI runs its hooks by name; the tests define only those they look at
    this->tcl->SetFailOnError(false);
    // Opening the input server runs this proc, so an empty one stands in until a test defines its
    // own.
    this->Tcl("proc OnMapInput {} {}");
    this->engineInput = static_cast<zInputServer*>(this->ks->New("zinputserver", "/sys/servers/input"));
    this->gui = static_cast<zGuiServer*>(this->ks->New("zguiserver", "/sys/servers/gui"));
    this->input = Input2::InputServer::Create();
    // what an earlier test left in the queue belongs to no window of this one
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void Input2Test::TearDown()
{
    // Handlers leave the list before their references go, since destroying an attached handler is
    // fatal. A test may have removed some itself.
    for (Ptr<Recorder>& r : this->recorders)
    {
        if (r->IsAttached())
        {
            this->input->RemoveInputHandler(r.get());
        }
    }
    this->recorders.clear();
    // Closing a closed server is fatal, and some tests close it themselves.
    if (this->input->IsOpen())
    {
        this->input->Close();
    }
    // Dropped here so that the next SetUp can create a server; Create asserts that none exists.
    this->input = nullptr;
    if (this->gui->IsOpen())
    {
        this->gui->Close();
    }
    this->engineInput->FlushEvents();
    delete this->ks;
    this->ks = nullptr;
    Log().clear();
}

void Input2Test::OpenInput()
{
    this->input->Open();
}

Recorder* Input2Test::Attach(int priority, const std::string& name)
{
    Ptr<Recorder> r(new Recorder(name));
    // This reference keeps the recorder alive until TearDown, even after it is removed from the
    // server, so the raw pointer returned stays valid for the whole test.
    this->recorders.push_back(r);
    this->input->AttachInputHandler(priority, r.get());
    return r.get();
}

//------------------------------------------------------------------------------
namespace
{
void Push(SDL_Event ev)
{
    // SDL returns 1 only for a queued event, 0 for a filtered one and a negative value on error.
    ASSERT_EQ(1, SDL_PushEvent(&ev));
}
}

void Input2Test::PushKey(bool down, SDL_Keycode key)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.keysym.sym = key;
    ev.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    Push(ev);
}

void Input2Test::PushText(const char* utf8)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_TEXTINPUT;
    // Text longer than the event's fixed buffer is cut, but still terminated.
    SDL_strlcpy(ev.text.text, utf8, sizeof(ev.text.text));
    Push(ev);
}

void Input2Test::PushMotion(int x, int y)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_MOUSEMOTION;
    ev.motion.x = x;
    ev.motion.y = y;
    Push(ev);
}

void Input2Test::PushButton(bool down, Uint8 button, int x, int y, int clicks)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.button = button;
    ev.button.x = x;
    ev.button.y = y;
    ev.button.clicks = Uint8(clicks);
    Push(ev);
}

void Input2Test::PushWheel(int y)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_MOUSEWHEEL;
    ev.wheel.y = y;
    Push(ev);
}

void Input2Test::PushFocus(bool gained)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Push(ev);
}

void Input2Test::Pump()
{
    this->gfx->Trigger();
}

void Input2Test::Frame()
{
    // The pump must run inside the frame and before Trigger, which turns the engine's axis events
    // into a raw move; EndFrame then drops those events.
    this->input->BeginFrame();
    this->Pump();
    this->input->Trigger();
    this->input->EndFrame();
}

std::string Input2Test::Tcl(const char* text)
{
    zString result;
    // A fatal ASSERT would not compile in a function that returns a value.
    EXPECT_TRUE(this->tcl->Run(text, result)) << text;
    return result.Get();
}
}
