/*
 * Checks how a port collects the ids it accepts: creation runs the setup, which registers them,
 * and the port keeps them unique and ordered by address. No message is sent here, so the ports get
 * a null log.
 */
#include "message/port.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "testports.h"

namespace
{
using MessageTest::Ping;
using MessageTest::Pong;
using MessageTest::Quiet;
using MessageTest::RecordingPort;

bool Ascending(const zArray<const Message::Id*>& ids)
{
    for (int i = 1; i < ids.Size(); i++)
    {
        // std::less gives a total order even for pointers to unrelated objects, which a plain <
        // does not promise. The comparison is strict, so a repeated id fails too.
        if (!std::less<const Message::Id*>()(ids[i - 1], ids[i]))
        {
            return false;
        }
    }
    return true;
}

TEST(PortTest, CreationRunsTheSetupOnceBeforeTheCallerSeesThePort)
{
    Ptr<RecordingPort> port = RecordingPort::Create("p", nullptr, {&Ping::Id});
    EXPECT_EQ(1, port->setupCalls);
    EXPECT_EQ(1, port->GetAcceptedMessages().Size());
    EXPECT_TRUE(port->AcceptsMessage(Ping::Id));
    EXPECT_FALSE(port->AcceptsMessage(Pong::Id));
}

TEST(PortTest, TheBasePortAcceptsNothing)
{
    Ptr<Message::Port> port = Message::Port::Create();
    EXPECT_TRUE(port->GetAcceptedMessages().IsEmpty());
}

TEST(PortTest, AnIdRegisteredTwiceIsKeptOnce)
{
    Ptr<RecordingPort> port = RecordingPort::Create("p", nullptr, {&Ping::Id, &Pong::Id, &Ping::Id});
    port->RegisterMessage(Pong::Id);
    EXPECT_EQ(2, port->GetAcceptedMessages().Size());
}

TEST(PortTest, IdsRegisteredInAnyOrderEndUpSortedByAddress)
{
    std::vector<const Message::Id*> ids = {&Ping::Id, &Pong::Id, &Quiet::Id, &Message::Msg::Id};
    // next_permutation visits all orders only when it starts from the sorted one under the same
    // comparison; four ids give 4! = 24 ports.
    std::sort(ids.begin(), ids.end(), std::less<const Message::Id*>());
    do
    {
        Ptr<RecordingPort> port = RecordingPort::Create("p", nullptr, ids);
        const zArray<const Message::Id*>& accepted = port->GetAcceptedMessages();
        ASSERT_EQ(4, accepted.Size());
        EXPECT_TRUE(Ascending(accepted));
    } while (std::next_permutation(ids.begin(), ids.end(), std::less<const Message::Id*>()));
}
}
