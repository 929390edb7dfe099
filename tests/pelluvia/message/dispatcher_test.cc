/*
 * Checks how a dispatcher routes a message to its attached ports: by message id, in attach order,
 * holding references on the ports and asserting on misuse. The fixture's recording ports write
 * their names into one shared log, and its send helper empties that log, delivers one message and
 * returns what was written. Ports with behaviour of their own send again, or change the set of
 * ports, in the middle of a delivery.
 */
#include "message/dispatcher.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "testports.h"

namespace
{
using Message::Dispatcher;
using MessageTest::Ping;
using MessageTest::Pong;
using MessageTest::Quiet;
using MessageTest::RecordingPort;
using Log = std::vector<std::string>;

class DispatcherTest : public MessageTest::KernelTest
{
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        this->dispatcher = Dispatcher::Create();
    }
    void TearDown() override
    {
        // Released before the base class tears down, and while the log still exists whose address
        // the recording ports hold.
        this->dispatcher = 0;
        KernelTest::TearDown();
    }

    // The caller may drop the returned reference, as the dispatcher keeps the port alive while it
    // is attached.
    Ptr<RecordingPort> Attach(const std::string& name, std::vector<const Message::Id*> ids)
    {
        Ptr<RecordingPort> port = RecordingPort::Create(name, &this->log, ids);
        this->dispatcher->AttachPort(port);
        return port;
    }
    // The result is a copy holding one delivery's entries, including those of messages that
    // handlers send on, since these finish before HandleMessage returns.
    Log Send(Message::Msg* msg)
    {
        this->log.clear();
        this->dispatcher->HandleMessage(msg);
        return this->log;
    }

    Ptr<Dispatcher> dispatcher;
    Log log;
};

TEST_F(DispatcherTest, PortsOfOneIdAreCalledInAttachOrderAndOthersNever)
{
    this->Attach("first", {&Ping::Id});
    this->Attach("pongOnly", {&Pong::Id});
    this->Attach("second", {&Pong::Id, &Ping::Id});
    Ptr<Ping> ping = Ping::Create();
    EXPECT_EQ((Log{"first", "second"}), this->Send(ping));
    EXPECT_EQ(2, ping->hops) << "both handlers saw the same message object";
    Ptr<Pong> pong = Pong::Create();
    EXPECT_EQ((Log{"pongOnly", "second"}), this->Send(pong));
}

TEST_F(DispatcherTest, AnIdNobodyAcceptsIsDroppedWithoutAnError)
{
    this->Attach("ping", {&Ping::Id});
    Ptr<Quiet> quiet = Quiet::Create();
    EXPECT_TRUE(this->Send(quiet).empty());
    Ptr<Dispatcher> empty = Dispatcher::Create();
    empty->HandleMessage(quiet);
}

TEST_F(DispatcherTest, TheDispatcherAcceptsTheUnionOfItsPortsAndNeverForgetsAnId)
{
    Ptr<RecordingPort> a = this->Attach("a", {&Ping::Id});
    this->Attach("b", {&Pong::Id, &Ping::Id});
    // Ping is accepted by both ports but counted once: {Ping} and {Pong, Ping} give 2.
    EXPECT_EQ(2, this->dispatcher->GetAcceptedMessages().Size());
    this->dispatcher->RemovePort(a);
    EXPECT_TRUE(this->dispatcher->AcceptsMessage(Ping::Id));
    EXPECT_TRUE(this->dispatcher->AcceptsMessage(Pong::Id));
    EXPECT_FALSE(this->dispatcher->AcceptsMessage(Quiet::Id));
}

TEST_F(DispatcherTest, ARemovedPortHearsNothingAndReattachedItComesLast)
{
    Ptr<RecordingPort> a = this->Attach("a", {&Ping::Id, &Pong::Id});
    this->Attach("b", {&Ping::Id});
    this->Attach("c", {&Ping::Id});
    Ptr<Ping> ping = Ping::Create();

    this->dispatcher->RemovePort(a);
    EXPECT_FALSE(this->dispatcher->HasPort(a));
    EXPECT_EQ((Log{"b", "c"}), this->Send(ping));
    Ptr<Pong> pong = Pong::Create();
    EXPECT_TRUE(this->Send(pong).empty());

    // Attaching again keeps no memory of the old place: a moves from first to last for Ping.
    this->dispatcher->AttachPort(a);
    EXPECT_EQ((Log{"b", "c", "a"}), this->Send(ping));
    EXPECT_EQ((Log{"a"}), this->Send(pong));
}

