// The handler list of the framework input server: priorities, consuming, captures, focus and
// reset, the frame's raw mouse movement, opening and closing, and the misuses that are fatal.
#include "input2fixture.h"

#include "gfx2/zwindowhandler.h"
#include "input/zinputevent.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace input2test;
using Input2::InputEvent;

namespace
{
// Sets just what the routing depends on; the other fields keep the defaults of a new InputEvent.
InputEvent Event(InputEvent::Type type, int button = InputEvent::NoButton)
{
    InputEvent e;
    e.SetType(type);
    e.SetButton(button);
    return e;
}

// The server is already open when a test body starts, so its own keyboard and mouse are in the
// list ahead of any handler the test attaches.
class InputServerTest : public Input2Test
{
protected:
    void SetUp() override
    {
        Input2Test::SetUp();
        this->OpenInput();
    }

    // a relative-mouse axis event of the engine's frame
    void Axis(int axis, float value, int device = zInputEvent::RelMouse)
    {
        // The event counts as pending once it is linked, so its fields are filled in first. It
        // stays with the engine input server until the end of a frame or a reset drops it.
        zInputEvent* e = this->engineInput->NewEvent();
        e->SetType(zInputEvent::AxisMove);
        e->SetDeviceId(device);
        e->SetIndex(axis);
        e->SetAxisValue(value);
        this->engineInput->LinkEvent(e);
    }
};
}

TEST_F(InputServerTest, OpeningAttachesTheKeyboardAndTheMouseAndRegistersWithTheWindow)
{
    ASSERT_EQ(2, this->input->GetNumInputHandlers());
    EXPECT_EQ(this->input->GetKeyboard(), this->input->GetInputHandlerAt(0));
    EXPECT_EQ(this->input->GetMouse(), this->input->GetInputHandlerAt(1));
    // the engine's own input handler and ours
    EXPECT_EQ(2, zWindowHandler::Instance()->GetNumEventHandlers());

    Input2::Keyboard* keyboard = this->input->GetKeyboard();
    // Holds a reference across Close, after which the server no longer has its keyboard; the check
    // of IsAttached below needs the object alive.
    Ptr<Input2::Keyboard> keep(keyboard);
    this->input->Close();
    EXPECT_FALSE(keyboard->IsAttached());
    EXPECT_EQ(0, this->input->GetNumInputHandlers());
    EXPECT_EQ(nullptr, this->input->GetKeyboard());
    EXPECT_EQ(1, zWindowHandler::Instance()->GetNumEventHandlers());
}

TEST_F(InputServerTest, OpeningRunsTheScriptsInputMapping)
{
    // SetUp opened the server with the empty proc, so it has to be closed and opened again for the
    // new one to run.
    this->input->Close();
    this->Tcl("proc OnMapInput {} { incr ::mapped }");
    this->input->Open();
    // incr starts an unset variable at 0, so "1" means that the mapping ran exactly once.
    EXPECT_EQ("1", this->Tcl("set ::mapped"));
}

TEST_F(InputServerTest, LowerPriorityIsOfferedFirstWhateverTheAttachOrder)
{
    this->Attach(1, "a");
    this->Attach(1, "b");
    this->Attach(0, "ui");
    this->Attach(0, "ui2");
    this->Attach(2, "late");
    this->input->PutEvent(Event(InputEvent::MouseWheelForward));
    // Handlers of equal priority keep their attach order: a before b, ui before ui2. The 12 is the
    // number of MouseWheelForward.
    EXPECT_EQ((std::vector<std::string>{"ui 12", "ui2 12", "a 12", "b 12", "late 12"}), Log());
    // the keyboard and the mouse of the server sit between the priority-0 handlers and a
    EXPECT_EQ("ui2", static_cast<Recorder*>(this->input->GetInputHandlerAt(1))->name);
    EXPECT_EQ(this->input->GetKeyboard(), this->input->GetInputHandlerAt(2));
}

TEST_F(InputServerTest, AConsumedEventIsHiddenFromTheHandlersAfterTheConsumer)
{
    Recorder* first = this->Attach(1, "first");
    Recorder* taker = this->Attach(1, "taker");
    Recorder* after = this->Attach(1, "after");
    taker->passOn = false;
    // PutEvent returns false when a handler consumed the event and true when it went through the
    // whole list.
    EXPECT_FALSE(this->input->PutEvent(Event(InputEvent::MouseWheelForward)));
    EXPECT_EQ(1u, first->events.size());
    EXPECT_EQ(1u, taker->events.size());
    EXPECT_TRUE(after->events.empty());
    taker->passOn = true;
    EXPECT_TRUE(this->input->PutEvent(Event(InputEvent::MouseWheelForward)));
    EXPECT_EQ(1u, after->events.size());
}

