// The world state actions on the item tests' world with the game's counter, timer, random-number
// and input managers: what each reads and saves, whom it reaches, what it changes and prints.
#include <gtest/gtest.h>

#include "actions/counter/addtocounter.h"
#include "actions/counter/resetcounter.h"
#include "actions/input/setmousestifle.h"
#include "actions/random/createrandomnumber.h"
#include "actions/savegame/autosavegame.h"
#include "actions/states/changestate.h"
#include "actions/timer/secondstorun.h"
#include "actions/timer/settimerto.h"
#include "actions/trigger/setactive.h"
#include "actions/trigger/settriggeractive.h"
#include "game/systemtimesource.h"
#include "itemworld.h"
#include "managers/input/vekinputmanager.h"
#include "managers/variables/countermanager.h"
#include "managers/variables/vekrandomnumbermanager.h"
#include "managers/variables/vektimermanager.h"
#include "message/switchactivestate.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "util/infolog.h"

namespace worldstatetest
{
// notes the state each Message::SwitchActiveState asks for, as "<entity name>:<state>"
class StateListener : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(StateListener);

public:
    // Messages reach a property by the ids it has registered, so without this call the listener
    // would hear nothing.
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::SwitchActiveState::Id);
        Game::Property::SetupAcceptedMessages();
    }
    // The cast does not look at the message id, since this class registers a single one.
    // Registering a second message here would call for a check of the id first.
    void HandleMessage(Message::Msg* msg) override
    {
        auto* sw = static_cast<Message::SwitchActiveState*>(msg);
        this->heard->push_back(std::string(this->GetEntity()->GetString(Attr::Name).Get()) + ":" +
                               sw->GetStateName().Get());
    }
    // The list belongs to the fixture and is not owned here. It must be set before the first
    // message arrives, because HandleMessage uses it without a null check. Stateful does so before
    // it builds the entity.
    std::vector<std::string>* heard = nullptr;
};
}
FOUNDATION_IMPLEMENT_CLASS(worldstatetest::StateListener, "WorldStateTest::StateListener", Game::Property);

namespace
{
using worldstatetest::StateListener;

// The managers are real ones, so the tests check an action by the value it leaves in a manager, by
// the messages in the heard list and by the lines on the console.
class WorldStateActionTest : public itemtest::ItemWorldTest
{
protected:
    void SetUp() override
    {
        // The base world comes up first and goes down last, so the managers made here live
        // entirely inside it.
        itemtest::ItemWorldTest::SetUp();
        // When a time source already exists, the member stays null and TearDown releases nothing
        // that this fixture did not make.
        if (!Game::SystemTimeSource::HasInstance())
        {
            this->systemTime = Game::SystemTimeSource::Create();
        }
        this->counters = Managers::CounterManager::Create();
        // The counter and random number managers are activated by hand, and TearDown has to
        // deactivate both before it lets go of them. The timer and input managers are only created
        // and released.
        this->counters->OnActivate();
        this->timers = Managers::VekTimerManager::Create();
        this->randoms = Managers::VekRandomNumberManager::Create();
        this->randoms->OnActivate();
        this->input = Managers::VekInputManager::Create();
    }
    // Everything goes in the reverse order of SetUp, with the sleeping entities ahead of it all.
    void TearDown() override
    {
        // the sleeping entities were never attached: they let go of their rows themselves
        for (Ptr<Game::Entity>& entity : this->sleeping)
        {
            entity->OnDeactivate();
        }
        // The entities refer to rows in category tables of the base world, so they are released
        // while that world still stands.
        this->sleeping.clear();
        this->input = 0;
        this->randoms->OnDeactivate();
        this->randoms = 0;
        this->timers = 0;
        this->counters->OnDeactivate();
        this->counters = 0;
        this->systemTime = 0;
        itemtest::ItemWorldTest::TearDown();
    }
    // An entity that notes each state it is told to take in the heard list, as for example
    // "GardenGate:open".
    Ptr<Game::Entity> Stateful(const char* name)
    {
        StateListener* listener = StateListener::Create();
        listener->heard = &this->heard;
        return this->Entity("Item", name, "", {listener});
    }
    // a sleeping entity of the name on a row of the category, with the named switches as columns
    // (of every row of the category)
    Ptr<Game::Entity> Sleeping(const char* category, const char* name, std::vector<Attr::AttrId> switches)
    {
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Name, zString(name)));
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs(category, attrs);
        Attr::AttributeTable* table = entry.GetValues();
        for (const Attr::AttrId& id : switches)
        {
            // The table is shared by the whole category and outlives this call, so a column added
            // for an earlier entity is kept and not added again.
            if (!table->HasColumn(id))
            {
                table->AddColumn(id);
            }
        }
        // The list holds the entity until the end of the test, which lets TearDown deactivate it
        // even if the test itself drops its pointer.
        this->sleeping.push_back(
            entityworld::CreateBareEntity(category, table, entry.GetRowIndex(), Game::Entity::SleepingPool));
        // Activated here by hand, which the OnDeactivate in TearDown balances.
        this->sleeping.back()->OnActivate();
        return this->sleeping.back();
    }

    // the action's validation fails with the entry "Counter name is empty!"
    static bool ReportsEmptyCounter(Actions::Action* action)
    {
        Ptr<Util::InfoLog> log = Util::InfoLog::Create();
        bool reported = false;
        if (!action->Validate(log))
        {
            for (int i = 0; i < log->GetLines().Size(); i++)
            {
                reported = reported || (log->GetLines()[i] == "Counter name is empty!");
            }
        }
        return reported;
    }

    std::vector<Ptr<Game::Entity>> sleeping;
    Ptr<Game::SystemTimeSource> systemTime;
    Ptr<Managers::CounterManager> counters;
    Ptr<Managers::VekTimerManager> timers;
    Ptr<Managers::VekRandomNumberManager> randoms;
    Ptr<Managers::VekInputManager> input;
};

