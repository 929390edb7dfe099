/*
 * Checks how the category manager keeps category, template and instance tables in memory over a
 * world database. LoadLevel brings the rows of one level into memory; a search answers from those
 * rows first and may then append matching rows of other levels from the file. Tests therefore
 * compare two views: the table in memory through ItemRows and Entry, and the file through
 * QueryFile. Changes made with RunOnFile come before the load that should see them. Misuse and
 * missing tables are expected to end the program with a given message.
 */
#include "managers/categorymanager.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "pelluvia/managers/entityworld.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using namespace entityworld;
using Entries = zArray<Managers::CategoryManager::Entry>;

// Runs on the small world of EntityWorldTest. Its items are spread over two levels: the oil can
// and the letter are in "cottage", the rusty key is in "garden".
class CategoryManagerTest : public EntityWorldTest
{
protected:
    // the "Name" of every entry, in order
    static std::vector<std::string> Names(const Entries& entries)
    {
        std::vector<std::string> names;
        for (const Managers::CategoryManager::Entry& e : entries)
        {
            names.push_back(e.GetValues()->GetString(e.GetValues()->GetColumnIndex(Attr::Name), e.GetRowIndex()).Get());
        }
        return names;
    }
    // Counts the rows held in memory, not those in the file, which shows whether a search has
    // appended anything.
    int ItemRows() const { return this->categoryManager->GetInstanceTable("Item")->GetNumRows(); }
};

TEST_F(CategoryManagerTest, ActivationReadsTheCategoriesAndTheirTemplatesButNoInstances)
{
    // The three are "Marker", "Abstract" and "Item". They differ on purpose: the marker has
    // instances but no templates, "Abstract" has no instance table, and "Item" has both kinds.
    ASSERT_EQ(3, this->categoryManager->GetNumCategories());
    const Managers::CategoryManager::Category& marker = this->categoryManager->GetCategory("Marker");
    EXPECT_TRUE(marker.IsVirtual());
    EXPECT_TRUE(marker.IsSpecial());
    EXPECT_FALSE(marker.HasTemplateDataset());
    EXPECT_TRUE(marker.HasInstanceDataset());
    EXPECT_FALSE(this->categoryManager->HasInstanceTable("Abstract"));
    EXPECT_TRUE(this->categoryManager->HasCategory("Abstract"));
    EXPECT_FALSE(this->categoryManager->HasCategory("Tree"));
    EXPECT_EQ(2, this->categoryManager->GetTemplateTable("Item")->GetNumRows());
    // The tables exist after activation but stay empty until a level is loaded.
    EXPECT_EQ(0, this->categoryManager->GetNumInstances());
}

TEST_F(CategoryManagerTest, LoadInstancesTakesTheRowsOfTheLevel)
{
    this->LoadLevel("cottage");
    EXPECT_EQ(2, this->categoryManager->GetNumInstances());
    this->LoadLevel("garden");
    // The garden's single row replaces the two of the cottage; had the rows been added up, there
    // would be three.
    EXPECT_EQ(1, this->categoryManager->GetNumInstances());
    EXPECT_EQ(zString("Rusty Key"), this->categoryManager->GetInstanceTable("Item")->GetString(
                                        this->categoryManager->GetInstanceTable("Item")->GetColumnIndex(Attr::Name), 0));
}

TEST_F(CategoryManagerTest, ASearchGivesTheRowsInMemoryBeforeThoseOfTheDatabase)
{
    // One of the two renamed rows belongs to the cottage and one to the garden, so after the load
    // one match is in memory and the other only in the file. The update must come before
    // LoadLevel, which copies the rows.
    this->RunOnFile({"UPDATE _Instance_Item SET Name = 'Key' WHERE Id = 'rusty_key' OR Id = 'letter'"});
    this->LoadLevel("cottage");
    // The second argument restricts a search to the rows in memory, the third stops it at the
    // first match. With both false the database is asked as well.
    Entries found = this->categoryManager->FindMatchingInstances(Attr::Attribute(Attr::Name, "Key"), false, false);
    ASSERT_EQ(2, found.Size());
    EXPECT_EQ(zString("letter"), found[0].GetValues()->GetString(found[0].GetValues()->GetColumnIndex(Attr::Id),
                                                                 found[0].GetRowIndex()));
    EXPECT_EQ(zString("rusty_key"), found[1].GetValues()->GetString(found[1].GetValues()->GetColumnIndex(Attr::Id),
                                                                    found[1].GetRowIndex()));
    EXPECT_EQ(zString("Item"), found[1].GetCategory());
    // The cottage's two rows plus the pulled-in key.
    EXPECT_EQ(3, this->ItemRows());

    // the pulled-in row is found in memory now and nothing is appended again
    Entries again = this->categoryManager->FindMatchingInstances(Attr::Attribute(Attr::Name, "Key"), false, false);
    EXPECT_EQ(2, again.Size());
    EXPECT_EQ(3, this->ItemRows());
}