TEST_F(DispatcherTest, TheDispatcherHoldsItsPortsUntilTheyAreRemovedOrItGoes)
{
    // A raw pointer, so that the port starts at 0 references and the counts below are the
    // dispatcher's own: 1 for the list and 2 for the ids.
    RecordingPort* port = RecordingPort::Create("p", &this->log, {&Ping::Id, &Pong::Id});
    EXPECT_FALSE(this->dispatcher->HasPort(port)) << "asking about an unheld port leaves it alive";
    EXPECT_EQ(0, port->GetRefCount());
    this->dispatcher->AttachPort(port);
    EXPECT_EQ(3, port->GetRefCount()) << "once in the port list, once per accepted id";
    // Keeps the port alive through the removal; without it the count would fall from 3 to 0 and
    // the next line would read a deleted port.
    Ptr<RecordingPort> holder = port;
    this->dispatcher->RemovePort(port);
    EXPECT_EQ(1, port->GetRefCount());
    this->dispatcher->AttachPort(port);
    // Dropping the only reference deletes the dispatcher, which gives back its three: 4 goes to 1.
    this->dispatcher = 0;
    EXPECT_EQ(1, port->GetRefCount());
}

TEST_F(DispatcherTest, AHandlerMaySendToTheSameDispatcherAgain)
{
    // a port that answers each Ping with a Pong sent through the dispatcher that called it
    class EchoPort : public Message::Port
    {
    public:
        // Not a counted reference: the dispatcher already holds the port, and holding each other
        // would keep both alive.
        Dispatcher* dispatcher = nullptr;
        void HandleMessage(Message::Msg* msg) override
        {
            if (msg->CheckId(Ping::Id))
            {
                Ptr<Pong> pong = Pong::Create();
                // Runs nested, while the Ping is still being delivered.
                this->dispatcher->HandleMessage(pong);
            }
        }
    };
    Ptr<EchoPort> echo = new EchoPort;
    echo->RegisterMessage(Ping::Id);
    echo->dispatcher = this->dispatcher;
    this->dispatcher->AttachPort(echo);
    this->Attach("pong", {&Pong::Id});
    Ptr<Ping> ping = Ping::Create();
    EXPECT_EQ((Log{"pong"}), this->Send(ping));
    this->dispatcher->RemovePort(echo);
}

TEST_F(DispatcherTest, AttachingAPortTwiceIsAnAssertion)
{
    Ptr<RecordingPort> a = this->Attach("a", {&Ping::Id});
    EXPECT_ENGINE_DEATH(this->dispatcher->AttachPort(a), testenv::EscapeRegex("!this->HasPort(port)"));
}

TEST_F(DispatcherTest, RemovingAPortThatIsNotAttachedIsAnAssertion)
{
    Ptr<RecordingPort> stranger = RecordingPort::Create("x", &this->log, {&Ping::Id});
    EXPECT_ENGINE_DEATH(this->dispatcher->RemovePort(stranger), testenv::EscapeRegex("this->HasPort(port)"));
}

// A port that, on Ping, attaches or removes another port of the dispatcher delivering it.
class MeddlingPort : public Message::Port
{
public:
    Dispatcher* dispatcher = nullptr;
    Message::Port* other = nullptr;
    bool attach = true;
    // Needs no id check, as the port registers for Ping alone.
    void HandleMessage(Message::Msg*) override
    {
        if (this->attach)
        {
            this->dispatcher->AttachPort(this->other);
        }
        else
        {
            this->dispatcher->RemovePort(this->other);
        }
    }
};

TEST_F(DispatcherTest, AttachingOrRemovingDuringDeliveryIsAnAssertion)
{
    Ptr<RecordingPort> other = RecordingPort::Create("other", &this->log, {&Ping::Id});
    Ptr<MeddlingPort> meddler = new MeddlingPort;
    meddler->RegisterMessage(Ping::Id);
    meddler->dispatcher = this->dispatcher;
    meddler->other = other;
    this->dispatcher->AttachPort(meddler);
    Ptr<Ping> ping = Ping::Create();
    // The other port is not attached yet, so only the running delivery makes this attach illegal.
    EXPECT_ENGINE_DEATH(this->dispatcher->HandleMessage(ping),
                        testenv::EscapeRegex("Dispatcher::AttachPort(): called while the dispatcher delivers a message!"));

    // Now attached, so that its removal would be legal outside a delivery.
    this->dispatcher->AttachPort(other);
    meddler->attach = false;
    EXPECT_ENGINE_DEATH(this->dispatcher->HandleMessage(ping),
                        testenv::EscapeRegex("Dispatcher::RemovePort(): called while the dispatcher delivers a message!"));
}

// The ban on changes has to end with the delivery that caused it.
TEST_F(DispatcherTest, AfterADeliveryPortsMayBeAttachedAndRemovedAgain)
{
    Ptr<RecordingPort> a = this->Attach("a", {&Ping::Id});
    Ptr<Ping> ping = Ping::Create();
    this->Send(ping);
    this->dispatcher->RemovePort(a);
    this->dispatcher->AttachPort(a);
    EXPECT_EQ((Log{"a"}), this->Send(ping));
}
}
