/*
 * Condenses the mouse events of a frame into button, wheel, position and movement state that game
 * code polls. OnBeginFrame closes the previous frame by dropping its transitions and taking the
 * current positions as the new starting point; OnEvent then fills in what arrives. Position and
 * movement are separate paths: positions come with move and button events, movement only with the
 * raw move event. Capture changes go through the input server and are announced to the handler
 * list, which lets several mouse handlers give up their buttons when one of them takes the mouse.
 */
#include "input2/mouse.h"

#include "input2/inputserver.h"

FOUNDATION_IMPLEMENT_CLASS(Input2::Mouse, "Input2::Mouse", Input2::InputHandler);

namespace Input2
{
//------------------------------------------------------------------------------
Mouse::Mouse() :
    wheelForward(false),
    wheelBackward(false),
    noPositionYet(true)
{
}

//------------------------------------------------------------------------------
void Mouse::BeginCapture()
{
    // Needs a living input server, as Instance is fatal without one; the same goes for the other
    // capture methods here.
    InputServer::Instance()->ObtainMouseCapture(this);
}

//------------------------------------------------------------------------------
void Mouse::EndCapture()
{
    InputServer::Instance()->ReleaseMouseCapture(this);
}

//------------------------------------------------------------------------------
void Mouse::OnAttach()
{
    InputHandler::OnAttach();
    for (ButtonState& state : this->buttons)
    {
        state = ButtonState();
    }
    this->prevPixelPos = vector2(0.0f, 0.0f);
    this->prevScreenPos = vector2(0.0f, 0.0f);
    this->pixelPos = vector2(0.0f, 0.0f);
    this->screenPos = vector2(0.0f, 0.0f);
    this->movement = vector2(0.0f, 0.0f);
    this->wheelForward = false;
    this->wheelBackward = false;
    // Makes the next positioned event set the frame's start as well, since the zeros above are
    // placeholders and no real position.
    this->noPositionYet = true;
}

//------------------------------------------------------------------------------
void Mouse::OnBeginFrame()
{
    InputHandler::OnBeginFrame();
    for (ButtonState& state : this->buttons)
    {
        // The button stays pressed through the frame of its release and is let go here, so a click
        // that begins and ends within one frame can still be polled as pressed. Clearing up before
        // this test would leave the button held.
        if (state.up)
        {
            state.pressed = false;
        }
        state.down = false;
        state.up = false;
        state.doubleClicked = false;
    }
    // Copied before the new frame's events, so current minus previous is the travel within the
    // frame: starting at (410, 300), a move to (425, 300) gives 15 pixels across, and a frame
    // without a move gives 0.
    this->prevPixelPos = this->pixelPos;
    this->prevScreenPos = this->screenPos;
    // A frame in which the device did not move may bring no raw move event, so last frame's value
    // must not linger.
    this->movement = vector2(0.0f, 0.0f);
    this->wheelForward = false;
    this->wheelBackward = false;
}

//------------------------------------------------------------------------------
void Mouse::OnObtainCapture()
{
    InputHandler::OnObtainCapture();
    InputServer::Instance()->PutEvent(InputEvent::BeginMouseCapture);
}

//------------------------------------------------------------------------------
void Mouse::OnReleaseCapture()
{
    // Posted ahead of the base call, so the list hears of the end before the base has handled the
    // release.
    InputServer::Instance()->PutEvent(InputEvent::EndMouseCapture);
    InputHandler::OnReleaseCapture();
}

//------------------------------------------------------------------------------
//  A button code outside 1 to 3 changes nothing, not even the position: such
//  an event comes from no real button.
//------------------------------------------------------------------------------
bool Mouse::OnEvent(const InputEvent& inputEvent)
{
    switch (inputEvent.GetType())
    {
        case InputEvent::AppObtainFocus:
        case InputEvent::AppLoseFocus:
        case InputEvent::Reset:
            this->ResetButtons();
            break;

        case InputEvent::MouseMove:
            this->UpdatePosition(inputEvent);
            break;

        case InputEvent::RawMouseMove:
            // The raw event carries its movement in the absolute position field. It is assigned,
            // not added, because the server has already summed the frame's axis events into one.
            this->movement = inputEvent.GetAbsMousePos();
            break;

        case InputEvent::MouseButtonDown:
        case InputEvent::MouseButtonUp:
        case InputEvent::MouseButtonDoubleClick:
        {
            // Null for a code outside the three buttons, in which case the whole event is skipped.
            ButtonState* state = this->GetButtonState(inputEvent.GetButton());
            if (state)
            {
                if (inputEvent.GetType() == InputEvent::MouseButtonDown)
                {
                    state->down = true;
                    state->pressed = true;
                }
                else if (inputEvent.GetType() == InputEvent::MouseButtonUp)
                {
                    // Only marks the release; pressed is left for OnBeginFrame to clear.
                    state->up = true;
                }
                else
                {
                    state->doubleClicked = true;
                }
                // Button events carry a position of their own, so a click is placed correctly even
                // when no move event came before it.
                this->UpdatePosition(inputEvent);
            }
            break;
        }

        case InputEvent::MouseWheelForward:
            this->wheelForward = true;
            break;

        case InputEvent::MouseWheelBackward:
            this->wheelBackward = true;
            break;

        case InputEvent::BeginMouseCapture:
            // another handler took the mouse: what this one holds is let go
            if (!this->HasCapture())
            {
                this->ResetButtons();
            }
            break;

        default:
            break;
    }
    return true;
}

//------------------------------------------------------------------------------
Mouse::ButtonState* Mouse::GetButtonState(int button)
{
    // Codes start at 1 and the array at 0: code 3 gives index 2, while 0 and 4 give null.
    if (button >= InputEvent::LeftButton && button <= InputEvent::MiddleButton)
    {
        return &this->buttons[button - InputEvent::LeftButton];
    }
    return nullptr;
}

const Mouse::ButtonState* Mouse::GetButtonState(int button) const
{
    // Shares the range check with the other overload, which changes nothing itself. The cast is
    // what selects that overload; without it this method would call itself without end.
    return const_cast<Mouse*>(this)->GetButtonState(button);
}

//------------------------------------------------------------------------------
//  The first position after an attach or reset is also the frame's start, so
//  the first movement the game computes is not a jump from (0, 0).
//------------------------------------------------------------------------------
void Mouse::UpdatePosition(const InputEvent& inputEvent)
{
    // With a first event at (400, 300) both the start and the current position become (400, 300),
    // a travel of 0 instead of 400 across; a second event at (410, 300) in the same frame then
    // gives 10.
    if (this->noPositionYet)
    {
        this->prevPixelPos = inputEvent.GetAbsMousePos();
        this->prevScreenPos = inputEvent.GetRelMousePos();
        this->noPositionYet = false;
    }
    this->pixelPos = inputEvent.GetAbsMousePos();
    this->screenPos = inputEvent.GetRelMousePos();
}

//------------------------------------------------------------------------------
void Mouse::ResetButtons()
{
    for (ButtonState& state : this->buttons)
    {
        // Read before pressed is cleared, so that only buttons held until now report up.
        state.up = state.pressed;
        state.down = false;
        state.pressed = false;
    }
    this->pixelPos = vector2(0.0f, 0.0f);
    this->screenPos = vector2(0.0f, 0.0f);
    this->movement = vector2(0.0f, 0.0f);
    this->wheelForward = false;
    this->wheelBackward = false;
    // Goes with the zeroed positions above: otherwise the next event would look like a jump from
    // the corner.
    this->noPositionYet = true;
}

//------------------------------------------------------------------------------
bool Mouse::ButtonPressed(int button) const
{
    const ButtonState* state = this->GetButtonState(button);
    // The null test turns an unknown button code into false; the three queries below rely on the
    // same pattern.
    return state && state->pressed;
}

bool Mouse::ButtonDown(int button) const
{
    const ButtonState* state = this->GetButtonState(button);
    return state && state->down;
}

bool Mouse::ButtonUp(int button) const
{
    const ButtonState* state = this->GetButtonState(button);
    return state && state->up;
}

bool Mouse::ButtonDoubleClicked(int button) const
{
    const ButtonState* state = this->GetButtonState(button);
    return state && state->doubleClicked;
}
}
