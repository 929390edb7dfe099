/*
 * Covers the window handler's list of event handlers, its lifetime rules and the event
 * constructors. Recording handlers append numbers to a log they share with the test, so one vector
 * comparison checks who received which event and in what order. A hook inside the recording
 * handler lets a test call back into the window handler during delivery. Misuse is laid out as a
 * table of small functions, and each row names the assertion it has to hit.
 */
#include "gfx2/zwindowhandler.h"

#include "gfx2/zwindowevent.h"
#include "gfx2/zwindoweventhandler.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Records what reaches it; optionally does one thing from inside OnEvent.
class RecordingHandler : public zWindowEventHandler
{
public:
    // The log is borrowed and has to outlive the handler.
    explicit RecordingHandler(std::vector<int>* log, int id) : log(log), id(id) {}
    void OnEvent(const zWindowEvent& event) override
    {
        // Packs receiver and event type into one number: handler 2 receiving type 7 logs 207. This
        // stays unambiguous while event types are below 100.
        this->log->push_back(this->id * 100 + event.type);
        if (this->inside)
        {
            this->inside();
        }
    }
    std::vector<int>* log;
    int id;
    // Empty unless a test sets it; calling an empty std::function throws, hence the check in
    // OnEvent.
    std::function<void()> inside;
};

TEST(WindowEventTest, EachConstructorLeavesTheOtherFieldsEmptyAndNoButton)
{
    const zWindowEvent plain(zWindowEvent::SetFocus);
    EXPECT_EQ(zWindowEvent::SetFocus, plain.type);
    EXPECT_EQ(0.0f, plain.absMousePos.x);
    EXPECT_EQ(0, plain.keyCode);
    EXPECT_EQ(0, plain.charCode);
    // 3 is the value that means no button; 0 would not do as a default, since an event has to be
    // able to tell the two apart.
    EXPECT_EQ(3, plain.button);

    const zWindowEvent mouse(zWindowEvent::MouseMove, vector2(10.0f, 20.0f), vector2(0.5f, 0.25f));
    EXPECT_EQ(20.0f, mouse.absMousePos.y);
    EXPECT_EQ(0.5f, mouse.relMousePos.x);
    EXPECT_EQ(3, mouse.button);

    const zWindowEvent key(zWindowEvent::KeyDown, 38);
    EXPECT_EQ(38, key.keyCode);
    EXPECT_EQ(0, key.charCode);

    // The argument's type picks the constructor: an int fills keyCode and a char fills charCode.
    const zWindowEvent chr(zWindowEvent::Char, 'x');
    EXPECT_EQ('x', chr.charCode);
    EXPECT_EQ(0, chr.keyCode);
}

TEST(WindowHandlerTest, HandlersGetEventsInRegistrationOrderWhileRegistered)
{
    zWindowHandler wh;
    std::vector<int> log;
    RecordingHandler* a = new RecordingHandler(&log, 1);
    RecordingHandler* b = new RecordingHandler(&log, 2);
    wh.AddEventHandler(a);
    wh.AddEventHandler(b);
    EXPECT_TRUE(a->IsRegistered());
    EXPECT_EQ(1, a->GetRefCount());   // the list's reference beside the creator's

    wh.NotifyEventHandlers(zWindowEvent(zWindowEvent::KeyDown, 6));
    wh.RemoveEventHandler(a);
    EXPECT_FALSE(a->IsRegistered());
    // A count of 0 still leaves the creator's own reference, so the object lives until the Release
    // at the end.
    EXPECT_EQ(0, a->GetRefCount());
    wh.NotifyEventHandlers(zWindowEvent(zWindowEvent::KeyUp, 6));
    // The first handler sees KeyDown (106) and is then removed; the second sees KeyDown (206) and
    // KeyUp (207).
    EXPECT_EQ((std::vector<int>{106, 206, 207}), log);

    wh.RemoveEventHandler(b);
    a->Release();
    b->Release();
}