TEST_F(CategoryManagerTest, FirstMatchOnlyAndLoadedOnlyNeverAskTheDatabaseWhenMemoryAnswers)
{
    // All three items now match, one of them only in the file. If either search below went on to
    // the database, the garden's row would be appended and ItemRows would give 3.
    this->RunOnFile({"UPDATE _Instance_Item SET Name = 'Key'"});
    this->LoadLevel("cottage");
    Entries first = this->categoryManager->FindMatchingInstances(Attr::Attribute(Attr::Name, "Key"), false, true);
    EXPECT_EQ(1, first.Size());
    Entries loaded = this->categoryManager->FindMatchingInstances(Attr::Attribute(Attr::Name, "Key"), true, false);
    EXPECT_EQ(2, loaded.Size());
    EXPECT_EQ(2, this->ItemRows());
}

TEST_F(CategoryManagerTest, ASearchForAnAttributeNoInstanceTableHasFindsNothing)
{
    this->LoadLevel("cottage");
    // A column that is in no instance table must lead to an empty result, not to a failing
    // statement.
    EXPECT_TRUE(this->categoryManager->FindMatchingInstances(Attr::Attribute(Attr::AnimSet, "walk"), false, false)
                    .IsEmpty());
}

TEST_F(CategoryManagerTest, ARowChangedInMemoryIsNotLoadedASecondTime)
{
    this->LoadLevel("cottage");
    Db2::ValueTable* items = this->categoryManager->GetInstanceTable("Item");
    // Only the copy in memory is renamed; the file still says "Oil Can" for this row. A search for
    // the old name would therefore match it in the file, so rows already loaded have to be left
    // out there by their identity and not by their values.
    items->SetString(items->GetColumnIndex(Attr::Name), 0, "Empty Can");
    Entries found =
        this->categoryManager->FindMatchingInstances(Attr::Attribute(Attr::Name, "Oil Can"), false, false);
    EXPECT_TRUE(found.IsEmpty());
    EXPECT_EQ(2, this->ItemRows());
}

TEST_F(CategoryManagerTest, ASearchFindingMoreRowsThanOneStatementCanBindStillExcludesThem)
{
    // every row of level "crowd" and one of level "stage" carry the same name
    const int crowd = Managers::CategoryManager::MaxBoundGuids + 100;
    // The recursive query counts i from 1 to crowd and inserts one row for each step.
    // randomblob(16) gives each row a Guid of its own, by which loaded rows can be told apart
    // although their Id and Name are the same.
    this->RunOnFile({"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                         std::to_string(crowd) +
                         ") INSERT INTO _Instance_Item (Guid, Id, _Level, Name) SELECT randomblob(16), 'extra', "
                         "'crowd', 'Extra' FROM n",
                     "INSERT INTO _Instance_Item (Guid, Id, _Level, Name) VALUES (randomblob(16), 'star', 'stage', "
                     "'Extra')"});
    this->LoadLevel("crowd");
    ASSERT_EQ(crowd, this->ItemRows());
    Entries found = this->categoryManager->FindMatchingInstances(Attr::Attribute(Attr::Name, "Extra"), false, false);
    // Memory gives the whole crowd and the file adds only the star, which comes last, at index
    // crowd. Were loaded rows beyond MaxBoundGuids not excluded, at least 100 of them would turn
    // up a second time.
    ASSERT_EQ(crowd + 1, found.Size());
    EXPECT_EQ(zString("star"), found[crowd].GetValues()->GetString(found[crowd].GetValues()->GetColumnIndex(Attr::Id),
                                                                   found[crowd].GetRowIndex()));
    EXPECT_EQ(crowd + 1, this->ItemRows());
}

