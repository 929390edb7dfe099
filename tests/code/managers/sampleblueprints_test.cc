// The sample's blueprints with the game's classes, as the program builds them: the framework's
// own tests stand in for the game's properties the blueprints name (they cannot see them), so
// here every property of every blueprint is built for real.
#include <gtest/gtest.h>

#include <string>

#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "foundation/factory.h"
#include "managers/factorymanager.h"
#include "msg/item/canpickup.h"
#include "properties/audio/groundtypesoundproperty.h"
#include "properties/item/portable.h"
#include "pelluvia/managers/samplegameworld.h"

namespace
{
class SampleBluePrintsTest : public sampletest::SampleGameWorldTest
{
protected:
    void SetUp() override
    {
        sampletest::SampleGameWorldTest::SetUp();
        zFileServer2::Instance()->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
        this->factory = Managers::FactoryManager::Create();
        this->gameServer->AttachManager(this->factory);
    }
    void TearDown() override
    {
        this->entities->RemoveAllEntities();
        this->gameServer->RemoveManager(this->factory);
        this->factory = 0;
        sampletest::SampleGameWorldTest::TearDown();
    }

    Ptr<Managers::FactoryManager> factory;
};

TEST_F(SampleBluePrintsTest, EveryPropertyTheBluePrintsNameIsBuiltAsItsOwnClass)
{
    ASSERT_GT(this->factory->GetNumBluePrints(), 0);
    for (int i = 0; i < this->factory->GetNumBluePrints(); i++)
    {
        const Managers::FactoryManager::BluePrint& bluePrint = this->factory->GetBluePrintAt(i);
        for (int p = 0; p < bluePrint.properties.Size(); p++)
        {
            SCOPED_TRACE(std::string(bluePrint.type.Get()) + ": " + bluePrint.properties[p].Get());
            zString className("Properties::");
            className.Append(bluePrint.properties[p]);
            ASSERT_TRUE(Foundation::Factory::Instance()->ClassExists(className));
            Ptr<Game::Property> property = this->factory->CreateProperty(bluePrint.properties[p]);
            ASSERT_TRUE(property.isvalid());
            EXPECT_EQ(className, property->GetRtti()->GetName());
        }
    }
}

// Tobin of the cottage, built from his blueprint, finds the ground under his feet with the game's
// ground property; the cottage's floor is a ground of wood
TEST_F(SampleBluePrintsTest, TobinIsBuiltWithTheGroundPropertyAndTheCottagesFloorIsWood)
{
    this->categories->LoadInstances("cottage");
    for (const char* category : {"PC", "GroundMeshes"})
    {
        Db2::ValueTable* rows = this->categories->GetInstanceTable(category);
        ASSERT_EQ(1, rows->GetNumRows()) << category;
        // asleep: the bodies of the live pool want a physics level this test has not
        this->entities->AttachEntity(
            this->factory->CreateEntityByCategory(category, rows, 0, Game::Entity::SleepingPool));
    }
    Game::Entity* tobin = this->entities->GetEntityByName("Tobin", false);
    ASSERT_NE(nullptr, tobin);
    EXPECT_NE(nullptr, tobin->FindProperty(Properties::GroundTypeSoundProperty::RTTI));
    Game::Entity* floor = this->entities->GetEntityByName("cottage_floor", false);
    ASSERT_NE(nullptr, floor);
    EXPECT_EQ(zString(Properties::GroundTypeSoundProperty::GroundCategory), floor->GetCategory());
    EXPECT_STREQ("wood", floor->GetString(Attr::GroundTypeName).Get());
}
}

namespace
{
// The cottage's items are built portable: the oil can on the table may be taken
TEST_F(SampleBluePrintsTest, TheCottagesItemsAreBuiltPortable)
{
    this->categories->LoadInstances("cottage");
    Db2::ValueTable* rows = this->categories->GetInstanceTable("Item");
    ASSERT_GT(rows->GetNumRows(), 0);
    for (int row = 0; row < rows->GetNumRows(); row++)
    {
        this->entities->AttachEntity(
            this->factory->CreateEntityByCategory("Item", rows, row, Game::Entity::SleepingPool));
    }
    Game::Entity* can = this->entities->GetEntityByName("Oil Can", false);
    ASSERT_NE(nullptr, can);
    EXPECT_NE(nullptr, can->FindProperty(Properties::Portable::RTTI));
    Ptr<Message::CanPickUp> ask = Message::CanPickUp::Create();
    can->HandleMessage(ask);
    EXPECT_TRUE(ask->GetResult()) << "lying on the table, not carried";
}
}
