// The sample world's items, read from the built data folder as the program reads them: their
// inventory columns, the scripts that take the oil can and the rusty key, and their combination,
// run on the cottage with the keys and the garden gate brought along: the rusty key is hidden, the
// oiled key, carried hidden before, shown; where the oiled key is not at hand nothing is taken; the
// gate's hotspot lights up with the task of opening it; the rusty key on the gate, and the failure
// answers with their texts and cues.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/actionlist.h"
#include "actions/inventory/pickup.h"
#include "actions/inventory/setcombineable.h"
#include "actions/interaction/combine.h"
#include "attr/frameworkattributes.h"
#include "audio/server.h"
#include "audio3/zxactsoundserver3.h"
#include "db2/reader.h"
#include "db2/sqlite3command.h"
#include "file/zfileserver2.h"
#include "game/server.h"
#include "itemtestclasses.h"
#include "locale/zlocaleserver.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/scripttemplatemanager.h"
#include "managers/story/vekjournalmanager.h"
#include "managers/story/vekoffmanager.h"
#include "managers/story/questtasksearch.h"
#include "managers/story/vekquestmanager.h"
#include "mathlib/zrandom.h"
#include "pelluvia/db2/serverfixture.h"
#include "pelluvia/managers/entityworld.h"
#include "properties/interaction/hotspotproperty.h"
#include "properties/stateproperty.h"
#include "recordingconsole.h"
#include "story/task.h"
#include "pelluvia/managers/samplegameworld.h"

namespace
{
using Strings = std::vector<std::string>;

// the item tests' factory, whose gate has its hotspot
class SampleFactory : public itemtest::TemplateFactory
{
public:
    Game::Entity* CreateEntityByCategory(const zString& category, Attr::AttributeTable* table, int row,
                                         int pool) const override
    {
        Game::Entity* entity = itemtest::TemplateFactory::CreateEntityByCategory(category, table, row, pool);
        if (category == "Gate")
        {
            entity->AttachProperty(Properties::HotspotProperty::Create());
        }
        return entity;
    }
};

class SampleItemsTest : public sampletest::SampleGameWorldTest
{
protected:
    void SetUp() override
    {
        sampletest::SampleGameWorldTest::SetUp();
        this->factory = new SampleFactory;
        this->console = new gametest::RecordingConsole;
        this->off = Managers::VekOffManager::Create();
        this->inventory = Managers::VekInventoryManager::Create();
        this->pcs = Managers::VekPcManager::Create();
        this->cursor = Managers::MouseCursorManager::Create();
        this->interaction = Managers::UserInteraction::Create();
        this->combiner = Managers::VekCombineManager::Create();
        this->combiner->OnLoad();
    }
    void TearDown() override
    {
        this->combiner = 0;
        this->interaction = 0;
        this->cursor = 0;
        this->pcs = 0;
        this->inventory = 0;
        this->off = 0;
        this->console = 0;
        this->factory = 0;
        sampletest::SampleGameWorldTest::TearDown();
    }
    // takes a, uses it on b and hands the manager the combine action of b's entity (none given:
    // no entity)
    void Use(const char* a, const char* b, Game::Entity* target = nullptr)
    {
        this->cursor->SetItemCursor(a);
        this->combiner->StartCombine(a);
        this->combiner->SetCombineTarget(b);
        Ptr<Actions::Combine> combine = Actions::Combine::Create();
        if (target)
        {
            combine->SetEntity(target);
        }
        this->combiner->HandleMessage(combine);
    }
    // the names the inventory bar shows, in order
    Strings Shown() const
    {
        Strings names;
        const zArray<zString>& visible = this->inventory->GetVisibleItemNames();
        for (int i = 0; i < visible.Size(); i++)
        {
            names.push_back(visible[i].Get());
        }
        return names;
    }
    // the entity of the name, of whichever level, made live
    Game::Entity* Live(const char* name)
    {
        return this->entities->MakeEntityLive(this->entities->GetEntityByName(name, false));
    }

