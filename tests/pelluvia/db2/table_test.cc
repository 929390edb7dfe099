/*
 * Exercises the database table and its columns on the fake backend: the primary column, the
 * committed flag, the datasets a table creates, the life of a connection and the misuse that stops
 * the program. Tables come from MakeTable or, where the base class itself is wanted, straight from
 * new. A test that connects a table opens the database first and closes it only once the table has
 * let go of it.
 */
#include "db2/table.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "fakebackendtest.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Db2Test;

namespace
{
class TableTest : public FakeBackendTest
{
};

TEST_F(TableTest, ALaterPrimaryColumnReplacesTheEarlierOne)
{
    Ptr<FakeTable> table = this->MakeTable("Items");
    EXPECT_FALSE(table->HasPrimaryColumn());
    table->AddColumn(Db2::Column(Attr::Guid, Db2::Column::Primary));
    table->AddColumn(Db2::Column(Attr::Name, Db2::Column::Default));
    // Guid was the primary column until this call. Only the role moves on: the earlier column
    // stays in the table, so three columns are counted below.
    table->AddColumn(Db2::Column(Attr::Id, Db2::Column::Primary));
    ASSERT_TRUE(table->HasPrimaryColumn());
    EXPECT_TRUE(table->GetPrimaryColumn().GetAttrId() == Attr::AttrId(Attr::Id));
    EXPECT_EQ(3, table->GetNumColumns());
    EXPECT_TRUE(table->HasColumn(Attr::Name));
    EXPECT_FALSE(table->HasColumn(Attr::Transform));
    // The change is made through the column found by id and read back by index. Name was added
    // second, so it sits at index 1.
    table->GetColumn(Attr::Name).SetType(Db2::Column::Indexed);
    EXPECT_EQ(Db2::Column::Indexed, table->GetColumn(1).GetType());
}

TEST_F(TableTest, AColumnAddedAfterTheLayoutIsUncommittedUntilWritten)
{
    Ptr<FakeTable> table = this->MakeTable("Items");
    EXPECT_FALSE(table->HasUncommittedColumns());
    Db2::Column read(Attr::Name, Db2::Column::Default);
    read.SetCommitted(true);
    table->AddColumn(read);
    EXPECT_FALSE(table->HasUncommittedColumns());
    table->AddColumn(Db2::Column(Attr::Time, Db2::Column::Default));
    EXPECT_TRUE(table->HasUncommittedColumns());
    // Time was the only column still uncommitted, so marking it turns the table's answer back to
    // false.
    table->GetColumn(Attr::Time).SetCommitted(true);
    EXPECT_FALSE(table->HasUncommittedColumns());
}

TEST_F(TableTest, CreateDatasetMakesADatasetOfTheFactoryOverThisTable)
{
    Ptr<FakeTable> table = this->MakeTable("Items");
    Ptr<Db2::Dataset> dataset = table->CreateDataset();
    EXPECT_NE(nullptr, dynamic_cast<FakeDataset*>(dataset.get()));
    EXPECT_EQ(table.get(), dataset->GetTable());
}

TEST_F(TableTest, DestroyingAConnectedTableDisconnectsIt)
{
    Ptr<FakeDatabase> db = this->OpenDatabase();
    // Taken before the connection, since others already hold the database; only the difference of
    // one counts.
    int before = db->GetRefCount();
    {
        // No Disconnect is called: the table's end of life alone has to give the database
        // reference back.
        Ptr<Db2::Table> table = new Db2::Table;
        table->Connect(db, Db2::Table::AssumeExists, false);
        EXPECT_EQ(before + 1, db->GetRefCount());
    }
    EXPECT_EQ(before, db->GetRefCount());
    db->Close();
}

TEST_F(TableTest, MisuseIsFatal)
{
    Ptr<FakeTable> table = this->MakeTable("Items");
    Ptr<Db2::ValueTable> values = Db2::Factory::Instance()->CreateValueTable();
    table->SetValueTable(values);
    // Setting the very same value table again is fatal too, because the slot must be empty first.
    EXPECT_ENGINE_DEATH(table->SetValueTable(values),
                        testenv::AssertionRegex("!this->valueTable.isvalid()", "db2/table.cc"));
    table->ReleaseValueTable();
    EXPECT_ENGINE_DEATH(table->ReleaseValueTable(), testenv::AssertionRegex("this->valueTable.isvalid()", "db2/table.cc"));
    EXPECT_ENGINE_DEATH(table->Disconnect(false), testenv::AssertionRegex("this->isConnected", "db2/table.cc"));
    EXPECT_ENGINE_DEATH(table->GetPrimaryColumn(),
                        testenv::AssertionRegex("InvalidIndex != this->primaryColumnIndex", "db2/table.h"));
    EXPECT_ENGINE_DEATH(table->GetColumn(Attr::Name), testenv::AssertionRegex("this->HasColumn(id)", "db2/table.cc"));
    Ptr<FakeDatabase> db = this->OpenDatabase();
    // This connection is real, so that the second attempt finds the table connected.
    table->Connect(db, Db2::Table::AssumeExists, false);
    EXPECT_ENGINE_DEATH(table->Connect(db, Db2::Table::AssumeExists, false),
                        testenv::AssertionRegex("!this->isConnected", "db2/table.cc"));
    table->Disconnect(false);
    db->Close();
}

TEST_F(TableTest, TheBaseCannotCommit)
{
    Ptr<Db2::Table> table = new Db2::Table;
    EXPECT_ENGINE_DEATH(table->CommitChanges(true, true), testenv::EscapeRegex("Db2::Table::CommitChanges() called!"));
    EXPECT_ENGINE_DEATH(table->CommitUncommittedColumns(),
                        testenv::EscapeRegex("Db2::Table::CommitUncommittedColumns() called!"));
    EXPECT_ENGINE_DEATH(table->CommitDeletedRows(), testenv::EscapeRegex("Db2::Table::CommitDeletedRows() called!"));
}
}
