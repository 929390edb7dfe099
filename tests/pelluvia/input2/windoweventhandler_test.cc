// Window events into framework events: the key table from SDL keys, the engine GUI's claim on
// keys and buttons, focus, and engine key codes outside the table.
#include "input2fixture.h"

#include "gfx2/zwindowevent.h"
#include "gfx2/zwindowhandler.h"
#include "gui/zguiwindow.h"
#include "input2/key.h"
#include "input2/windoweventhandler.h"

using namespace input2test;
using Input2::InputEvent;

namespace
{
// Checks how window events become framework input events. Events enter by two routes: SDL events
// that are queued and then delivered by Pump() or Frame(), and zWindowEvents given directly to the
// window handler, which need no pump. Both end in the recorder that SetUp attaches to the opened
// input server, and the tests compare what it holds. The recorder keeps collecting, so a test
// clears it before a step whose events it wants to judge alone. KeyTable() supplies the expected
// result for the key test.
class WindowEventHandlerTest : public Input2Test
{
protected:
    void SetUp() override
    {
        Input2Test::SetUp();
        this->OpenInput();
        this->recorder = this->Attach(0, "r");
    }

    // the types of the events the recorder saw, in order
    std::vector<int> Types() const
    {
        std::vector<int> out;
        for (const InputEvent& e : this->recorder->events)
        {
            out.push_back(e.GetType());
        }
        return out;
    }

    Recorder* recorder = nullptr;
};

// One engine key code: the SDL key that the window turns into it (0 where no SDL key does),
// and the framework key it must become.
struct KeyRow
{
    int engineKey;
    SDL_Keycode sdlKey;
    int key;
};

// Builds the expected mapping from rows written out by hand and from runs where engine, SDL and
// framework codes rise together. The rows need not be sorted, since the test checks that the codes
// are complete and not their order.
std::vector<KeyRow> KeyTable()
{
    using namespace Input2;
    std::vector<KeyRow> rows = {
        {0, 0, InvalidKey}, {1, 0, InvalidKey}, {2, 0, InvalidKey}, {3, 0, InvalidKey},
        {4, SDLK_BACKSPACE, Back}, {5, SDLK_TAB, Tab}, {6, SDLK_RETURN, Return}, {7, SDLK_LSHIFT, Shift},
        {8, SDLK_LCTRL, Control}, {9, SDLK_LALT, Menu}, {10, SDLK_PAUSE, Pause}, {11, SDLK_CAPSLOCK, Capital},
        {12, SDLK_ESCAPE, Escape}, {13, SDLK_SPACE, Space}, {14, SDLK_PAGEUP, Prior}, {15, SDLK_PAGEDOWN, Next},
        {16, SDLK_END, End}, {17, SDLK_HOME, Home}, {18, SDLK_LEFT, Left},
        // the engine has Up before Right, the framework after it
        {19, SDLK_UP, Up}, {20, SDLK_RIGHT, Right},
        {21, SDLK_DOWN, Down}, {22, SDLK_SELECT, Select}, {23, 0, Print}, {24, SDLK_EXECUTE, Execute},
        {25, SDLK_PRINTSCREEN, Snapshot}, {26, SDLK_INSERT, Insert}, {27, SDLK_DELETE, Delete},
        {28, SDLK_HELP, Help},
        // the digit 0 comes after 9 in the engine, before 1 in the framework
        {38, SDLK_0, Key0},
        {65, SDLK_LGUI, LeftWindows}, {66, SDLK_RGUI, RightWindows}, {67, SDLK_APPLICATION, Apps},
        {68, SDLK_KP_0, NumPad0}, {78, SDLK_KP_MULTIPLY, Multiply}, {79, SDLK_KP_PLUS, Add},
        // Separator and Subtract trade places
        {80, SDLK_SEPARATOR, Separator}, {81, SDLK_KP_MINUS, Subtract},
        {82, SDLK_KP_PERIOD, Decimal}, {83, SDLK_KP_DIVIDE, Divide},
        {108, SDLK_NUMLOCKCLEAR, NumLock}, {109, SDLK_SCROLLLOCK, Scroll}, {110, SDLK_SEMICOLON, Semicolon},
        {111, SDLK_SLASH, Slash}, {112, SDLK_BACKQUOTE, Tilde}, {113, SDLK_LEFTBRACKET, LeftBracket},
        // BackSlash and RightBracket trade places
        {114, SDLK_BACKSLASH, BackSlash}, {115, SDLK_RIGHTBRACKET, RightBracket},
        {116, SDLK_QUOTE, Quote}, {117, SDLK_COMMA, Comma}, {118, SDLK_MINUS, Underbar},
        {119, SDLK_PERIOD, Period}, {120, SDLK_EQUALS, Equality},
    };
    // Gives engine codes 29 to 37 to the digits 1 to 9 and 69 to 77 to the same digits on the
    // number pad. With i = 8 the rows are {37, SDLK_9, Key1 + 8} and {77, SDLK_KP_9, NumPad1 + 8}.
    // Both zeros have rows of their own above.
    for (int i = 0; i < 9; i++)
    {
        rows.push_back({29 + i, SDLK_1 + i, Key1 + i});
        rows.push_back({69 + i, SDLK_KP_1 + i, NumPad1 + i});
    }
    // The letters take engine codes 39 to 64; i = 25 pairs 64 with SDLK_z.
    for (int i = 0; i < 26; i++)
    {
        rows.push_back({39 + i, SDLK_a + i, A_Key + i});
    }
    // The function keys need two runs because SDL's codes for F13 to F24 do not follow directly on
    // F12. The engine's codes do: 84 to 95, then 96 to 107.
    for (int i = 0; i < 12; i++)
    {
        rows.push_back({84 + i, SDLK_F1 + i, F1 + i});
        rows.push_back({96 + i, SDLK_F13 + i, F13 + i});
    }
    return rows;
}
}

