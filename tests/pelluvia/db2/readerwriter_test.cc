/*
 * Runs writers and readers against a real SQLite database, the new game that SetUp opens for each
 * test. A writer is given a table name and columns, opened, filled row by row and closed; a reader
 * is given a name and filters, opened, set to a row and asked for values. The tests check what
 * happens when the table and the writer disagree: columns the table lacks are added, columns the
 * writer lacks keep their values, and rows that cannot be matched are not stored. Table W starts
 * out with the rows 1:Tobin and 2:Mara.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "db2/column.h"
#include "db2/database.h"
#include "db2/factory.h"
#include "db2/reader.h"
#include "db2/table.h"
#include "db2/writer.h"
#include "serverfixture.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;

class ReaderWriterTest : public db2test::ServerTest
{
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, as the next line already uses the server and the
        // profile.
        db2test::ServerTest::SetUp();
        ASSERT_TRUE(this->server->NewGame(this->profile));
    }

    struct Row
    {
        int key;
        const char* name;
    };

    // writes the rows with the columns AnimIndex (key unless keyless) and Name
    static void Write(const char* table, std::initializer_list<Row> rows, bool keyless = false)
    {
        Ptr<Db2::Writer> writer = Db2::Factory::Instance()->CreateWriter();
        writer->SetTableName(table);
        // Keyless declares AnimIndex as an ordinary column, which leaves the writer no key of its
        // own to match stored rows by.
        writer->AddColumn(Db2::Column(Attr::AnimIndex, keyless ? Db2::Column::Default : Db2::Column::Primary));
        writer->AddColumn(Db2::Column(Attr::Name, Db2::Column::Default));
        // A failed ASSERT returns from this helper only, which is why the helper is void; the
        // calling test goes on.
        ASSERT_TRUE(writer->Open());
        for (const Row& row : rows)
        {
            writer->BeginRow();
            writer->SetInt(Attr::AnimIndex, row.key);
            writer->SetString(Attr::Name, row.name);
            writer->EndRow();
        }
        // The rows are in the table once Close returns, so callers read them back straight away.
        writer->Close();
    }
};

TEST_F(ReaderWriterTest, AWriterMakesItsTableAndAReaderReadsItBackWithAndWithoutFilters)
{
    Ptr<Db2::Writer> writer = Db2::Factory::Instance()->CreateWriter();
    writer->SetTableName("Chars");
    writer->AddColumn(Db2::Column(Attr::Id, Db2::Column::Primary));
    writer->AddColumn(Db2::Column(Attr::AnimIndex, Db2::Column::Default));
    writer->AddColumn(Db2::Column(Attr::Name, Db2::Column::Default));
    writer->AddColumn(Db2::Column(Attr::Center, Db2::Column::Default));
    ASSERT_TRUE(writer->Open());
    struct Char
    {
        const char* id;
        int index;
        const char* name;
    };
    // Two characters share the name Mara and two share the index 1, so either value alone fits two
    // rows and only both together pick out mara. Center's z repeats the index, which lets the read
    // loop compare two columns of the same row.
    for (const Char& c : {Char{"tobin", 1, "Tobin"}, Char{"mara", 1, "Mara"}, Char{"wren", 2, "Mara"}})
    {
        writer->BeginRow();
        writer->SetString(Attr::Id, c.id);
        writer->SetInt(Attr::AnimIndex, c.index);
        writer->SetString(Attr::Name, c.name);
        writer->SetVector3(Attr::Center, vector3(1.0f, 2.0f, float(c.index)));
        writer->EndRow();
    }
    writer = 0;   // destroying an open writer writes its rows

    struct Case
    {
        std::vector<Attr::Attribute> filters;
        Strings ids;
    };
    // Several filters must all hold: the name Mara gives mara and wren, and adding index 1 leaves
    // mara. No filter reads the whole table, and a name nobody has still opens the reader, with no
    // rows.
    for (const Case& c : {Case{{}, {"tobin", "mara", "wren"}},
                          Case{{Attr::Attribute(Attr::Name, "Mara")}, {"mara", "wren"}},
                          Case{{Attr::Attribute(Attr::Name, "Mara"), Attr::Attribute(Attr::AnimIndex, 1)}, {"mara"}},
                          Case{{Attr::Attribute(Attr::Name, "Odelie")}, {}}})
    {
        Ptr<Db2::Reader> reader = Db2::Factory::Instance()->CreateReader();
        reader->SetTableName("Chars");
        for (const Attr::Attribute& filter : c.filters)
        {
            reader->AddFilterAttribute(filter);
        }
        ASSERT_TRUE(reader->Open());
        Strings ids;
        for (int row = 0; row < reader->GetNumRows(); row++)
        {
            // The getters below read from the row chosen here, so this comes first in each turn.
            reader->SetToRow(row);
            ids.push_back(reader->GetString(Attr::Id).Get());
            EXPECT_FLOAT_EQ(float(reader->GetInt(Attr::AnimIndex)), reader->GetVector3(Attr::Center).z);
        }
        // The lists are compared in order, so the rows must also come back in the order they were
        // written.
        EXPECT_EQ(c.ids, ids) << c.filters.size() << " filters";
        // Asked in the case without rows too: which attributes a reader has depends on the table's
        // columns, not on its rows.
        EXPECT_TRUE(reader->HasAttr(Attr::Center));
        EXPECT_FALSE(reader->HasAttr(Attr::Time));
        reader->Close();
    }
}

TEST_F(ReaderWriterTest, ANullCellReadsAsTheDefaultAndAMissingTableIsFatal)
{
    // Makes three rows in all, counting the two that W starts with.
    Write("W", {{3, "Wren"}});
    Ptr<Db2::Writer> writer = Db2::Factory::Instance()->CreateWriter();
    writer->SetTableName("W");
    writer->AddColumn(Db2::Column(Attr::AnimIndex, Db2::Column::Primary));
    writer->AddColumn(Db2::Column(Attr::RelVelocity, Db2::Column::Default));
    ASSERT_TRUE(writer->Open());
    writer->Close();   // adds the column, every stored cell NULL

    Ptr<Db2::Reader> reader = Db2::Factory::Instance()->CreateReader();
    reader->SetTableName("W");
    ASSERT_TRUE(reader->Open());
    ASSERT_EQ(3, reader->GetNumRows());
    reader->SetToRow(2);
    // The expected 1 is the attribute's default; a NULL cell read as plain zero would fail here.
    EXPECT_FLOAT_EQ(1.0f, reader->GetFloat(Attr::RelVelocity));
    reader->Close();

    Ptr<Db2::Reader> missing = Db2::Factory::Instance()->CreateReader();
    missing->SetTableName("Nowhere");
    // A reader stops the program when its table does not exist, whereas a writer creates the
    // table.
    EXPECT_ENGINE_DEATH(missing->Open(), testenv::EscapeRegex("Db2::Reader(): database has no table 'Nowhere'!"));
}

TEST_F(ReaderWriterTest, AWriterWithTheTablesColumnsReplacesEqualKeysAndAddsTheOthers)
{
    // Key 2 is stored already and gets the new name, key 3 is new and is added, and key 1 is not
    // mentioned and stays as it was.
    Write("W", {{2, "Keeper Mara"}, {3, "Wren"}});
    EXPECT_EQ((Strings{"1:Tobin", "2:Keeper Mara", "3:Wren"}), this->Stored("W"));
}

TEST_F(ReaderWriterTest, AWriterOfFewerColumnsUpdatesStoredKeysAndStillAddsNewOnes)
{
    // the table gets a third column the next writer does not declare
    Ptr<Db2::Writer> wide = Db2::Factory::Instance()->CreateWriter();
    wide->SetTableName("W");
    wide->AddColumn(Db2::Column(Attr::AnimIndex, Db2::Column::Primary));
    wide->AddColumn(Db2::Column(Attr::Name, Db2::Column::Default));
    wide->AddColumn(Db2::Column(Attr::Time, Db2::Column::Default));
    ASSERT_TRUE(wide->Open());
    wide->BeginRow();
    wide->SetInt(Attr::AnimIndex, 1);
    wide->SetString(Attr::Name, "Tobin");
    // Marks the column that the next writer does not know. If that writer replaced the whole row
    // instead of updating it, this value would be lost.
    wide->SetFloat(Attr::Time, 7.5f);
    wide->EndRow();
    wide->Close();

    // W now has three columns and this writer declares two. Key 1 is found and only its name
    // changes, key 4 is not found and is inserted, and key 2 is left alone.
    Write("W", {{1, "Young Tobin"}, {4, "Odelie"}});
    EXPECT_EQ((Strings{"1:Young Tobin", "2:Mara", "4:Odelie"}), this->Stored("W"));
    Ptr<Db2::Reader> reader = Db2::Factory::Instance()->CreateReader();
    reader->SetTableName("W");
    reader->AddFilterAttribute(Attr::Attribute(Attr::AnimIndex, 1));
    ASSERT_TRUE(reader->Open());
    ASSERT_EQ(1, reader->GetNumRows());
    reader->SetToRow(0);
    EXPECT_FLOAT_EQ(7.5f, reader->GetFloat(Attr::Time));   // the undeclared column kept its value
    reader->Close();
}

// A table wider than its writer whose rows cannot be matched (no key, or a key the writer does
// not write) keeps what it holds: saving twice must not add the rows twice.
TEST_F(ReaderWriterTest, AWriterThatCannotMatchStoredRowsOfAWiderTableStoresNothingAndSaysSo)
{
    struct Case
    {
        const char* label;
        std::vector<std::string> schema;
        bool keylessWriter;
    };
    // Both tables are wider than the writer, one by Time and the other by Id. In the second the
    // key is Id, which the writer never sets, so it declares no key either.
    for (const Case& c :
         {Case{"a table without a key",
               {"CREATE TABLE K (\"AnimIndex\" INTEGER, \"Name\" TEXT, \"Time\" REAL)",
                "INSERT INTO K VALUES (5, 'Bell', 1.5)"},
               false},
          Case{"a key the writer does not write",
               {"CREATE TABLE K (\"Id\" TEXT PRIMARY KEY ON CONFLICT REPLACE, \"AnimIndex\" INTEGER, \"Name\" TEXT)",
                "INSERT INTO K VALUES ('bell', 5, 'Bell')"},
               true}})
    {
        SCOPED_TRACE(c.label);
        // The file is changed through a separate connection, so the server lets go of it first and
        // opens it again once K is in place.
        this->server->CloseDatabase();
        // Removes the K of the case before, on which CREATE TABLE would fail.
        RunOn(Native(this->profile->GetDatabasePath()), {"DROP TABLE IF EXISTS K"});
        RunOn(Native(this->profile->GetDatabasePath()), c.schema);
        ASSERT_TRUE(this->server->OpenCurrentGame(this->profile));
        // Rows added in error would pile up with each save, so two saves are made. The first row
        // has the stored index 5 and the second a new index 6, and neither may be stored.
        for (int save = 0; save < 2; save++)
        {
            std::string log = kerneltest::CaptureOutput([&] { Write("K", {{5, "Bell rung"}, {6, "Gull"}}, c.keylessWriter); });
            EXPECT_NE(std::string::npos, log.find("table 'K' has columns this writer does not write")) << log;
        }
        EXPECT_EQ((Strings{"5:Bell"}), this->Stored("K"));
    }
}

TEST_F(ReaderWriterTest, AWriterAddsTheColumnsTheTableLacks)
{
    Ptr<Db2::Writer> writer = Db2::Factory::Instance()->CreateWriter();
    writer->SetTableName("W");
    writer->AddColumn(Db2::Column(Attr::AnimIndex, Db2::Column::Primary));
    writer->AddColumn(Db2::Column(Attr::Name, Db2::Column::Default));
    writer->AddColumn(Db2::Column(Attr::Transform, Db2::Column::Default));
    ASSERT_TRUE(writer->Open());
    // The element set here is looked for again at the end, to show that an added column takes
    // values in the same write that adds it.
    matrix44 m;
    m.m[3][0] = 4.0f;
    writer->BeginRow();
    writer->SetInt(Attr::AnimIndex, 2);
    writer->SetString(Attr::Name, "Mara");
    writer->SetMatrix44(Attr::Transform, m);
    writer->EndRow();
    writer->Close();

    Db2::Table* table = this->server->GetDatabase()->GetTable("W");
    ASSERT_TRUE(table->HasColumn(Attr::Transform));
    // The table object the server already holds must know the new column too, without the database
    // being opened again.
    EXPECT_TRUE(table->GetColumn(Attr::Transform).IsCommitted());
    Ptr<Db2::Reader> reader = Db2::Factory::Instance()->CreateReader();
    reader->SetTableName("W");
    reader->AddFilterAttribute(Attr::Attribute(Attr::AnimIndex, 2));
    ASSERT_TRUE(reader->Open());
    reader->SetToRow(0);
    EXPECT_FLOAT_EQ(4.0f, reader->GetMatrix44(Attr::Transform).m[3][0]);
    reader->Close();
}

TEST_F(ReaderWriterTest, AWriterWithoutAnOpenDatabaseDoesNotOpenAndSaysSo)
{
    this->server->CloseDatabase();
    Ptr<Db2::Writer> writer = Db2::Factory::Instance()->CreateWriter();
    writer->SetTableName("W");
    writer->AddColumn(Db2::Column(Attr::AnimIndex, Db2::Column::Primary));
    testenv::CapturingLog log;
    // The log lives on the stack, so the handler has to be taken off before the test returns. No
    // ASSERT stands in between, since its early return would leave the handler pointing at a dead
    // object.
    this->ks->SetLogHandler(&log);
    // Reported by the return value and the log; the program goes on.
    EXPECT_FALSE(writer->Open());
    this->ks->SetLogHandler(nullptr);
    EXPECT_FALSE(writer->IsOpen());
    EXPECT_TRUE(log.Contains("no database is open, table 'W' cannot be written")) << log.text;
}
}
