// The event handler as a message port: it takes UI events only.
#include "uifixture.h"

#include "message/gfxsetvisible.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/eventhandler.h"

namespace
{
// Keeps the names of the events it is handed in arrival order, so a test can see that
// HandleMessage got as far as the HandleEvent override.
class RecordingHandler : public UI::EventHandler
{
public:
    void HandleEvent(UI::Event* event) override { this->names.push_back(event->GetEventName().Get()); }
    std::vector<std::string> names;
};
}

TEST(EventHandlerTest, AcceptsUiEventsOnlyAndHandsThemToHandleEvent)
{
    Ptr<RecordingHandler> handler(new RecordingHandler);
    // a port sets its accepted messages up when it is created
    handler->SetupAcceptedMessages();
    EXPECT_TRUE(handler->AcceptsMessage(UI::Event::Id));
    // Acceptance is asked by message id, so no GfxSetVisible object has to exist for this check.
    EXPECT_FALSE(handler->AcceptsMessage(Message::GfxSetVisible::Id));
    Ptr<UI::Event> event = UI::Event::Create();
    event->SetEventName("Close");
    handler->HandleMessage(event.get());
    EXPECT_EQ((std::vector<std::string>{"Close"}), handler->names);
}

TEST(EventHandlerTest, AnyOtherMessageIsFatal)
{
    // The plain base class will do here, as the call is expected to stop at the id check.
    Ptr<UI::EventHandler> handler = UI::EventHandler::Create();
    Ptr<Message::GfxSetVisible> msg = Message::GfxSetVisible::Create();
    // Naming the condition and its source file ties the expected death to that check.
    EXPECT_ENGINE_DEATH(handler->HandleMessage(msg.get()),
                        testenv::AssertionRegex("msg->CheckId(UI::Event::Id)", "ui/eventhandler.cc"));
}