TEST_F(WindowEventHandlerTest, EveryEngineKeyBecomesItsFrameworkKey)
{
    const std::vector<KeyRow> rows = KeyTable();
    // one row per engine key code, none twice
    ASSERT_EQ(size_t(Input2::WindowEventHandler::NumEngineKeys), rows.size());
    // With the row count right and no code repeated, the codes 0 to 120 all have a row. A code
    // also indexes this vector, so it must stay below the number of rows.
    std::vector<bool> seen(rows.size(), false);
    for (const KeyRow& row : rows)
    {
        ASSERT_FALSE(seen[row.engineKey]) << row.engineKey;
        seen[row.engineKey] = true;
    }

    for (const KeyRow& row : rows)
    {
        SCOPED_TRACE("engine key " + std::to_string(row.engineKey));
        // Cleared for each row, so that the counts of one below belong to this key alone.
        this->recorder->events.clear();
        if (row.sdlKey != 0)
        {
            PushKey(true, row.sdlKey);
            PushKey(false, row.sdlKey);
            this->Pump();
        }
        else
        {
            // keys no SDL key stands for come from the window as they are
            zWindowHandler::Instance()->NotifyEventHandlers(zWindowEvent(zWindowEvent::KeyDown, row.engineKey));
            zWindowHandler::Instance()->NotifyEventHandlers(zWindowEvent(zWindowEvent::KeyUp, row.engineKey));
        }
        const std::vector<InputEvent> downs = this->recorder->OfType(InputEvent::KeyDown);
        const std::vector<InputEvent> ups = this->recorder->OfType(InputEvent::KeyUp);
        // A key without a framework counterpart must produce no event at all. The loop moves on
        // here because there is no first element to read.
        if (row.key == Input2::InvalidKey)
        {
            EXPECT_TRUE(downs.empty());
            EXPECT_TRUE(ups.empty());
            continue;
        }
        // An assertion that stops the test, since the lines below read element 0.
        ASSERT_EQ(1u, downs.size());
        ASSERT_EQ(1u, ups.size());
        EXPECT_EQ(row.key, downs[0].GetKey());
        EXPECT_EQ(row.key, ups[0].GetKey());
    }
}

TEST_F(WindowEventHandlerTest, EngineKeyCodesOutsideTheTableAreNoKey)
{
    // 121 is the first code past the table, whose last is 120. The others lie further above it or
    // below zero.
    const int codes[] = {121, 122, 255, 100000, -1, -100000};
    // The test makes a handler of its own to call TranslateKey() directly. It is a local object,
    // so it is unregistered before the function ends.
    Input2::WindowEventHandler handler;
    handler.OnRegister();
    for (int code : codes)
    {
        SCOPED_TRACE(code);
        EXPECT_EQ(Input2::InvalidKey, handler.TranslateKey(code));
        zWindowHandler::Instance()->NotifyEventHandlers(zWindowEvent(zWindowEvent::KeyDown, code));
    }
    handler.OnUnregister();
    // The recorder is not cleared inside the loop, so a key press from any of the codes would show
    // up here.
    EXPECT_TRUE(this->recorder->OfType(InputEvent::KeyDown).empty());
}