TEST_F(WorldStateActionTest, CommandTextsReadTheirArgumentsDefaultsAndSaveTheirFields)
{
    // One command text and the record it must give. Arguments left out show up in the record as
    // defaults: an empty name or a false flag.
    struct Row
    {
        const char* cmd;
        const char* saved;   // written and, read back, written again
    };
    // None of these actions has an entity or has been executed, so each record starts with its
    // class, none and a zero duration, and the action's own fields follow. For SetActive the first
    // flag tells whether the name came from "light", the second is the status.
    const Row rows[] = {
        {"ChangeState entity=GardenGate state=open", "Actions::ChangeState;none*;0.000000;GardenGate*;open*;"},
        {"ChangeState state=open", "Actions::ChangeState;none*;0.000000;*;open*;"},
        {"SetActive entity=Lamp status=true", "Actions::SetActive;none*;0.000000;Lamp*;false;true;"},
        // "light" is read after "entity" and wins
        {"SetActive entity=Lamp light=Lantern", "Actions::SetActive;none*;0.000000;Lantern*;true;false;"},
        {"SetTriggerActive trigger=BellTrigger status=on",
         "Actions::SetTriggerActive;none*;0.000000;BellTrigger*;true;"},
        {"CreateRandomNumber cubeSides=6", "Actions::CreateRandomNumber;none*;0.000000;6;*;"},
        {"CreateRandomNumber name=die cubeSides=3", "Actions::CreateRandomNumber;none*;0.000000;3;die*;"},
        {"SetTimerTo seconds=2.5", "Actions::SetTimerTo;none*;0.000000;*;2.500000;"},
        {"SetTimerTo seconds=-1 timer=bell", "Actions::SetTimerTo;none*;0.000000;bell*;-1.000000;"},
        {"SecondToRun seconds=3 timer=bell", "Actions::SecondToRun;none*;0.000000;bell*;3.000000;"},
        {"AddToCounter value=-2 counter=BellRings", "Actions::AddToCounter;none*;0.000000;-2;BellRings*;"},
        {"ResetCounter counter=BellRings", "Actions::ResetCounter;none*;0.000000;BellRings*;"},
        {"SetMouseStifle time=0.5", "Actions::SetMouseStifle;none*;0.000000;0.500000;"},
        {"AutosaveGame", "Actions::AutosaveGame;none*;0.000000;"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        this->ExpectSaved(row.cmd, row.saved);
    }
    struct Missing
    {
        const char* cmd;
        const char* fatal;
    };
    // Each text lacks one required argument. SetActive has a message of its own, because either
    // "entity" or "light" can supply its name and neither is required alone.
    const Missing missing[] = {
        {"ChangeState entity=GardenGate", "'state' not found"},
        {"SetActive status=true", "SET ACTIVE: No valid targetname"},
        {"SetTriggerActive trigger=Bell", "'status' not found"},
        {"SetTriggerActive status=true", "'trigger' not found"},
        {"CreateRandomNumber name=die", "'cubeSides' not found"},
        {"SetTimerTo timer=bell", "'seconds' not found"},
        {"SecondToRun seconds=2", "'timer' not found"},
        {"AddToCounter counter=BellRings", "'value' not found"},
        {"AddToCounter value=1", "'counter' not found"},
        {"ResetCounter", "'counter' not found"},
        {"SetMouseStifle", "'time' not found"},
    };
    for (const Missing& m : missing)
    {
        SCOPED_TRACE(m.cmd);
        // Making the action is what stops the program. Execute is not called, so a faulty text is
        // noticed when it is read.
        EXPECT_ENGINE_DEATH(this->MakeAction(m.cmd), m.fatal);
    }
}

TEST_F(WorldStateActionTest, ChangeStateSendsTheStateToTheNamedOrItsOwnEntityAndAnUnknownNameToNobody)
{
    Ptr<Game::Entity> gate = this->Stateful("GardenGate");
    // This action has no entity of its own: a name in the text is enough to find the receiver.
    this->MakeAction("ChangeState entity=GardenGate state=open")->Execute();
    // Without a name the state goes to the entity set on the action, here the same gate, which
    // makes the second entry.
    Ptr<Actions::Action> own = this->MakeAction("ChangeState state=closed");
    own->SetEntity(gate);
    own->Execute();
    // An unknown name is passed over quietly: no message, no console line and no stop. The action
    // also stays without an entity.
    Ptr<Actions::Action> nobody = this->MakeAction("ChangeState entity=Nobody state=open");
    nobody->Execute();
    EXPECT_FALSE(nobody->HasEntity());
    EXPECT_EQ((Strings{"GardenGate:open", "GardenGate:closed"}), this->heard);
    EXPECT_TRUE(this->console->lines.empty());
    // With neither a name nor an entity of its own there is nobody to send to, and that does stop
    // the program.
    EXPECT_ENGINE_DEATH(this->MakeAction("ChangeState state=open")->Execute(), "HasEntity");
}

TEST_F(WorldStateActionTest, SetActiveHandsItselfToTheFirstLiveNamesakeAndPrints)
{
    Ptr<Game::Entity> lantern = this->Item("Lantern", "", {&Actions::SetActive::Id});
    // A second live entity with the same name. The single entry in the heard list shows that
    // SetActive stops at one receiver and does not go on to all namesakes.
    this->Item("Lantern", "", {&Actions::SetActive::Id});
    // Both names are given and no Lamp exists. The entry and the console line both say Lantern, so
    // "light" wins in the execution as it does in the record.
    this->MakeAction("SetActive entity=Lamp light=Lantern status=true")->Execute();
    EXPECT_EQ((Strings{"Lantern:Actions::SetActive Visible=1"}), this->heard);
    EXPECT_EQ((Strings{"SetActive entity='Lantern' status='1'"}), this->console->lines);

    // nobody of the name: nothing, not even a line
    this->heard.clear();
    this->console->lines.clear();
    this->MakeAction("SetActive entity=Lamp")->Execute();
    EXPECT_TRUE(this->heard.empty());
    EXPECT_TRUE(this->console->lines.empty());
}

TEST_F(WorldStateActionTest, OnASleepingEntitySetActiveWritesActiveWhenItHasItAndAlwaysPrints)
{
    // This entity has no Active column. Execute must leave it that way and not add the attribute,
    // but the console line comes all the same.
    Ptr<Game::Entity> bare = this->Sleeping("Marker", "Shed", {});
    Ptr<Actions::SetActive> plain = Actions::SetActive::Create();
    plain->SetTargetName("Shed");
    plain->SetStatus(true);
    // The target is handed over directly in place of a lookup by name. The name set above is still
    // needed for the printed line.
    plain->SetTarget(bare);
    plain->Execute();
    EXPECT_FALSE(bare->HasAttr(Attr::Active));
    EXPECT_EQ((Strings{"SetActive entity='Shed' status='1'"}), this->console->lines);

    // Here the column exists, so the status is written into the entity itself.
    Ptr<Game::Entity> lamp = this->Sleeping("Item", "Lamp", {Attr::Active});
    Ptr<Actions::SetActive> on = Actions::SetActive::Create();
    on->SetTargetName("Lamp");
    on->SetStatus(true);
    on->SetTarget(lamp);
    on->Execute();
    EXPECT_TRUE(lamp->GetBool(Attr::Active));
}

TEST_F(WorldStateActionTest, SetTriggerActivePrefersTriggerActiveOnASleepingTrigger)
{
    Ptr<Game::Entity> both = this->Sleeping("Marker", "Bell", {Attr::TriggerActive, Attr::Active});
    // Active starts as false while the action sets true. Had the action written both attributes,
    // or the wrong one, the check on Active below would fail.
    both->SetBool(Attr::Active, false);
    Ptr<Actions::SetTriggerActive> action = Actions::SetTriggerActive::Create();
    action->SetTrigger("Bell");
    action->SetStatus(true);
    action->SetTriggerEntity(both);
    action->Execute();
    EXPECT_TRUE(both->GetBool(Attr::TriggerActive));
    EXPECT_FALSE(both->GetBool(Attr::Active));
    EXPECT_EQ((Strings{"SetTriggerActive trigger='Bell' status='1'"}), this->console->lines);

    // only "Active": that one
    Ptr<Game::Entity> plain = this->Sleeping("Item", "Door", {Attr::Active});
    // The status of the second action is never set and stays at its default, false. Starting from
    // true makes the write visible.
    plain->SetBool(Attr::Active, true);
    Ptr<Actions::SetTriggerActive> off = Actions::SetTriggerActive::Create();
    off->SetTrigger("Door");
    off->SetTriggerEntity(plain);
    off->Execute();
    EXPECT_FALSE(plain->GetBool(Attr::Active));
}

TEST_F(WorldStateActionTest, SetTriggerActiveReachesALiveTriggerAndAnUnknownNameIsFatal)
{
    // A live trigger gets the action as a message, where a sleeping one had its attribute written
    // directly. The console line has the same form in both cases.
    this->Item("Bell", "", {&Actions::SetTriggerActive::Id});
    this->MakeAction("SetTriggerActive trigger=Bell status=false")->Execute();
    EXPECT_EQ((Strings{"Bell:Actions::SetTriggerActive Visible=1"}), this->heard);
    EXPECT_EQ((Strings{"SetTriggerActive trigger='Bell' status='0'"}), this->console->lines);
    // Unlike SetActive and ChangeState, which pass over an unknown name, this action stops the
    // program. The parentheses are escaped because the expected text is a regular expression.
    EXPECT_ENGINE_DEATH(this->MakeAction("SetTriggerActive trigger=Nobody status=true")->Execute(),
                        "GetEntityByAttr failed, no entity found \\(attr: Name=Nobody\\)");
}

TEST_F(WorldStateActionTest, CreateRandomNumberThrowsTheDieUnderItsNameAndRefusesDiceWithoutSides)
{
    // A die with one side can only give 1, which makes the result certain. Without a name the
    // number is stored under "default".
    this->MakeAction("CreateRandomNumber cubeSides=1")->Execute();
    EXPECT_EQ(1, this->randoms->GetRandomNumber("default"));
    this->MakeAction("CreateRandomNumber name=die cubeSides=6")->Execute();
    const int first = this->randoms->GetRandomNumber("die");
    // Both ends belong to the range: a die with 6 sides gives 1 to 6, never 0.
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 6);

    // 0 sides and, like it, fewer: refused before any value is stored
    for (const char* cmd : {"CreateRandomNumber name=bad cubeSides=0", "CreateRandomNumber name=bad cubeSides=-4"})
    {
        SCOPED_TRACE(cmd);
        Ptr<Actions::Action> action = this->MakeAction(cmd);
        Ptr<Util::InfoLog> log = Util::InfoLog::Create();
        EXPECT_FALSE(action->Validate(log));
        EXPECT_ENGINE_DEATH(action->Execute(), "cubeSides");
        EXPECT_FALSE(this->randoms->HasRandomNumberVariable("bad"));
    }
}

