// The sample world's behaviour scripts and machines, read from the built data folder: every action
// script, condition script and machine builds (a row that would stop the program is named on the
// output before it stops); Mara's machine greets Tobin with her turn when he comes near and goes
// back to idle when he leaves; the oil can's pick-up script branches on Tobin's reach.
#include <gtest/gtest.h>

#include <cstdio>

#include "actions/actionlist.h"
#include "actions/character/doturnto.h"
#include "actions/ifthenelseaction.h"
#include "attr/frameworkattributes.h"
#include "db2/reader.h"
#include "fsm/state.h"
#include "fsm/statemachine.h"
#include "game/gametimesource.h"
#include "game/property.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/scripttemplatemanager.h"
#include "pelluvia/managers/entityworld.h"
#include "pelluvia/managers/samplegameworld.h"
#include "recordingconsole.h"

namespace
{
// Notes the targets of the turns its entity is asked for.
class TurnListener : public Game::Property
{
public:
    // Use this instead of a bare new, so that OnCreated has run before the property is attached.
    // The raw pointer is meant to go straight into a Ptr, as SetUp does.
    static TurnListener* Make()
    {
        TurnListener* prop = new TurnListener;
        prop->OnCreated();
        return prop;
    }
    // The listener reports the base class's type, so it can't be told from a plain property by
    // RTTI. The fixture therefore keeps its own pointer to it.
    const Foundation::Rtti* GetRtti() const override { return &Game::Property::RTTI; }
    void SetupAcceptedMessages() override
    {
        // The id registered here and the one checked in HandleMessage must stay the same.
        this->RegisterMessage(Actions::DoTurnTo::Id);
        Game::Property::SetupAcceptedMessages();
    }
    void HandleMessage(Message::Msg* msg) override
    {
        // The id check is what makes the cast valid. A turn request ends here and is not passed on
        // to the base class, so nothing turns; other messages go on as usual.
        if (msg->CheckId(Actions::DoTurnTo::Id))
        {
            this->turnedTo.push_back(static_cast<Actions::DoTurnTo*>(msg)->GetTarget().Get());
            return;
        }
        Game::Property::HandleMessage(msg);
    }
    // One entry per request, in order of arrival and never cleared, so its size is the number of
    // turns asked for since SetUp.
    std::vector<std::string> turnedTo;
};

// Gives the tests a cottage with script managers running and entities placed in the live pool. The
// tests drive machines and conditions by hand, moving Tobin between steps.
class SampleBehaviourTest : public sampletest::SampleGameWorldTest
{
protected:
    void SetUp() override
    {
        sampletest::SampleGameWorldTest::SetUp();
        this->console = new gametest::RecordingConsole;
        this->clock = Game::GameTimeSource::Create();
        // The templates are active before the behaviour scripts start, and TearDown stops them in
        // the reverse order.
        this->templates = Managers::ScriptTemplateManager::Create();
        this->templates->OnActivate();
        this->scripts = Managers::BehaviourScriptManager::Create();
        this->scripts->OnActivate();
        // the cottage's people and its oil can, live, bare but for Mara's ears
        this->categories->LoadInstances("cottage");
        // Made before the loop, which hangs it on Mara as soon as her row comes up.
        this->listener = TurnListener::Make();
        for (const char* category : {"NPC", "PC", "Item"})
        {
            Db2::ValueTable* rows = this->categories->GetInstanceTable(category);
            for (int row = 0; row < rows->GetNumRows(); row++)
            {
                Ptr<Game::Entity> e = entityworld::CreateBareEntity(category, rows, row, Game::Entity::LivePool);
                if (e->GetString(Attr::Name) == "Mara")
                {
                    // The listener goes on before AttachEntity hands Mara to the entity manager.
                    e->AttachProperty(this->listener);
                    this->mara = e;
                }
                if (e->GetString(Attr::Name) == "Tobin")
                {
                    this->tobin = e;
                }
                this->entities->AttachEntity(e);
            }
        }
        // The tests use both pointers without checking them, so a renamed or missing person has to
        // stop the run here.
        ASSERT_TRUE(this->mara.isvalid() && this->tobin.isvalid());
    }
    void TearDown() override
    {
        // The fixture's references to the entities and the listener are dropped first, before the
        // managers and the base world go away.
        this->mara = 0;
        this->tobin = 0;
        this->listener = 0;
        this->scripts->OnDeactivate();
        this->scripts = 0;
        this->templates->OnDeactivate();
        this->templates = 0;
        this->console = 0;
        this->clock = 0;
        sampletest::SampleGameWorldTest::TearDown();
    }
    // the names of a table's column, in row order
    static std::vector<std::string> Column(const char* table, const Attr::AttrId& column)
    {
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName(table);
        EXPECT_TRUE(reader->Open()) << table;
        std::vector<std::string> names;
        // If the table did not open, the IsOpen test skips the loop; the caller gets an empty list
        // along with the failure reported above.
        for (int row = 0; reader->IsOpen() && row < reader->GetNumRows(); row++)
        {
            reader->SetToRow(row);
            names.push_back(reader->GetString(column).Get());
        }
        reader->Close();
        return names;
    }
    // Tobin at the distance from Mara, along the line between them
    void TobinAt(float distance)
    {
        const vector3 at = this->mara->GetMatrix44(Attr::Transform).translation();
        matrix44 m = this->tobin->GetMatrix44(Attr::Transform);
        // Only the position is replaced, so Tobin keeps his rotation. The distance counts from
        // Mara along z, not from where he stands: TobinAt(1.5f) followed by TobinAt(2.5f) leaves
        // him 2.5 away.
        m.set_translation(at + vector3(0, 0, distance));
        this->tobin->SetMatrix44(Attr::Transform, m);
    }

