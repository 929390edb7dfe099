// The keyboard handler's per-frame state, fed by SDL key and text events through the window.
#include "input2fixture.h"

#include "input2/key.h"
#include "input2/keyboard.h"

using namespace input2test;
using Input2::InputEvent;

namespace
{
class KeyboardTest : public Input2Test
{
protected:
    void SetUp() override
    {
        Input2Test::SetUp();
        this->OpenInput();
        this->keyboard = this->input->GetKeyboard();
    }

    // pressed, down, up of a key as "pdu" with '-' for a cleared flag
    std::string Flags(int key) const
    {
        std::string s;
        s += this->keyboard->KeyPressed(key) ? 'p' : '-';
        s += this->keyboard->KeyDown(key) ? 'd' : '-';
        s += this->keyboard->KeyUp(key) ? 'u' : '-';
        return s;
    }

    Input2::Keyboard* keyboard = nullptr;
};
}

TEST_F(KeyboardTest, AHeldKeyIsDownInItsFirstFramePressedInEveryFrameAndUpInTheFrameOfItsRelease)
{
    PushKey(true, SDLK_SPACE);
    this->Frame();
    EXPECT_EQ("pd-", Flags(Input2::Space));
    this->Frame();
    EXPECT_EQ("p--", Flags(Input2::Space));
    // auto-repeat: the window sends the key down again while it is held
    PushKey(true, SDLK_SPACE);
    PushKey(true, SDLK_SPACE);
    this->Frame();
    EXPECT_EQ("p--", Flags(Input2::Space));
    PushKey(false, SDLK_SPACE);
    this->Frame();
    EXPECT_EQ("p-u", Flags(Input2::Space));
    this->Frame();
    EXPECT_EQ("---", Flags(Input2::Space));
}

TEST_F(KeyboardTest, AKeyTappedWithinOneFrameReportsAllThreeFlagsInThatFrame)
{
    PushKey(true, SDLK_a);
    PushKey(false, SDLK_a);
    this->Frame();
    EXPECT_EQ("pdu", Flags(Input2::A_Key));
    this->Frame();
    EXPECT_EQ("---", Flags(Input2::A_Key));
}

TEST_F(KeyboardTest, TheCharactersOfAFrameAreKeptInOrderForThatFrameOnly)
{
    PushText("h");
    PushText("\xC3\xA9");   // é, one byte of the window's code page
    PushText("!");
    this->Frame();
    EXPECT_STREQ("h\xE9!", this->keyboard->GetCharInput().Get());
    this->Frame();
    EXPECT_STREQ("", this->keyboard->GetCharInput().Get());
}

TEST_F(KeyboardTest, LosingTheFocusReleasesEveryHeldKeyOnce)
{
    PushKey(true, SDLK_LEFT);
    this->Frame();
    PushFocus(false);
    this->Frame();
    EXPECT_EQ("--u", Flags(Input2::Left));
    this->Frame();
    EXPECT_EQ("---", Flags(Input2::Left));
    // the key's own release after the focus came back is not a second up
    PushFocus(true);
    PushKey(false, SDLK_LEFT);
    this->Frame();
    EXPECT_EQ("--u", Flags(Input2::Left));
}

TEST_F(KeyboardTest, AnotherKeyboardTakingTheCaptureLetsTheHeldKeysGo)
{
    Recorder* listener = this->Attach(2, "listener");
    Ptr<Input2::Keyboard> console = Input2::Keyboard::Create();
    this->input->AttachInputHandler(0, console.get());
    PushKey(true, SDLK_RETURN);
    this->Frame();
    EXPECT_TRUE(console->KeyPressed(Input2::Return));
    listener->events.clear();

    this->input->BeginFrame();
    console->BeginCapture();
    EXPECT_EQ(console.get(), this->input->GetKeyboardCapture());
    // the server's keyboard let go; the capturer keeps what it holds
    EXPECT_EQ("--u", Flags(Input2::Return));
    EXPECT_TRUE(console->KeyPressed(Input2::Return));
    // while another holds the capture the keyboard hears no key
    PushKey(true, SDLK_x);
    this->Pump();
    this->input->EndFrame();
    EXPECT_FALSE(this->keyboard->KeyPressed(Input2::X_Key));
    EXPECT_TRUE(console->KeyDown(Input2::X_Key));
    EXPECT_TRUE(listener->OfType(InputEvent::KeyDown).empty());

    console->EndCapture();
    EXPECT_EQ(nullptr, this->input->GetKeyboardCapture());
    // every handler heard of both
    EXPECT_EQ(1u, listener->OfType(InputEvent::BeginKeyboardCapture).size());
    EXPECT_EQ(1u, listener->OfType(InputEvent::EndKeyboardCapture).size());
    this->input->RemoveInputHandler(console.get());
}

TEST_F(KeyboardTest, TakingTheCaptureItselfKeepsTheHeldKeys)
{
    PushKey(true, SDLK_x);
    this->Frame();
    this->keyboard->BeginCapture();
    EXPECT_EQ(this->keyboard, this->input->GetKeyboardCapture());
    EXPECT_TRUE(this->keyboard->KeyPressed(Input2::X_Key));
    this->keyboard->EndCapture();
    EXPECT_TRUE(this->keyboard->KeyPressed(Input2::X_Key));
}

TEST_F(KeyboardTest, KeyCodesOutsideTheKeyRangeAreIgnoredAndReadAsNotPressed)
{
    const int codes[] = {Input2::NumKeys, Input2::NumKeys + 1, 100000, -1, -100000};
    for (int code : codes)
    {
        SCOPED_TRACE(code);
        InputEvent e;
        e.SetType(InputEvent::KeyDown);
        e.SetKey(code);
        this->input->PutEvent(e);
        e.SetType(InputEvent::KeyUp);
        this->input->PutEvent(e);
        EXPECT_FALSE(this->keyboard->KeyPressed(code));
        EXPECT_FALSE(this->keyboard->KeyDown(code));
        EXPECT_FALSE(this->keyboard->KeyUp(code));
    }
    // the last key still has its own slot
    InputEvent e;
    e.SetType(InputEvent::KeyDown);
    e.SetKey(Input2::Z_Key);
    this->input->PutEvent(e);
    EXPECT_TRUE(this->keyboard->KeyDown(Input2::Z_Key));
}
