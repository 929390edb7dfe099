/*
 * Checks how a dataset turns its columns and filter into a SELECT, fills its value table from the
 * result and passes new columns on to its table. The fixture writes three rows to a database file
 * and builds the table object by hand, so the tests start from a connected table that matches the
 * file. A test gets its dataset from that table, adds columns or filter checks, runs the query and
 * reads the rows from the dataset's value table. The last test checks the factory that makes the
 * objects.
 */
#include "db2/sqlite3dataset.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "corvane2/kernel/kernelfixture.h"
#include "db2/filterset.h"
#include "db2/sqlite3command.h"
#include "db2/sqlite3database.h"
#include "db2/sqlite3factory.h"
#include "db2/table.h"
#include "db2/valuetable.h"
#include "file/zfileserver2.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
// the SQLite factory, a database with the table T (P, Q) and a table object describing it
class Sqlite3DatasetTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        kerneltest::KernelTest::SetUp();
        // The factory comes first: Db2::Factory::Instance() returns this object, and the calls
        // below go through it to get SQLite classes.
        this->factory = Db2::Sqlite3Factory::Create();
        zFileServer2::Instance()->SetAssign("tst", testenv::MakeTempDir("dataset").c_str());
        Ptr<Db2::Database> created = Db2::Factory::Instance()->CreateDatabase();
        this->db = static_cast<Db2::Sqlite3Database*>(created.get());
        this->db->SetFilename("tst:dataset.db4");
        this->db->SetAccessMode(Db2::Database::ReadWriteCreate);
        ASSERT_TRUE(this->db->Open());
        Ptr<Db2::Command> cmd = Db2::Factory::Instance()->CreateCommand();
        ASSERT_TRUE(cmd->CompileAndExecute(this->db, "CREATE TABLE T (\"AnimIndex\" INTEGER, \"Name\" TEXT)", nullptr));
        // Two rows share the value 5, so a filter on it has to return both and skip the one
        // between them.
        ASSERT_TRUE(cmd->CompileAndExecute(
            this->db, "INSERT INTO T VALUES (5, 'Tobin'), (6, 'Mara'), (5, 'Odelie')", nullptr));
        // the table's layout, as reading it from the file would give it
        this->table = new Db2::Table;
        this->table->SetName("T");
        for (const Attr::AttrId& id : {Attr::AttrId(Attr::AnimIndex), Attr::AttrId(Attr::Name)})
        {
            Db2::Column column(id, Db2::Column::Default);
            // Both columns are in the file already; left uncommitted, they would count as columns
            // still to be written.
            column.SetCommitted(true);
            this->table->AddColumn(column);
        }
        this->table->Connect(this->db, Db2::Table::AssumeExists, false);
    }
    void TearDown() override
    {
        // The order is the reverse of the setup: the table lets go of the database before it
        // closes, and the factory goes last.
        this->table->Disconnect(false);
        this->table = 0;
        this->db->Close();
        this->db = 0;
        this->factory = 0;
        kerneltest::KernelTest::TearDown();
    }

    Ptr<Db2::Sqlite3Factory> factory;
    Ptr<Db2::Sqlite3Database> db;
    Ptr<Db2::Table> table;
};

TEST_F(Sqlite3DatasetTest, AFilterOnPGivesTheQueryWithTheQuotedColumnsAndOneWildcard)
{
    Ptr<Db2::Dataset> dataset = this->table->CreateDataset();
    dataset->AddAllTableColumns();
    dataset->GetFilter()->AddEqualCheck(Attr::Attribute(Attr::AnimIndex, 5));
    EXPECT_STREQ("SELECT \"AnimIndex\",\"Name\" FROM T WHERE AnimIndex==?",
                 static_cast<Db2::Sqlite3Dataset*>(dataset.get())->BuildQuery().Get());
    dataset->PerformQuery(false);
    Db2::ValueTable* values = dataset->GetValueTable();
    ASSERT_EQ(2, values->GetNumRows());
    EXPECT_STREQ("Tobin", values->GetString(1, 0).Get());
    EXPECT_STREQ("Odelie", values->GetString(1, 1).Get());
    EXPECT_FALSE(dataset->IsConnected());
    EXPECT_FALSE(dataset->GetFilter()->IsDirty());
}

TEST_F(Sqlite3DatasetTest, AValueTableWithoutColumnsQueriesEverythingInResultOrder)
{
    Ptr<Db2::Dataset> dataset = this->table->CreateDataset();
    // With no columns asked for, the query selects * and the value table takes its columns from
    // the result.
    EXPECT_STREQ("SELECT * FROM T", static_cast<Db2::Sqlite3Dataset*>(dataset.get())->BuildQuery().Get());
    dataset->PerformQuery(false);
    Db2::ValueTable* values = dataset->GetValueTable();
    ASSERT_EQ(2, values->GetNumColumns());
    EXPECT_TRUE(values->GetColumnId(0) == Attr::AttrId(Attr::AnimIndex));
    EXPECT_TRUE(values->GetColumnId(1) == Attr::AttrId(Attr::Name));
    EXPECT_EQ(0, values->GetNewColumnIndices().Size());
    EXPECT_EQ(3, values->GetNumRows());
}

TEST_F(Sqlite3DatasetTest, ARepeatedQueryReplacesTheRowsUnlessAskedToAppend)
{
    Ptr<Db2::Dataset> dataset = this->table->CreateDataset();
    dataset->AddAllTableColumns();
    dataset->PerformQuery(false);
    dataset->PerformQuery(false);
    // Each run finds three rows; appending would have made this 6.
    EXPECT_EQ(3, dataset->GetValueTable()->GetNumRows());
    dataset->GetFilter()->AddEqualCheck(Attr::Attribute(Attr::Name, "Mara"));
    // Appending keeps the three rows and adds the single match, so Mara's row is row 3 and its
    // AnimIndex is 6.
    dataset->PerformQuery(true);
    ASSERT_EQ(4, dataset->GetValueTable()->GetNumRows());
    EXPECT_EQ(6, dataset->GetValueTable()->GetInt(0, 3));
}

TEST_F(Sqlite3DatasetTest, ConnectingAddsTheValueTablesNewColumnsToTheTableUncommitted)
{
    Ptr<Db2::Dataset> dataset = this->table->CreateDataset();
    dataset->AddColumn(Attr::Time);
    dataset->Connect();
    EXPECT_TRUE(this->table->HasColumn(Attr::Time));
    // Connecting changes the table object; the column stays marked as not yet written to the file.
    EXPECT_TRUE(this->table->HasUncommittedColumns());
    dataset->Disconnect();
}

TEST_F(Sqlite3DatasetTest, TheFactoryMakesTheSqliteClasses)
{
    EXPECT_EQ(this->factory.get(), Db2::Sqlite3Factory::Instance());
    EXPECT_EQ(this->factory.get(), Db2::Factory::Instance());
    EXPECT_TRUE(Db2::Factory::Instance()->CreateCommand()->IsA(Db2::Sqlite3Command::RTTI));
    EXPECT_TRUE(Db2::Factory::Instance()->CreateDataset()->IsA(Db2::Sqlite3Dataset::RTTI));
    EXPECT_TRUE(Db2::Factory::Instance()->CreateFilterSet()->IsA(Db2::FilterSet::RTTI));
}
}