TEST_F(WorldStateActionTest, TheTimerActionsStartTheirTimerAndWithoutANameTheDefaultOne)
{
    // Execute fills in the default name and keeps it in the action. The record therefore names
    // defaultTimer afterwards, while the same kind of action saved before execution has an empty
    // name.
    Ptr<Actions::Action> unnamed = this->MakeAction("SetTimerTo seconds=4");
    unnamed->Execute();
    EXPECT_TRUE(this->timers->HasTimer("defaultTimer"));
    EXPECT_EQ("Actions::SetTimerTo;none*;0.000000;defaultTimer*;4.000000;", Saved(unnamed));

    // The two actions use the same timer name, so the second must start the existing timer anew.
    // SetTimerTo also takes 0 seconds here.
    this->MakeAction("SecondToRun seconds=2 timer=bell")->Execute();
    this->MakeAction("SetTimerTo seconds=0 timer=bell")->Execute();
    ASSERT_TRUE(this->timers->HasTimer("bell"));
    // HasTimer can't tell one timer from two of the same name, so the list is counted.
    int bells = 0;
    for (int i = 0; i < this->timers->GetTimers().Size(); i++)
    {
        bells += (this->timers->GetTimers()[i].name == "bell") ? 1 : 0;
    }
    EXPECT_EQ(1, bells) << "started anew, not twice";
    // SecondToRun needs a time above zero, and checks it when it is executed. SetTimerTo ran with
    // the same 0 seconds just above.
    EXPECT_ENGINE_DEATH(this->MakeAction("SecondToRun seconds=0 timer=bell")->Execute(), "this->secondsLeft");
}

