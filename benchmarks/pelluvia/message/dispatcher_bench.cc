// A million messages through a dispatcher with 20 ports, against calling the same
// handlers directly: what an entity's dispatcher adds to every message it forwards.
#include "message/dispatcher.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/ptr.h"
#include "kernel/zkernelserver.h"

namespace Bench
{
class Tick : public Message::Msg
{
    FOUNDATION_DECLARE_CLASS(Tick);
    MESSAGE_DECLARE_ID;

public:
    int handled = 0;
};

// one class standing for ten message kinds in the mixed case: each object answers with the
// id it is given, which is all a dispatcher looks at
class Kind : public Message::Msg
{
    FOUNDATION_DECLARE_CLASS(Kind);

public:
    int handled = 0;
    const Message::Id* id = nullptr;
    const Message::Id* GetId() const override { return this->id; }
};

Message::Id kindIds[10];

// A property-like port: handles the ids it accepts with the usual CheckId chain.
class CountingPort : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(CountingPort);

public:
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Tick::Id))
        {
            static_cast<Tick*>(msg)->handled++;
            return;
        }
        static_cast<Kind*>(msg)->handled++;
    }
};
}

FOUNDATION_IMPLEMENT_CLASS(Bench::Tick, "Bench::Tick", Message::Msg);
MESSAGE_IMPLEMENT_ID(Bench::Tick);
FOUNDATION_IMPLEMENT_CLASS(Bench::Kind, "Bench::Kind", Message::Msg);
FOUNDATION_IMPLEMENT_CLASS(Bench::CountingPort, "Bench::CountingPort", Message::Port);

namespace
{
using namespace Bench;

constexpr int NumPorts = 20;
constexpr int NumMessages = 1000000;

// one message of each of the ten kinds
std::vector<Ptr<Kind>> MakeKinds()
{
    std::vector<Ptr<Kind>> kinds;
    for (int k = 0; k < 10; k++)
    {
        kinds.push_back(Kind::Create());
        kinds.back()->id = &kindIds[k];
    }
    return kinds;
}

// Every one of the 20 ports accepts the message: each send makes 20 handler calls.
void BM_DispatcherAllPortsInterested(benchmark::State& state)
{
    zKernelServer kernel;
    Ptr<Message::Dispatcher> dispatcher = Message::Dispatcher::Create();
    for (int i = 0; i < NumPorts; i++)
    {
        CountingPort* port = CountingPort::Create();
        port->RegisterMessage(Tick::Id);
        dispatcher->AttachPort(port);
    }
    Ptr<Tick> tick = Tick::Create();
    for (auto _ : state)
    {
        for (int m = 0; m < NumMessages; m++)
        {
            dispatcher->HandleMessage(tick);
        }
        benchmark::DoNotOptimize(tick->handled);
    }
    state.SetItemsProcessed(state.iterations() * NumMessages);
}
BENCHMARK(BM_DispatcherAllPortsInterested)->Unit(benchmark::kMillisecond);

// The same 20 handlers called one by one, as a sender that knew them would.
void BM_DirectAllPorts(benchmark::State& state)
{
    zKernelServer kernel;
    std::vector<Ptr<Message::Port>> ports;
    for (int i = 0; i < NumPorts; i++)
    {
        ports.push_back(CountingPort::Create());
    }
    Ptr<Tick> tick = Tick::Create();
    for (auto _ : state)
    {
        for (int m = 0; m < NumMessages; m++)
        {
            for (const Ptr<Message::Port>& port : ports)
            {
                port.get_unsafe()->HandleMessage(tick);
            }
        }
        benchmark::DoNotOptimize(tick->handled);
    }
    state.SetItemsProcessed(state.iterations() * NumMessages);
}
BENCHMARK(BM_DirectAllPorts)->Unit(benchmark::kMillisecond);

// An entity-like mix: 20 ports, ten message kinds, each port accepting two of them, so a
// message reaches four ports and is looked up among ten ids.
void BM_DispatcherMixedKinds(benchmark::State& state)
{
    zKernelServer kernel;
    Ptr<Message::Dispatcher> dispatcher = Message::Dispatcher::Create();
    for (int i = 0; i < NumPorts; i++)
    {
        CountingPort* port = CountingPort::Create();
        port->RegisterMessage(kindIds[i % 10]);
        port->RegisterMessage(kindIds[(i + 3) % 10]);
        dispatcher->AttachPort(port);
    }
    std::vector<Ptr<Kind>> kinds = MakeKinds();
    for (auto _ : state)
    {
        for (int m = 0; m < NumMessages; m++)
        {
            dispatcher->HandleMessage(kinds[m % 10]);
        }
        benchmark::DoNotOptimize(kinds[0]->handled);
    }
    state.SetItemsProcessed(state.iterations() * NumMessages);
}
BENCHMARK(BM_DispatcherMixedKinds)->Unit(benchmark::kMillisecond);

// The same four handlers per message called directly from lists made beforehand.
void BM_DirectMixedKinds(benchmark::State& state)
{
    zKernelServer kernel;
    std::vector<Ptr<Message::Port>> interested[10];
    for (int i = 0; i < NumPorts; i++)
    {
        Ptr<Message::Port> port = CountingPort::Create();
        interested[i % 10].push_back(port);
        interested[(i + 3) % 10].push_back(port);
    }
    std::vector<Ptr<Kind>> kinds = MakeKinds();
    for (auto _ : state)
    {
        for (int m = 0; m < NumMessages; m++)
        {
            for (const Ptr<Message::Port>& port : interested[m % 10])
            {
                port.get_unsafe()->HandleMessage(kinds[m % 10]);
            }
        }
        benchmark::DoNotOptimize(kinds[0]->handled);
    }
    state.SetItemsProcessed(state.iterations() * NumMessages);
}
BENCHMARK(BM_DirectMixedKinds)->Unit(benchmark::kMillisecond);
}
