/*
 * Checks the SQL that a table writes when it is created, renamed, extended or committed, and what
 * it reads back from an existing file. The fixture hooks a trace callback into the open
 * connection, so the statements, with their bound values filled in, collect in one shared list in
 * the order they run. Commit empties that list first, and Stored reads the rows back through a
 * query of its own, which is traced as well. A test that checks a commit by both therefore
 * compares the list first. The later tests cover reading layouts, opening a database and fatal
 * errors.
 */
#include "db2/sqlite3table.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "attr/frameworkattributes.h"
#include "corvane2/kernel/kernelfixture.h"
#include "db2/dataset.h"
#include "db2/sqlite3command.h"
#include "db2/sqlite3database.h"
#include "db2/sqlite3factory.h"
#include "db2/valuetable.h"
#include "file/zfileserver2.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
// the SQLite factory and an open database on a private file; every statement the
// connection runs is recorded, so a test sees exactly what a commit wrote
class Sqlite3TableTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        kerneltest::KernelTest::SetUp();
        zFileServer2::Instance()->SetAssign("tst", testenv::MakeTempDir("table").c_str());
        this->factory = Db2::Sqlite3Factory::Create();
        this->db = static_cast<Db2::Sqlite3Database*>(Db2::Factory::Instance()->CreateDatabase().get());
        // a death test's child runs the test again from the start, in the same folder
        this->db->SetFilename(("tst:table-" + std::to_string(getpid()) + ".db4").c_str());
        this->db->SetAccessMode(Db2::Database::ReadWriteCreate);
        ASSERT_TRUE(this->db->Open());
        // Hooked in after Open(), since the trace needs the connection's handle; what Open()
        // itself ran is not in the list. SQLite keeps the pointer to the vector, so the connection
        // must be closed before the fixture goes away.
        sqlite3_trace_v2(this->db->GetSqliteHandle(), SQLITE_TRACE_STMT, &Sqlite3TableTest::Trace, &this->statements);
    }
    void TearDown() override
    {
        if (this->db->IsOpen())
        {
            this->db->Close();
        }
        this->db = 0;
        this->factory = 0;
        kerneltest::KernelTest::TearDown();
    }

    // SQLite calls this as a statement starts to run, with the vector as context. The expanded
    // text has the bound values in place of the wildcards, which is why the tests can expect
    // VALUES (1,'Tobin') where the built text says VALUES (?,?).
    static int Trace(unsigned, void* context, void* stmt, void*)
    {
        // SQLite allocates this text, so it is copied and then given back with sqlite3_free(); it
        // is null when memory runs out, and freeing null does nothing.
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
        std::string text = sql ? sql : "";
        sqlite3_free(sql);
        // the transaction's first statement is compiled again after a schema change, without
        // its "DEFERRED" (which is the default anyway)
        static_cast<std::vector<std::string>*>(context)->push_back((text == "BEGIN DEFERRED") ? "BEGIN" : text);
        return 0;
    }

    // a table T with AnimIndex as key and Name, added to the database (created in the file)
    Ptr<Db2::Table> CreateKeyedTable(const char* name = "T")
    {
        Ptr<Db2::Table> table = Db2::Factory::Instance()->CreateTable();
        table->SetName(name);
        table->AddColumn(Db2::Column(Attr::AnimIndex, Db2::Column::Primary));
        table->AddColumn(Db2::Column(Attr::Name, Db2::Column::Default));
        // AddTable() writes the CREATE TABLE from the columns the table has at this point, so name
        // and columns are set before it.
        this->db->AddTable(table);
        return table;
    }

    // a value table of the columns, change tracking on
    static Ptr<Db2::ValueTable> Values(std::initializer_list<Attr::AttrId> ids)
    {
        Ptr<Db2::ValueTable> values = Db2::ValueTable::Create();
        for (const Attr::AttrId& id : ids)
        {
            values->AddColumn(id, false);
        }
        return values;
    }

    // Fills one new row and returns its index. The columns are found by id, so the value table may
    // hold them in any order; AnimIndex must be among them, while Name is skipped if it is
    // missing.
    static int AddRow(Db2::ValueTable* values, int key, const char* name)
    {
        int row = values->AddRow();
        values->SetInt(values->GetColumnIndex(Attr::AnimIndex), row, key);
        if (values->HasColumn(Attr::Name))
        {
            values->SetString(values->GetColumnIndex(Attr::Name), row, name);
        }
        return row;
    }

    // Runs one commit and leaves just its statements in the list. The value table is released
    // afterwards, so a test can change and commit the same one again or attach another to the
    // table.
    void Commit(Db2::Table* table, Db2::ValueTable* values)
    {
        this->statements.clear();
        table->SetValueTable(values);
        table->CommitChanges(true, true);
        table->ReleaseValueTable();
    }

    // the stored rows as "key:name", in key order
    std::vector<std::string> Stored(const char* table = "T")
    {
        Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
        Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
        std::string sql = std::string("SELECT \"AnimIndex\",\"Name\" FROM ") +
                          Db2::Sqlite3Database::QuoteIdentifier(table).Get() + " ORDER BY \"AnimIndex\"";
        // This SELECT is traced too, so the list has to be checked before this call or emptied
        // after it.
        EXPECT_TRUE(cmd->CompileAndExecute(this->db, sql.c_str(), rows)) << cmd->GetError().Get();
        std::vector<std::string> result;
        for (int row = 0; row < rows->GetNumRows(); row++)
        {
            result.push_back(std::to_string(rows->GetInt(0, row)) + ":" + rows->GetString(1, row).Get());
        }
        return result;
    }

    Ptr<Db2::Sqlite3Factory> factory;
    Ptr<Db2::Sqlite3Database> db;
    std::vector<std::string> statements;
};