    Ptr<gametest::RecordingConsole> console;
    Ptr<Game::GameTimeSource> clock;
    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::BehaviourScriptManager> scripts;
    // Shared with Mara's entity: her messages fill it and the tests read it.
    Ptr<TurnListener> listener;
    Ptr<Game::Entity> mara;
    Ptr<Game::Entity> tobin;
};

//------------------------------------------------------------------------------
//  A malformed row stops the program where the test cannot catch it: the
//  line before names what was being built.
//------------------------------------------------------------------------------
TEST_F(SampleBehaviourTest, EveryScriptAndMachineOfTheSampleBuilds)
{
    const std::vector<std::string> actionScripts = Column("_Scripts_ActionScripts", Attr::ScriptName);
    for (size_t row = 0; row < actionScripts.size(); row++)
    {
        std::printf("building _Scripts_ActionScripts row %zu ('%s')\n", row, actionScripts[row].c_str());
        // Without the flush the line could still sit in the buffer when the program stops, and the
        // bad row would go unnamed.
        std::fflush(stdout);
        zArray<zString> names;
        names.Append(actionScripts[row].c_str());
        // Scripts are loaded one name at a time, so a wrong count points at a single row.
        EXPECT_EQ(1, this->scripts->LoadActionScripts(names).Size()) << actionScripts[row];
    }
    const std::vector<std::string> conditionScripts = Column("_Scripts_ConditionScripts", Attr::ScriptName);
    for (size_t row = 0; row < conditionScripts.size(); row++)
    {
        std::printf("building _Scripts_ConditionScripts row %zu ('%s')\n", row, conditionScripts[row].c_str());
        std::fflush(stdout);
        zArray<zString> names;
        names.Append(conditionScripts[row].c_str());
        EXPECT_TRUE(this->scripts->LoadConditionScripts(names, false).isvalid()) << conditionScripts[row];
    }
    const std::vector<std::string> machines = Column("_Script_StateMachines", Attr::Id);
    for (size_t row = 0; row < machines.size(); row++)
    {
        std::printf("building _Script_StateMachines row %zu ('%s')\n", row, machines[row].c_str());
        std::fflush(stdout);
        // Mara stands in as the entity of every machine, the bell's included. Each is only opened
        // and closed; no frame is run, so its transitions are not tried here.
        Ptr<FSM::StateMachine> machine = this->scripts->CreateStateMachine(machines[row].c_str(), this->mara);
        machine->Open();
        machine->Close();
    }
    // An exact list in row order: a machine added to the sample must be added here too.
    EXPECT_EQ((std::vector<std::string>{"MaraGreets", "LighthouseBell"}), machines);
    // Mara's two, the oil can's reach, the lighthouse bell's two, and its clock's machine's two
    // (the clock runs; always)
    EXPECT_EQ(7u, conditionScripts.size());
}

TEST_F(SampleBehaviourTest, MaraGreetsTobinWithHerTurnWhenHeComesNearAndIdlesWhenHeLeaves)
{
    Ptr<FSM::StateMachine> machine = this->scripts->CreateStateMachine("MaraGreets", this->mara);
    machine->Open();
    // Opening alone puts the machine in its first state; the frame after it shows that Tobin's
    // starting distance doesn't move it on.
    EXPECT_STREQ("idle", machine->GetCurrentState()->GetName().Get());
    machine->OnFrame();
    EXPECT_STREQ("idle", machine->GetCurrentState()->GetName().Get()) << "Tobin starts by the door, 4 away";
    EXPECT_TRUE(this->listener->turnedTo.empty());

    this->TobinAt(1.5f);
    // A single frame is enough both to change the state and to deliver the turn, as both are
    // checked before the next one.
    machine->OnFrame();
    EXPECT_STREQ("greeting", machine->GetCurrentState()->GetName().Get());
    EXPECT_EQ((std::vector<std::string>{"Tobin"}), this->listener->turnedTo);
    // Farther than the 1.5 that started the greeting, yet it goes on: it ends only once he is
    // beyond 3, so small steps back and forth don't restart it.
    this->TobinAt(2.5f);
    machine->OnFrame();
    EXPECT_STREQ("greeting", machine->GetCurrentState()->GetName().Get()) << "still within 3";
    this->TobinAt(3.5f);
    machine->OnFrame();
    EXPECT_STREQ("idle", machine->GetCurrentState()->GetName().Get());
    // The list still holds the entry from 1.5 away: neither staying at 2.5 nor leaving at 3.5
    // asked for another turn.
    EXPECT_EQ(1u, this->listener->turnedTo.size()) << "one greeting per visit";
    machine->Close();
}

TEST_F(SampleBehaviourTest, ThePickUpScriptAsksWhetherTobinReachesTheOilCan)
{
    zArray<zString> names;
    names.Append("PickUpOilCan.xml");
    zArray<Ptr<Actions::Action>> actions = this->scripts->LoadActionScripts(names);
    ASSERT_EQ(1, actions.Size());
    // A reference into the list that actions[0] holds, so the actions array must outlive top and
    // branch.
    const zArray<Ptr<Actions::Action>>& top = static_cast<Actions::ActionList*>(actions[0].get())->GetActions();
    ASSERT_EQ(1, top.Size());
    ASSERT_TRUE(top[0]->IsA(Actions::IfThenElseAction::RTTI));
    Actions::IfThenElseAction* branch = static_cast<Actions::IfThenElseAction*>(top[0].get());
    EXPECT_TRUE(branch->HasElse());
    // Only the condition is evaluated; the branch itself is never executed, so the oil can stays
    // where it is.
    EXPECT_FALSE(branch->GetCondition()->Evaluate()) << "Tobin by the door";

    Ptr<Game::Entity> oilCan = this->entities->GetEntityByName("Oil Can", true);
    matrix44 m = this->tobin->GetMatrix44(Attr::Transform);
    // Half a unit beside the can along x and at its height, with Tobin's rotation kept.
    m.set_translation(oilCan->GetMatrix44(Attr::Transform).translation() + vector3(0.5f, 0, 0));
    this->tobin->SetMatrix44(Attr::Transform, m);
    // The same condition object now answers differently, which shows that it reads the positions
    // on each call and not once at loading.
    EXPECT_TRUE(branch->GetCondition()->Evaluate()) << "Tobin at the table";
}
}
