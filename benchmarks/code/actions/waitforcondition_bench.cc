// A frame of 1,000 characters, each of whose action players steps a wait for a condition tree
// And(Or(a, b), Not(c)) that stays false: what a level full of waiting scripts costs per frame.
// Each step counts the time waited and asks the whole tree once (the Or asks both children).
#include <benchmark/benchmark.h>

#include <vector>

#include "actions/behaviour/waitforcondition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "msg/behaviour/actionstart.h"
#include "properties/behaviour/actionplayerproperty.h"
#include "story/and.h"
#include "story/not.h"
#include "story/or.h"

namespace
{
const int NumEntities = 1000;

// a leaf that answers what it was given without asking anybody, as a test of a world value does
class FixedAnswer : public Conditions::Condition
{
public:
    explicit FixedAnswer(bool a) : answer(a) {}
    const Foundation::Rtti* GetRtti() const override { return &Conditions::Condition::RTTI; }
    bool Evaluate() override { return this->answer; }
    bool answer;
};

Ptr<Conditions::Condition> Tree()
{
    Ptr<Conditions::Or> either = Conditions::Or::Create();
    either->AddCondition(new FixedAnswer(false));
    either->AddCondition(new FixedAnswer(false));
    Ptr<Conditions::Not> notYet = Conditions::Not::Create();
    notYet->SetCondition(new FixedAnswer(true));
    Ptr<Conditions::And> all = Conditions::And::Create();
    all->AddCondition(either);
    all->AddCondition(notYet);
    return all.get();
}

void BM_FrameOfWaitingEntities(benchmark::State& state)
{
    Ptr<Game::GameTimeSource> clock = Game::GameTimeSource::Create();
    std::vector<Ptr<Game::Entity>> entities;
    std::vector<Ptr<Properties::ActionPlayerProperty>> players;
    for (int i = 0; i < NumEntities; i++)
    {
        Ptr<Game::Entity> entity = Game::Entity::Create();
        Ptr<Properties::ActionPlayerProperty> player = Properties::ActionPlayerProperty::Create();
        entity->AttachProperty(player);
        Ptr<Actions::WaitForCondition> wait = Actions::WaitForCondition::Create();
        wait->SetCondition(Tree());
        Ptr<Message::ActionStart> start = Message::ActionStart::Create();
        start->SetAction(wait);
        player->HandleMessage(start);
        // the hand-over and the start; every later frame is a waiting step
        player->OnBeginFrame();
        entities.push_back(entity);
        players.push_back(player);
    }
    for (auto _ : state)
    {
        clock->UpdateTime(1.0 / 60.0);
        for (const Ptr<Properties::ActionPlayerProperty>& player : players)
        {
            player->OnBeginFrame();
        }
    }
    benchmark::DoNotOptimize(players.back()->GetCurrentAction());
    state.SetItemsProcessed(state.iterations() * NumEntities);
    for (int i = 0; i < NumEntities; i++)
    {
        entities[i]->RemoveProperty(players[i]);
    }
}
BENCHMARK(BM_FrameOfWaitingEntities)->Unit(benchmark::kMicrosecond);
}
