#pragma once
// Ports for the message tests. Each records, in a log shared by the test, its name for
// every message it handles, so a test sees which ports ran and in which order.
#include <string>
#include <vector>

#include "foundation/ptr.h"
#include "kernel/zkernelserver.h"
#include "message/port.h"

namespace MessageTest
{
class Ping : public Message::Msg
{
    FOUNDATION_DECLARE_CLASS(Ping);
    MESSAGE_DECLARE_ID;

public:
    int hops = 0;   // each recording port adds one
};

class Pong : public Message::Msg
{
    FOUNDATION_DECLARE_CLASS(Pong);
    MESSAGE_DECLARE_ID;
};

class Quiet : public Message::Msg
{
    FOUNDATION_DECLARE_CLASS(Quiet);
    MESSAGE_DECLARE_ID;
};

// Accepts the ids given before creation; records "name" per message it handles.
class RecordingPort : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(RecordingPort);

public:
    static RecordingPort* Create(const std::string& name, std::vector<std::string>* log,
                                 std::vector<const Message::Id*> ids);

    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;

    std::string name;
    std::vector<std::string>* log = nullptr;
    std::vector<const Message::Id*> ids;
    int setupCalls = 0;
};

// A test with a kernel server: messages publish their creation count through it.
class KernelTest : public testing::Test
{
protected:
    void SetUp() override { this->kernel = new zKernelServer; }
    void TearDown() override { delete this->kernel; }

    zKernelServer* kernel = nullptr;
};
}
