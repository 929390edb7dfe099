// The mouse handler's per-frame state, fed by SDL mouse events through the window.
#include "input2fixture.h"

#include "input2/mouse.h"

using namespace input2test;
using Input2::InputEvent;

namespace
{
// Runs SDL mouse events through the window into the input server and checks the state that the
// mouse handler then shows. Tests queue events with the Push helpers, call Frame() to deliver
// them, and read the handler before the next Frame(), because the down, up, double-click and wheel
// flags last for one frame. The tests share the mouse that SetUp takes from the opened input
// server.
class MouseTest : public Input2Test
{
protected:
    void SetUp() override
    {
        Input2Test::SetUp();
        this->OpenInput();
        this->mouse = this->input->GetMouse();
    }

    // pressed, down, up, double-clicked of a button as "pdux" with '-' for a cleared flag
    std::string Flags(int button) const
    {
        return Flags(this->mouse, button);
    }
    // Takes the mouse as a parameter so that the capture test can read a second handler in the
    // same notation as the fixture's own.
    static std::string Flags(const Input2::Mouse* m, int button)
    {
        std::string s;
        s += m->ButtonPressed(button) ? 'p' : '-';
        s += m->ButtonDown(button) ? 'd' : '-';
        s += m->ButtonUp(button) ? 'u' : '-';
        s += m->ButtonDoubleClicked(button) ? 'x' : '-';
        return s;
    }

    Input2::Mouse* mouse = nullptr;
};
}

TEST_F(MouseTest, EachSdlButtonBecomesItsFrameworkButton)
{
    const struct
    {
        Uint8 sdl;
        int button;
    } rows[] = {{SDL_BUTTON_LEFT, InputEvent::LeftButton},
                {SDL_BUTTON_RIGHT, InputEvent::RightButton},
                {SDL_BUTTON_MIDDLE, InputEvent::MiddleButton}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(int(row.sdl));
        PushButton(true, row.sdl, 10, 20);
        this->Frame();
        EXPECT_EQ("pd--", Flags(row.button));
        this->Frame();
        EXPECT_EQ("p---", Flags(row.button));
        PushButton(false, row.sdl, 10, 20);
        this->Frame();
        // An ordinary release leaves pressed set for the frame that reports up; it clears one
        // frame later. Losing the focus behaves differently and clears pressed at once.
        EXPECT_EQ("p-u-", Flags(row.button));
        this->Frame();
        EXPECT_EQ("----", Flags(row.button));
    }
}

TEST_F(MouseTest, ADoubleClickGivesDownAndDoubleClickedInTheSameFrame)
{
    PushButton(true, SDL_BUTTON_LEFT, 5, 5, 1);
    PushButton(false, SDL_BUTTON_LEFT, 5, 5, 1);
    this->Frame();
    // The last argument is the click count. With 2, the press is reported as a plain down and as a
    // double click, so both flags are set.
    PushButton(true, SDL_BUTTON_LEFT, 5, 5, 2);
    this->Frame();
    EXPECT_EQ("pd-x", Flags(InputEvent::LeftButton));
    this->Frame();
    EXPECT_EQ("p---", Flags(InputEvent::LeftButton));
}

TEST_F(MouseTest, TheWheelTurnsOfAFrameAreReportedForThatFrame)
{
    PushWheel(1);
    this->Frame();
    EXPECT_TRUE(this->mouse->WheelForward());
    EXPECT_FALSE(this->mouse->WheelBackward());
    PushWheel(-2);
    this->Frame();
    EXPECT_FALSE(this->mouse->WheelForward());
    EXPECT_TRUE(this->mouse->WheelBackward());
    // No wheel event is queued here, so this frame shows that the flag does not carry over.
    this->Frame();
    EXPECT_FALSE(this->mouse->WheelBackward());
}