TEST_F(WorldStateActionTest, ATimerIsFoundByItsExactNameOnly)
{
    this->MakeAction("SecondToRun seconds=2 timer=bell")->Execute();
    // The near misses differ by case, by a missing letter, by an extra letter and by a trailing
    // space, so a search that ignored case or compared just the beginning would be caught.
    const struct
    {
        const char* name;
        bool found;
    } rows[] = {{"bell", true}, {"Bell", false}, {"bel", false}, {"bells", false}, {"bell ", false}, {"", false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.found, this->timers->HasTimer(row.name));
    }
}

TEST_F(WorldStateActionTest, AddToCounterCreatesTheCounterAddsSubtractsAndPrintsTheNewValue)
{
    // A counter that does not exist yet starts from zero: 0 + 3 gives 3, then 3 - 5 gives -2.
    // Counters may go below zero, and the line printed shows the value after the change.
    this->MakeAction("AddToCounter value=3 counter=BellRings")->Execute();
    this->MakeAction("AddToCounter value=-5 counter=BellRings")->Execute();
    EXPECT_EQ(-2, this->counters->GetCounter("BellRings"));
    EXPECT_EQ((Strings{"AddToCounter: counter 'BellRings'='3'", "AddToCounter: counter 'BellRings'='-2'"}),
              this->console->lines);

    // Made in code, the action has no counter name, which the command text would have refused.
    // Validate is the check that reports it.
    Ptr<Actions::AddToCounter> unnamed = Actions::AddToCounter::Create();
    EXPECT_TRUE(ReportsEmptyCounter(unnamed));
}