TEST_F(WindowEventHandlerTest, OverTheEngineGuiKeysButtonsAndTheWheelAreDroppedButMovesPass)
{
    ASSERT_TRUE(this->gui->Open());
    // a modal engine window holds the mouse wherever it is
    zGuiWindow* dialog = this->gui->NewWindow("zguiwindow", true);
    dialog->SetModal(true);
    this->Frame();
    // Without this precondition the empty result below would prove nothing about the GUI's claim.
    ASSERT_TRUE(this->gui->IsMouseOverGui());
    this->recorder->events.clear();

    PushKey(true, SDLK_k);
    PushText("k");
    PushButton(true, SDL_BUTTON_LEFT, 3, 4);
    PushButton(true, SDL_BUTTON_LEFT, 3, 4, 2);
    PushButton(false, SDL_BUTTON_LEFT, 3, 4);
    PushWheel(1);
    PushWheel(-1);
    PushMotion(6, 7);
    PushKey(false, SDLK_k);
    // A whole Frame() and not just Pump(), because the keyboard and mouse handlers are read
    // afterwards as well as the recorder.
    this->Frame();
    // Of the nine events queued, only the move at (6, 7) gets through.
    EXPECT_EQ((std::vector<int>{InputEvent::MouseMove}), Types());
    EXPECT_FALSE(this->input->GetKeyboard()->KeyDown(Input2::K_Key));
    EXPECT_FLOAT_EQ(6.0f, this->input->GetMouse()->GetPixelPos().x);

    // away from the GUI the same events pass
    dialog->SetModal(false);
    dialog->Hide();
    this->Frame();
    ASSERT_FALSE(this->gui->IsMouseOverGui());
    this->recorder->events.clear();
    PushKey(true, SDLK_k);
    PushText("k");
    PushButton(true, SDL_BUTTON_LEFT, 3, 4);
    PushButton(true, SDL_BUTTON_LEFT, 3, 4, 2);
    PushWheel(1);
    PushWheel(-1);
    this->Pump();
    // Six queued events give seven recorded ones: the press with click count 2 becomes a button
    // down followed by a double click.
    EXPECT_EQ((std::vector<int>{InputEvent::KeyDown, InputEvent::Character, InputEvent::MouseButtonDown,
                                InputEvent::MouseButtonDown, InputEvent::MouseButtonDoubleClick,
                                InputEvent::MouseWheelForward, InputEvent::MouseWheelBackward}),
              Types());
}

TEST_F(WindowEventHandlerTest, FocusAndMinimisingBecomeTheFocusEvents)
{
    const struct
    {
        zWindowEvent::Type windowEvent;
        int inputEvent;
    } rows[] = {{zWindowEvent::Minimized, InputEvent::AppLoseFocus},
                {zWindowEvent::KillFocus, InputEvent::AppLoseFocus},
                {zWindowEvent::Restored, InputEvent::AppObtainFocus},
                {zWindowEvent::SetFocus, InputEvent::AppObtainFocus}};
    // Two window events lead to each focus event. Comparing the whole list also shows that each
    // gives exactly one input event.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(int(row.windowEvent));
        this->recorder->events.clear();
        zWindowHandler::Instance()->NotifyEventHandlers(zWindowEvent(row.windowEvent));
        EXPECT_EQ((std::vector<int>{row.inputEvent}), Types());
    }
    // the fullscreen switch is no input
    this->recorder->events.clear();
    zWindowHandler::Instance()->NotifyEventHandlers(zWindowEvent(zWindowEvent::ToggleFullscreen));
    EXPECT_TRUE(this->recorder->events.empty());
}

TEST_F(WindowEventHandlerTest, AButtonEventCarriesItsButtonAndBothPositions)
{
    zWindowEvent e(zWindowEvent::ButtonDown, vector2(30.0f, 40.0f), vector2(0.25f, 0.5f));
    e.button = zWindowEvent::MiddleButton;
    zWindowHandler::Instance()->NotifyEventHandlers(e);
    // The same event without a button is still passed on as a button down, carrying NoButton. The
    // mouse handler is what ignores such a code.
    e.button = zWindowEvent::NoButton;
    zWindowHandler::Instance()->NotifyEventHandlers(e);
    const std::vector<InputEvent> downs = this->recorder->OfType(InputEvent::MouseButtonDown);
    ASSERT_EQ(2u, downs.size());
    EXPECT_EQ(InputEvent::MiddleButton, downs[0].GetButton());
    // The pixel and relative positions differ in every component, so a mix-up of the two or of
    // their axes would be noticed.
    EXPECT_FLOAT_EQ(30.0f, downs[0].GetAbsMousePos().x);
    EXPECT_FLOAT_EQ(0.5f, downs[0].GetRelMousePos().y);
    EXPECT_EQ(InputEvent::NoButton, downs[1].GetButton());
}
