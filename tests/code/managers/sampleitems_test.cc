// The sample world's items, read from the built data folder as the program reads them: their
// inventory columns, the scripts that take the oil can and the rusty key, and their combination,
// run on the cottage with the rusty key and the garden gate brought along: the rusty key is used
// up, the oiled key made in the inventory, and the gate's hotspot lights up.
#include <gtest/gtest.h>

#include "actions/actionlist.h"
#include "actions/inventory/pickup.h"
#include "actions/inventory/setcombineable.h"
#include "actions/interaction/combine.h"
#include "attr/frameworkattributes.h"
#include "db2/reader.h"
#include "file/zfileserver2.h"
#include "game/server.h"
#include "itemtestclasses.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/scripttemplatemanager.h"
#include "managers/story/vekoffmanager.h"
#include "pelluvia/db2/serverfixture.h"
#include "pelluvia/managers/entityworld.h"
#include "properties/interaction/hotspotproperty.h"
#include "recordingconsole.h"
#include "pelluvia/managers/samplegameworld.h"

namespace
{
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
        this->combiner = Managers::VekCombineManager::Create();
        this->combiner->OnLoad();
    }
    void TearDown() override
    {
        this->combiner = 0;
        this->cursor = 0;
        this->pcs = 0;
        this->inventory = 0;
        this->off = 0;
        this->console = 0;
        this->factory = 0;
        sampletest::SampleGameWorldTest::TearDown();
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

TEST_F(SampleItemsTest, OilingTheKeyUsesItUpMakesTheOiledKeyAndLightsTheGatesHotspot)
{
    this->categories->LoadInstances("cottage");
    Game::Entity* tobin = this->Live("Tobin");
    this->pcs->SetPcEntity(tobin);
    Ptr<Game::Entity> can = this->Live("Oil Can");
    Ptr<Game::Entity> key = this->Live("Rusty Key");
    Ptr<Game::Entity> gate = this->Live("GardenGate");
    EXPECT_FALSE(gate->GetBool(Attr::ShowHotspot)) << "dark until the key is oiled";
    this->inventory->AddItem(can);
    this->inventory->AddItem(key);

    this->cursor->SetItemCursor("Oil Can");
    this->combiner->StartCombine("Oil Can");
    this->combiner->SetCombineTarget("Rusty Key");
    Ptr<Actions::Combine> combine = Actions::Combine::Create();
    combine->SetEntity(key);
    this->combiner->HandleMessage(combine);
    this->gameServer->OnFrame();

    EXPECT_FALSE(this->inventory->IsInInventory(key));
    EXPECT_FALSE(key->IsActive()) << "used up";
    EXPECT_TRUE(this->inventory->IsInInventory(can));
    Game::Entity* oiled = this->inventory->FindItemByName("Oiled Key");
    ASSERT_NE(nullptr, oiled);
    EXPECT_STREQ("oiled_key", oiled->GetString(Attr::Id).Get());
    EXPECT_TRUE(gate->GetBool(Attr::ShowHotspot));
    Properties::HotspotProperty* hotspot =
        static_cast<Properties::HotspotProperty*>(gate->FindProperty(Properties::HotspotProperty::RTTI));
    ASSERT_NE(nullptr, hotspot);
    EXPECT_TRUE(hotspot->GetShowHotspot());
    EXPECT_STREQ("A few drops of oil, and the key turns again.", this->off->GetText().Get());
    EXPECT_FALSE(this->combiner->IsCombineActive());
}
}