    Ptr<SampleFactory> factory;
    Ptr<gametest::RecordingConsole> console;
    Ptr<Managers::VekOffManager> off;
    Ptr<Managers::VekInventoryManager> inventory;
    Ptr<Managers::VekPcManager> pcs;
    Ptr<Managers::MouseCursorManager> cursor;
    Ptr<Managers::UserInteraction> interaction;
    Ptr<Managers::VekCombineManager> combiner;
};

TEST_F(SampleItemsTest, TheItemTemplatesCarryTheirInventoryColumns)
{
    struct Row
    {
        const char* id;
        bool combineable;
        const char* pickUpGraphics;
    };
    const Row rows[] = {
        {"oil_can", true, "items/oilcan"},
        {"rusty_key", true, "items/key"},
        {"oiled_key", true, "items/key"},
        {"letter", false, "items/letter"},
    };
    const Attr::AttrId visibility("InventoryVisibility");
    const Attr::AttrId pickUpGraphics("PickUpGraphics");
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName("_Template_Item");
        reader->AddFilterAttribute(Attr::Attribute(Attr::Id, zString(row.id)));
        ASSERT_TRUE(reader->Open());
        ASSERT_EQ(1, reader->GetNumRows());
        reader->SetToRow(0);
        EXPECT_FALSE(reader->GetBool(visibility)) << "no carried item shows in the world";
        EXPECT_FALSE(reader->GetBool(Attr::Inventory));
        EXPECT_FALSE(reader->GetBool(Attr::InventoryHide));
        EXPECT_EQ(row.combineable, reader->GetBool(Attr::Combineable));
        EXPECT_STREQ(row.pickUpGraphics, reader->GetString(pickUpGraphics).Get());
        reader->Close();
    }
}

TEST_F(SampleItemsTest, TheScriptsTakeTheOilCanAndTheRustyKey)
{
    Ptr<Managers::ScriptTemplateManager> templates = Managers::ScriptTemplateManager::Create();
    templates->OnActivate();
    Ptr<Managers::BehaviourScriptManager> scripts = Managers::BehaviourScriptManager::Create();
    scripts->OnActivate();
    const std::pair<const char*, const char*> rows[] = {{"TakeOilCan", "Oil Can"}, {"TakeRustyKey", "Rusty Key"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.first);
        zArray<zString> names;
        names.Append(row.first);
        zArray<Ptr<Actions::Action>> actions = scripts->LoadActionScripts(names);
        ASSERT_EQ(1, actions.Size());
        Actions::Action* action = actions[0];
        while (action->IsA(Actions::ActionList::RTTI))
        {
            ASSERT_EQ(1, static_cast<Actions::ActionList*>(action)->GetActions().Size());
            action = static_cast<Actions::ActionList*>(action)->GetActions()[0];
        }
        ASSERT_TRUE(action->IsA(Actions::PickUp::RTTI));
        EXPECT_STREQ(row.second, static_cast<Actions::PickUp*>(action)->GetItemName().Get());
    }
    scripts->OnDeactivate();
    templates->OnDeactivate();
}

TEST_F(SampleItemsTest, OilingTheKeyHidesItAndShowsTheOiledKeyAndTouchesNothingOfEitherLocation)
{
    this->categories->LoadInstances("cottage");
    Game::Entity* tobin = this->Live("Tobin");
    this->pcs->SetPcEntity(tobin);
    Ptr<Game::Entity> can = this->Live("Oil Can");
    Ptr<Game::Entity> key = this->Live("Rusty Key");
    Ptr<Game::Entity> oiled = this->Live("Oiled Key");
    Ptr<Game::Entity> gate = this->Live("GardenGate");
    EXPECT_FALSE(gate->GetBool(Attr::ShowHotspot)) << "dark until the key is oiled";
    EXPECT_TRUE(oiled->GetBool(Attr::Inventory)) << "carried from the start";
    EXPECT_TRUE(oiled->GetBool(Attr::InventoryHide)) << "but not shown";
    this->inventory->AddItem(can);
    this->inventory->AddItem(key);
    this->inventory->AddItem(oiled);
    EXPECT_EQ((Strings{"Oil Can", "Rusty Key"}), this->Shown());

    this->Use("Oil Can", "Rusty Key", key);
    this->gameServer->OnFrame();

    EXPECT_TRUE(key->GetBool(Attr::InventoryHide)) << "used up";
    EXPECT_TRUE(can->GetBool(Attr::InventoryHide)) << "emptied on the key";
    EXPECT_FALSE(oiled->GetBool(Attr::InventoryHide));
    EXPECT_EQ((Strings{"Oiled Key"}), this->Shown());
    // the key may be oiled in the cottage, where the gate is not: the gate's hotspot is the task's
    EXPECT_FALSE(gate->GetBool(Attr::ShowHotspot));
    EXPECT_STREQ("A few drops of oil, and the key turns again.", this->off->GetText().Get());
    EXPECT_FALSE(this->combiner->IsCombineActive());
    EXPECT_EQ(Managers::UserInteraction::Normal, this->interaction->GetGameState());
}

