/*
 * Checks the object factory of the database layer and the type records of its classes. The base
 * factory makes the objects that need no engine and stops the program for the others, which a
 * backend must supply. The factory is a singleton whose lifetime is that of its references, so
 * each test that needs one creates it and holds it in a Ptr. These tests use no fixture, because a
 * factory made elsewhere would make Create fail.
 */
#include "db2/factory.h"

#include <gtest/gtest.h>

#include "db2/command.h"
#include "db2/database.h"
#include "db2/dataset.h"
#include "db2/filterset.h"
#include "db2/reader.h"
#include "db2/relation.h"
#include "db2/server.h"
#include "db2/sqlite3database.h"
#include "db2/sqlite3dataset.h"
#include "db2/sqlite3factory.h"
#include "db2/sqlite3table.h"
#include "db2/table.h"
#include "db2/valuetable.h"
#include "db2/writer.h"
#include "foundation/factory.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
TEST(Db2FactoryTest, TheBaseMakesRelationsReadersWritersAndValueTables)
{
    Ptr<Db2::Factory> factory = Db2::Factory::Create();
    ASSERT_EQ(factory.get(), Db2::Factory::Instance());
    EXPECT_TRUE(factory->CreateReader()->IsInstanceOf(Db2::Reader::RTTI));
    EXPECT_TRUE(factory->CreateWriter()->IsInstanceOf(Db2::Writer::RTTI));
    Ptr<Db2::ValueTable> values = factory->CreateValueTable();
    EXPECT_TRUE(values->IsA(Attr::AttributeTable::RTTI));
    EXPECT_EQ(0, values->GetNumColumns());
    Ptr<Db2::Relation> relation = factory->CreateRelation();
    // The index is stored next to the object and comes back as given.
    relation->SetFirst(values, 3);
    EXPECT_EQ(values.get(), relation->GetFirstObject());
    EXPECT_EQ(3, relation->GetFirstIndex());
    // Drops the last reference. The factory's end clears the singleton, while the values and the
    // relation it made live on.
    factory = 0;
    EXPECT_FALSE(Db2::Factory::HasInstance());
}

TEST(Db2FactoryTest, TheLayersClassesHaveRecordsWithTheirParentsAndAreNotMadeByName)
{
    // One expected record: the class's type information, its full name and the name of its direct
    // parent.
    struct Row
    {
        const Foundation::Rtti* rtti;
        const char* name;
        const char* parent;
    };
    // Parents are direct ones: ValueTable names AttributeTable and not RefCounted, and the Sqlite3
    // classes name their Db2 base. A new class of the layer needs a row here to be covered.
    const Row rows[] = {
        {&Attr::AttributeTable::RTTI, "Attr::AttributeTable", "Foundation::RefCounted"},
        {&Db2::ValueTable::RTTI, "Db2::ValueTable", "Attr::AttributeTable"},
        {&Db2::Factory::RTTI, "Db2::Factory", "Foundation::RefCounted"},
        {&Db2::Database::RTTI, "Db2::Database", "Foundation::RefCounted"},
        {&Db2::Table::RTTI, "Db2::Table", "Foundation::RefCounted"},
        {&Db2::Dataset::RTTI, "Db2::Dataset", "Foundation::RefCounted"},
        {&Db2::FilterSet::RTTI, "Db2::FilterSet", "Foundation::RefCounted"},
        {&Db2::Relation::RTTI, "Db2::Relation", "Foundation::RefCounted"},
        {&Db2::Reader::RTTI, "Db2::Reader", "Foundation::RefCounted"},
        {&Db2::Writer::RTTI, "Db2::Writer", "Foundation::RefCounted"},
        {&Db2::Server::RTTI, "Db2::Server", "Foundation::RefCounted"},
        {&Db2::Sqlite3Factory::RTTI, "Db2::Sqlite3Factory", "Db2::Factory"},
        {&Db2::Sqlite3Database::RTTI, "Db2::Sqlite3Database", "Db2::Database"},
        {&Db2::Sqlite3Table::RTTI, "Db2::Sqlite3Table", "Db2::Table"},
        {&Db2::Sqlite3Dataset::RTTI, "Db2::Sqlite3Dataset", "Db2::Dataset"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Having a type record does not put a class into the general object factory; these are
        // made by the database factory instead.
        EXPECT_FALSE(Foundation::Factory::Instance()->ClassExists(row.name)) << "no data names a database class";
        EXPECT_STREQ(row.name, row.rtti->GetName().Get());
        // Fatal on null, because the next line reads the parent's name.
        ASSERT_NE(nullptr, row.rtti->GetParent());
        EXPECT_STREQ(row.parent, row.rtti->GetParent()->GetName().Get());
    }
}

TEST(Db2FactoryDeathTest, TheBaseStopsWhenAskedForAnEngineObject)
{
    // Must be held for the whole test: the calls below have to fail in the base methods and not
    // for lack of a factory.
    Ptr<Db2::Factory> factory = Db2::Factory::Create();
    EXPECT_ENGINE_DEATH(factory->CreateTable(), testenv::EscapeRegex("Db2::Factory::CreateTable() called!"));
    EXPECT_ENGINE_DEATH(factory->CreateDatabase(), testenv::EscapeRegex("Db2::Factory::CreateDatabase() called!"));
    EXPECT_ENGINE_DEATH(factory->CreateCommand(), testenv::EscapeRegex("Db2::Factory::CreateCommand() called!"));
    EXPECT_ENGINE_DEATH(factory->CreateDataset(), testenv::EscapeRegex("Db2::Factory::CreateDataset() called!"));
    EXPECT_ENGINE_DEATH(factory->CreateFilterSet(), testenv::EscapeRegex("Db2::Factory::CreateFilterSet() called!"));
}

TEST(Db2FactoryDeathTest, OneFactoryAtATime)
{
    // Asked before any factory exists. Instance does not create one on demand, so it is fatal, and
    // HasInstance is the way to ask first.
    EXPECT_ENGINE_DEATH(Db2::Factory::Instance(), testenv::AssertionRegex("0 != Singleton", "db2/factory.cc"));
    Ptr<Db2::Factory> factory = Db2::Factory::Create();
    EXPECT_ENGINE_DEATH(Db2::Factory::Create(), testenv::AssertionRegex("0 == Singleton", "db2/factory.cc"));
}
}
