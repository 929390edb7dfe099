// A script table over the fixture's "_Script_Lines": its rows grouped into blocks by GUID.
#include "story/scripttable.h"

#include <gtest/gtest.h>

#include "scripttablefixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using scripttabletest::ScriptTableTest;
using Strings = std::vector<std::string>;

// Tests the life of a table from opening to closing: when rows are read, how they are grouped and
// which calls stop the program. The rows come from the fixture, and each test makes its own table
// through Table().
class StoryScriptTableTest : public ScriptTableTest
{
protected:
    // Returns the table configured but still closed. Name and block attribute must be set before
    // Open, as MisuseStops shows.
    Ptr<Story::ScriptTable> Table(const char* name = "_Script_Lines")
    {
        Ptr<Story::ScriptTable> table = Story::ScriptTable::Create();
        table->SetTableName(name);
        table->SetBlockAttrId(Attr::ScriptBlockGuid);
        return table;
    }
};

// The fixture's rows belong to blocks 1, 2, 1, 3, 1, so block 1 collects the first, third and
// fifth row: "a", "c", "e". A block without rows and the default GUID are both absent.
TEST_F(StoryScriptTableTest, OpeningGroupsTheRowsIntoBlocksInReaderOrder)
{
    Ptr<Story::ScriptTable> table = this->Table();
    EXPECT_FALSE(table->IsOpen());
    table->Open();
    ASSERT_TRUE(table->IsOpen());
    Db2::Reader* reader = table->GetReader();
    EXPECT_EQ(5, reader->GetNumRows());
    EXPECT_EQ((Strings{"a", "c", "e"}), Lines(reader, table->GetBlock(Block(1))));
    EXPECT_EQ((Strings{"b"}), Lines(reader, table->GetBlock(Block(2))));
    EXPECT_EQ((Strings{"d"}), Lines(reader, table->GetBlock(Block(3))));
    EXPECT_FALSE(table->HasBlock(Block(4)));
    EXPECT_FALSE(table->HasBlock(zGuid()));
}

// Changes to the database reach the table only through Close and a new Open.
TEST_F(StoryScriptTableTest, RowsAreReadAtOpenAndFreedAtClose)
{
    Ptr<Story::ScriptTable> table = this->Table();
    table->Open();
    this->AddLine(4, "f");
    this->AddLine(2, "g");
    // open: the rows in memory stay as they were read
    EXPECT_FALSE(table->HasBlock(Block(4)));
    // "g" is already in the database, but block 2 still lists just the row of "b".
    EXPECT_EQ(1, table->GetBlock(Block(2)).Size());

    table->Close();
    EXPECT_FALSE(table->IsOpen());
    EXPECT_FALSE(table->HasBlock(Block(1)));
    table->Open();
    EXPECT_EQ((Strings{"f"}), Lines(table->GetReader(), table->GetBlock(Block(4))));
    EXPECT_EQ((Strings{"b", "g"}), Lines(table->GetReader(), table->GetBlock(Block(2))));
}

// An existing table with no rows opens normally; it is not treated as an error.
TEST_F(StoryScriptTableTest, ATableWithoutRowsHasNoBlocks)
{
    this->Execute("DELETE FROM _Script_Lines");
    Ptr<Story::ScriptTable> table = this->Table();
    table->Open();
    EXPECT_EQ(0, table->GetReader()->GetNumRows());
    EXPECT_FALSE(table->HasBlock(Block(1)));
}

// Uses ten rows with gaps between those of one block, so that a grouping that loses the reader's
// order would show up.
TEST_F(StoryScriptTableTest, TheRowsOfAGroupComeInAscendingRowOrder)
{
    this->Execute("DELETE FROM _Script_Lines");
    const char* const lines[] = {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"};
    for (int row = 0; row < 10; row++)
    {
        // Rows 2, 5 and 9 go to block 7. The others get 20 - row, which runs from 20 down to 12
        // and so never meets 7.
        this->AddLine(((2 == row) || (5 == row) || (9 == row)) ? 7 : 20 - row, lines[row]);
    }
    Ptr<Story::ScriptTable> table = this->Table();
    table->Open();
    const zArray<int>& rows = table->GetBlock(Block(7));
    ASSERT_EQ(3, rows.Size());
    EXPECT_EQ(2, rows[0]);
    EXPECT_EQ(5, rows[1]);
    EXPECT_EQ(9, rows[2]);
    EXPECT_EQ((Strings{"r2", "r5", "r9"}), Lines(table->GetReader(), rows));
}

// Close may be called before the first Open and twice in a row, and the table can still be opened
// afterwards.
TEST_F(StoryScriptTableTest, ClosingAClosedTableChangesNothing)
{
    Ptr<Story::ScriptTable> table = this->Table();
    table->Close();
    table->Open();
    table->Close();
    table->Close();
    EXPECT_FALSE(table->IsOpen());
    table->Open();
    EXPECT_TRUE(table->HasBlock(Block(1)));
}

// Each case builds a fresh table and breaks one precondition, and the expected assertion text
// tells which one stopped it.
TEST_F(StoryScriptTableTest, MisuseStops)
{
    const std::string file = "story/scripttable.cc";
    EXPECT_ENGINE_DEATH(
        {
            Ptr<Story::ScriptTable> table = this->Table();
            table->Open();
            table->SetTableName("_Script_NoBlocks");
        },
        testenv::AssertionRegex("!this->reader->IsOpen()", file));
    // A second Open without a Close between them trips the same assertion as renaming an open
    // table.
    EXPECT_ENGINE_DEATH(
        {
            Ptr<Story::ScriptTable> table = this->Table();
            table->Open();
            table->Open();
        },
        testenv::AssertionRegex("!this->reader->IsOpen()", file));
    // Built without Table(), since that helper would set the block attribute this case leaves out.
    EXPECT_ENGINE_DEATH(
        {
            Ptr<Story::ScriptTable> table = Story::ScriptTable::Create();
            table->SetTableName("_Script_Lines");
            table->Open();
        },
        testenv::AssertionRegex("this->blockAttrId.IsValid()", file));
    // The name and attribute are valid here, but the table has no such column, which shows only
    // once it is opened.
    EXPECT_ENGINE_DEATH(this->Table("_Script_NoBlocks")->Open(),
                        testenv::AssertionRegex("this->reader->HasAttr(this->blockAttrId)", file));
    // GetBlock demands a block that exists; callers that are not sure ask HasBlock first.
    EXPECT_ENGINE_DEATH(
        {
            Ptr<Story::ScriptTable> table = this->Table();
            table->Open();
            table->GetBlock(Block(9));
        },
        testenv::AssertionRegex("this->blocks.Contains(guid)", file));
}
}