TEST_F(CategoryManagerTest, AnInstanceFromATemplateCopiesItsRowAndAnUnknownIdIsFatal)
{
    this->LoadLevel("cottage");
    // The zString arguments name the category and the template's id; the new row takes its values
    // from that template.
    Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstance(zString("Item"), zString("oil_can"));
    ASSERT_TRUE(entry.IsValid());
    EXPECT_EQ(3, this->ItemRows());
    EXPECT_EQ(zString("Oil Can"), entry.GetValues()->GetString(entry.GetValues()->GetColumnIndex(Attr::Name),
                                                               entry.GetRowIndex()));
    // The row is marked as new because it has no counterpart in the file yet.
    EXPECT_TRUE(entry.GetValues()->IsRowNew(entry.GetRowIndex()));
    // The expected text is a regular expression, hence the escaped parentheses. An id without a
    // template and a category without a template table stop in different places, the latter at an
    // assertion.
    EXPECT_ENGINE_DEATH(this->categoryManager->CreateInstance(zString("Item"), zString("anvil")),
                        "CategoryManager::CreateInstance\\(\\): template id 'anvil' not found in category 'Item'!");
    EXPECT_ENGINE_DEATH(this->categoryManager->CreateInstance(zString("Marker"), zString("x")),
                        testenv::AssertionRegex("srcCat.HasTemplateDataset()", "managers/categorymanager.cc"));
}

TEST_F(CategoryManagerTest, InstancesCopiedFromRowsAndMadeFromAttributes)
{
    this->LoadLevel("cottage");
    // Indexing the result directly relies on the can being among the loaded rows of the cottage.
    Managers::CategoryManager::Entry can = this->categoryManager->FindMatchingInstances(
        Attr::Attribute(Attr::Name, "Oil Can"), true, true)[0];
    Managers::CategoryManager::Entry copy = this->categoryManager->CreateInstance(can);
    // A copy within the same category is another row of the same table, so both entries point to
    // one table and differ in their row index.
    EXPECT_EQ(can.GetValues(), copy.GetValues());
    EXPECT_EQ(3, this->ItemRows());

    // The can is copied into another category. With the last argument true the marker table takes
    // on the can's columns, which is why the search by name below finds the marker too.
    Managers::CategoryManager::Entry marker = this->categoryManager->CreateInstance(can, "Marker", true);
    EXPECT_EQ(zString("Marker"), marker.GetCategory());
    // The marker table keeps its own columns beside those it took over.
    EXPECT_TRUE(marker.GetValues()->HasColumn(Attr::Transform));
    // the can, its copy, and the marker that took the can's columns
    Entries cans = this->categoryManager->FindMatchingInstances(Attr::Attribute(Attr::Name, "Oil Can"), true, false);
    ASSERT_EQ(3, cans.Size());
    EXPECT_EQ(zString("Marker"), cans[2].GetCategory());

    zArray<Attr::Attribute> attrs;
    // Name and RelVelocity are set from the list, so the row needs no template and no source row.
    attrs.Append(Attr::Attribute(Attr::Name, "Bench"));
    attrs.Append(Attr::Attribute(Attr::RelVelocity, 0.5f));
    Managers::CategoryManager::Entry bench = this->categoryManager->CreateInstanceFromAttrs("Item", attrs);
    Attr::AttributeTable* values = bench.GetValues();
    EXPECT_FLOAT_EQ(0.5f, values->GetFloat(values->GetColumnIndex(Attr::RelVelocity), bench.GetRowIndex()));
    EXPECT_EQ(zString("Bench"), values->GetString(values->GetColumnIndex(Attr::Name), bench.GetRowIndex()));

    Managers::CategoryManager::Entry dummy = this->categoryManager->CreateDummyInstance();
    EXPECT_EQ(zString("_Dummy"), dummy.GetCategory());
    EXPECT_TRUE(dummy.IsValid());
}

