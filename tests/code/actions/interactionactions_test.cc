// The interaction actions on the item tests' world, with the game's hotspot property, the
// application's hotspot setting and the mouse-cursor manager: what each reads, saves, finds,
// logs and prints.
#include <gtest/gtest.h>

#include "actions/interaction/activatehotspotforentity.h"
#include "actions/interaction/combine.h"
#include "actions/interaction/interact.h"
#include "actions/interaction/sethotspotoption.h"
#include "actions/interaction/talk.h"
#include "application/vekapp.h"
#include "itemworld.h"
#include "managers/interaction/mousecursormanager.h"
#include "properties/interaction/hotspotproperty.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
// Runs the interaction actions, mostly from command texts, on entities whose properties show what
// arrived. WithHotspot makes entities with a hotspot switch to look at, Hearing makes entities
// that note the actions handed to them in "heard"; a test executes an action and then compares the
// switches, "heard", the message log and the console lines. Those lists keep growing during a
// test, so a test with a second part clears them in between. The cursor manager is made after the
// base world and released before it.
class InteractionActionTest : public itemtest::ItemWorldTest
{
protected:
    void SetUp() override
    {
        itemtest::ItemWorldTest::SetUp();
        this->cursor = Managers::MouseCursorManager::Create();
    }
    void TearDown() override
    {
        // Released first, in the reverse order of SetUp, so that the manager does not outlast the
        // world it was made in.
        this->cursor = 0;
        itemtest::ItemWorldTest::TearDown();
    }
    // an entity of the name with a hotspot (and the item attributes, "ShowHotspot" among them)
    Ptr<Game::Entity> WithHotspot(const char* name)
    {
        // Kept in order of the calls: the first entity made in a test owns hotspots[0], the second
        // hotspots[1].
        this->hotspots.push_back(Properties::HotspotProperty::Create());
        return this->Entity("Item", name, "",
                            {this->hotspots.back(), itemtest::ItemProperty::Make(&this->heard, {})});
    }
    // an entity of the name that notes the interaction actions it hears
    Ptr<Game::Entity> Hearing(const char* name, const char* label = "")
    {
        return this->Item(name, "", {&Actions::Talk::Id, &Actions::Interact::Id, &Actions::Combine::Id}, label);
    }
    // Copies the log's lines into standard strings, so that a test can compare the whole report
    // with one EXPECT_EQ.
    static Strings Lines(const Ptr<Util::InfoLog>& log)
    {
        Strings lines;
        for (int i = 0; i < log->GetLines().Size(); i++)
        {
            lines.push_back(log->GetLines()[i].Get());
        }
        return lines;
    }

    Ptr<Managers::MouseCursorManager> cursor;
    std::vector<Properties::HotspotProperty*> hotspots;   // held by their entities
};