TEST_F(InputServerTest, UnderMouseCaptureButtonsReachOnlyTheCapturerAndMovesReachEveryone)
{
    // The other handler is attached first at the same priority, so without the capture it would be
    // offered each event before the capturer.
    Recorder* other = this->Attach(1, "other");
    Recorder* capturer = this->Attach(1, "capturer");
    this->input->ObtainMouseCapture(capturer);
    EXPECT_EQ(capturer, this->input->GetMouseCapture());
    EXPECT_TRUE(capturer->HasCapture());
    Log().clear();

    const InputEvent::Type captured[] = {InputEvent::MouseButtonDown, InputEvent::MouseButtonUp,
                                         InputEvent::MouseButtonDoubleClick, InputEvent::MouseWheelForward,
                                         InputEvent::MouseWheelBackward};
    // The wheel counts as a button here: all five types are held back from the rest of the list.
    for (InputEvent::Type type : captured)
    {
        this->input->PutEvent(Event(type, InputEvent::LeftButton));
    }
    EXPECT_TRUE(other->events.empty());
    EXPECT_EQ(5u, capturer->events.size());
    // the server's own mouse saw none of the buttons either
    EXPECT_FALSE(this->input->GetMouse()->ButtonPressed(InputEvent::LeftButton));

    // moves, keys and the capture notifications still go down the whole list
    this->input->PutEvent(Event(InputEvent::MouseMove));
    this->input->PutEvent(Event(InputEvent::RawMouseMove));
    this->input->PutEvent(Event(InputEvent::KeyDown));
    this->input->PutEvent(Event(InputEvent::EndKeyboardCapture));
    // One for each of the four events just posted; the capturer did not consume them, and a mouse
    // capture does not hold back keys.
    EXPECT_EQ(4u, other->events.size());
}

TEST_F(InputServerTest, UnderKeyboardCaptureKeysAndCharactersReachOnlyTheCapturer)
{
    // The lower priority puts this handler ahead of the capturer, so its empty list shows that the
    // capture, not the order, kept the keys away.
    Recorder* other = this->Attach(1, "other");
    Recorder* capturer = this->Attach(2, "capturer");
    this->input->ObtainKeyboardCapture(capturer);
    this->input->PutEvent(Event(InputEvent::KeyDown));
    this->input->PutEvent(Event(InputEvent::KeyUp));
    this->input->PutEvent(Event(InputEvent::Character));
    EXPECT_TRUE(other->events.empty());
    EXPECT_EQ(3u, capturer->events.size());
    this->input->PutEvent(Event(InputEvent::MouseButtonDown, InputEvent::LeftButton));
    // A keyboard capture leaves mouse buttons alone, so the press still goes down the list.
    EXPECT_EQ(1u, other->events.size());
}

TEST_F(InputServerTest, ACaptureTakenOverIsReleasedByItsHolderFirst)
{
    Recorder* a = this->Attach(1, "a");
    Recorder* b = this->Attach(1, "b");
    this->input->ObtainMouseCapture(a);
    this->input->ObtainMouseCapture(b);
    // The old holder is told before the new one, so the two never both believe they hold the
    // mouse.
    EXPECT_EQ((std::vector<std::string>{"a obtain", "a release", "b obtain"}), Log());
    EXPECT_FALSE(a->HasCapture());
    EXPECT_EQ(b, this->input->GetMouseCapture());
    // only the holder can give it back
    this->input->ReleaseMouseCapture(a);
    // A release by a handler that does not hold the capture is ignored rather than fatal.
    EXPECT_EQ(b, this->input->GetMouseCapture());
    this->input->ReleaseMouseCapture(b);
    EXPECT_EQ(nullptr, this->input->GetMouseCapture());
}