using Strings = std::vector<std::string>;

TEST_F(Sqlite3TableTest, CreatingATableRunsTheCreateStatementAndTheIndexOfAnIndexedColumn)
{
    Ptr<Db2::Table> table = Db2::Factory::Instance()->CreateTable();
    table->SetName("T");
    table->AddColumn(Db2::Column(Attr::AnimIndex, Db2::Column::Primary));
    table->AddColumn(Db2::Column(Attr::Name, Db2::Column::Indexed));
    table->AddColumn(Db2::Column(Attr::Center, Db2::Column::Default));
    this->db->AddTable(table);
    // The table is first looked up in sqlite_master, then created. The conflict clause on the key
    // lets a later INSERT of a stored key replace the row. An indexed column has no mark in the
    // CREATE TABLE; it gets a statement of its own.
    EXPECT_EQ((Strings{"SELECT name FROM 'sqlite_master' WHERE type='table' AND name='T'",
                       "CREATE TABLE 'T' ( \"AnimIndex\" INTEGER PRIMARY KEY ON CONFLICT REPLACE,\"Name\" TEXT,"
                       "\"Center\" BLOB)",
                       "CREATE INDEX T_Name ON T ( Name )"}),
              this->statements);
    EXPECT_FALSE(table->HasUncommittedColumns());
    EXPECT_TRUE(table->GetColumn(2).IsCommitted());
}

// Each value type declares its column with its own word: bools are integers, guids, vectors and
// matrices blobs, and a column of no value has no word at all.
TEST_F(Sqlite3TableTest, EachValueTypeDeclaresItsColumnWithItsOwnTypeWord)
{
    // This type covers the case without a type word; the attribute has to be registered before it
    // is looked up by name below.
    Attr::AttributeDefinitionBase::RegisterDynamicAttribute("TableProbeNothing", Attr::VoidType, Attr::ReadOnly);
    Ptr<Db2::Table> table = Db2::Factory::Instance()->CreateTable();
    table->SetName("Kinds");
    table->AddColumn(Db2::Column(Attr::Guid, Db2::Column::Primary));
    for (const Attr::AttrId& id : {Attr::AttrId(Attr::StartLevel), Attr::AttrId(Attr::Time),
                                   Attr::AttrId(Attr::TestVector4Attr), Attr::AttrId(Attr::Transform),
                                   Attr::AttrId("TableProbeNothing")})
    {
        table->AddColumn(Db2::Column(id, Db2::Column::Default));
    }
    this->db->AddTable(table);
    ASSERT_EQ(2u, this->statements.size());
    EXPECT_EQ("CREATE TABLE 'Kinds' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"StartLevel\" INTEGER,"
              "\"Time\" REAL,\"TestVector4Attr\" BLOB,\"Transform\" BLOB,\"TableProbeNothing\")",
              this->statements[1]);
}