TEST_F(CategoryManagerTest, ADeletedInstanceLeavesTheFileAtOnce)
{
    this->LoadLevel("cottage");
    Entries letter = this->categoryManager->FindMatchingInstances(Attr::Attribute(Attr::Name, "Letter"), true, true);
    ASSERT_EQ(1, letter.Size());
    // No CommitChanges follows: the deletion reaches the file by itself. In memory the row stays
    // in the table and is only flagged, so the entry's row index can still be used below.
    this->categoryManager->DeleteInstance(letter[0]);
    EXPECT_TRUE(letter[0].GetValues()->IsRowDeleted(letter[0].GetRowIndex()));
    EXPECT_EQ((std::vector<std::string>{"Oil Can", "Rusty Key"}),
              this->QueryFile("SELECT Name FROM _Instance_Item ORDER BY Name"));
    // a second delete of the same row changes nothing
    this->categoryManager->DeleteInstance(letter[0]);
    EXPECT_EQ(2u, this->QueryFile("SELECT Name FROM _Instance_Item").size());
}

TEST_F(CategoryManagerTest, AttributesAddedDuringActivationReachTheFileAtTheNextCommit)
{
    this->LoadLevel("cottage");
    // Columns may be added only between Begin and End, and Begin fixes the category they go to.
    this->categoryManager->BeginAddCategoryAttrs("Item");
    this->categoryManager->AddCategoryAttr(Attr::MaxVelocity);
    this->categoryManager->EndAddCategoryAttrs();
    Db2::ValueTable* items = this->categoryManager->GetInstanceTable("Item");
    // Row 1 was loaded before the column existed and was never given a value, so 2.5 is the
    // attribute's default filled in for existing rows. The template table gets the column as well.
    EXPECT_FLOAT_EQ(2.5f, items->GetFloat(items->GetColumnIndex(Attr::MaxVelocity), 1));
    EXPECT_TRUE(this->categoryManager->GetTemplateTable("Item")->HasColumn(Attr::MaxVelocity));
    EXPECT_EQ(1, this->categoryManager->FindMatchingInstances(Attr::Attribute(Attr::MaxVelocity, 2.5f), true, true)
                     .Size());

    // The file is queried only after this call, which adds the column and the values of the two
    // cottage rows there.
    this->categoryManager->CommitChanges();
    EXPECT_EQ((std::vector<std::string>{"2.5", "2.5"}),
              this->QueryFile("SELECT MaxVelocity FROM _Instance_Item WHERE _Level = 'cottage'"));
}

TEST_F(CategoryManagerTest, TheColumnBracketGuardsItsUse)
{
    // Three misuses are tried: adding without a Begin, adding a column that the table already has,
    // and opening a second bracket inside the first. The single bracket the test itself opens is
    // closed at the end.
    EXPECT_ENGINE_DEATH(this->categoryManager->AddCategoryAttr(Attr::MaxVelocity),
                        testenv::AssertionRegex("this->inBeginAddCategoryAttrs", "managers/categorymanager.cc"));
    this->categoryManager->BeginAddCategoryAttrs("Item");
    EXPECT_ENGINE_DEATH(this->categoryManager->AddCategoryAttr(Attr::Name),
                        testenv::AssertionRegex("!values->HasColumn(attrId)", "managers/categorymanager.cc"));
    EXPECT_ENGINE_DEATH(this->categoryManager->BeginAddCategoryAttrs("Item"),
                        testenv::AssertionRegex("!this->inBeginAddCategoryAttrs", "managers/categorymanager.cc"));
    this->categoryManager->EndAddCategoryAttrs();
}

TEST_F(CategoryManagerTest, AMissingCategoriesTableIsFatalAndAMissingCategoryTableNamesIt)
{
    // The manager reads its tables when it is attached, so it is taken off first and attached
    // again after each change to the file.
    this->gameServer->RemoveManager(this->categoryManager);
    this->RunOnFile({"DROP TABLE _Instance_Marker"});
    // Closing and opening again makes the database server see the file without the dropped table.
    this->dbServer->CloseDatabase();
    ASSERT_TRUE(this->dbServer->OpenDatabase(this->worldPath.c_str()));
    EXPECT_ENGINE_DEATH(this->gameServer->AttachManager(this->categoryManager),
                        "CategoryManager: table '_Instance_Marker' of category 'Marker' is not in the database!");

    // This table goes second: without the list of categories, the manager could not get as far as
    // missing the marker's table.
    this->RunOnFile({"DROP TABLE _Categories"});
    this->dbServer->CloseDatabase();
    ASSERT_TRUE(this->dbServer->OpenDatabase(this->worldPath.c_str()));
    EXPECT_ENGINE_DEATH(this->gameServer->AttachManager(this->categoryManager),
                        "CategoryManager::LoadCategories\\(\\): error opening _Category table!");
}
}