TEST_F(InputServerTest, LosingTheFocusReleasesBothCapturesBeforeTheListSeesIt)
{
    // Two different holders, so that the log can tell the two releases apart.
    Recorder* mouseHolder = this->Attach(1, "m");
    Recorder* keyHolder = this->Attach(1, "k");
    this->input->ObtainMouseCapture(mouseHolder);
    this->input->ObtainKeyboardCapture(keyHolder);
    Log().clear();
    this->input->PutEvent(Event(InputEvent::AppLoseFocus));
    // Both releases, the mouse first, come before the event itself, number 2. A handler that gets
    // AppLoseFocus can therefore rely on its capture being gone already.
    EXPECT_EQ((std::vector<std::string>{"m release", "k release", "m 2", "k 2"}), Log());
    EXPECT_EQ(nullptr, this->input->GetMouseCapture());
    EXPECT_EQ(nullptr, this->input->GetKeyboardCapture());

    // gaining the focus releases nothing
    this->input->ObtainMouseCapture(mouseHolder);
    this->input->PutEvent(Event(InputEvent::AppObtainFocus));
    EXPECT_EQ(mouseHolder, this->input->GetMouseCapture());
}

TEST_F(InputServerTest, ResetReleasesTheCapturesAndDropsTheEnginesPendingEvents)
{
    Recorder* holder = this->Attach(1, "h");
    this->input->ObtainMouseCapture(holder);
    this->input->ObtainKeyboardCapture(holder);
    // Linked outside any frame, so only Reset can be what removes it.
    this->Axis(1, 3.0f);
    this->input->Reset();
    EXPECT_EQ(nullptr, this->input->GetMouseCapture());
    EXPECT_EQ(nullptr, this->input->GetKeyboardCapture());
    // Releasing the captures does not replace the notification: the handler still gets one Reset
    // event through the list.
    EXPECT_EQ(1u, holder->OfType(InputEvent::Reset).size());
    EXPECT_EQ(nullptr, this->engineInput->FirstEvent());
}

TEST_F(InputServerTest, RemovingTheCapturingHandlerReleasesItsCapture)
{
    Recorder* holder = this->Attach(1, "h");
    this->input->ObtainMouseCapture(holder);
    this->input->ObtainKeyboardCapture(holder);
    this->input->RemoveInputHandler(holder);
    // The fixture's own reference keeps the removed handler alive, so it can still be asked.
    EXPECT_FALSE(holder->IsAttached());
    EXPECT_EQ(nullptr, this->input->GetMouseCapture());
    EXPECT_EQ(nullptr, this->input->GetKeyboardCapture());
    // The server's keyboard and mouse remain.
    EXPECT_EQ(2, this->input->GetNumInputHandlers());
}

TEST_F(InputServerTest, TheFramesRelativeMouseMovementBecomesOneRawMove)
{
    Recorder* r = this->Attach(1, "r");
    // The frame is written out instead of calling Frame, because the axis events have to be linked
    // between its begin and its trigger.
    this->input->BeginFrame();
    this->Axis(0, 2.0f);   // -x
    this->Axis(1, 5.0f);   // +x
    this->Axis(2, 1.0f);   // -y
    this->Axis(3, 4.0f);   // +y
    this->Axis(1, 7.0f, zInputEvent::Mouse);   // another device counts not
    this->input->Trigger();
    this->input->EndFrame();
    std::vector<InputEvent> raw = r->OfType(InputEvent::RawMouseMove);
    ASSERT_EQ(1u, raw.size());
    // Each direction has its own axis, and the pairs are subtracted: x is 5 - 2 = 3 and y is 4 - 1
    // = 3. Had the event of the other device counted, x would be 10. The raw move carries this
    // movement in its absolute position field.
    EXPECT_FLOAT_EQ(3.0f, raw[0].GetAbsMousePos().x);
    EXPECT_FLOAT_EQ(3.0f, raw[0].GetAbsMousePos().y);
    EXPECT_FLOAT_EQ(3.0f, this->input->GetMouse()->GetMovement().x);
    // the end of the frame dropped the engine's events
    EXPECT_EQ(nullptr, this->engineInput->FirstEvent());

    // a still frame posts no raw move, and the mouse's movement is back at 0
    r->events.clear();
    this->Frame();
    EXPECT_TRUE(r->OfType(InputEvent::RawMouseMove).empty());
    EXPECT_FLOAT_EQ(0.0f, this->input->GetMouse()->GetMovement().x);
}

