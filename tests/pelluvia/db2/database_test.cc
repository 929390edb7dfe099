/*
 * Checks how a database keeps its list of tables and how rows of the attribute catalogue turn into
 * attributes. Adding a table lists and connects it; closing or deleting disconnects it, and the
 * fake tables log each of these calls with its mode. The catalogue tests use a static method and
 * need no open database, but they change the process-wide attribute registry. An opened database
 * must be closed before its last reference goes, so the tests that open one end with Close.
 */
#include "db2/database.h"

#include <gtest/gtest.h>

#include "attr/attributedefinitionbase.h"
#include "attr/frameworkattributes.h"
#include "fakebackendtest.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Db2Test;

namespace
{
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class DatabaseTest : public FakeBackendTest
{
};

TEST_F(DatabaseTest, AddTableListsTheTableAndConnectsItToBeCreated)
{
    Ptr<FakeDatabase> db = this->OpenDatabase();
    Ptr<FakeTable> table = this->MakeTable("_Instance_Levels");
    db->AddTable(table);
    ASSERT_EQ(1, db->GetNumTables());
    EXPECT_TRUE(db->HasTable("_Instance_Levels"));
    EXPECT_EQ(table.get(), db->GetTable("_Instance_Levels"));
    EXPECT_EQ(db.get(), table->GetDatabase());
    // One call means that adding connects the table once, without an earlier probe or a reconnect.
    ASSERT_EQ(1u, table->calls.size());
    EXPECT_EQ("connect", table->calls[0].what);
    EXPECT_EQ(Db2::Table::ForceCreate, table->calls[0].mode);
    db->Close();
}

TEST_F(DatabaseTest, TableNamesCompareExactly)
{
    Ptr<FakeDatabase> db = this->OpenDatabase();
    db->AddTable(this->MakeTable("Levels"));
    db->AddTable(this->MakeTable("levels"));
    // The two names differ in case alone, yet both can be added and each has its own index. A
    // third spelling matches neither.
    EXPECT_EQ(0, db->FindTableIndex("Levels"));
    EXPECT_EQ(1, db->FindTableIndex("levels"));
    EXPECT_EQ(-1, db->FindTableIndex("LEVELS"));
    EXPECT_FALSE(db->HasTable("Level"));
    db->Close();
}

TEST_F(DatabaseTest, CloseDisconnectsEveryTableAndNeverDropsOne)
{
    Ptr<FakeDatabase> db = this->OpenDatabase();
    Ptr<FakeTable> created = this->MakeTable("Created");
    Ptr<FakeTable> found = this->MakeTable("Found");
    db->AddTable(created);
    // Goes around AddTable and connects with AssumeExists, so the test covers a table that was
    // already in the database as well as a created one.
    db->AddFoundTable(found);
    db->Close();
    EXPECT_FALSE(db->IsOpen());
    for (FakeTable* table : {created.get(), found.get()})
    {
        SCOPED_TRACE(table->GetName().Get());
        EXPECT_FALSE(table->IsConnected());
        EXPECT_EQ(nullptr, table->GetDatabase());
        // Entry 0 is the connect and entry 1 the disconnect. Its mode is the drop flag as a
        // number, and 0 means that the table's data stays.
        ASSERT_EQ(2u, table->calls.size());
        EXPECT_EQ("disconnect", table->calls[1].what);
        EXPECT_EQ(0, table->calls[1].mode);
    }
    // the database can be opened again with an empty list
    ASSERT_TRUE(db->Open());
    EXPECT_EQ(0, db->GetNumTables());
    db->Close();
}

TEST_F(DatabaseTest, DeleteTableDropsTheTableAndForgetsIt)
{
    Ptr<FakeDatabase> db = this->OpenDatabase();
    Ptr<FakeTable> keep = this->MakeTable("Keep");
    Ptr<FakeTable> drop = this->MakeTable("Drop");
    db->AddTable(keep);
    db->AddTable(drop);
    db->DeleteTable("Drop");
    EXPECT_FALSE(db->HasTable("Drop"));
    EXPECT_TRUE(db->HasTable("Keep"));
    ASSERT_EQ(2u, drop->calls.size());
    EXPECT_EQ("disconnect", drop->calls[1].what);
    // Here the drop flag is set, in contrast to what Close passes.
    EXPECT_EQ(1, drop->calls[1].mode);
    db->Close();
}

TEST_F(DatabaseTest, SettingsKeepTheirStartValuesUntilSet)
{
    // Not opened in this test, so it may go out of scope without a Close.
    Ptr<Db2::Database> db = Db2::Factory::Instance()->CreateDatabase();
    EXPECT_EQ(Db2::Database::ReadWriteExisting, db->GetAccessMode());
    EXPECT_FALSE(db->GetIgnoreUnknownColumns());
    EXPECT_FALSE(db->IsOpen());
    db->SetFilename("export:db/world.db4");
    db->SetAccessMode(Db2::Database::ReadOnly);
    EXPECT_STREQ("export:db/world.db4", db->GetFilename().Get());
    EXPECT_EQ(Db2::Database::ReadOnly, db->GetAccessMode());
}

TEST_F(DatabaseTest, CatalogueRowsDefineNewAttributesAndLeaveDefinedOnesAlone)
{
    // The last argument makes the attribute writable: true gives ReadWrite here, and false gives
    // ReadOnly below. The type name "color" stands for a vector4.
    Db2::Database::DefineCatalogueAttribute("CatalogueColour", "color", true);
    Attr::AttrId colour("CatalogueColour");
    EXPECT_EQ(Attr::Vector4Type, colour.GetValueType());
    EXPECT_EQ(Attr::ReadWrite, colour.GetAccessMode());
    EXPECT_TRUE(colour.GetDefinition()->IsDynamic());
    EXPECT_TRUE(colour.GetDefinition()->GetDefaultValue().GetVector4() == vector4(0.0f, 0.0f, 0.0f, 0.0f));

    Db2::Database::DefineCatalogueAttribute("CatalogueCount", "int", false);
    EXPECT_EQ(Attr::ReadOnly, Attr::AttrId("CatalogueCount").GetAccessMode());

    // a second opening of the same catalogue registers nothing
    Db2::Database::DefineCatalogueAttribute("CatalogueCount", "int", false);

    // a row that names a static attribute with another type changes nothing, and says so
    testing::internal::CaptureStdout();
    Db2::Database::DefineCatalogueAttribute("Transform", "string", false);
    // The row asks for a writable attribute, but the existing definition wins and stays ReadOnly.
    // A difference in access mode alone is not reported.
    Db2::Database::DefineCatalogueAttribute("TestVector4Attr", "color", true);
    std::string log = testing::internal::GetCapturedStdout();
    // Comparing addresses shows that the static definition itself is still registered, not an
    // equal replacement.
    EXPECT_EQ(&Attr::Transform, Attr::AttrId("Transform").GetDefinition());
    EXPECT_EQ(Attr::Matrix44Type, Attr::AttrId("Transform").GetValueType());
    EXPECT_EQ(Attr::ReadOnly, Attr::AttrId("TestVector4Attr").GetAccessMode());
    EXPECT_NE(std::string::npos, log.find("'Transform'"));
    EXPECT_NE(std::string::npos, log.find("'matrix44'"));
    EXPECT_NE(std::string::npos, log.find("'string'"));
    EXPECT_EQ(std::string::npos, log.find("TestVector4Attr"));   // same type: nothing to say
}

TEST_F(DatabaseTest, CatalogueRowsWithABadTypeOrNoNameAreFatal)
{
    // "colour" is the attribute type misspelt; the accepted name is "color".
    EXPECT_ENGINE_DEATH(Db2::Database::DefineCatalogueAttribute("CatalogueBad", "colour", false),
                        testenv::EscapeRegex("Variant::StringToType(): invalid type string 'colour'!"));
    EXPECT_ENGINE_DEATH(Db2::Database::DefineCatalogueAttribute("", "int", false),
                        testenv::AssertionRegex("attrName.IsValid()", "attr/attrid.h"));
}

TEST_F(DatabaseTest, MisuseIsFatal)
{
    Ptr<FakeDatabase> db = this->OpenDatabase();
    db->AddTable(this->MakeTable("Twice"));
    // A different table object with the same name: names must be unique, not objects.
    EXPECT_ENGINE_DEATH(db->AddTable(this->MakeTable("Twice")),
                        testenv::AssertionRegex("!this->HasTable(table->GetName())", "db2/database.cc"));
    EXPECT_ENGINE_DEATH(db->Open(), testenv::AssertionRegex("!this->IsOpen()", "db2/database.cc"));
    EXPECT_ENGINE_DEATH(db->FindTableIndex(""), testenv::AssertionRegex("tableName.IsValid()", "db2/database.cc"));
    EXPECT_ENGINE_DEATH(db->DeleteTable("Missing"),
                        testenv::AssertionRegex("InvalidIndex != tableIndex", "db2/database.cc"));
    // (a database with connected tables is held by them until it closes)
    EXPECT_ENGINE_DEATH(
        {
            Ptr<FakeDatabase> lone = this->OpenDatabase();
            lone = 0;
        },
        testenv::AssertionRegex("!this->IsOpen()", "db2/database.cc"));
    db->Close();
    EXPECT_ENGINE_DEATH(db->Close(), testenv::AssertionRegex("this->IsOpen()", "db2/database.cc"));
}

TEST_F(DatabaseTest, TheBaseHasNoTransactionsOrAttachments)
{
    Ptr<FakeDatabase> db = this->OpenDatabase();
    // These messages come from the base class itself, so a backend has to override the four
    // methods to offer them. The first text lacks the parentheses that the other three have, and
    // the comparison depends on that.
    EXPECT_ENGINE_DEATH(db->AttachDatabase("save.db4", "save"), testenv::EscapeRegex("Database::AttachDatabase called!"));
    EXPECT_ENGINE_DEATH(db->DetachDatabase("save"), testenv::EscapeRegex("Database::DetachDatabase() called!"));
    EXPECT_ENGINE_DEATH(db->BeginTransaction(), testenv::EscapeRegex("Database::BeginTransaction() called!"));
    EXPECT_ENGINE_DEATH(db->EndTransaction(), testenv::EscapeRegex("Database::EndTransaction() called!"));
    db->Close();
}
}
