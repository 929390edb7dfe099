/*
 * Checks how made messages are counted in a kernel variable and how a message is matched to its
 * class. Fixture tests each get a new kernel and find the counter by its path; the one plain TEST
 * runs without that fixture.
 */
#include "message/msg.h"

#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "kernel/zenv.h"
#include "testports.h"

namespace
{
using MessageTest::Ping;
using MessageTest::Pong;

class MsgTest : public MessageTest::KernelTest
{
protected:
    // Null until a message has been made under this kernel, so a test must make one before it
    // reads the value.
    zEnv* Counter() { return static_cast<zEnv*>(this->kernel->Lookup("/sys/var/Msg.CreatedPerFrame")); }
};

TEST_F(MsgTest, EveryMessageMadeRaisesTheFrameCounterByOne)
{
    Ptr<Ping> first = Ping::Create();
    ASSERT_NE(nullptr, this->Counter()) << "the first message makes the counter";
    EXPECT_EQ(zArg::Int, this->Counter()->GetType());
    const int before = this->Counter()->GetI();
    for (int i = 0; i < 5; i++)
    {
        // Each Pong is released at the end of its pass, yet the count keeps rising: it counts
        // creations, not live messages, and Ping and Pong share it.
        Ptr<Pong> msg = Pong::Create();
    }
    EXPECT_EQ(before + 5, this->Counter()->GetI());
}

TEST_F(MsgTest, TheFrameStartResetSetsTheCounterBackToZero)
{
    Ptr<Ping> msg = Ping::Create();
    Message::Msg::ResetCreatedCounter();
    EXPECT_EQ(0, this->Counter()->GetI());
    for (int i = 0; i < 5; i++)
    {
        Ptr<Ping> next = Ping::Create();
    }
    EXPECT_EQ(5, this->Counter()->GetI());
    Message::Msg::ResetCreatedCounter();
    EXPECT_EQ(0, this->Counter()->GetI());
}

TEST_F(MsgTest, TheResetMakesNoCounterBeforeAMessageWasMade)
{
    // this kernel is new: whatever an earlier one held is gone with it
    Message::Msg::ResetCreatedCounter();
    EXPECT_EQ(nullptr, this->Counter());
}

TEST(MsgWithoutKernelTest, MessagesAreMadeAndCountedNowhereBeforeAKernelExists)
{
    Ptr<Ping> ping = Ping::Create();
    Message::Msg::ResetCreatedCounter();
    EXPECT_TRUE(ping->CheckId(Ping::Id));
}

TEST_F(MsgTest, AMessageIsKnownByTheAddressOfItsClassId)
{
    Ptr<Ping> ping = Ping::Create();
    EXPECT_EQ(&Ping::Id, ping->GetId());
    EXPECT_TRUE(ping->CheckId(Ping::Id));
    EXPECT_FALSE(ping->CheckId(Pong::Id));
    // The match is exact: a Ping does not answer to the id of its base class.
    EXPECT_FALSE(ping->CheckId(Message::Msg::Id));
    Ptr<Message::Msg> plain = Message::Msg::Create();
    EXPECT_TRUE(plain->CheckId(Message::Msg::Id));
}
}