// The key oiled where the oiled key, carried hidden, is not at hand (left in the level of another
// location): the combination cannot give it, so it takes nothing either; the can and the rusty key
// stay in the bar, and the combination is over.
TEST_F(SampleItemsTest, OilingTheKeyWhereTheOiledKeyIsNotAtHandTakesNothing)
{
    this->categories->LoadInstances("cottage");
    this->pcs->SetPcEntity(this->Live("Tobin"));
    Ptr<Game::Entity> can = this->Live("Oil Can");
    Ptr<Game::Entity> key = this->Live("Rusty Key");
    this->inventory->AddItem(can);
    this->inventory->AddItem(key);

    this->Use("Rusty Key", "Oil Can", can);
    this->gameServer->OnFrame();

    EXPECT_FALSE(can->GetBool(Attr::InventoryHide));
    EXPECT_FALSE(key->GetBool(Attr::InventoryHide));
    EXPECT_EQ((Strings{"Oil Can", "Rusty Key"}), this->Shown());
    EXPECT_STRNE("A few drops of oil, and the key turns again.", this->off->GetText().Get()) << "not oiled";
    EXPECT_FALSE(this->combiner->IsCombineActive());
    EXPECT_EQ(Managers::UserInteraction::Normal, this->interaction->GetGameState());
}

// A combine manager that notes the rows whose actions it would run: the gate's actions play its
// cut-scene, which wants the whole game.
class NotingCombiner : public Managers::VekCombineManager
{
public:
    void RunCombineActions(int index) override
    {
        if (!this->GetCombines()[index].combineActions.IsEmpty())
        {
            this->ran.push_back(index);
        }
    }
    std::vector<int> ran;
};

