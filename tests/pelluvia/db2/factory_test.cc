#include "db2/factory.h"

#include <gtest/gtest.h>

#include "db2/command.h"
#include "db2/database.h"
#include "db2/dataset.h"
#include "db2/filterset.h"
#include "db2/relation.h"
#include "db2/table.h"
#include "db2/valuetable.h"
#include "foundation/factory.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
TEST(Db2FactoryTest, TheBaseMakesRelationsAndValueTables)
{
    Ptr<Db2::Factory> factory = Db2::Factory::Create();
    ASSERT_EQ(factory.get(), Db2::Factory::Instance());
    Ptr<Db2::ValueTable> values = factory->CreateValueTable();
    EXPECT_TRUE(values->IsA(Attr::AttributeTable::RTTI));
    EXPECT_EQ(0, values->GetNumColumns());
    Ptr<Db2::Relation> relation = factory->CreateRelation();
    relation->SetFirst(values, 3);
    EXPECT_EQ(values.get(), relation->GetFirstObject());
    EXPECT_EQ(3, relation->GetFirstIndex());
    factory = 0;
    EXPECT_FALSE(Db2::Factory::HasInstance());
}

TEST(Db2FactoryTest, TheLayersClassesAreRegisteredUnderTheirNamesWithTheirParents)
{
    struct Row
    {
        const char* name;
        const char* parent;
    };
    const Row rows[] = {
        {"Attr::AttributeTable", "Foundation::RefCounted"}, {"Db2::ValueTable", "Attr::AttributeTable"},
        {"Db2::Factory", "Foundation::RefCounted"},         {"Db2::Database", "Foundation::RefCounted"},
        {"Db2::Table", "Foundation::RefCounted"},           {"Db2::Dataset", "Foundation::RefCounted"},
        {"Db2::FilterSet", "Foundation::RefCounted"},       {"Db2::Relation", "Foundation::RefCounted"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(Foundation::Factory::Instance()->ClassExists(row.name));
    }
    EXPECT_EQ(&Attr::AttributeTable::RTTI, Db2::ValueTable::RTTI.GetParent());
    EXPECT_STREQ("Db2::ValueTable", Db2::ValueTable::RTTI.GetName().Get());
}

TEST(Db2FactoryDeathTest, TheBaseStopsWhenAskedForAnEngineObject)
{
    Ptr<Db2::Factory> factory = Db2::Factory::Create();
    EXPECT_ENGINE_DEATH(factory->CreateTable(), testenv::EscapeRegex("Db2::Factory::CreateTable() called!"));
    EXPECT_ENGINE_DEATH(factory->CreateDatabase(), testenv::EscapeRegex("Db2::Factory::CreateDatabase() called!"));
    EXPECT_ENGINE_DEATH(factory->CreateCommand(), testenv::EscapeRegex("Db2::Factory::CreateCommand() called!"));
    EXPECT_ENGINE_DEATH(factory->CreateDataset(), testenv::EscapeRegex("Db2::Factory::CreateDataset() called!"));
    EXPECT_ENGINE_DEATH(factory->CreateFilterSet(), testenv::EscapeRegex("Db2::Factory::CreateFilterSet() called!"));
}

TEST(Db2FactoryDeathTest, OneFactoryAtATime)
{
    EXPECT_ENGINE_DEATH(Db2::Factory::Instance(), testenv::AssertionRegex("0 != Singleton", "db2/factory.cc"));
    Ptr<Db2::Factory> factory = Db2::Factory::Create();
    EXPECT_ENGINE_DEATH(Db2::Factory::Create(), testenv::AssertionRegex("0 == Singleton", "db2/factory.cc"));
}
}
