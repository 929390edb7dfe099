// Events: names, delivery to listeners, registration during delivery.
#include "guifixture.h"

using namespace guitest;

namespace
{
// Registers two recording widgets, a and b, as listeners of the GUI server, posts events and
// compares the log they share. A log line reads "listener: event sender", so the order of the
// lines is the order of delivery. The log grows until it is cleared, which is why tests with
// several steps empty it in between. Listeners that leave keep their place in the server's list as
// empty entries until the next frame.
class GuiEventTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        this->OpenGui();
        this->a = static_cast<RecordingWidget*>(this->NewWidget(this->ks->Lookup("/res/gui"), "a", rectangle()));
        this->b = static_cast<RecordingWidget*>(this->NewWidget(this->ks->Lookup("/res/gui"), "b", rectangle()));
    }
    RecordingWidget* a = nullptr;
    RecordingWidget* b = nullptr;
};
}

TEST(GuiEventNames, EveryNameHasItsCodeAndOthersAreZero)
{
    // The order is that of the event codes, and a code is the index plus one: ButtonDown is 1,
    // DragBoxUpdated is 24. A new event type has to be entered at its own position and the loop
    // bound raised with it.
    const char* names[] = {"ButtonDown", "ButtonUp", "RButtonDown", "RButtonUp", "DoubleClick", "Char", "KeyDown",
                           "KeyUp", "Show", "Action", "Enabled", "Disabled", "SliderChanged", "SelectionChanged",
                           "SelectionDblClicked", "DialogCancel", "DialogOk", "WheelUp", "WheelDown",
                           "MenuEntrySelected", "DragBoxStarted", "DragBoxFinished", "DragBoxCancelled",
                           "DragBoxUpdated"};
    for (int i = 0; i < 24; i++)
    {
        EXPECT_EQ(i + 1, zGuiServer::TranslateEventName(names[i])) << names[i];
        EXPECT_STREQ(names[i], zGuiEvent::TypeToString(i + 1));
    }
    // Code 0 means "no such event", so no real event may use it. A different case or a trailing
    // blank is enough to miss a name.
    for (const char* other : {"buttondown", "ButtonDown ", "", "Hide"})
    {
        EXPECT_EQ(0, zGuiServer::TranslateEventName(other)) << other;
    }
    EXPECT_EQ(0, zGuiServer::TranslateEventName(nullptr));
}

TEST_F(GuiEventTest, PutEventByScriptNameIsExact)
{
    this->gui->RegisterEventListener(this->a);
    this->Run("/sys/servers/gui.putevent /res/gui/b ButtonDown");
    // An unknown name does not stop the event: it is delivered, and the log shows "?" for its
    // type.
    this->Run("/sys/servers/gui.putevent /res/gui/b buttondown");
    EXPECT_EQ((std::vector<std::string>{"a: ButtonDown b", "a: ? b"}), Log());
}

TEST_F(GuiEventTest, EveryListenerGetsEveryEventAndDoubleRegistrationKeepsOneEntry)
{
    this->gui->RegisterEventListener(this->a);
    this->gui->RegisterEventListener(this->b);
    // The second registration is ignored and a keeps its first place, so it is still served before
    // b.
    this->gui->RegisterEventListener(this->a);
    EXPECT_EQ(2, this->gui->GetNumEventListeners());
    this->gui->PutEvent(zGuiEvent(this->b, zGuiEvent::Action));
    EXPECT_EQ((std::vector<std::string>{"a: Action b", "b: Action b"}), Log());

    // one unregistration stops all delivery to it
    Log().clear();
    this->gui->UnregisterEventListener(this->a);
    this->gui->PutEvent(zGuiEvent(this->b, zGuiEvent::Show));
    EXPECT_EQ((std::vector<std::string>{"b: Show b"}), Log());
}

TEST_F(GuiEventTest, ListenerRegisteredDuringDeliveryMissesTheCurrentEvent)
{
    this->gui->RegisterEventListener(this->a);
    // The hook runs inside a's handling of the event and so lengthens the list while the server is
    // walking it. Delivery must end at the entries present when it began.
    this->a->onceHook = [](RecordingWidget*) {
        zGuiServer::Instance()->RegisterEventListener(
            static_cast<zGuiWidget*>(zKernelServer::Instance()->Lookup("/res/gui/b")));
    };
    this->gui->PutEvent(zGuiEvent(this->a, zGuiEvent::KeyDown));
    EXPECT_EQ((std::vector<std::string>{"a: KeyDown a"}), Log());
    Log().clear();
    this->gui->PutEvent(zGuiEvent(this->a, zGuiEvent::KeyUp));
    EXPECT_EQ((std::vector<std::string>{"a: KeyUp a", "b: KeyUp a"}), Log());
}

TEST_F(GuiEventTest, ReRegistrationWithinAFrameMovesToTheEndAndTriggerDropsEmptyEntries)
{
    this->gui->RegisterEventListener(this->a);
    this->gui->RegisterEventListener(this->b);
    // Unregistering empties a's entry instead of taking it out. The list is then empty, b, a:
    // three entries by count, with b served first.
    this->gui->UnregisterEventListener(this->a);
    this->gui->RegisterEventListener(this->a);
    EXPECT_EQ(3, this->gui->GetNumEventListeners());
    // An event may come without a widget; the log writes "-" for it, and listeners must expect the
    // null.
    this->gui->PutEvent(zGuiEvent(nullptr, zGuiEvent::Action));
    EXPECT_EQ((std::vector<std::string>{"b: Action -", "a: Action -"}), Log());
    this->Frame();
    EXPECT_EQ(2, this->gui->GetNumEventListeners());
}

TEST_F(GuiEventTest, DestroyedListenerIsSkippedAndRemoved)
{
    this->gui->RegisterEventListener(this->a);
    this->gui->RegisterEventListener(this->b);
    // The listener goes without unregistering. Its entry no longer leads to an object, so delivery
    // passes over it and the next frame drops it.
    this->a->Release();
    this->gui->PutEvent(zGuiEvent(this->b, zGuiEvent::Action));
    EXPECT_EQ((std::vector<std::string>{"b: Action b"}), Log());
    this->Frame();
    EXPECT_EQ(1, this->gui->GetNumEventListeners());
}

TEST_F(GuiEventTest, EventHandlerOfTheOwnerGetsWhatReachesOnEvent)
{
    struct Handler : zGuiEventHandler
    {
        void HandleEvent(const zGuiEvent& e) override { types.push_back(e.GetType()); }
        std::vector<int> types;
    } handler;
    this->b->SetEventHandler(&handler);
    this->gui->RegisterEventListener(this->b);
    // The event comes from a, yet b's handler receives it: the handler sees whatever b hears as a
    // listener, not just b's own events.
    this->gui->PutEvent(zGuiEvent(this->a, zGuiEvent::DialogOk));
    EXPECT_EQ(std::vector<int>{zGuiEvent::DialogOk}, handler.types);
    // The handler is a local object and b outlives it, so b must let go of the pointer before the
    // test returns.
    this->b->SetEventHandler(nullptr);
}