// Every pair of the sample's combination table, taken either way round (the first item at the
// cursor, used on the second): a row that holds takes its items, gives its result and runs its
// actions, a row that does not answers with its locked text, and nothing else changes.
TEST_F(SampleItemsTest, EveryPairOfTheCombinationTableCombinesTakenEitherWayRound)
{
    this->categories->LoadInstances("cottage");
    this->pcs->SetPcEntity(this->Live("Tobin"));
    this->combiner = 0;
    Ptr<NotingCombiner> noting = new NotingCombiner;
    this->combiner = noting.get_unsafe();
    noting->OnLoad();
    const zArray<Managers::VekCombineManager::CombineEntry>& rows = noting->GetCombines();
    ASSERT_EQ(3, rows.Size()) << "oiling the key, opening the gate, the rusty key on the gate";
    const char* const items[] = {"Oil Can", "Rusty Key", "Oiled Key"};
    for (int row = 0; row < rows.Size(); row++)
    {
        const Managers::VekCombineManager::CombineEntry& entry = rows[row];
        for (bool swapped : {false, true})
        {
            SCOPED_TRACE(std::string(entry.combineTextId.Get()) + (swapped ? ", the other way round" : ""));
            // every item carried: the row's results hidden, as the story keeps them until made
            for (const char* name : items)
            {
                Game::Entity* item = this->Live(name);
                if (!this->inventory->IsInInventory(item))
                {
                    this->inventory->AddItem(item);
                }
                item->SetBool(Attr::InventoryHide, entry.resultItems.FindIndex(zString(name)) >= 0);
            }
            this->inventory->UpdateVisibleItems();
            const zString& a = swapped ? entry.itemB : entry.itemA;
            const zString& b = swapped ? entry.itemA : entry.itemB;
            noting->ran.clear();
            this->Use(a.Get(), b.Get(), this->Live(b.Get()));

            const auto hidden = [this](const zString& name) {
                return this->Live(name.Get())->GetBool(Attr::InventoryHide);
            };
            if (entry.combineConditions.IsEmpty())
            {
                EXPECT_STREQ(entry.combineText.Get(), this->off->GetText().Get());
                EXPECT_EQ(entry.combineActions.IsEmpty() ? std::vector<int>{} : std::vector<int>{row}, noting->ran);
                for (const zString& name : {entry.itemA, entry.itemB})
                {
                    const bool taken = (name == entry.itemA) ? entry.hideItemA : entry.hideItemB;
                    if (this->inventory->HasItemNamed(name))
                    {
                        EXPECT_EQ(taken, hidden(name)) << name.Get();
                    }
                }
                for (int i = 0; i < entry.resultItems.Size(); i++)
                {
                    EXPECT_FALSE(hidden(entry.resultItems[i])) << entry.resultItems[i].Get() << " given";
                }
            }
            else
            {
                ASSERT_FALSE(entry.lockedTexts.IsEmpty());
                const std::string text = this->off->GetText().Get();
                EXPECT_TRUE((text == entry.lockedTexts[0].Get()) || (text == entry.lockedTexts.Back().Get())) << text;
                EXPECT_TRUE(noting->ran.empty());
                for (const char* name : items)
                {
                    EXPECT_EQ(entry.resultItems.FindIndex(zString(name)) >= 0, hidden(zString(name)))
                        << name << ": nothing taken, nothing given";
                }
            }
            EXPECT_FALSE(noting->IsCombineActive());
        }
    }
}

// The quest "Open the garden gate" on its own: each task closes by what the player does, and the
// next one opens from the closed one.
TEST_F(SampleItemsTest, FindingOilingAndUsingTheKeyCloseTheGardenGateQuest)
{
    this->categories->LoadInstances("cottage");
    this->pcs->SetPcEntity(this->Live("Tobin"));
    Ptr<Game::Entity> can = this->Live("Oil Can");
    Ptr<Game::Entity> key = this->Live("Rusty Key");
    Ptr<Game::Entity> oiled = this->Live("Oiled Key");
    Ptr<Game::Entity> gate = this->Live("GardenGate");
    this->inventory->AddItem(oiled);
    Ptr<Managers::VekJournalManager> journal = Managers::VekJournalManager::Create();
    this->gameServer->AttachManager(journal);
    // the journal's texts, as the game's load pass reads them
    journal->OnLoad();
    Ptr<Managers::VekQuestManager> quests = Managers::VekQuestManager::Create();
    this->gameServer->AttachManager(quests);
    Story::Task* quest = quests->GetQuest("OpenGardenGate");
    ASSERT_NE(nullptr, quest);
    const auto state = [&](const char* task) -> int
    {
        if (0 == std::string("OpenGardenGate").compare(task))
        {
            return quest->GetState();
        }
        Story::Task* found = Managers::QuestTaskSearch::FindChild(quest, task);
        return (0 != found) ? found->GetState() : 0;
    };
    const auto frames = [&]()
    {
        for (int i = 0; i < 3; i++)
        {
            this->gameServer->OnFrame();
        }
    };
    // the gate is within Tobin's reach in this world: the quest opens at once, and with it the
    // search for the key
    frames();
    EXPECT_EQ(Story::Task::Unlocked, state("OpenGardenGate"));
    EXPECT_EQ(Story::Task::Unlocked, state("FindKey"));
    EXPECT_EQ(Story::Task::Locked, state("OilKey"));

    this->inventory->AddItem(can);
    this->inventory->AddItem(key);
    frames();
    EXPECT_EQ(Story::Task::Closed, state("FindKey"));
    EXPECT_EQ(Story::Task::Unlocked, state("OilKey"));

    this->Use("Oil Can", "Rusty Key", key);
    frames();
    EXPECT_EQ(Story::Task::Closed, state("OilKey"));
    EXPECT_EQ(Story::Task::Unlocked, state("OpenGate"));
    EXPECT_EQ(Story::Task::Unlocked, state("OpenGardenGate"));
    // the task of opening the gate lights its hotspot
    EXPECT_TRUE(gate->GetBool(Attr::ShowHotspot));
    Properties::HotspotProperty* hotspot =
        static_cast<Properties::HotspotProperty*>(gate->FindProperty(Properties::HotspotProperty::RTTI));
    ASSERT_NE(nullptr, hotspot);
    EXPECT_TRUE(hotspot->GetShowHotspot());

    gate->SetString(Attr::State, "open");
    frames();
    EXPECT_EQ(Story::Task::Closed, state("OpenGate"));
    EXPECT_EQ(Story::Task::Closed, state("OpenGardenGate"));
    EXPECT_NE(this->console->lines.end(),
              std::find(this->console->lines.begin(), this->console->lines.end(), "PrintToJournal id=journal_gate_done"));

    this->gameServer->RemoveManager(quests);
    this->gameServer->RemoveManager(journal);
}

