/*
 * Checks what a dataset does by itself between a table and a value table, without a database
 * engine. A dataset gets its filter and values from the factory, is given a table, and lends its
 * values to that table from Connect to Disconnect. Querying and committing belong to the backends,
 * so the base versions are fatal.
 */
#include "db2/dataset.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "fakebackendtest.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Db2Test;

namespace
{
class DatasetTest : public FakeBackendTest
{
};

TEST_F(DatasetTest, ADatasetGetsItsFilterAndValuesFromTheFactory)
{
    Ptr<Db2::Dataset> dataset = Db2::Factory::Instance()->CreateDataset();
    // The cast succeeds for the fake's own class alone, which shows that the filter came from the
    // installed factory.
    EXPECT_NE(nullptr, dynamic_cast<FakeFilterSet*>(dataset->GetFilter()));
    ASSERT_NE(nullptr, dataset->GetValueTable());
    EXPECT_TRUE(dataset->GetValueTable()->IsInstanceOf(Db2::ValueTable::RTTI));
    EXPECT_FALSE(dataset->IsConnected());
}

TEST_F(DatasetTest, ConnectHandsTheValuesToTheTableForOneOperation)
{
    Ptr<FakeTable> table = this->MakeTable("Items");
    Ptr<Db2::Dataset> dataset = table->CreateDataset();
    dataset->Connect();
    EXPECT_TRUE(dataset->IsConnected());
    // The same object, not a copy: what the table reads goes straight into the dataset's values.
    EXPECT_EQ(dataset->GetValueTable(), table->GetValueTable());
    dataset->Disconnect();
    EXPECT_FALSE(dataset->IsConnected());
    EXPECT_EQ(nullptr, table->GetValueTable());
}

TEST_F(DatasetTest, TableColumnsAreAddedAsTheyAreAndOwnColumnsAsNew)
{
    Ptr<FakeTable> table = this->MakeTable("Items");
    table->AddColumn(Db2::Column(Attr::Guid, Db2::Column::Primary));
    table->AddColumn(Db2::Column(Attr::Name, Db2::Column::Default));
    Ptr<Db2::Dataset> dataset = table->CreateDataset();
    dataset->AddColumn(Attr::Time);
    // Name is also a column of the table, so the later bulk add must not list it twice.
    dataset->AddColumn(Attr::Name);
    dataset->AddAllTableColumns();
    // The second call must change nothing. Time and Name are already at 0 and 1, so the table
    // contributes Guid at 2 and the count stays at 3.
    dataset->AddAllTableColumns();
    Db2::ValueTable* values = dataset->GetValueTable();
    ASSERT_EQ(3, values->GetNumColumns());
    EXPECT_TRUE(values->GetColumnId(0) == Attr::AttrId(Attr::Time));
    EXPECT_TRUE(values->GetColumnId(1) == Attr::AttrId(Attr::Name));
    EXPECT_TRUE(values->GetColumnId(2) == Attr::AttrId(Attr::Guid));
    // only the dataset's own columns count as new
    ASSERT_EQ(2, values->GetNewColumnIndices().Size());
    EXPECT_EQ(0, values->GetNewColumnIndices()[0]);
    EXPECT_EQ(1, values->GetNewColumnIndices()[1]);
}

TEST_F(DatasetTest, MisuseAndTheBaseOperationsAreFatal)
{
    // Made by the factory and not by a table, so it has no table until SetTable is called.
    Ptr<Db2::Dataset> dataset = Db2::Factory::Instance()->CreateDataset();
    EXPECT_ENGINE_DEATH(dataset->Connect(), testenv::AssertionRegex("this->table.isvalid()", "db2/dataset.cc"));
    EXPECT_ENGINE_DEATH(dataset->Disconnect(), testenv::AssertionRegex("this->IsConnected()", "db2/dataset.cc"));
    EXPECT_ENGINE_DEATH(dataset->AddAllTableColumns(), testenv::AssertionRegex("this->table.isvalid()", "db2/dataset.cc"));
    EXPECT_ENGINE_DEATH(dataset->PerformQuery(false), testenv::EscapeRegex("Db2::Dataset::PerformQuery() called!"));
    EXPECT_ENGINE_DEATH(dataset->CommitChanges(true), testenv::EscapeRegex("Db2::Dataset::CommitChanges() called!"));
    EXPECT_ENGINE_DEATH(dataset->CommitDeletedRows(), testenv::EscapeRegex("Db2::Dataset::CommitDeletedRows() called!"));

    Ptr<FakeTable> table = this->MakeTable("Items");
    dataset->SetTable(table);
    dataset->Connect();
    EXPECT_ENGINE_DEATH(dataset->Connect(), testenv::AssertionRegex("!this->IsConnected()", "db2/dataset.cc"));
    // Clearing the last reference while connected is fatal too, which is why the test disconnects
    // before it ends.
    EXPECT_ENGINE_DEATH(dataset = 0, testenv::AssertionRegex("!this->IsConnected()", "db2/dataset.cc"));
    dataset->Disconnect();
}

// A plain TEST without the fixture, so no factory exists when the dataset asks for its filter and
// values.
TEST(DatasetDeathTest, ADatasetNeedsAFactory)
{
    EXPECT_ENGINE_DEATH(Db2::Dataset::Create(), testenv::AssertionRegex("0 != Singleton", "db2/factory.cc"));
}
}