TEST_F(Sqlite3TableTest, RowStatementsHaveTheirExactTexts)
{
    Ptr<Db2::Table> table = this->CreateKeyedTable();
    // The Build methods belong to the SQLite class; the cast holds because the factory from
    // SetUp() makes its tables of that class.
    auto* sqlite = static_cast<Db2::Sqlite3Table*>(table.get());
    // the key is the value table's last column: no separator before WHERE
    Ptr<Db2::ValueTable> values = Values({Attr::Name, Attr::Time, Attr::AnimIndex});
    // The row statements take their columns from the attached value table, in its order: here
    // Name, Time, AnimIndex, though the table was made with AnimIndex first.
    table->SetValueTable(values);
    EXPECT_STREQ("INSERT INTO T (\"Name\",\"Time\",\"AnimIndex\") VALUES (?,?,?)", sqlite->BuildInsertSql().Get());
    EXPECT_STREQ("UPDATE T SET \"Name\"=?,\"Time\"=? WHERE \"AnimIndex\"=?", sqlite->BuildUpdateSql().Get());
    EXPECT_STREQ("DELETE FROM T WHERE \"AnimIndex\"=?", sqlite->BuildDeleteSql().Get());
    zArray<Attr::AttrId> pair;
    pair.Append(Attr::AnimIndex);
    pair.Append(Attr::Name);
    EXPECT_STREQ("CREATE INDEX T_AnimIndex_Name ON T ( 'AnimIndex','Name' ) ",
                 sqlite->BuildMultiColumnIndexSql(pair).Get());
    table->ReleaseValueTable();
}

// The key stands last in the update, tested alone; every other column is assigned.
TEST_F(Sqlite3TableTest, AnIdNameStateTableInsertsAllUpdatesNameAndStateAndDeletesById)
{
    const Attr::AttrId state("State");
    Ptr<Db2::Table> table = Db2::Factory::Instance()->CreateTable();
    table->SetName("Doors");
    table->AddColumn(Db2::Column(Attr::Id, Db2::Column::Primary));
    table->AddColumn(Db2::Column(Attr::Name, Db2::Column::Default));
    table->AddColumn(Db2::Column(state, Db2::Column::Default));
    this->db->AddTable(table);
    Ptr<Db2::ValueTable> values = Values({Attr::Id, Attr::Name, state});
    table->SetValueTable(values);
    auto* sqlite = static_cast<Db2::Sqlite3Table*>(table.get());
    EXPECT_STREQ("INSERT INTO Doors (\"Id\",\"Name\",\"State\") VALUES (?,?,?)", sqlite->BuildInsertSql().Get());
    // Id comes first in the value table here, yet its wildcard is last in the update. Values bound
    // to this statement have to follow the order Name, State, Id.
    EXPECT_STREQ("UPDATE Doors SET \"Name\"=?,\"State\"=? WHERE \"Id\"=?", sqlite->BuildUpdateSql().Get());
    EXPECT_STREQ("DELETE FROM Doors WHERE \"Id\"=?", sqlite->BuildDeleteSql().Get());
    table->ReleaseValueTable();
}

TEST_F(Sqlite3TableTest, NamesFromDataAreQuotedSoTheyCannotChangeAStatement)
{
    // Pasted raw into the quoted name, this would end the name and the statement early and leave
    // the DROP TABLE as a second one. Doubling the inner single quote keeps it a single name.
    const char* name = "T'); DROP TABLE \"_Attributes\"; --";
    Ptr<Db2::Table> table = this->CreateKeyedTable(name);
    EXPECT_EQ("CREATE TABLE 'T''); DROP TABLE \"_Attributes\"; --' ( \"AnimIndex\" INTEGER PRIMARY KEY ON CONFLICT "
              "REPLACE,\"Name\" TEXT)",
              this->statements.back());
    Ptr<Db2::ValueTable> values = Values({Attr::AnimIndex, Attr::Name});
    AddRow(values, 1, "Tobin");
    this->Commit(table, values);
    EXPECT_EQ((Strings{"1:Tobin"}), this->Stored(name));
    // Renaming a connected table alters the file at once; the row written under the old name has
    // to be found under the new one.
    table->SetName("U V");
    EXPECT_EQ("ALTER TABLE 'T''); DROP TABLE \"_Attributes\"; --' RENAME TO 'U V'", this->statements.back());
    EXPECT_EQ((Strings{"1:Tobin"}), this->Stored("U V"));
}