// Every quest action and condition the sample's story tables name is made and asked on a new game:
// an unknown quest or task id in them stops the program, as shipped story texts must.
TEST_F(SampleItemsTest, EveryQuestCommandTextOfTheSampleNamesItsQuestAndTask)
{
    this->categories->LoadInstances("cottage");
    this->pcs->SetPcEntity(this->Live("Tobin"));
    Ptr<Managers::VekQuestManager> quests = Managers::VekQuestManager::Create();
    this->gameServer->AttachManager(quests);
    const std::set<std::string> conditionClasses = {"IsQuestLocked", "IsQuestUnLocked", "IsQuestClosed",
                                                    "IsTaskLocked",  "IsTaskUnLocked",  "IsTaskClosed",
                                                    "IsSubTaskLocked", "IsSubTaskUnLocked", "IsSubTaskClosed"};
    const std::set<std::string> actionClasses = {"CloseQuest", "UnlockQuest",  "UnlockTask",
                                                 "UnlockSubTask", "CloseTask", "CloseSubTask"};
    // the value of "key=value" in a command text; ids hold no blanks
    const auto arg = [](const std::string& text, const std::string& key) -> std::string
    {
        const size_t at = text.find(" " + key + "=");
        if (std::string::npos == at)
        {
            return std::string();
        }
        const size_t begin = at + key.size() + 2;
        return text.substr(begin, text.find_first_of(" ;", begin) - begin);
    };
    int asked = 0;
    const std::pair<const char*, const char*> tables[] = {
        {"_Story_TaskOpenConditions", "ConditionContent"}, {"_Story_TaskCloseConditions", "ConditionContent"},
        {"_Story_DialogConditions", "ConditionContent"},   {"_Scripts_Conditions", "ConditionContent"},
        {"_Story_TaskOpenActions", "ActionContent"},       {"_Story_TaskCloseActions", "ActionContent"},
        {"_Story_DialogActions", "ActionContent"}};
    for (const auto& [table, column] : tables)
    {
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName(table);
        ASSERT_TRUE(reader->Open()) << table;
        for (int row = 0; row < reader->GetNumRows(); row++)
        {
            reader->SetToRow(row);
            const std::string content = reader->GetString(Attr::AttrId(column)).Get();
            // an action text may hold several commands
            size_t begin = 0;
            while (begin < content.size())
            {
                size_t end = content.find(';', begin);
                end = (std::string::npos == end) ? content.size() : end;
                std::string text = content.substr(begin, end - begin);
                begin = end + 1;
                text.erase(0, text.find_first_not_of(' '));
                const std::string name = text.substr(0, text.find(' '));
                SCOPED_TRACE(std::string(table) + " row " + std::to_string(row) + ": " + text);
                if (conditionClasses.count(name))
                {
                    const Ptr<Conditions::Condition> condition =
                        Conditions::Condition::CreateConditionFromString(text.c_str());
                    condition->Evaluate();
                    asked++;
                }
                else if (actionClasses.count(name))
                {
                    // asked, not run: the ids must name the quest's task (and sub-task)
                    std::string check = "IsQuestClosed quest=" + arg(text, "quest");
                    if (!arg(text, "subtask").empty())
                    {
                        check = "IsSubTaskLocked quest=" + arg(text, "quest") + " task=" + arg(text, "task") +
                                " subtask=" + arg(text, "subtask");
                    }
                    else if (!arg(text, "task").empty())
                    {
                        check = "IsTaskLocked quest=" + arg(text, "quest") + " task=" + arg(text, "task");
                    }
                    const Ptr<Conditions::Condition> condition =
                        Conditions::Condition::CreateConditionFromString(check.c_str());
                    condition->Evaluate();
                    asked++;
                }
            }
        }
        reader->Close();
    }
    EXPECT_EQ(6, asked) << "the sample's quest texts";
    this->gameServer->RemoveManager(quests);
}