TEST_F(InputServerTest, EveryHandlerHearsOfTheFrameInListOrder)
{
    // Adds the frame calls to the log, which the plain Recorder leaves out. Attach can only make
    // plain recorders, so these are created and attached by hand.
    struct FrameRecorder : public Recorder
    {
        using Recorder::Recorder;
        void OnBeginFrame() override { Log().push_back(this->name + " begin"); }
        void OnEndFrame() override { Log().push_back(this->name + " end"); }
    };
    Ptr<FrameRecorder> late(new FrameRecorder("late"));
    Ptr<FrameRecorder> early(new FrameRecorder("early"));
    this->input->AttachInputHandler(3, late.get());
    this->input->AttachInputHandler(0, early.get());
    this->input->BeginFrame();
    EXPECT_TRUE(this->input->IsInBeginFrame());
    this->input->EndFrame();
    EXPECT_FALSE(this->input->IsInBeginFrame());
    // The end of the frame goes through the list in the same order as the beginning, not in
    // reverse.
    EXPECT_EQ((std::vector<std::string>{"early begin", "late begin", "early end", "late end"}), Log());
    // TearDown detaches only the recorders made by Attach, so these have to be removed here, while
    // the pointers still hold them.
    this->input->RemoveInputHandler(late.get());
    this->input->RemoveInputHandler(early.get());
}

TEST_F(InputServerTest, AHandlerMayPostAnEventFromItsOwnCall)
{
    Recorder* poster = this->Attach(0, "poster");
    Recorder* after = this->Attach(1, "after");
    // The hook is a plain function pointer, so the lambda can capture nothing and reaches the
    // server through its singleton.
    poster->onceHook = [](Recorder*) { Input2::InputServer::Instance()->PutEvent(Event(InputEvent::MouseWheelBackward)); };
    this->input->PutEvent(Event(InputEvent::MouseWheelForward));
    // the nested event went down the list at once, inside the first one's walk
    EXPECT_EQ((std::vector<std::string>{"poster 12", "poster 13", "after 13", "after 12"}), Log());
    EXPECT_EQ(2u, after->events.size());
}

TEST_F(InputServerTest, MisusesOfTheListAndTheFrameAreFatal)
{
    // Part of each expected message, so an assertion that fires in some other source file does not
    // pass for the right one.
    const std::string file = "input2/inputserver.cc";
    Recorder* r = this->Attach(1, "r");
    // The same handler may not be in the list twice, not even with another priority.
    EXPECT_ENGINE_DEATH(this->input->AttachInputHandler(0, r),
                        testenv::AssertionRegex("inputHandler != this->inputHandlers[i].Value()", file));
    // Removes the handler from within its own OnEvent, while PutEvent is walking the list and
    // holds it locked; a removal then would change the list under the walk.
    r->onceHook = [](Recorder* self) { Input2::InputServer::Instance()->RemoveInputHandler(self); };
    EXPECT_ENGINE_DEATH(this->input->PutEvent(Event(InputEvent::KeyDown)),
                        testenv::AssertionRegex("0 == this->inputHandlersLockCount", file));
    // Cleared so that no later event in this test removes the handler from inside its own call.
    r->onceHook = nullptr;
    EXPECT_ENGINE_DEATH(this->input->EndFrame(), testenv::AssertionRegex("this->inBeginFrame", file));
    // A frame is really begun here, so that the next begin is a nested one, and ended again
    // afterwards.
    this->input->BeginFrame();
    EXPECT_ENGINE_DEATH(this->input->BeginFrame(), testenv::AssertionRegex("!this->inBeginFrame", file));
    this->input->EndFrame();
    EXPECT_ENGINE_DEATH(this->input->Open(), testenv::AssertionRegex("!this->isOpen", file));
    this->input->RemoveInputHandler(r);
    // This close is the valid one and makes the next one fatal. TearDown checks IsOpen, so it does
    // not close a third time.
    this->input->Close();
    EXPECT_ENGINE_DEATH(this->input->Close(), testenv::AssertionRegex("this->IsOpen()", file));
    // A closed server still counts as the one instance while the fixture holds it.
    EXPECT_ENGINE_DEATH(Input2::InputServer::Create(), testenv::AssertionRegex("0 == Singleton", file));
}

TEST_F(InputServerTest, AHandlerStillAttachedCannotBeDestroyed)
{
    Ptr<Recorder> r(new Recorder("r"));
    this->input->AttachInputHandler(1, r.get());
    // Deletes the object directly, past the reference count, to reach the destructor's check while
    // the handler is in the list.
    EXPECT_ENGINE_DEATH(delete r.get(), testenv::AssertionRegex("!this->IsAttached()", "input2/inputhandler.cc"));
    // Without this the handler would still be attached when r goes out of scope, and TearDown does
    // not know of it.
    this->input->RemoveInputHandler(r.get());
}
