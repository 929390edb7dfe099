/*
 * Folds the input server's event stream into one state per key, which game code can read at any
 * point of a frame. OnEvent records the transitions and the query methods read them. OnBeginFrame
 * wipes them, so it has to run after the game has polled one frame and before the events of the
 * next arrive. The capture callbacks post notifications that travel down the handler list and can
 * come back into OnEvent, where ResetKeys lets go of the held keys when the input went elsewhere.
 */
#include "input2/keyboard.h"

#include "input2/inputserver.h"

FOUNDATION_IMPLEMENT_CLASS(Input2::Keyboard, "Input2::Keyboard", Input2::InputHandler);

namespace Input2
{
//------------------------------------------------------------------------------
Keyboard::Keyboard() :
    keyStates(NumKeys)
{
}

//------------------------------------------------------------------------------
void Keyboard::BeginCapture()
{
    InputServer::Instance()->ObtainKeyboardCapture(this);
}

//------------------------------------------------------------------------------
void Keyboard::EndCapture()
{
    InputServer::Instance()->ReleaseKeyboardCapture(this);
}

//------------------------------------------------------------------------------
void Keyboard::OnAttach()
{
    InputHandler::OnAttach();
    // Default states rather than ResetKeys: a key still marked held from an earlier attachment is
    // forgotten and reports no up.
    this->keyStates.Fill(KeyState());
    this->chars.Set(nullptr);
}

//------------------------------------------------------------------------------
void Keyboard::OnBeginFrame()
{
    InputHandler::OnBeginFrame();
    for (int i = 0; i < NumKeys; i++)
    {
        KeyState& state = this->keyStates[i];
        // A release takes effect here, at the start of the following frame, so a short tap is not
        // lost: KeyDown and KeyUp within one frame leave pressed, down and up all true for that
        // frame, and this pass clears all three. A key that is still held has up false and keeps
        // pressed. The test must come before up is cleared below.
        if (state.up)
        {
            state.pressed = false;
        }
        state.down = false;
        state.up = false;
    }
    this->chars.Set(nullptr);
}

//------------------------------------------------------------------------------
void Keyboard::OnObtainCapture()
{
    InputHandler::OnObtainCapture();
    // PutEvent dispatches at once, so the event can reach this handler's own OnEvent before the
    // call returns; the HasCapture test there decides whether the held keys survive it.
    InputServer::Instance()->PutEvent(InputEvent::BeginKeyboardCapture);
}

//------------------------------------------------------------------------------
void Keyboard::OnReleaseCapture()
{
    InputServer::Instance()->PutEvent(InputEvent::EndKeyboardCapture);
    InputHandler::OnReleaseCapture();
}

//------------------------------------------------------------------------------
//  The key arrays are indexed only with codes checked against Input2::Key:
//  events can be posted by any handler, not only from the translation table.
//------------------------------------------------------------------------------
bool Keyboard::OnEvent(const InputEvent& inputEvent)
{
    switch (inputEvent.GetType())
    {
        case InputEvent::AppObtainFocus:
        case InputEvent::AppLoseFocus:
        case InputEvent::Reset:
            this->ResetKeys();
            break;

        case InputEvent::KeyDown:
            // Lets 0 to 147 through, so code 0 has a slot like any other; 148 is the first code
            // refused.
            if (IsValidKey(inputEvent.GetKey()))
            {
                KeyState& state = this->keyStates[inputEvent.GetKey()];
                // auto-repeat of a held key sets nothing new
                if (!state.pressed)
                {
                    state.down = true;
                    state.pressed = true;
                }
            }
            break;

        case InputEvent::KeyUp:
            if (IsValidKey(inputEvent.GetKey()))
            {
                this->keyStates[inputEvent.GetKey()].up = true;
            }
            break;

        case InputEvent::Character:
        {
            // The second element is the terminator that makes the single character a string for
            // Append.
            const char c[2] = {static_cast<char>(inputEvent.GetChar()), 0};
            this->chars.Append(c);
            break;
        }

        case InputEvent::BeginKeyboardCapture:
            // another handler took the keyboard: what this one holds is let go
            if (!this->HasCapture())
            {
                this->ResetKeys();
            }
            break;

        // The end of a capture lands here too: it leaves held keys as they are, only the begin
        // event can release them.
        default:
            break;
    }
    return true;
}

//------------------------------------------------------------------------------
void Keyboard::ResetKeys()
{
    for (int i = 0; i < NumKeys; i++)
    {
        KeyState& state = this->keyStates[i];
        // Must be read before pressed is cleared: a held key then reports up until the next
        // OnBeginFrame, a key that was not held reports nothing.
        state.up = state.pressed;
        state.down = false;
        state.pressed = false;
    }
    this->chars.Set(nullptr);
}

//------------------------------------------------------------------------------
bool Keyboard::KeyPressed(int key) const
{
    // The range check comes first and cuts the expression short, so a code such as -1 or 148 never
    // indexes the array.
    return IsValidKey(key) && this->keyStates[key].pressed;
}

//------------------------------------------------------------------------------
bool Keyboard::KeyDown(int key) const
{
    return IsValidKey(key) && this->keyStates[key].down;
}

//------------------------------------------------------------------------------
bool Keyboard::KeyUp(int key) const
{
    return IsValidKey(key) && this->keyStates[key].up;
}

//------------------------------------------------------------------------------
const zString& Keyboard::GetCharInput() const
{
    // A reference to the live string: OnBeginFrame and ResetKeys empty it, so a caller that needs
    // the text beyond the frame has to copy it.
    return this->chars;
}
}
