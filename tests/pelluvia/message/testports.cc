/*
 * Implements the message classes and the recording port of the message tests. The ids given to
 * Create reach the port's setup through a variable of this file, because the setup already runs
 * inside the creation.
 */
#include "testports.h"

FOUNDATION_IMPLEMENT_CLASS(MessageTest::Ping, "MessageTest::Ping", Message::Msg);
MESSAGE_IMPLEMENT_ID(MessageTest::Ping);
FOUNDATION_IMPLEMENT_CLASS(MessageTest::Pong, "MessageTest::Pong", Message::Msg);
MESSAGE_IMPLEMENT_ID(MessageTest::Pong);
FOUNDATION_IMPLEMENT_CLASS(MessageTest::Quiet, "MessageTest::Quiet", Message::Msg);
MESSAGE_IMPLEMENT_ID(MessageTest::Quiet);
FOUNDATION_IMPLEMENT_CLASS(MessageTest::RecordingPort, "MessageTest::RecordingPort", Message::Port);

namespace MessageTest
{
namespace
{
// what the next Create's setup registers; Create is the class's own, so the ids travel here
std::vector<const Message::Id*> pendingIds;
}

RecordingPort* RecordingPort::Create(const std::string& name, std::vector<std::string>* log,
                                     std::vector<const Message::Id*> ids)
{
    // Must come before the creation below, whose setup reads it. Name and log are set only
    // afterwards, so the setup cannot use them.
    pendingIds = ids;
    RecordingPort* port = RecordingPort::Create();
    port->name = name;
    port->log = log;
    return port;
}

void RecordingPort::SetupAcceptedMessages()
{
    this->setupCalls++;
    this->ids = pendingIds;
    for (const Message::Id* id : this->ids)
    {
        this->RegisterMessage(*id);
    }
    Message::Port::SetupAcceptedMessages();
}

void RecordingPort::HandleMessage(Message::Msg* msg)
{
    // Only a Ping has hops, so the id check must come before the cast; other messages are just
    // logged.
    if (msg->CheckId(Ping::Id))
    {
        static_cast<Ping*>(msg)->hops++;
    }
    if (this->log)
    {
        this->log->push_back(this->name);
    }
}
}