TEST_F(Sqlite3TableTest, CommitsWriteInsertsUpdatesAndDeletesByKey)
{
    Ptr<Db2::Table> table = this->CreateKeyedTable();
    Ptr<Db2::ValueTable> values = Values({Attr::AnimIndex, Attr::Name});
    AddRow(values, 1, "Tobin");
    AddRow(values, 2, "Mara");
    this->Commit(table, values);
    EXPECT_EQ((Strings{"BEGIN", "INSERT INTO T (\"AnimIndex\",\"Name\") VALUES (1,'Tobin')",
                       "INSERT INTO T (\"AnimIndex\",\"Name\") VALUES (2,'Mara')", "COMMIT"}),
              this->statements);
    // The commit clears the change marks, which is what lets the next one find nothing to do.
    EXPECT_FALSE(values->IsModified());

    // nothing changed: nothing runs, not even a transaction
    this->Commit(table, values);
    EXPECT_TRUE(this->statements.empty());

    // Row 0 has key 1 and row 1 has key 2, so one update and one delete are due.
    values->SetString(1, 0, "Odelie");
    values->DeleteRow(1);
    this->Commit(table, values);
    EXPECT_EQ((Strings{"BEGIN", "UPDATE T SET \"Name\"='Odelie' WHERE \"AnimIndex\"=1",
                       "DELETE FROM T WHERE \"AnimIndex\"=2", "COMMIT"}),
              this->statements);
    EXPECT_EQ((Strings{"1:Odelie"}), this->Stored());
}

TEST_F(Sqlite3TableTest, AnInsertOfAStoredKeyReplacesTheRow)
{
    Ptr<Db2::Table> table = this->CreateKeyedTable();
    Ptr<Db2::ValueTable> first = Values({Attr::AnimIndex, Attr::Name});
    AddRow(first, 1, "Tobin");
    AddRow(first, 2, "Mara");
    this->Commit(table, first);
    Ptr<Db2::ValueTable> second = Values({Attr::AnimIndex, Attr::Name});
    // This value table has not read the stored row, so its row is new and goes out as an INSERT.
    // The key's conflict clause turns that into a replacement: key 2 ends with one row, not two.
    AddRow(second, 2, "Keeper Mara");
    this->Commit(table, second);
    EXPECT_EQ((Strings{"1:Tobin", "2:Keeper Mara"}), this->Stored());
}

TEST_F(Sqlite3TableTest, AKeyOnlyValueTableNeverUpdates)
{
    Ptr<Db2::Table> table = this->CreateKeyedTable();
    Ptr<Db2::ValueTable> stored = Values({Attr::AnimIndex, Attr::Name});
    AddRow(stored, 4, "Tobin");
    this->Commit(table, stored);

    Ptr<Db2::Dataset> dataset = table->CreateDataset();
    dataset->GetValueTable()->AddColumn(Attr::AnimIndex, false);
    dataset->PerformQuery(false);
    Db2::ValueTable* keys = dataset->GetValueTable();
    ASSERT_EQ(1, keys->GetNumRows());
    // The row has the key 4 already, but setting it again still marks the values as modified, so
    // the commit does not end early as it does for an unchanged table.
    keys->SetInt(0, 0, 4);
    ASSERT_TRUE(keys->AreValuesModified());
    this->statements.clear();
    dataset->CommitChanges(true);
    // With the key as the sole column nothing is left for SET, so no UPDATE is written. The
    // transaction still opens and closes around no work.
    EXPECT_EQ((Strings{"BEGIN", "COMMIT"}), this->statements);
    EXPECT_EQ((Strings{"4:Tobin"}), this->Stored());
}

