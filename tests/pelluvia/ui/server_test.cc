// The UI server: its place in the input stack, the reference display, windows in the frame,
// the mouse over the UI, the capture a press over the UI takes, the focus element, events from
// elements and the UI's view space.
#include "uifixture.h"

#include <algorithm>

#include "gui/zguiwindow.h"
#include "input2/inputserver.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace uitest;
using input2test::Log;
using input2test::Recorder;
using Input2::InputEvent;

namespace
{
class UiServerTest : public UiTest
{
};
}

TEST_F(UiServerTest, TheUisHandlerIsOfferedEveryEventFirstThoughAttachedLast)
{
    // Index 0 is the handler offered an event first. Closing the server lowers the count by just
    // one, so it takes away its own handler and leaves the other two attached.
    ASSERT_EQ(3, this->input->GetNumInputHandlers());
    EXPECT_EQ(this->ui->GetInputHandler(), this->input->GetInputHandlerAt(0));
    this->ui->Close();
    EXPECT_EQ(2, this->input->GetNumInputHandlers());
    EXPECT_EQ(nullptr, this->ui->GetInputHandler());
}

TEST_F(UiServerTest, TheReferenceDisplayIs1024By768UnlessSetOtherwise)
{
    // Other tests here count on this default: a relative position times 1024 by 768 is the pixel
    // position they expect, so 0.3 down the screen is 230.4.
    EXPECT_EQ(1024, this->ui->GetDisplayWidth());
    EXPECT_EQ(768, this->ui->GetDisplayHeight());
    this->ui->SetDisplaySize(800, 600);
    EXPECT_EQ(600, this->ui->GetDisplayHeight());
}

TEST_F(UiServerTest, TheMouseIsOverTheUiWhereAnOpenShownWindowIs)
{
    // The window spans 0.1 to 0.4 both ways, so (0.2, 0.3) is inside it and (0.5, 0.3) misses it
    // on x alone.
    AreaWindow* w = this->NewWindow("w", rectangle(vector2(0.1f, 0.1f), vector2(0.4f, 0.4f)));
    w->Open();
    this->MoveTo(0.2f, 0.3f);
    EXPECT_TRUE(this->ui->IsMouseOverGui());
    EXPECT_FLOAT_EQ(0.3f, this->ui->GetMousePos().y);
    EXPECT_FLOAT_EQ(0.2f * 1024.0f, this->ui->GetMousePixelPos().x);
    this->MoveTo(0.5f, 0.3f);
    EXPECT_FALSE(this->ui->IsMouseOverGui());
    this->MoveTo(0.2f, 0.3f);
    // From here on the mouse rests: hiding, showing and closing the window must each change the
    // answer without a new mouse event.
    w->Hide();
    EXPECT_FALSE(this->ui->IsMouseOverGui());
    w->Show();
    EXPECT_TRUE(this->ui->IsMouseOverGui());
    w->Close();
    EXPECT_FALSE(this->ui->IsMouseOverGui());
}