TEST_F(InteractionActionTest, CommandTextsReadTheirArgumentsDefaultsAndSaveTheirFields)
{
    struct Row
    {
        const char* cmd;
        const char* saved;   // written and, read back, written again
    };
    // The saved text starts with the class, the entity ("none*" without one) and the duration, and
    // the action's own fields follow. So "ActivateHotspotForEntity entity=Gate status=off" becomes
    // the class name, "none*", "0.000000", then "false" and "Gate*": the fields come in the order
    // they are written, not in that of the command text, and "off" is saved as "false".
    const Row rows[] = {
        // hotspots are shown unless the text says otherwise
        {"ActivateHotspotForEntity entity=Gate", "Actions::ActivateHotspotForEntity;none*;0.000000;true;Gate*;"},
        {"ActivateHotspotForEntity entity=Gate status=off",
         "Actions::ActivateHotspotForEntity;none*;0.000000;false;Gate*;"},
        {"Talk", "Actions::Talk;none*;0.000000;"},
        {"Interact", "Actions::Interact;none*;0.000000;"},
        {"SetHotspotOption", "Actions::SetHotspotOption;none*;0.000000;true;"},
        {"SetHotspotOption status=no", "Actions::SetHotspotOption;none*;0.000000;false;"},
        // the item name is not saved
        {"Combine item=Gate", "Actions::Combine;none*;0.000000;Gate*;"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        this->ExpectSaved(row.cmd, row.saved);
    }
    // The entity name has no default. The stop comes while the text is read, before anything is
    // executed.
    EXPECT_ENGINE_DEATH(this->MakeAction("ActivateHotspotForEntity status=true"), "\"entity\"");
}

TEST_F(InteractionActionTest, ActivateHotspotForEntityHidesAndShowsTheNamedEntitysHotspot)
{
    Ptr<Game::Entity> gate = this->WithHotspot("Gate");
    this->MakeAction("ActivateHotspotForEntity entity=Gate status=false")->Execute();
    // The switch can be read from the property and from the entity's attribute, and the two must
    // agree after every change.
    EXPECT_FALSE(this->hotspots[0]->GetShowHotspot());
    EXPECT_FALSE(gate->GetBool(Attr::ShowHotspot));
    // Without a status the action shows the hotspot, which undoes the hiding above.
    this->MakeAction("ActivateHotspotForEntity entity=Gate")->Execute();
    EXPECT_TRUE(this->hotspots[0]->GetShowHotspot());
    EXPECT_TRUE(gate->GetBool(Attr::ShowHotspot));
    // Exactly one entity had the name, so neither the message for none nor the one for several is
    // logged.
    EXPECT_TRUE(this->messageLog.messages.empty());
}

TEST_F(InteractionActionTest, ActivateHotspotForEntityTakesTheFirstOfTwoNamesakesAndLogsNoneOrMore)
{
    Ptr<Game::Entity> first = this->WithHotspot("Gate");
    Ptr<Game::Entity> second = this->WithHotspot("Gate");
    // Both gates start out shown. The entity made first is the one hidden, and the action is
    // carried out although the name is ambiguous; the log only tells of it.
    this->MakeAction("ActivateHotspotForEntity entity=Gate status=false")->Execute();
    EXPECT_FALSE(first->GetBool(Attr::ShowHotspot));
    EXPECT_TRUE(second->GetBool(Attr::ShowHotspot));
    EXPECT_EQ((Strings{"ActivateHotspotForEntity: There are more than one entity with name Gate\n"}),
              this->messageLog.messages);

    this->messageLog.messages.clear();
    Ptr<Actions::Action> nobody = this->MakeAction("ActivateHotspotForEntity entity=Nobody");
    nobody->Execute();
    // The failed search leaves the action without an entity, and Execute returns instead of
    // stopping the program.
    EXPECT_FALSE(nobody->HasEntity());
    EXPECT_EQ((Strings{"ActivateHotspotForEntity: There is no entity with name Nobody\n"}), this->messageLog.messages);
}

TEST_F(InteractionActionTest, SetHotspotOptionSwitchesTheSettingAndLeavesEveryHotspotsOwnSwitch)
{
    Application::VekApp app;
    Ptr<Game::Entity> gate = this->WithHotspot("Gate");
    Ptr<Game::Entity> bench = this->WithHotspot("Bench");
    // the story switched the bench's hotspot off
    this->hotspots[1]->SetShowHotspot(false);
    // The action changes the setting in the application and in the cursor manager. The entities'
    // own switches stay out of it, which is why the gate still reads as shown while the option is
    // off.
    this->MakeAction("SetHotspotOption status=false")->Execute();
    EXPECT_FALSE(app.GetShowHotspots());
    EXPECT_FALSE(this->cursor->GetShowHotspots());
    EXPECT_TRUE(this->hotspots[0]->GetShowHotspot());
    EXPECT_TRUE(gate->GetBool(Attr::ShowHotspot));

    // off and on again: the bench stays as the story left it
    this->MakeAction("SetHotspotOption")->Execute();
    EXPECT_TRUE(app.GetShowHotspots());
    EXPECT_TRUE(this->cursor->GetShowHotspots());
    EXPECT_TRUE(this->hotspots[0]->GetShowHotspot());
    // Had the option written every hotspot's own switch, turning it on again would have shown the
    // bench too and lost what the story had set.
    EXPECT_FALSE(this->hotspots[1]->GetShowHotspot());
}

TEST_F(InteractionActionTest, ALoadedLevelFollowsTheApplicationsSetting)
{
    Application::VekApp app;
    EXPECT_TRUE(app.GetShowHotspots()) << "on unless the profile says otherwise";
    this->WithHotspot("Gate");
    app.SetShowHotspots(false);
    // Called by hand in place of a level load; after it the cursor manager must hold the
    // application's value, here false.
    this->cursor->OnLoad();
    EXPECT_FALSE(this->cursor->GetShowHotspots());
    EXPECT_TRUE(this->hotspots[0]->GetShowHotspot()) << "the entity's own switch is its own";
}

TEST_F(InteractionActionTest, InteractCollectsTheChoicesOfTheEntitysPropertiesAndAPlainEntityOffersNone)
{
    // Both properties accept Interact and each adds a choice under its own label. The choices are
    // expected in the order in which the properties are listed.
    Ptr<Game::Entity> mara =
        this->Entity("Item", "Mara", "",
                     {itemtest::ItemProperty::Make(&this->heard, {&Actions::Interact::Id}, "Talk"),
                      itemtest::ItemProperty::Make(&this->heard, {&Actions::Interact::Id}, "Look")});
    // Made by its class rather than from a text, because the test needs the typed pointer to read
    // the collected items.
    Ptr<Actions::Interact> interact = Actions::Interact::Create();
    interact->SetEntity(mara);
    interact->Execute();
    // Asserted, not just expected: the lines below index into the list.
    ASSERT_EQ(2, interact->GetItems().Size());
    EXPECT_STREQ("Talk", interact->GetItems()[0]->GetLabel().Get());
    EXPECT_STREQ("Look", interact->GetItems()[1]->GetLabel().Get());
    EXPECT_NE(nullptr, interact->GetItems()[0]->GetAction());

    Ptr<Actions::Interact> plain = Actions::Interact::Create();
    plain->SetEntity(this->Marker("Stone"));
    plain->Execute();
    EXPECT_TRUE(plain->GetItems().IsEmpty());
}

TEST_F(InteractionActionTest, TalkIsHandedToItsEntity)
{
    Ptr<Game::Entity> mara = this->Hearing("Mara");
    Ptr<Actions::Action> talk = this->MakeAction("Talk");
    // The command text names no target, so whoever makes the action must set its entity before
    // executing it.
    talk->SetEntity(mara);
    talk->Execute();
    EXPECT_EQ((Strings{"Mara:Actions::Talk Visible=1"}), this->heard);
}

TEST_F(InteractionActionTest, CombineFindsItsEntityByNameLogsNamesakesAndPrints)
{
    Ptr<Game::Entity> gate = this->Hearing("Gate");
    Ptr<Game::Entity> second = this->Hearing("Gate");
    Ptr<Actions::Action> combine = this->MakeAction("Combine item=Gate");
    // No entity is set, so the action looks for one by the item name. It takes the first gate,
    // hands itself to that one alone, prints one line and logs one message about the second.
    combine->Execute();
    EXPECT_EQ(gate.get_unsafe(), combine->GetEntity());
    EXPECT_EQ((Strings{"Gate:Actions::Combine Visible=1"}), this->heard);
    EXPECT_EQ((Strings{"The item=Gate will receive a combine action"}), this->console->lines);
    ASSERT_EQ(1u, this->messageLog.messages.size());
    EXPECT_NE(std::string::npos, this->messageLog.messages[0].find("Gate"));

    // no entity of the name: logged, nothing sent or printed
    this->heard.clear();
    this->console->lines.clear();
    this->messageLog.messages.clear();
    this->MakeAction("Combine item=Nobody")->Execute();
    EXPECT_TRUE(this->heard.empty());
    EXPECT_TRUE(this->console->lines.empty());
    ASSERT_EQ(1u, this->messageLog.messages.size());
    EXPECT_NE(std::string::npos, this->messageLog.messages[0].find("Nobody"));
}

// Read back, a combination keeps the item it is for (a pending one, saved before it found its
// item, finds it by that name after the load) and its entity.
TEST_F(InteractionActionTest, CombineReadBackKeepsItsItemAndItsEntity)
{
    Ptr<Game::Entity> gate = this->Hearing("Gate");
    Ptr<Actions::Action> combine = this->MakeAction("Combine item=Gate");
    // The entity is set before saving, so the text carries both the item name and the entity, and
    // each must come back by itself.
    combine->SetEntity(gate);
    Ptr<Actions::Action> read = this->RoundTrip(combine);
    ASSERT_TRUE(read.isvalid());
    // The cast is needed because RoundTrip returns the base type, while the item name is read from
    // Combine.
    EXPECT_STREQ("Gate", static_cast<Actions::Combine*>(read.get_unsafe())->GetWith().Get());
    EXPECT_EQ(gate.get_unsafe(), read->GetEntity());
    read->Execute();
    EXPECT_EQ((Strings{"Gate:Actions::Combine Visible=1"}), this->heard);
}

TEST_F(InteractionActionTest, CombineWithoutEntityOrNameIsReportedAndStopsWhenExecuted)
{
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    Ptr<Actions::Action> combine = this->MakeAction("Combine");
    EXPECT_FALSE(combine->Validate(log));
    // The sections nest: the class encloses the item part, which holds the message. Each opened
    // section is closed again, so one message gives five lines.
    EXPECT_EQ((Strings{"$beg$<Actions::Combine>", "$beg$<Item>", "No valid Item Name!", "$end$</Item>",
                       "$end$</Actions::Combine>"}),
              Lines(log));
    // Execute does not repeat the report: with neither an entity nor a name to search by, it stops
    // on the assertion.
    EXPECT_ENGINE_DEATH(combine->Execute(), "this->item.IsValid\\(\\)");

    Ptr<Util::InfoLog> clean = Util::InfoLog::Create();
    EXPECT_TRUE(this->MakeAction("Combine item=Gate")->Validate(clean));
    // Sections without a message leave no lines behind, so a valid action adds nothing to the log.
    EXPECT_TRUE(clean->GetLines().IsEmpty());
}
}