TEST_F(Sqlite3TableTest, ARowAddedAndDeletedBeforeTheCommitIsNotInsertedButItsKeyIsDeleted)
{
    Ptr<Db2::Table> table = this->CreateKeyedTable();
    Ptr<Db2::ValueTable> stored = Values({Attr::AnimIndex, Attr::Name});
    AddRow(stored, 7, "Tobin");
    AddRow(stored, 8, "Mara");
    this->Commit(table, stored);

    Ptr<Db2::ValueTable> values = Values({Attr::AnimIndex, Attr::Name});
    // The row is new and gone again before anything is written, while its key 7 also belongs to a
    // stored row.
    values->DeleteRow(AddRow(values, 7, "Odelie"));
    AddRow(values, 9, "Wren");
    this->Commit(table, values);
    // The deleted row gives no INSERT, but its key is still deleted from the file. That removes
    // the stored Tobin, which this value table never loaded; key 8 is not touched.
    EXPECT_EQ((Strings{"BEGIN", "INSERT INTO T (\"AnimIndex\",\"Name\") VALUES (9,'Wren')",
                       "DELETE FROM T WHERE \"AnimIndex\"=7", "COMMIT"}),
              this->statements);
    EXPECT_EQ((Strings{"8:Mara", "9:Wren"}), this->Stored());
}

TEST_F(Sqlite3TableTest, ATableWithoutKeyInsertsAndSaysWhatItCannotWrite)
{
    Ptr<Db2::Table> table = Db2::Factory::Instance()->CreateTable();
    table->SetName("T");
    table->AddColumn(Db2::Column(Attr::AnimIndex, Db2::Column::Default));
    table->AddColumn(Db2::Column(Attr::Name, Db2::Column::Default));
    this->db->AddTable(table);
    Ptr<Db2::ValueTable> values = Values({Attr::AnimIndex, Attr::Name});
    AddRow(values, 1, "Tobin");
    AddRow(values, 2, "Mara");
    this->Commit(table, values);

    values->SetString(1, 0, "Odelie");
    values->DeleteRow(1);
    // Without a primary column there is no key to find a stored row by, so neither change can be
    // written. The log gives the counts: one changed for row 0 and one deleted for row 1.
    std::string log = kerneltest::CaptureOutput([&] { this->Commit(table, values); });
    EXPECT_NE(std::string::npos, log.find("table 'T' has no primary column: 1 changed and 1 deleted rows are not "
                                          "written"))
        << log;
    EXPECT_EQ((Strings{"BEGIN", "COMMIT"}), this->statements);
    EXPECT_EQ((Strings{"1:Tobin", "2:Mara"}), this->Stored());
}

TEST_F(Sqlite3TableTest, AColumnAddedLaterIsAlteredIntoTheFileBeforeTheRows)
{
    Ptr<Db2::Table> table = this->CreateKeyedTable();
    // The table is in the file already, so this column exists in the object alone until the next
    // commit.
    table->AddColumn(Db2::Column(Attr::Time, Db2::Column::Indexed));
    ASSERT_TRUE(table->HasUncommittedColumns());
    Ptr<Db2::ValueTable> values = Values({Attr::AnimIndex, Attr::Time});
    int row = values->AddRow();
    values->SetInt(0, row, 3);
    values->SetFloat(1, row, 2.5f);
    this->Commit(table, values);
    // The schema statements come first because the INSERT names the new column and would fail
    // without it. They run before BEGIN, outside the transaction of the rows.
    EXPECT_EQ((Strings{"ALTER TABLE 'T' ADD COLUMN \"Time\" REAL", "CREATE INDEX T_Time ON T ( Time )",
                       "BEGIN", "INSERT INTO T (\"AnimIndex\",\"Time\") VALUES (3,2.5)", "COMMIT"}),
              this->statements);
    EXPECT_FALSE(table->HasUncommittedColumns());
}