TEST(WindowHandlerTest, AnEventRaisedDuringDeliveryReachesNoHandler)
{
    zWindowHandler wh;
    std::vector<int> log;
    RecordingHandler* a = new RecordingHandler(&log, 1);
    RecordingHandler* b = new RecordingHandler(&log, 2);
    // The nested event is dropped, not queued: the log holds 104 and 204 for SetFocus and nothing
    // for Char. Were it delivered, this hook would run again inside itself without end.
    a->inside = [&wh] { wh.NotifyEventHandlers(zWindowEvent(zWindowEvent::Char, 'q')); };
    wh.AddEventHandler(a);
    wh.AddEventHandler(b);
    wh.NotifyEventHandlers(zWindowEvent(zWindowEvent::SetFocus));
    EXPECT_EQ((std::vector<int>{104, 204}), log);
    wh.RemoveEventHandler(a);
    wh.RemoveEventHandler(b);
    a->Release();
    b->Release();
}

TEST(WindowHandlerTest, TheBaseWindowOpensMinimisedAndNeverQuits)
{
    zWindowHandler wh;
    EXPECT_EQ(&wh, zWindowHandler::Instance());
    EXPECT_TRUE(wh.OpenWindow());
    EXPECT_TRUE(wh.IsWindowOpen());
    EXPECT_TRUE(wh.IsWindowMinimized());
    EXPECT_TRUE(wh.Trigger());
    EXPECT_FALSE(wh.IsQuitRequested());
    // Required before wh goes out of scope, because destroying a handler with an open window is an
    // assertion.
    wh.CloseWindow();
    EXPECT_FALSE(wh.IsWindowOpen());
}

using WindowHandlerDeathTest = testing::Test;

// The DeathTest suffix of the alias makes googletest run this suite ahead of the ordinary ones.
TEST_F(WindowHandlerDeathTest, MisuseOfTheHandlerListIsAnAssertion)
{
    struct Row
    {
        const char* what;
        // A plain function pointer takes just lambdas without captures, so the rows build the
        // objects they need themselves.
        void (*misuse)();
        // Matched as a regular expression, so parentheses in an assertion's text have to be
        // escaped.
        const char* expression;
    };
    const Row rows[] = {
        {"null handler", [] { zWindowHandler wh; wh.AddEventHandler(nullptr); }, "0 != eventHandler"},
        {"added twice",
         [] {
             zWindowHandler wh;
             zWindowEventHandler* h = new zWindowEventHandler;
             wh.AddEventHandler(h);
             wh.AddEventHandler(h);
         },
         "InvalidIndex == this->eventHandlers.FindIndex\\(eventHandler\\)"},
        {"removed unregistered",
         [] {
             zWindowHandler wh;
             zWindowEventHandler h;
             wh.RemoveEventHandler(&h);
         },
         "InvalidIndex != index"},
        {"added from inside OnEvent",
         [] {
             zWindowHandler wh;
             std::vector<int> log;
             RecordingHandler* a = new RecordingHandler(&log, 1);
             a->inside = [&wh] { wh.AddEventHandler(new zWindowEventHandler); };
             wh.AddEventHandler(a);
             wh.NotifyEventHandlers(zWindowEvent(zWindowEvent::SetFocus));
         },
         "!this->inNotifyEventHandlers"},
        {"destroyed while registered",
         [] {
             zWindowHandler wh;
             zWindowEventHandler* h = new zWindowEventHandler;
             wh.AddEventHandler(h);
             delete h;
         },
         "!this->isRegistered"},
        {"second window handler", [] { zWindowHandler a; zWindowHandler b; }, "0 == Singleton"},
        {"no window handler", [] { zWindowHandler::Instance(); }, "0 != Singleton"},
        {"destroyed while open", [] { zWindowHandler wh; wh.OpenWindow(); }, "!this->windowOpen"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_ENGINE_DEATH(row.misuse(), row.expression);
    }
}
}