TEST_F(MouseTest, TheFirstPositionIsAlsoTheFramesStartAndLaterFramesStartWhereTheLastEnded)
{
    PushMotion(40, 30);
    this->Frame();
    EXPECT_FLOAT_EQ(40.0f, this->mouse->GetPixelPos().x);
    EXPECT_FLOAT_EQ(40.0f, this->mouse->GetPrevPixelPos().x);
    // Two moves fall in one frame. The position ends at the last one, (60, 45), while the previous
    // position stays at (40, 30), where the frame before ended, and skips (50, 35).
    PushMotion(50, 35);
    PushMotion(60, 45);
    this->Frame();
    EXPECT_FLOAT_EQ(60.0f, this->mouse->GetPixelPos().x);
    EXPECT_FLOAT_EQ(45.0f, this->mouse->GetPixelPos().y);
    EXPECT_FLOAT_EQ(40.0f, this->mouse->GetPrevPixelPos().x);
    EXPECT_FLOAT_EQ(30.0f, this->mouse->GetPrevPixelPos().y);
    // the relative position is the pixel position over the client area (the window is tiny)
    EXPECT_GT(this->mouse->GetScreenPos().x, 0.0f);
    // a button carries its position too
    PushButton(true, SDL_BUTTON_RIGHT, 70, 46);
    this->Frame();
    EXPECT_FLOAT_EQ(70.0f, this->mouse->GetPixelPos().x);
    EXPECT_FLOAT_EQ(60.0f, this->mouse->GetPrevPixelPos().x);
}

TEST_F(MouseTest, AButtonCodeOfNoButtonChangesNothingNotEvenThePosition)
{
    PushMotion(8, 9);
    this->Frame();
    const int codes[] = {InputEvent::NoButton, 4, -1, 1000};
    const InputEvent::Type types[] = {InputEvent::MouseButtonDown, InputEvent::MouseButtonUp,
                                      InputEvent::MouseButtonDoubleClick};
    for (int code : codes)
    {
        for (InputEvent::Type type : types)
        {
            InputEvent e;
            e.SetType(type);
            e.SetButton(code);
            e.SetAbsMousePos(vector2(99.0f, 99.0f));
            // PutEvent hands the event straight to the input server, so the mouse is read without
            // a Frame(). Had one of these events been accepted, x would become 99 instead of
            // staying at 8.
            this->input->PutEvent(e);
            EXPECT_FALSE(this->mouse->ButtonPressed(code));
        }
    }
    EXPECT_FLOAT_EQ(8.0f, this->mouse->GetPixelPos().x);
    // The right button is covered only while its code lies between those of the left and middle
    // buttons.
    for (int button = InputEvent::LeftButton; button <= InputEvent::MiddleButton; button++)
    {
        EXPECT_EQ("----", Flags(button));
    }
}

TEST_F(MouseTest, LosingTheFocusReleasesAHeldButtonOnce)
{
    PushButton(true, SDL_BUTTON_LEFT, 5, 5);
    this->Frame();
    // No button release is queued, so the up flag below can only come from the focus loss.
    PushFocus(false);
    this->Frame();
    EXPECT_EQ("--u-", Flags(InputEvent::LeftButton));
    this->Frame();
    EXPECT_EQ("----", Flags(InputEvent::LeftButton));
}

TEST_F(MouseTest, AMouseWithoutTheCaptureClearsItsButtonsWhenAnotherMouseTakesIt)
{
    Ptr<Input2::Mouse> gameMouse = Input2::Mouse::Create();
    this->input->AttachInputHandler(1, gameMouse.get());
    PushButton(true, SDL_BUTTON_LEFT, 5, 5);
    this->Frame();
    EXPECT_EQ("pd--", Flags(gameMouse.get(), InputEvent::LeftButton));

    // The capture takes effect at once: the checks below run without another Frame().
    gameMouse->BeginCapture();
    EXPECT_EQ(gameMouse.get(), this->input->GetMouseCapture());
    // the server's mouse let go; the capturer keeps what it holds
    EXPECT_EQ("--u-", Flags(InputEvent::LeftButton));
    EXPECT_EQ("pd--", Flags(gameMouse.get(), InputEvent::LeftButton));

    // buttons now reach the capturer alone, moves everybody
    PushButton(true, SDL_BUTTON_RIGHT, 7, 7);
    PushMotion(30, 31);
    this->Frame();
    EXPECT_EQ("pd--", Flags(gameMouse.get(), InputEvent::RightButton));
    EXPECT_EQ("----", Flags(InputEvent::RightButton));
    EXPECT_FLOAT_EQ(30.0f, this->mouse->GetPixelPos().x);

    // The capture ends before the handler is removed, so the server does not keep a capturer that
    // is no longer attached.
    gameMouse->EndCapture();
    EXPECT_EQ(nullptr, this->input->GetMouseCapture());
    this->input->RemoveInputHandler(gameMouse.get());
}
