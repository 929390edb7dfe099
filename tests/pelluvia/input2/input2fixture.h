#pragma once
// The framework input on a real engine: a kernel with the graphics server (its window open,
// no device), the Tcl script server, the engine input and GUI servers, and an input server of
// the framework over them. Window events are pushed through SDL and pumped by the graphics
// server's trigger, as the frame does it. A recording handler logs what reaches it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ptr.h"
#include "gfx2/zd3d9server.h"
#include "gui/zguiserver.h"
#include "input/zinputserver.h"
#include "input2/inputhandler.h"
#include "input2/inputserver.h"
#include "kernel/zkernelserver.h"
#include "script/ztclserver.h"

namespace input2test
{
// what the recorders saw, in order: "<name> <event type>" and "<name> release" / "obtain"
std::vector<std::string>& Log();

class Recorder : public Input2::InputHandler
{
public:
    explicit Recorder(const std::string& name) : name(name) {}

    bool OnEvent(const Input2::InputEvent& inputEvent) override;
    void OnObtainCapture() override;
    void OnReleaseCapture() override;
    // the events of a type it saw
    std::vector<Input2::InputEvent> OfType(Input2::InputEvent::Type type) const;

    std::string name;
    std::vector<Input2::InputEvent> events;
    bool passOn = true;
    // called from OnEvent once, then cleared
    void (*onceHook)(Recorder* self) = nullptr;
};

class Input2Test : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // opens the framework input server
    void OpenInput();
    // a recorder attached with the priority
    Recorder* Attach(int priority, const std::string& name);

    // SDL events for the window, delivered by the next Pump
    static void PushKey(bool down, SDL_Keycode key);
    static void PushText(const char* utf8);
    static void PushMotion(int x, int y);
    static void PushButton(bool down, Uint8 button, int x, int y, int clicks = 1);
    static void PushWheel(int y);
    static void PushFocus(bool gained);
    // the graphics server's trigger: the window's message pump
    void Pump();
    // one input frame: begin, the pump, trigger, end
    void Frame();
    std::string Tcl(const char* text);

    zKernelServer* ks = nullptr;
    zD3D9Server* gfx = nullptr;
    zTclServer* tcl = nullptr;
    zInputServer* engineInput = nullptr;
    zGuiServer* gui = nullptr;
    Ptr<Input2::InputServer> input;
    std::vector<Ptr<Recorder>> recorders;
};
}