TEST_F(WorldStateActionTest, ResetCounterSetsTheCounterToZeroAndCreatesAMissingOne)
{
    // A value other than zero has to be there first, or the reset would prove nothing.
    this->MakeAction("AddToCounter value=7 counter=BellRings")->Execute();
    this->MakeAction("ResetCounter counter=BellRings")->Execute();
    EXPECT_EQ(0, this->counters->GetCounter("BellRings"));
    this->MakeAction("ResetCounter counter=Knocks")->Execute();
    // Checked before the value is read, so a missing counter shows up as a failure of its own and
    // not as a wrong number.
    ASSERT_TRUE(this->counters->HasCounterVariable("Knocks"));
    EXPECT_EQ(0, this->counters->GetCounter("Knocks"));

    Ptr<Actions::ResetCounter> unnamed = Actions::ResetCounter::Create();
    EXPECT_TRUE(ReportsEmptyCounter(unnamed));
    // Validate reports the empty name and the program goes on, whereas Execute asserts it.
    // EscapeRegex keeps the parentheses and dots of the assertion text from being read as regular
    // expression signs.
    EXPECT_ENGINE_DEATH(unnamed->Execute(), testenv::EscapeRegex("this->GetCounter().IsValid()"));
}

TEST_F(WorldStateActionTest, SetMouseStifleStoresItsTimeInTheInputManager)
{
    // Zero is a valid time. The second action then replaces the stored value and does not add to
    // it, and 1.5 is exact in binary, so plain equality is enough.
    this->MakeAction("SetMouseStifle time=0")->Execute();
    EXPECT_EQ(0.0, this->input->GetStifleTime());
    this->MakeAction("SetMouseStifle time=1.5")->Execute();
    EXPECT_EQ(1.5, this->input->GetStifleTime());
}
}
