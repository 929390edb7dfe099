/*
 * Checks the WHERE text a filter set builds from its comparisons and logic tokens, and that the
 * values reach SQLite by binding and not through that text. The first tests work on the text alone
 * and need no database. The query tests fill a small table and send each filter through Select,
 * which compiles the text, binds the values and joins the names of the matching rows, so values
 * bound in the wrong order show up as wrong names.
 */
#include "db2/sqlite3filterset.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "corvane2/kernel/kernelfixture.h"
#include "db2/sqlite3command.h"
#include "db2/sqlite3database.h"
#include "db2/valuetable.h"
#include "file/zfileserver2.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
TEST(Sqlite3FilterSetTest, TheTextFollowsTheTokensWithTheirBlanks)
{
    Ptr<Db2::Sqlite3FilterSet> filter = Db2::Sqlite3FilterSet::Create();
    filter->AddEqualCheck(Attr::Attribute(Attr::AnimIndex, 5));
    EXPECT_STREQ("AnimIndex==?", filter->AsSqlWhere().Get());
    filter->And();
    filter->Not();
    filter->BeginBlock();
    filter->AddEqualCheck(Attr::Attribute(Attr::Name, "Tobin"));
    filter->Or();
    filter->AddEqualCheck(Attr::Attribute(Attr::Level_, "garden"));
    filter->EndBlock();
    // Each token brings a blank on both sides, so AND followed by NOT gives two blanks between the
    // words, and the closing bracket leaves one at the end.
    EXPECT_STREQ("AnimIndex==? AND  NOT  ( Name==? OR _Level==? ) ", filter->AsSqlWhere().Get());
}

TEST(Sqlite3FilterSetTest, NamesThatAreNotPlainAreQuoted)
{
    Attr::AttributeDefinitionBase::RegisterDynamicAttribute("Odd \"Name\"", Attr::IntType, Attr::ReadOnly);
    // the sample world's catalogue defines "Index" too, when a test before this one opened it
    if (!Attr::AttributeDefinitionBase::FindByName("Index"))
    {
        Attr::AttributeDefinitionBase::RegisterDynamicAttribute("Index", Attr::IntType, Attr::ReadOnly);
    }
    Ptr<Db2::Sqlite3FilterSet> filter = Db2::Sqlite3FilterSet::Create();
    filter->AddEqualCheck(Attr::Attribute(Attr::AttrId("Odd \"Name\""), 1));
    filter->Or();
    filter->AddEqualCheck(Attr::Attribute(Attr::AttrId("Index"), 1));
    // Quotes inside a name are doubled to keep them part of the name; Index is quoted because it
    // is an SQL keyword.
    EXPECT_STREQ("\"Odd \"\"Name\"\"\"==? OR \"Index\"==?", filter->AsSqlWhere().Get());
}

TEST(Sqlite3FilterSetDeathTest, AnEmptyFilterHasNoText)
{
    Ptr<Db2::Sqlite3FilterSet> filter = Db2::Sqlite3FilterSet::Create();
    // Callers have to test IsEmpty() before asking for the text, since an empty filter stops the
    // engine.
    EXPECT_ENGINE_DEATH(filter->AsSqlWhere(), testenv::AssertionRegex("!this->IsEmpty()", "db2/sqlite3filterset.cc"));
}

class Sqlite3FilterQueryTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        kerneltest::KernelTest::SetUp();
        zFileServer2::Instance()->SetAssign("tst", testenv::MakeTempDir("filter").c_str());
        this->db = Db2::Sqlite3Database::Create();
        this->db->SetFilename("tst:filter.db4");
        this->db->SetAccessMode(Db2::Database::ReadWriteCreate);
        ASSERT_TRUE(this->db->Open());
        this->Run("CREATE TABLE T (\"Name\" TEXT, \"AnimIndex\" INTEGER)");
        this->Run("INSERT INTO T VALUES ('Tobin', 1), ('Mara', 2), ('Tobin', 2), ('Odelie', 3)");
    }
    void TearDown() override
    {
        this->db->Close();
        this->db = 0;
        kerneltest::KernelTest::TearDown();
    }
    void Run(const char* sql)
    {
        Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
        ASSERT_TRUE(cmd->CompileAndExecute(this->db, sql, nullptr)) << cmd->GetError().Get();
    }
    // the names of the rows the filter selects, in table order
    std::string Select(Db2::FilterSet* filter)
    {
        Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
        zString sql("SELECT \"Name\" FROM T WHERE ");
        sql.Append(filter->AsSqlWhere());
        Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
        EXPECT_TRUE(cmd->Compile(this->db, sql, rows)) << cmd->GetError().Get();
        // Binding needs the compiled statement and has to come before Execute(); the filter's
        // wildcards are the only ones here, so they start at index 0.
        filter->BindValuesToCommand(cmd, 0);
        EXPECT_TRUE(cmd->Execute()) << cmd->GetError().Get();
        std::string names;
        for (int i = 0; i < rows->GetNumRows(); i++)
        {
            names += std::string(i ? "," : "") + rows->GetString(0, i).Get();
        }
        return names;
    }
    Ptr<Db2::Sqlite3Database> db;
};

TEST_F(Sqlite3FilterQueryTest, ValuesAreBoundInTheOrderOfTheComparisons)
{
    Ptr<Db2::Sqlite3FilterSet> filter = Db2::Sqlite3FilterSet::Create();
    filter->AddEqualCheck(Attr::Attribute(Attr::Name, "Tobin"));
    filter->And();
    filter->AddEqualCheck(Attr::Attribute(Attr::AnimIndex, 2));
    // Tobin is stored with 1 and with 2; both comparisons together leave one row. With the values
    // swapped no row would match.
    EXPECT_EQ("Tobin", this->Select(filter));

    filter->Clear();
    filter->AddEqualCheck(Attr::Attribute(Attr::AnimIndex, 2));
    filter->And();
    filter->Not();
    filter->BeginBlock();
    filter->AddEqualCheck(Attr::Attribute(Attr::Name, "Tobin"));
    filter->Or();
    filter->AddEqualCheck(Attr::Attribute(Attr::Name, "Odelie"));
    filter->EndBlock();
    // Mara and one Tobin have the value 2, and the negated block drops Tobin.
    EXPECT_EQ("Mara", this->Select(filter));
}

TEST_F(Sqlite3FilterQueryTest, AValueIsNeverPartOfTheText)
{
    Ptr<Db2::Sqlite3FilterSet> filter = Db2::Sqlite3FilterSet::Create();
    filter->AddEqualCheck(Attr::Attribute(Attr::Name, "x' OR '1'=='1"));
    EXPECT_STREQ("Name==?", filter->AsSqlWhere().Get());
    // Pasted between quotes, this value would make the condition true for all four rows; bound, it
    // is compared as a whole and matches no name.
    EXPECT_EQ("", this->Select(filter));
}
}
