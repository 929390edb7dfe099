#include "input2/windoweventhandler.h"

#include "gfx2/zwindowevent.h"
#include "gui/zguiserver.h"
#include "input2/inputserver.h"
#include "input2/key.h"

namespace Input2
{
namespace
{
// Runs of engine key codes and the Input2 key of their first code; the codes
// of a run map to consecutive keys. The engine numbers Up before Right and
// Subtract before Separator, and BackSlash before RightBracket; the framework
// the other way round, so those come as runs of one.
struct KeyRun
{
    int firstEngineKey;
    int lastEngineKey;
    int firstKey;
};

const KeyRun keyRuns[] = {
    {0, 3, InvalidKey},        // no key, and the three mouse buttons
    {4, 5, Back},              // Back, Tab
    {6, 12, Return},           // Return to Escape
    {13, 18, Space},           // Space to Left
    {19, 19, Up},
    {20, 20, Right},
    {21, 28, Down},            // Down to Help
    {29, 37, Key1},            // digits 1 to 9
    {38, 38, Key0},            // digit 0 comes after 9
    {39, 64, A_Key},           // A to Z
    {65, 67, LeftWindows},     // LeftWindows, RightWindows, Apps
    {68, 79, NumPad0},         // NumPad0 to NumPad9, Multiply, Add
    {80, 80, Separator},
    {81, 81, Subtract},
    {82, 113, Decimal},        // Decimal, Divide, F1 to F24, NumLock, Scroll, Semicolon to LeftBracket
    {114, 114, BackSlash},
    {115, 115, RightBracket},
    {116, 120, Quote},         // Quote, Comma, Underbar, Period, Equality
};
}

//------------------------------------------------------------------------------
WindowEventHandler::WindowEventHandler()
{
    for (int& key : this->keyTable)
    {
        key = InvalidKey;
    }
}

//------------------------------------------------------------------------------
void WindowEventHandler::OnRegister()
{
    for (const KeyRun& run : keyRuns)
    {
        for (int engineKey = run.firstEngineKey; engineKey <= run.lastEngineKey; engineKey++)
        {
            this->keyTable[engineKey] = run.firstKey == InvalidKey ? InvalidKey
                                                                   : run.firstKey + (engineKey - run.firstEngineKey);
        }
    }
    zWindowEventHandler::OnRegister();
}

//------------------------------------------------------------------------------
//  Window events of the engine come from any platform layer; a key code
//  outside the table is no key rather than a read beyond it.
//------------------------------------------------------------------------------
int WindowEventHandler::TranslateKey(int engineKey) const
{
    if (engineKey < 0 || engineKey >= NumEngineKeys)
    {
        return InvalidKey;
    }
    return this->keyTable[engineKey];
}

//------------------------------------------------------------------------------
void WindowEventHandler::OnEvent(const zWindowEvent& event)
{
    const bool overGui = IsMouseOverEngineGui();
    switch (event.type)
    {
        case zWindowEvent::Minimized:
        case zWindowEvent::KillFocus:
            InputServer::Instance()->PutEvent(InputEvent::AppLoseFocus);
            break;

        case zWindowEvent::Restored:
        case zWindowEvent::SetFocus:
            InputServer::Instance()->PutEvent(InputEvent::AppObtainFocus);
            break;

        case zWindowEvent::KeyDown:
        case zWindowEvent::KeyUp:
        {
            const int key = this->TranslateKey(event.keyCode);
            if (!overGui && InvalidKey != key)
            {
                InputEvent inputEvent;
                inputEvent.SetType(event.type == zWindowEvent::KeyDown ? InputEvent::KeyDown : InputEvent::KeyUp);
                inputEvent.SetKey(key);
                InputServer::Instance()->PutEvent(inputEvent);
            }
            break;
        }

        case zWindowEvent::Char:
            if (!overGui)
            {
                InputEvent inputEvent;
                inputEvent.SetType(InputEvent::Character);
                // the platform hands characters as single bytes of its code page
                inputEvent.SetChar(static_cast<unsigned char>(event.charCode));
                InputServer::Instance()->PutEvent(inputEvent);
            }
            break;

        case zWindowEvent::MouseMove:
            PutMouseEvent(InputEvent::MouseMove, event);
            break;

        case zWindowEvent::ButtonDown:
            if (!overGui)
            {
                PutMouseEvent(InputEvent::MouseButtonDown, event);
            }
            break;

        case zWindowEvent::ButtonUp:
            if (!overGui)
            {
                PutMouseEvent(InputEvent::MouseButtonUp, event);
            }
            break;

        case zWindowEvent::DoubleClick:
            // the window reports the second press only as a double click
            if (!overGui)
            {
                PutMouseEvent(InputEvent::MouseButtonDown, event);
                PutMouseEvent(InputEvent::MouseButtonDoubleClick, event);
            }
            break;

        case zWindowEvent::MouseWheelForward:
            if (!overGui)
            {
                InputServer::Instance()->PutEvent(InputEvent::MouseWheelForward);
            }
            break;

        case zWindowEvent::MouseWheelBackward:
            if (!overGui)
            {
                InputServer::Instance()->PutEvent(InputEvent::MouseWheelBackward);
            }
            break;

        default:
            break;
    }
}

//------------------------------------------------------------------------------
bool WindowEventHandler::IsMouseOverEngineGui()
{
    const zGuiServer* gui = zGuiServer::InstanceOrNull();
    return gui && gui->IsMouseOverGui();
}

//------------------------------------------------------------------------------
void WindowEventHandler::PutMouseEvent(InputEvent::Type type, const zWindowEvent& event)
{
    InputEvent inputEvent;
    inputEvent.SetType(type);
    if (type != InputEvent::MouseMove)
    {
        switch (event.button)
        {
            case zWindowEvent::LeftButton: inputEvent.SetButton(InputEvent::LeftButton); break;
            case zWindowEvent::RightButton: inputEvent.SetButton(InputEvent::RightButton); break;
            case zWindowEvent::MiddleButton: inputEvent.SetButton(InputEvent::MiddleButton); break;
            default: inputEvent.SetButton(InputEvent::NoButton); break;
        }
    }
    inputEvent.SetAbsMousePos(event.absMousePos);
    inputEvent.SetRelMousePos(event.relMousePos);
    InputServer::Instance()->PutEvent(inputEvent);
}
}