// Every quest and task of the sample, read in every state the quest log lists tasks in (not begun,
// open, solved, failed), gives the log a text of its own for that state: never an empty one,
// never the framework's "No text available for current State: ..." line.
TEST_F(SampleItemsTest, EveryTaskOfTheSampleHasATextForEveryStateTheQuestLogListsItIn)
{
    this->categories->LoadInstances("cottage");
    this->pcs->SetPcEntity(this->Live("Tobin"));
    int tasks = 0;
    for (const char* state : {"locked", "unlocked", "closed", "failed"})
    {
        SCOPED_TRACE(state);
        Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
        const std::string sql = std::string("UPDATE _Story_Tasks SET TaskState = '") + state + "'";
        ASSERT_TRUE(cmd->CompileAndExecute(this->server->GetDatabase(), sql.c_str(), 0)) << cmd->GetError().Get();
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName(Story::Task::TasksTable);
        ASSERT_TRUE(reader->Open());
        tasks = reader->GetNumRows();
        for (int row = 0; row < reader->GetNumRows(); row++)
        {
            reader->SetToRow(row);
            Ptr<Story::Task> task = Story::Task::Create();
            task->Load(reader);
            SCOPED_TRACE(task->GetId().Get());
            ASSERT_EQ(Story::Task::StringToState(state), task->GetState());
            const std::string text = task->GetCurrentText().Get();
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(std::string::npos, text.find("No text available")) << text;
        }
        reader->Close();
    }
    EXPECT_EQ(5, tasks) << "the two quests and the garden gate's three tasks";
}

TEST_F(SampleItemsTest, TheRustyKeyOnTheGateAnswersNotYetThenStillNot)
{
    this->Use("GardenGate", "Rusty Key");
    EXPECT_STREQ("Not yet. The key is far too rusty to turn: it wants a drop of oil first.", this->off->GetText().Get());
    this->Use("Rusty Key", "GardenGate");
    EXPECT_STREQ("Still not. It needs oil first.", this->off->GetText().Get());
    this->Use("Rusty Key", "GardenGate");
    EXPECT_STREQ("Still not. It needs oil first.", this->off->GetText().Get());
    EXPECT_FALSE(this->combiner->IsCombineActive());
}