TEST_F(UiServerTest, APressOverTheUiIsHiddenFromTheGameWhichGetsNoKeysUntilTheRelease)
{
    // The game stands behind the UI in the handler order, so while nobody holds a capture an event
    // gets into its record only if the UI lets it by.
    Recorder* game = this->Attach(1, "game");
    AreaWindow* w = this->NewWindow("w", rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    w->Open();
    this->MoveTo(0.25f, 0.25f);
    EXPECT_TRUE(game->OfType(InputEvent::MouseMove).empty());

    this->Put(InputEvent::MouseButtonDown);
    EXPECT_TRUE(game->OfType(InputEvent::MouseButtonDown).empty());
    // The press takes the keyboard along with the mouse. That is why the key below misses the game
    // although no window asked for it.
    EXPECT_EQ(this->ui->GetInputHandler(), this->input->GetMouseCapture());
    EXPECT_EQ(this->ui->GetInputHandler(), this->input->GetKeyboardCapture());
    this->Put(InputEvent::KeyDown);
    EXPECT_TRUE(game->OfType(InputEvent::KeyDown).empty());

    // dragged out over the 3D view: the release still belongs to the UI and ends the capture
    this->MoveTo(0.9f, 0.9f);
    // The capture does not hide this move from the game. It is the first one recorded, as the
    // earlier move over the window stayed with the UI.
    EXPECT_EQ(1u, game->OfType(InputEvent::MouseMove).size());
    this->Put(InputEvent::MouseButtonUp);
    EXPECT_TRUE(game->OfType(InputEvent::MouseButtonUp).empty());
    EXPECT_EQ(nullptr, this->input->GetMouseCapture());
    EXPECT_EQ(nullptr, this->input->GetKeyboardCapture());

    // away from the UI the game gets buttons and keys
    this->Put(InputEvent::MouseButtonDown);
    this->Put(InputEvent::KeyDown);
    EXPECT_EQ(1u, game->OfType(InputEvent::MouseButtonDown).size());
    EXPECT_EQ(1u, game->OfType(InputEvent::KeyDown).size());
}

TEST_F(UiServerTest, KeysPassToTheGameWhileTheMouseIsOverAWindowUnlessAWindowTakesThem)
{
    Recorder* game = this->Attach(1, "game");
    AreaWindow* w = this->NewWindow("w", rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    w->Open();
    // No button is pressed in this test, so no capture is in play: whether the key goes on to the
    // game rests on the window's answer alone.
    this->MoveTo(0.25f, 0.25f);
    this->Put(InputEvent::KeyDown);
    EXPECT_EQ(1u, game->OfType(InputEvent::KeyDown).size());
    // The count below stays at one because the window now takes the second key.
    w->takesInput = true;
    this->Put(InputEvent::KeyDown);
    EXPECT_EQ(1u, game->OfType(InputEvent::KeyDown).size());
}

TEST_F(UiServerTest, APressOverTheEngineGuiBelongsToTheUiToo)
{
    Recorder* game = this->Attach(1, "game");
    ASSERT_TRUE(this->gui->Open());
    this->gui->NewWindow("zguiwindow", true)->SetModal(true);
    this->gui->Trigger();
    // No window of the UI server is opened here, so the press can belong to the UI only because
    // the engine GUI has the mouse over it. If that does not hold, the checks below mean nothing,
    // hence the assertion.
    ASSERT_TRUE(this->gui->IsMouseOverGui());
    this->Put(InputEvent::MouseButtonDown);
    EXPECT_TRUE(game->OfType(InputEvent::MouseButtonDown).empty());
    EXPECT_EQ(this->ui->GetInputHandler(), this->input->GetMouseCapture());
}

TEST_F(UiServerTest, AModalWindowAloneGetsTheInput)
{
    AreaWindow* a = this->NewWindow("a", rectangle(vector2(0.0f, 0.0f), vector2(0.2f, 0.2f)));
    AreaWindow* dialog = this->NewWindow("dialog", rectangle(vector2(0.5f, 0.5f), vector2(0.7f, 0.7f)));
    a->Open();
    dialog->SetModal(true);
    dialog->Open();
    EXPECT_EQ(dialog, this->ui->GetModalWindow());
    Log().clear();
    this->Put(InputEvent::KeyDown);
    // The number in a log line is the type of the event: a key down shows as 4 here, a button
    // press as 9 and its release as 10 in the tests below. The older window "a" is missing because
    // the modal dialog shuts it out.
    EXPECT_EQ((std::vector<std::string>{"dialog input 4"}), Log());

    // hiding it gives the input back to every window, oldest first
    dialog->Hide();
    // A hidden window does not count as the modal one, although nothing here has called
    // SetModal(false).
    EXPECT_EQ(nullptr, this->ui->GetModalWindow());
    Log().clear();
    this->Put(InputEvent::KeyDown);
    // The hidden dialog still hears the key: hiding ends its claim to be the only one, not its
    // place among the windows that are offered input.
    EXPECT_EQ((std::vector<std::string>{"a input 4", "dialog input 4"}), Log());
}

// The moves a window takes never reach the game: when the window under a resting mouse goes
// (closed by a click on it, or hidden), the next frame hands the game one move to where the mouse
// rests, once the press that closed it has been let go; nothing while the mouse is over a window
// or was not.
TEST_F(UiServerTest, TheGameLearnsWhereTheMouseRestsWhenTheWindowUnderItGoes)
{
    Recorder* game = this->Attach(1, "game");
    AreaWindow* w = this->NewWindow("w", rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    w->Open();
    this->MoveTo(0.7f, 0.7f);
    this->ui->Trigger();
    ASSERT_EQ(1u, game->OfType(InputEvent::MouseMove).size()) << "the move in the 3D view itself";
    this->MoveTo(0.25f, 0.3f);
    this->ui->Trigger();
    EXPECT_EQ(1u, game->OfType(InputEvent::MouseMove).size()) << "over the window";

    // a click on the window closes it: the press holds the capture until its release
    this->Put(InputEvent::MouseButtonDown);
    // The window goes between press and release, as it would when a press on it closes it. The
    // frame that follows must hold the move back, as the UI still has the mouse.
    w->Close();
    this->ui->Trigger();
    EXPECT_EQ(1u, game->OfType(InputEvent::MouseMove).size()) << "the press still holds the mouse";
    this->Put(InputEvent::MouseButtonUp);
    this->ui->Trigger();
    const std::vector<InputEvent> moves = game->OfType(InputEvent::MouseMove);
    ASSERT_EQ(2u, moves.size());
    // The move made by the frame carries the resting place in both forms: relative (0.25, 0.3),
    // and in pixels of the reference display, where y is 0.3 * 768 = 230.4.
    EXPECT_FLOAT_EQ(0.25f, moves.back().GetRelMousePos().x);
    EXPECT_FLOAT_EQ(0.3f, moves.back().GetRelMousePos().y);
    EXPECT_FLOAT_EQ(0.3f * 768.0f, moves.back().GetAbsMousePos().y);
    this->ui->Trigger();
    EXPECT_EQ(2u, game->OfType(InputEvent::MouseMove).size()) << "once";

    // a window hidden under the resting mouse
    AreaWindow* v = this->NewWindow("v", rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    v->Open();
    // The mouse still rests at (0.25, 0.3), now under v, so this frame adds no move and the count
    // stays at two. The frame after Hide brings the third.
    this->ui->Trigger();
    v->Hide();
    this->ui->Trigger();
    EXPECT_EQ(3u, game->OfType(InputEvent::MouseMove).size());
}

TEST_F(UiServerTest, AWindowClosedDuringTheFrameIsNotRunAndOneOpenedThenWaitsForTheNextFrame)
{
    AreaWindow* first = this->NewWindow("first", rectangle());
    AreaWindow* second = this->NewWindow("second", rectangle());
    AreaWindow* third = this->NewWindow("third", rectangle());
    first->Open();
    second->Open();
    // The hook is a lambda without captures, which cannot use the test's local variables, so the
    // two windows reach it through statics. They are assigned separately from their declaration so
    // that each run of the test sets them anew.
    static AreaWindow* toClose;
    static AreaWindow* toOpen;
    toClose = second;
    toOpen = third;
    // Runs within the first window's own frame: the second window is closed before its turn comes,
    // and the third is added while the server is still going through its windows. Neither may run
    // in this frame.
    first->onceHook = [](AreaWindow*) {
        toClose->Close();
        toOpen->Open();
    };
    Log().clear();
    this->ui->Trigger();
    EXPECT_EQ((std::vector<std::string>{"first frame"}), Log());
    // The entry of the closed window is gone by the end of the frame, which leaves the first and
    // the third.
    EXPECT_EQ(2, this->ui->GetNumWindowEntries());
    EXPECT_EQ(third, this->ui->GetTopWindow());
    Log().clear();
    this->ui->Trigger();
    EXPECT_EQ((std::vector<std::string>{"first frame", "third frame"}), Log());
}

TEST_F(UiServerTest, TheTopWindowIsTheLastOpenedStillOpen)
{
    AreaWindow* a = this->NewWindow("a", rectangle());
    AreaWindow* b = this->NewWindow("b", rectangle());
    // With no window open the answer is null, so callers must be ready for that. Once b closes, it
    // falls back to a, the one opened before it.
    EXPECT_EQ(nullptr, this->ui->GetTopWindow());
    a->Open();
    b->Open();
    EXPECT_EQ(b, this->ui->GetTopWindow());
    b->Close();
    EXPECT_EQ(a, this->ui->GetTopWindow());
}

TEST_F(UiServerTest, ClosingTheServerClosesItsWindows)
{
    AreaWindow* a = this->NewWindow("a", rectangle());
    a->Open();
    this->ui->Close();
    // The window object outlives the server's Close: it is closed and has let go of its resource
    // node, but can still be asked about both.
    EXPECT_FALSE(a->IsOpen());
    EXPECT_EQ(nullptr, a->GetResourceNode());
}

TEST_F(UiServerTest, ScreenPositionsMapIntoTheFixedViewSpace)
{
    struct Row
    {
        vector2 screen;
        vector3 view;
    };
    // The view space is 4 units wide and just under 3 high, with its origin at the centre of the
    // screen and y pointing up while screen y points down. For (0.75, 0.25), x is (0.75 - 0.5) * 4
    // = 1, and y is half of 1.49993, which agrees with 0.749963 within the tolerance.
    const Row rows[] = {
        {vector2(0.5f, 0.5f), vector3(0.0f, 0.0f, 0.0f)},
        {vector2(0.0f, 0.0f), vector3(-2.0f, 1.49993f, 0.0f)},
        {vector2(1.0f, 1.0f), vector3(2.0f, -1.49993f, 0.0f)},
        {vector2(0.75f, 0.25f), vector3(1.0f, 0.749963f, 0.0f)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.screen.x << ", " << row.screen.y);
        const vector3 v = this->ui->ScreenToView(row.screen);
        EXPECT_NEAR(row.view.x, v.x, 1e-5f);
        EXPECT_NEAR(row.view.y, v.y, 1e-5f);
        EXPECT_EQ(0.0f, v.z);
    }
}

TEST_F(UiServerTest, AFocusElementGetsEverythingBeforeTheModalWindowAndTheWindows)
{
    Recorder* game = this->Attach(1, "game");
    // Both windows cover the whole screen, so the position of the mouse rules out neither of them.
    // Only the focus keeps the events from them.
    AreaWindow* a = this->NewWindow("a", rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
    AreaWindow* dialog = this->NewWindow("dialog", rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
    a->Open();
    dialog->SetModal(true);
    dialog->Open();
    // Taken as a view-space position, (1.5, 1.0) is about (0.875, 0.167) on the screen, well away
    // from the centre where the press is made.
    RecordingControl* entry = this->AddControl(a->GetCanvas(), "entry", vector3(1.5f, 1.0f, 0.0f),
                                               vector3(0.1f, 0.1f, 0.1f));
    entry->SetFocus(true);
    EXPECT_TRUE(entry->HasFocus());
    // The focus takes the keyboard capture by itself, before any button is pressed.
    EXPECT_EQ(this->ui->GetInputHandler(), this->input->GetKeyboardCapture());
    Log().clear();
    // The move leaves no line in the log. The press shows as 9 and the key as 4, both at the entry
    // and neither at a window.
    this->MoveTo(0.5f, 0.5f);
    this->Put(InputEvent::MouseButtonDown);
    this->Put(InputEvent::KeyDown);
    // a click far from the element still goes to it alone
    EXPECT_EQ((std::vector<std::string>{"entry 9", "entry 4"}), Log());
    EXPECT_TRUE(game->OfType(InputEvent::KeyDown).empty());

    // giving it up hands the input back to the modal window
    entry->SetFocus(false);
    EXPECT_EQ(nullptr, this->ui->GetFocusElement());
    EXPECT_EQ(1, entry->focusLosses);
    Log().clear();
    this->Put(InputEvent::KeyDown);
    // With the focus given up, the dialog hears the key but does not take it, so it runs on to the
    // game. The window "a" logs nothing, as the dialog is still modal.
    EXPECT_EQ((std::vector<std::string>{"dialog input 4", "game 4"}), Log());
}

TEST_F(UiServerTest, TheReleaseEndsTheCaptureThoughTheFocusStays)
{
    Recorder* game = this->Attach(1, "game");
    AreaWindow* w = this->NewWindow("w", rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    w->Open();
    RecordingControl* entry = this->AddControl(w->GetCanvas(), "entry", vector3(0.0f, 0.0f, 0.0f),
                                               vector3(0.1f, 0.1f, 0.1f));
    entry->SetFocus(true);
    this->MoveTo(0.25f, 0.25f);
    this->Put(InputEvent::MouseButtonDown);
    this->Put(InputEvent::MouseButtonUp);
    // The release gives back the keyboard too, although it was the focus and not the press that
    // first took it. Focus and capture are separate states, and only the capture ends here.
    EXPECT_EQ(nullptr, this->input->GetMouseCapture());
    EXPECT_EQ(nullptr, this->input->GetKeyboardCapture());
    EXPECT_TRUE(entry->HasFocus());
    EXPECT_TRUE(game->OfType(InputEvent::MouseButtonUp).empty());
    // keys now come through the ordinary handler order: the UI first, which gives them on
    Log().clear();
    // While the capture lasted, a key stopped at the focus element, as the focus test above shows.
    // Without it the element still hears the key first, but the game now gets it as well.
    this->Put(InputEvent::KeyDown);
    EXPECT_EQ((std::vector<std::string>{"entry 4", "game 4"}), Log());
}

TEST_F(UiServerTest, APressOverTheUiTakesTheCaptureFromAnotherHandler)
{
    Recorder* game = this->Attach(1, "game");
    AreaWindow* w = this->NewWindow("w", rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    w->Open();
    // the game holds the keys (a text field of its own); a mouse capture would keep the press
    // from the UI altogether
    this->input->ObtainKeyboardCapture(game);
    this->MoveTo(0.25f, 0.25f);
    Log().clear();
    this->Put(InputEvent::MouseButtonDown);
    EXPECT_EQ(this->ui->GetInputHandler(), this->input->GetMouseCapture());
    EXPECT_EQ(this->ui->GetInputHandler(), this->input->GetKeyboardCapture());
    // A handler whose capture is taken away is told so, which the recorder logs as "game release".
    // The search makes the check independent of what else was logged.
    EXPECT_NE(std::find(Log().begin(), Log().end(), "game release"), Log().end());
    EXPECT_TRUE(game->OfType(InputEvent::MouseButtonDown).empty());
}

TEST_F(UiServerTest, MovesAndPressesOutsideTheScreenOrInputOfUnknownTypesReachNothing)
{
    AreaWindow* w = this->NewWindow("w", rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
    w->Open();
    this->MoveTo(0.25f, 0.25f);
    // Kept for comparison: a move outside the screen must leave the known mouse position at its
    // last place inside.
    const vector2 inside = this->ui->GetMousePos();
    Log().clear();
    // One point is beyond the right edge, one a hair above the top, and one outside on both axes.
    // The window covers the whole screen, so only the screen's own bounds can keep these events
    // from it.
    const vector2 outside[] = {vector2(1.5f, 0.5f), vector2(0.5f, -0.01f), vector2(-3.0f, 7.0f)};
    for (const vector2& p : outside)
    {
        this->MoveTo(p.x, p.y);
        for (InputEvent::Type type : {InputEvent::MouseButtonDown, InputEvent::MouseButtonDoubleClick})
        {
            // The press carries the outside position itself, so it has to be dropped on that
            // account and not because of where the mouse was last seen.
            InputEvent press;
            press.SetType(type);
            press.SetButton(InputEvent::LeftButton);
            press.SetRelMousePos(p);
            this->input->PutEvent(press);
        }
    }
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(inside.x, this->ui->GetMousePos().x);
    EXPECT_EQ(nullptr, this->input->GetMouseCapture());

    InputEvent odd;
    odd.SetType(InputEvent::Type(99));
    // These go straight to the server. A type it does not know is answered with true, and no
    // window hears of it.
    EXPECT_TRUE(this->ui->HandleInput(odd));
    odd.SetType(InputEvent::InvalidType);
    EXPECT_TRUE(this->ui->HandleInput(odd));
    EXPECT_TRUE(Log().empty());
}

// A press over the UI and the mouse let go beyond the window's edge: the element that holds
// the focus (a dragged icon, a pressed button) must hear the button is up, or it stays held.
TEST_F(UiServerTest, AReleaseOutsideTheScreenReachesTheFocusElementOrTheWindowsAndEndsTheCapture)
{
    Recorder* game = this->Attach(1, "game");
    AreaWindow* w = this->NewWindow("w", rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    w->Open();
    RecordingControl* entry = this->AddControl(w->GetCanvas(), "entry", vector3(0.0f, 0.0f, 0.0f),
                                               vector3(0.1f, 0.1f, 0.1f));
    const vector2 outside[] = {vector2(1.5f, 0.5f), vector2(0.5f, -0.01f)};
    for (const vector2& p : outside)
    {
        SCOPED_TRACE(testing::Message() << p.x << " " << p.y);
        // The same release is put twice for each point, first with an element in focus and then
        // without.
        InputEvent release;
        release.SetType(InputEvent::MouseButtonUp);
        release.SetButton(InputEvent::LeftButton);
        release.SetRelMousePos(p);

        // with the focus: to the focus element alone
        this->MoveTo(0.25f, 0.25f);
        this->Put(InputEvent::MouseButtonDown);
        entry->SetFocus(true);
        ASSERT_EQ(this->ui->GetInputHandler(), this->input->GetMouseCapture());
        Log().clear();
        // A press from such a place is dropped, as the test above shows. A release must get
        // through, or the capture would last on with no button held.
        this->input->PutEvent(release);
        EXPECT_EQ((std::vector<std::string>{"entry 10"}), Log());
        EXPECT_EQ(nullptr, this->input->GetMouseCapture());
        EXPECT_EQ(nullptr, this->input->GetKeyboardCapture());
        // Giving up the focus sends the second half down the other path. There is no new MoveTo,
        // so the next press counts on the mouse still being at (0.25, 0.25) over the window.
        entry->SetFocus(false);

        // without: to the windows, each of which finds it outside its elements
        this->Put(InputEvent::MouseButtonDown);
        Log().clear();
        this->input->PutEvent(release);
        EXPECT_EQ((std::vector<std::string>{"w input 10"}), Log());
        EXPECT_EQ(nullptr, this->input->GetMouseCapture());
    }
    // the releases ended the UI's presses: the game saw none of them
    EXPECT_TRUE(game->OfType(InputEvent::MouseButtonUp).empty());
}

TEST_F(UiServerTest, AnElementDestroyedWhileFocusedLeavesNoFocusOrCaptureBehind)
{
    AreaWindow* w = this->NewWindow("w", rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    w->Open();
    RecordingControl* entry = this->AddControl(w->GetCanvas(), "entry", vector3(0.0f, 0.0f, 0.0f),
                                               vector3(0.1f, 0.1f, 0.1f));
    // Closing the window destroys its elements. This extra reference keeps the object in memory,
    // so that its loss count and its validity can still be read afterwards.
    Ptr<RecordingControl> held(entry);
    entry->SetFocus(true);
    // The test never gives the focus up itself, so closing the window has to do it all: clear the
    // server's focus element, return the keyboard and tell the element once.
    w->Close();
    EXPECT_EQ(nullptr, this->ui->GetFocusElement());
    EXPECT_EQ(nullptr, this->input->GetKeyboardCapture());
    EXPECT_EQ(1, held->focusLosses);
    EXPECT_FALSE(held->IsValid());
    // a later key reaches no destroyed element
    Log().clear();
    this->Put(InputEvent::KeyDown);
    EXPECT_TRUE(Log().empty());
}

TEST_F(UiServerTest, ClosingTheServerTakesTheFocusOnceAndItsCaptureWithTheHandler)
{
    AreaWindow* w = this->NewWindow("w", rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    w->Open();
    RecordingControl* entry = this->AddControl(w->GetCanvas(), "entry", vector3(0.0f, 0.0f, 0.0f),
                                               vector3(0.1f, 0.1f, 0.1f));
    Ptr<RecordingControl> held(entry);
    entry->SetFocus(true);
    this->ui->Close();
    EXPECT_EQ(nullptr, this->ui->GetFocusElement());
    // The element loses the focus and is destroyed within the same Close, yet it must be told of
    // the loss just once.
    EXPECT_EQ(1, held->focusLosses);
    EXPECT_FALSE(held->IsValid());
    // A capture left behind would point to a handler that the server has just removed from the
    // input stack.
    EXPECT_EQ(nullptr, this->input->GetKeyboardCapture());
    EXPECT_EQ(nullptr, this->input->GetMouseCapture());
}

TEST_F(UiServerTest, WindowsOpenedOrClosedFromAnEventHandlerLeaveNoDanglingEntry)
{
    AreaWindow* menu = this->NewWindow("menu", rectangle());
    AreaWindow* options = this->NewWindow("options", rectangle());
    menu->Open();
    static AreaWindow* toClose;
    static AreaWindow* toOpen;
    toClose = menu;
    toOpen = options;
    Ptr<NameHandler> handler(new NameHandler);
    // Runs inside the button's own PutEvent below: closing the menu destroys the button while its
    // call is still under way, and opening the options changes the server's windows at the same
    // time.
    handler->onceHook = [](UI::Event*) {
        toClose->Close();
        toOpen->Open();
    };
    menu->SetEventHandler(handler.get());
    RecordingControl* button = this->AddControl(menu->GetCanvas(), "button", vector3(0.0f, 0.0f, 0.0f),
                                                vector3(0.1f, 0.1f, 0.1f));
    // Needed twice over: the button is destroyed during its own call, and the test uses it again
    // afterwards to send a second event.
    Ptr<RecordingControl> held(button);
    button->PutEvent("Options");
    EXPECT_EQ((std::vector<std::string>{"Options"}), handler->names);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(held->IsValid());
    EXPECT_EQ(options, this->ui->GetTopWindow());
    this->ui->Trigger();
    // Counted after a frame has run: the entry of the closed menu is gone and only the options
    // window is left.
    EXPECT_EQ(1, this->ui->GetNumWindowEntries());
    // the destroyed sender has no window any more: its events go nowhere
    held->PutEvent("Again");
    EXPECT_EQ(1u, handler->names.size());
}

TEST_F(UiServerTest, EndingTheCaptureGivesBackOnlyWhatTheUiHolds)
{
    Recorder* game = this->Attach(1, "game");
    UI::GuiInputHandler* handler = this->ui->GetInputHandler();
    // The UI holds the mouse and the game the keys. A press over the UI takes both at once, so the
    // split is set up by hand to show that EndCapture looks at each capture separately.
    this->input->ObtainMouseCapture(handler);
    this->input->ObtainKeyboardCapture(game);
    Log().clear();
    handler->EndCapture();
    EXPECT_EQ(nullptr, this->input->GetMouseCapture());
    EXPECT_EQ(game, this->input->GetKeyboardCapture());
    // The empty log shows that the game was never told of a release, so its capture was left alone
    // and not taken and handed back.
    EXPECT_TRUE(Log().empty());
}

TEST_F(UiServerTest, MisusesAreFatal)
{
    const std::string file = "ui/server.cc";
    AreaWindow* a = this->NewWindow("a", rectangle());
    a->Open();
    // Open has already attached the window, so attaching it again would give it a second entry.
    // The expected text includes the condition of the assertion, so rewording an assertion in the
    // server means changing it here too.
    EXPECT_ENGINE_DEATH(this->ui->AttachWindow(a), testenv::AssertionRegex("this->windows.Find(window) == 0", file));
    EXPECT_ENGINE_DEATH(this->ui->AttachWindow(nullptr), testenv::AssertionRegex("window", file));
    // The next two fail because the fixture's server is already there: it is open, and there can
    // be only one at a time.
    EXPECT_ENGINE_DEATH(this->ui->Open(), testenv::AssertionRegex("!this->isOpen", file));
    EXPECT_ENGINE_DEATH(UI::Server::Create(), testenv::AssertionRegex("0 == Singleton", file));
    EXPECT_ENGINE_DEATH(this->ui->PutEvent(nullptr), testenv::AssertionRegex("0 != guiEvent", file));
    EXPECT_ENGINE_DEATH(this->ui->SetFocus(nullptr, true), testenv::AssertionRegex("0 != focus", file));
    // The handler is still attached to the input server and must not be deleted in that state.
    // This check sits in the handler's own source, hence the other file name.
    EXPECT_ENGINE_DEATH(delete this->ui->GetInputHandler(),
                        testenv::AssertionRegex("!this->IsAttached()", "ui/guiinputhandler.cc"));
}