TEST_F(Sqlite3TableTest, TheLayoutReadBackKeepsKeysAndSingleColumnIndicesOnly)
{
    Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
    // Each index tests one rule: L_Name marks its column as indexed, L_Pair covers two columns and
    // marks neither, and L_Id must not turn the key into an indexed column. NotAnAttribute names
    // no registered attribute.
    for (const char* sql :
         {"CREATE TABLE L (\"Id\" TEXT PRIMARY KEY, \"Name\" TEXT, \"Time\" REAL, \"AnimIndex\" INTEGER, \"Center\" BLOB,"
          " \"NotAnAttribute\" TEXT)",
          "CREATE INDEX L_Name ON L (Name)", "CREATE INDEX L_Pair ON L (Time, AnimIndex)",
          "CREATE INDEX L_Id ON L (Id)"})
    {
        ASSERT_TRUE(cmd->CompileAndExecute(this->db, sql, nullptr)) << sql;
    }
    Ptr<Db2::Table> table = Db2::Factory::Instance()->CreateTable();
    table->SetName("L");
    table->Connect(this->db, Db2::Table::AssumeExists, true);
    // Connecting with true as the last argument leaves out NotAnAttribute, so five of the six
    // columns remain; with false, as further down, the same column is fatal.
    ASSERT_EQ(5, table->GetNumColumns());
    struct Expected
    {
        Attr::AttrId id;
        Db2::Column::Type type;
    };
    for (const Expected& e : {Expected{Attr::Id, Db2::Column::Primary}, Expected{Attr::Name, Db2::Column::Indexed},
                              Expected{Attr::Time, Db2::Column::Default}, Expected{Attr::AnimIndex, Db2::Column::Default},
                              Expected{Attr::Center, Db2::Column::Default}})
    {
        ASSERT_TRUE(table->HasColumn(e.id)) << e.id.GetName().Get();
        EXPECT_EQ(e.type, table->GetColumn(e.id).GetType()) << e.id.GetName().Get();
        EXPECT_TRUE(table->GetColumn(e.id).IsCommitted());
    }
    table->Disconnect(false);

    Ptr<Db2::Table> strict = Db2::Factory::Instance()->CreateTable();
    strict->SetName("L");
    EXPECT_ENGINE_DEATH(strict->Connect(this->db, Db2::Table::AssumeExists, false),
                        testenv::EscapeRegex("Sqlite3Table::ReadTableLayout(): invalid column 'NotAnAttribute' in table "
                                             "'L'!"));
}

TEST_F(Sqlite3TableTest, OpenListsTheTablesWithTheAttributeCatalogueFirst)
{
    Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
    for (const char* sql : {"CREATE TABLE A (\"TableProbeLevel\" INTEGER, \"Name\" TEXT)",
                            "CREATE TABLE \"_Attributes\" (\"AttrName\" TEXT, \"AttrType\" TEXT, \"AttrReadWrite\" INTEGER)",
                            "INSERT INTO \"_Attributes\" VALUES ('TableProbeLevel', 'int', 1)"})
    {
        ASSERT_TRUE(cmd->CompileAndExecute(this->db, sql, nullptr)) << sql;
    }
    // A connection can't close fully while a prepared statement on it is alive, so the command is
    // released before Close().
    cmd = 0;
    this->db->Close();
    ASSERT_TRUE(this->db->Open());
    ASSERT_EQ(2, this->db->GetNumTables());
    // A was created first, yet the catalogue is listed first: TableProbeLevel is defined by a row
    // of _Attributes, and A's layout needs that attribute to be known.
    EXPECT_STREQ("_Attributes", this->db->GetTableAt(0)->GetName().Get());
    Db2::Table* a = this->db->GetTable("A");
    EXPECT_TRUE(a->IsConnected());
    EXPECT_TRUE(a->HasColumn(Attr::AttrId("TableProbeLevel")));
    EXPECT_TRUE(a->HasColumn(Attr::Name));
}

TEST_F(Sqlite3TableTest, FailingSchemaStatementsStopWithTheStatementAndTheReason)
{
    Ptr<Db2::Table> table = this->CreateKeyedTable();
    Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
    ASSERT_TRUE(cmd->CompileAndExecute(this->db, "CREATE TABLE U (\"Name\" TEXT)", nullptr));
    cmd = 0;
    // The death check runs in a child process, so here the table keeps its name T and the test
    // goes on.
    EXPECT_ENGINE_DEATH(table->SetName("U"),
                        testenv::EscapeRegex("Sqlite3Table::SetName(): error in SQL statement:\nALTER TABLE 'T' RENAME "
                                             "TO 'U'\nWith error:\nthere is already another table"));
    Ptr<Db2::Table> twin = Db2::Factory::Instance()->CreateTable();
    twin->SetName("U");
    twin->AddColumn(Db2::Column(Attr::Name, Db2::Column::Default));
    // ForceCreate demands that the table is not in the file yet; U is, so the assertion stops the
    // connect.
    EXPECT_ENGINE_DEATH(static_cast<Db2::Sqlite3Table*>(twin.get())->Connect(this->db, Db2::Table::ForceCreate, false),
                        testenv::AssertionRegex("this->WriteSkipped() || !this->TableExists()", "db2/sqlite3table.cc"));
}
}