TEST_F(SampleItemsTest, EveryFailureAnswerHasItsTextAndItsCue)
{
    zLocaleServer* locale = static_cast<zLocaleServer*>(this->ks->New("zlocaleserver", "/sys/servers/locale"));
    ASSERT_TRUE(locale->Open());
    zFileServer2::Instance()->SetAssign("tables", BRINHOLT_DATA_DIR "/export/tables");
    locale->AddLocaleTable("tables:locale.xml", "Text");
    zRoot* resources = this->ks->Lookup("/sys/servers/resource") ? nullptr
                                                                  : this->ks->New("zresourceserver", "/sys/servers/resource");
    zXACTSoundServer3* sounds =
        static_cast<zXACTSoundServer3*>(this->ks->New("zxactsoundserver3", "/sys/servers/audio"));
    Ptr<Audio::Server> audio = Audio::Server::Create();
    audio->LoadGlobalSettings("export:audio/global.xgs");
    ASSERT_TRUE(audio->Open());
    audio->LoadSoundBank("export:audio/sample.xsb");
    for (int n = 1; n <= 12; n++)
    {
        const std::string id = "combineConditionFailed" + std::to_string(n);
        SCOPED_TRACE(id);
        const std::string text = locale->GetLocaleText(id.c_str()).Get();
        EXPECT_EQ(std::string::npos, text.find("LOCALIZE")) << text;
        zXACTSoundBank* bank = nullptr;
        uint16_t cue = 0;
        EXPECT_TRUE(sounds->FindCue((id + "Sound").c_str(), bank, cue));
    }
    // a pair that makes nothing answers one of the first ten, in words
    zRandom::Seed(3);
    const int n = Managers::VekCombineManager::RandomRoll{1, 10, 0}.Roll();
    zRandom::Seed(3);
    this->Use("Oil Can", "GardenGate");
    EXPECT_EQ(locale->GetLocaleText(zString("combineConditionFailed") + zString::FromInt(n)),
              this->off->GetText());
    audio->Close();
    audio = 0;
    sounds->Release();
    if (resources)
    {
        resources->Release();
    }
    locale->Release();
}
}

namespace
{
// Each item hangs its own picture at the mouse while it is held: the rusty and the oiled key,
// which look alike in the world, can be told apart at the cursor. Every row of the item tables
// names a texture file of the data folder that the cursor's label can show (a name that is no
// texture file showed a white square).
TEST_F(SampleItemsTest, EachItemHasItsOwnMouseCursorSoHidingTheHeldOneEndsTheCombination)
{
    const Attr::AttrId mouseCursor("MouseCursor");
    zFileServer2* files = zFileServer2::Instance();
    // the program's assign of the textures (scripts:startup.tcl)
    files->SetAssign("textures", "export:textures/");
    std::set<std::string> carriedCursors;
    int rows = 0;
    for (const char* table : {"_Template_Item", "_Instance_Item"})
    {
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName(table);
        ASSERT_TRUE(reader->Open());
        for (int i = 0; i < reader->GetNumRows(); i++)
        {
            reader->SetToRow(i);
            const zString id = reader->GetString(Attr::Id);
            const zString cursor = reader->GetString(mouseCursor);
            SCOPED_TRACE(std::string(table) + " " + id.Get() + ": " + cursor.Get());
            rows++;
            EXPECT_STREQ("dds", cursor.GetExtension().Get()) << "the texture loader reads dds files only";
            EXPECT_TRUE(files->FileExists(cursor)) << "the picture is in the data folder";
            if (std::string("_Template_Item") == table)
            {
                EXPECT_TRUE(carriedCursors.insert(cursor.Get()).second) << "each item its own picture";
            }
        }
        reader->Close();
    }
    EXPECT_GE(rows, 12) << "both tables read";

    this->categories->LoadInstances("cottage");
    Ptr<Game::Entity> can = this->Live("Oil Can");
    Ptr<Game::Entity> key = this->Live("Rusty Key");
    EXPECT_STREQ("textures:inventory_items/oilcan_selected.dds", can->GetString(mouseCursor).Get());
    this->inventory->AddItem(can);
    this->inventory->AddItem(key);
    this->cursor->SetItemCursor(key->GetString(mouseCursor));
    this->inventory->SelectItem("Rusty Key");
    this->combiner->StartCombine("Rusty Key");
    Ptr<Actions::Action>(Actions::Action::CreateActionFromString("HideInventoryItem item=\"Oil Can\""))->Execute();
    EXPECT_TRUE(this->combiner->IsCombineActive()) << "the oil can is not the one held";
    Ptr<Actions::Action>(Actions::Action::CreateActionFromString("HideInventoryItem item=\"Rusty Key\""))->Execute();
    EXPECT_FALSE(this->combiner->IsCombineActive());
    EXPECT_FALSE(this->cursor->IsItemCursorActive());
    EXPECT_EQ(-1, this->inventory->GetSelectedIndex());
    EXPECT_TRUE(this->inventory->IsInInventory(key)) << "hidden, still carried";
}
}
