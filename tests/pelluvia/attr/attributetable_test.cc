/*
 * Checks AttributeTable as a grid of typed cells: row layout and growth, defaults, change
 * tracking, deletion, search, copying and fatal misuse. Tests mostly build a table with MakeTable,
 * then address cells by column index first and row index second. Column indices follow the order
 * in which columns were added, so the literal indices in a test must be read against its id list.
 * Where a test is about changes, it first calls ResetModifiedState, because adding columns and
 * rows already marks the table. The death tests match the text of a failed condition and its file,
 * so rewording such a condition in the table's source means updating them too.
 */
#include "attr/attributetable.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "foundation/ptr.h"
#include "support/enginedeath.h"
#include "support/heapcounts.h"
#include "support/testenv.h"

using namespace Attr;

namespace
{
// a held table with the given columns, added one by one
Ptr<AttributeTable> MakeTable(std::initializer_list<AttrId> ids)
{
    Ptr<AttributeTable> table = AttributeTable::Create();
    // The list order becomes the column order: the first id is column 0, the next column 1, and so
    // on.
    for (const AttrId& id : ids)
    {
        // Added outside a BeginAddColumns bracket, so the row pitch is up to date as soon as the
        // table is returned.
        table->AddColumn(id);
    }
    return table;
}

TEST(AttributeTableTest, ATableWithoutColumnsHasPitchZeroAndStillAddsRows)
{
    Ptr<AttributeTable> table = AttributeTable::Create();
    EXPECT_EQ(0, table->GetRowPitch());
    int row = table->AddRow();
    EXPECT_EQ(0, row);
    EXPECT_EQ(1, table->GetNumRows());
    // The table's own address merely serves as a non-null pointer that can be recognised when it
    // is read back.
    table->SetRowUserData(row, table.get());
    EXPECT_EQ(table.get(), table->GetRowUserData(row));
    EXPECT_TRUE(table->IsRowNew(row));
    table->DeleteRow(row);
    EXPECT_TRUE(table->IsRowDeleted(row));
    // Deleting the row also drops its user data, and reading the user data of a deleted row is
    // allowed.
    EXPECT_EQ(nullptr, table->GetRowUserData(row));
}

TEST(AttributeTableTest, TheRowPitchIsTheSumOfTheCellsRoundedToFourBytes)
{
    Ptr<AttributeTable> table = MakeTable({Attr::AnimIndex, Attr::Center, Attr::TestVector4Attr, Attr::Transform});
    // One int, a vector of three floats, a vector of four and a 4x4 matrix: 4 + 12 + 16 + 64 = 96
    // bytes.
    EXPECT_EQ(4 + 12 + 16 + 64, table->GetRowPitch());
    table->AddColumn(Attr::Name);
    EXPECT_EQ(0, table->GetRowPitch() % 4);
    // A string cell takes the size of one pointer, so the pitch becomes 104 with 8-byte pointers
    // and 100 with 4-byte ones.
    EXPECT_EQ(96 + static_cast<int>(sizeof(void*)), table->GetRowPitch());
}

TEST(AttributeTableTest, TheFirstRowAllocatesTenAndTheEleventhDoublesToTwenty)
{
    Ptr<AttributeTable> table = MakeTable({Attr::AnimIndex});
    // Columns alone reserve no row memory; the first AddRow does.
    EXPECT_EQ(0, table->GetAllocRows());
    table->AddRow();
    EXPECT_EQ(10, table->GetAllocRows());
    // Counting starts at 1 because one row exists already; the loop brings the table to exactly 10
    // rows, which still fit.
    for (int i = 1; i < 10; i++)
    {
        table->AddRow();
    }
    EXPECT_EQ(10, table->GetAllocRows());
    // Row eleven finds the ten places taken, so the capacity doubles to 20 while the row count
    // goes up by one.
    table->AddRow();
    EXPECT_EQ(20, table->GetAllocRows());
    EXPECT_EQ(11, table->GetNumRows());
}

TEST(AttributeTableTest, NewRowsHoldEveryColumnsDefault)
{
    Ptr<AttributeTable> table = MakeTable({Attr::RelVelocity, Attr::Transform, Attr::Name, Attr::Guid, Attr::Collide});
    int row = table->AddRow();
    // RelVelocity defaults to 1.0, so a row that was merely zero-filled would fail here.
    EXPECT_FLOAT_EQ(1.0f, table->GetFloat(0, row));
    EXPECT_TRUE(table->GetMatrix44(1, row) == matrix44());
    EXPECT_TRUE(table->GetString(2, row).IsEmpty());
    EXPECT_FALSE(table->GetGuid(3, row).IsValid());
    EXPECT_FALSE(table->GetBool(4, row));
}

TEST(AttributeTableTest, EveryTypeIsStoredAndReadBack)
{
    // Registration has to come before the AttrId is built, since constructing an id from an
    // unknown name is fatal.
    AttributeDefinitionBase::RegisterDynamicAttribute("TableBlobProbe", BlobType, ReadOnly);
    AttrId blobId("TableBlobProbe");
    Ptr<AttributeTable> table = MakeTable({Attr::AnimIndex, Attr::Time, Attr::Collide, Attr::Center,
                                           Attr::TestVector4Attr, Attr::Name, Attr::Transform, blobId, Attr::Guid});
    // The values go into the second row, so a wrong row offset would show up either there or in
    // the untouched first row.
    int first = table->AddRow();
    int second = table->AddRow();
    matrix44 m;
    // One changed element makes the matrix differ from the column default, so reading back a
    // default cannot pass for a successful write.
    m.m[3][1] = 5.0f;
    unsigned char bytes[4] = {9, 8, 7, 6};
    zGuid guid;
    guid.Generate();
    table->SetInt(0, second, -7);
    table->SetFloat(1, second, 0.25f);
    table->SetBool(2, second, true);
    table->SetVector3(3, second, vector3(1.0f, 2.0f, 3.0f));
    table->SetVector4(4, second, vector4(4.0f, 5.0f, 6.0f, 7.0f));
    table->SetString(5, second, "Mara");
    table->SetMatrix44(6, second, m);
    table->SetBlob(7, second, zBlob(bytes, 4));
    table->SetGuid(8, second, guid);

    EXPECT_EQ(-7, table->GetInt(0, second));
    EXPECT_FLOAT_EQ(0.25f, table->GetFloat(1, second));
    EXPECT_TRUE(table->GetBool(2, second));
    EXPECT_TRUE(table->GetVector3(3, second) == vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(table->GetVector4(4, second) == vector4(4.0f, 5.0f, 6.0f, 7.0f));
    EXPECT_STREQ("Mara", table->GetString(5, second).Get());
    EXPECT_TRUE(table->GetMatrix44(6, second) == m);
    // Fatal on a wrong size, because the comparison below reads four bytes from the blob.
    ASSERT_EQ(4, table->GetBlob(7, second).Size());
    EXPECT_EQ(0, std::memcmp(bytes, table->GetBlob(7, second).Get(), 4));
    EXPECT_TRUE(table->GetGuid(8, second) == guid);
    // the other row kept its defaults
    EXPECT_EQ(0, table->GetInt(0, first));
    EXPECT_TRUE(table->GetString(5, first).IsEmpty());
    EXPECT_FALSE(table->GetBlob(7, first).IsValid());
    // an empty blob leaves the cell holding an empty blob
    table->SetBlob(7, second, zBlob());
    EXPECT_FALSE(table->GetBlob(7, second).IsValid());
    // Storing an empty blob over a four-byte one must reset the size as well as the validity.
    EXPECT_EQ(0, table->GetBlob(7, second).Size());
}

TEST(AttributeTableTest, AColumnAddedToFilledRowsKeepsTheirValuesAndWritesTheDefault)
{
    Ptr<AttributeTable> table = MakeTable({Attr::AnimIndex, Attr::Name});
    // Twelve rows go past the first capacity of 10, so there are 20 places before the new columns
    // force a repack.
    for (int i = 0; i < 12; i++)
    {
        int row = table->AddRow();
        table->SetInt(0, row, i * 10);
        // Strings are included because their cells hold objects, which have to survive the move to
        // the wider rows.
        table->SetString(1, row, zString::FromInt(i));
    }
    // No bracket is open, so the rows are repacked for this column and again for the next one.
    table->AddColumn(Attr::RelVelocity);
    table->AddColumn(Attr::Transform);
    EXPECT_EQ(12, table->GetAllocRows());   // repacking leaves room for exactly the rows
    for (int i = 0; i < 12; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(i * 10, table->GetInt(0, i));
        EXPECT_STREQ(zString::FromInt(i).Get(), table->GetString(1, i).Get());
        // The rows existed before the column did, so the default has to be written into them while
        // repacking.
        EXPECT_FLOAT_EQ(1.0f, table->GetFloat(2, i));
        EXPECT_TRUE(table->GetMatrix44(3, i) == matrix44());
    }
}

TEST(AttributeTableTest, ABracketOfAddedColumnsRepacksOnceWithTheSameResult)
{
    Ptr<AttributeTable> table = MakeTable({Attr::AnimIndex});
    int row = table->AddRow();
    table->SetInt(0, row, 3);
    // Between Begin and End, new columns are recorded but the existing rows keep their layout,
    // which spares a repack per column.
    table->BeginAddColumns();
    table->AddColumn(Attr::MaxVelocity);
    table->AddColumn(Attr::Name);
    // Still the single int cell, although three columns are known by now.
    EXPECT_EQ(4, table->GetRowPitch());   // deferred
    // Closing the bracket lays out the waiting columns, moves the old values and writes the
    // defaults of the new cells.
    table->EndAddColumns();
    EXPECT_EQ(3, table->GetInt(0, row));
    EXPECT_FLOAT_EQ(2.5f, table->GetFloat(1, row));
    EXPECT_TRUE(table->GetString(2, row).IsEmpty());
}

// A row added inside the bracket has cells for the columns added before it (laid out then) and
// gets the defaults of those added after it at the end, like every other row.
TEST(AttributeTableTest, ARowAddedInsideTheBracketHoldsEveryColumnsDefault)
{
    // With 0 the row added in the bracket is the table's first; with 1 there is already a narrow
    // row whose value must be carried over.
    for (int rowsBefore : {0, 1})
    {
        SCOPED_TRACE(rowsBefore);
        Ptr<AttributeTable> table = MakeTable({Attr::AnimIndex});
        for (int i = 0; i < rowsBefore; i++)
        {
            table->SetInt(0, table->AddRow(), 7);
        }
        table->BeginAddColumns();
        table->AddColumn(Attr::Transform);   // 64 bytes, far past the old 4-byte row
        table->AddColumn(Attr::MaxVelocity);
        // Adding a row forces the waiting columns to be laid out at once, so the pitch is 4 + 64 +
        // 4 = 72 before the bracket ends.
        int row = table->AddRow();
        EXPECT_EQ(72, table->GetRowPitch());
        matrix44 moved;
        moved.set_translation(vector3(1.0f, 2.0f, 3.0f));
        // Values set here must outlast the second layout change at EndAddColumns.
        table->SetMatrix44(1, row, moved);
        table->SetFloat(2, row, 9.0f);
        // This column and the next come after the row, so their cells appear when the bracket is
        // closed.
        table->AddColumn(Attr::Name);
        table->AddColumn(Attr::RelVelocity);
        table->EndAddColumns();
        // With 8-byte pointers this is 4 + 64 + 4 + 8 + 4 = 84 bytes.
        EXPECT_EQ(4 + 64 + 4 + static_cast<int>(sizeof(void*)) + 4, table->GetRowPitch());
        ASSERT_EQ(rowsBefore + 1, table->GetNumRows());
        for (int r = 0; r < rowsBefore; r++)
        {
            EXPECT_EQ(7, table->GetInt(0, r));
            // The earlier row never had these cells written by the test, so it must show defaults
            // and not the values of the row added later.
            EXPECT_TRUE(table->GetMatrix44(1, r) == matrix44());
            EXPECT_FLOAT_EQ(2.5f, table->GetFloat(2, r));
        }
        EXPECT_EQ(AttrId(Attr::AnimIndex).GetIntDefault(), table->GetInt(0, row));
        EXPECT_TRUE(table->GetMatrix44(1, row) == moved);
        EXPECT_FLOAT_EQ(9.0f, table->GetFloat(2, row));
        EXPECT_TRUE(table->GetString(3, row).IsEmpty());
        EXPECT_FLOAT_EQ(1.0f, table->GetFloat(4, row));
        // Writing to the late string cell shows that it holds a usable string, not just bytes that
        // happen to read as empty.
        table->SetString(3, row, "Tobin");
        EXPECT_STREQ("Tobin", table->GetString(3, row).Get());
    }
}

TEST(AttributeTableDeathTest, ACellOfAColumnAddedInsideTheBracketIsOnlyUsedOnceLaidOut)
{
    Ptr<AttributeTable> table = MakeTable({Attr::AnimIndex});
    // The row exists before the bracket opens, so nothing lays out the Transform column afterwards
    // and index 1 stays out of bounds for cell access.
    int row = table->AddRow();
    table->BeginAddColumns();
    table->AddColumn(Attr::Transform);
    EXPECT_ENGINE_DEATH(table->GetMatrix44(1, row),
                        testenv::AssertionRegex("colIndex < this->numLaidOutColumns", "attr/attributetable.h"));
    EXPECT_ENGINE_DEATH(table->SetMatrix44(1, row, matrix44()),
                        testenv::AssertionRegex("colIndex < this->numLaidOutColumns", "attr/attributetable.h"));
    // a table dropped inside its bracket frees what it holds without touching those columns
    table->AddColumn(Attr::Name);
}

TEST(AttributeTableTest, AColumnAddedWhileRowsAreDeletedSkipsThoseRows)
{
    Ptr<AttributeTable> table = MakeTable({Attr::AnimIndex});
    table->AddRow();
    int gone = table->AddRow();
    table->AddRow();
    // Deleting a row does not shift the others: the last row is still row 2 when the column is
    // added.
    table->DeleteRow(gone);
    table->AddColumn(Attr::MaxVelocity);
    EXPECT_FLOAT_EQ(2.5f, table->GetFloat(1, 0));
    EXPECT_FLOAT_EQ(2.5f, table->GetFloat(1, 2));
    EXPECT_TRUE(table->IsRowDeleted(gone));
}

TEST(AttributeTableTest, ANewRowCountsAsNewAndModifiedBeforeAnyValueIsSet)
{
    Ptr<AttributeTable> table = MakeTable({Attr::AnimIndex});
    // Adding the column in MakeTable already marked the table, so the mark is cleared to let
    // AddRow alone account for what follows.
    table->ResetModifiedState();
    EXPECT_FALSE(table->IsModified());
    int row = table->AddRow();
    EXPECT_TRUE(table->IsModified());
    EXPECT_TRUE(table->AreValuesModified());
    EXPECT_TRUE(table->IsRowNew(row));
    // A new row counts as modified too, yet GetModifiedRows leaves it out, so new and changed rows
    // can be handled separately.
    EXPECT_TRUE(table->IsRowModified(row));
    ASSERT_EQ(1, table->GetNewRowIndices().Size());
    EXPECT_EQ(row, table->GetNewRowIndices()[0]);
    // new rows are not among the modified rows to update
    EXPECT_EQ(0, table->GetModifiedRows().Size());
}

TEST(AttributeTableTest, ChangeStateFollowsAddsDeletesAndSets)
{
    Ptr<AttributeTable> table = MakeTable({Attr::AnimIndex, Attr::Level_});
    EXPECT_EQ(2, table->GetNewColumnIndices().Size());
    // Of the two columns, only Level_ at index 1 has read-write access; AnimIndex is new but not
    // listed here.
    ASSERT_EQ(1, table->GetReadWriteColumnIndices().Size());
    EXPECT_EQ(1, table->GetReadWriteColumnIndices()[0]);
    for (int i = 0; i < 4; i++)
    {
        table->AddRow();
    }
    // From here on the four rows count as existing ones, so later sets show up in GetModifiedRows.
    table->ResetModifiedState();
    EXPECT_EQ(0, table->GetNewColumnIndices().Size());
    EXPECT_EQ(0, table->GetNewRowIndices().Size());

    table->SetInt(0, 2, 5);
    table->SetInt(0, 1, 5);   // storing a value marks the row even when it is the same
    // A repeated set must not list the row a second time.
    table->SetInt(0, 1, 5);
    table->DeleteRow(3);
    table->SetInt(0, 0, 1);
    // Row 0 was modified just before; deleting it takes it off the modified rows and puts it on
    // the deleted ones.
    table->DeleteRow(0);
    zArray<int> modified = table->GetModifiedRows();
    ASSERT_EQ(2, modified.Size());
    // The modified rows come in ascending order, although row 2 was set before row 1.
    EXPECT_EQ(1, modified[0]);
    EXPECT_EQ(2, modified[1]);
    ASSERT_EQ(2, table->GetDeletedRowIndices().Size());
    // Deleted rows, in contrast, are listed in the order of deletion: 3 first, then 0.
    EXPECT_EQ(3, table->GetDeletedRowIndices()[0]);
    EXPECT_EQ(0, table->GetDeletedRowIndices()[1]);

    table->ClearDeletedRows();
    EXPECT_EQ(0, table->GetDeletedRowIndices().Size());
    // Clearing the list forgets the pending deletion, not the flag on the row itself.
    EXPECT_TRUE(table->IsRowDeleted(3));

    table->ResetModifiedState();
    EXPECT_FALSE(table->IsModified());
    EXPECT_FALSE(table->AreValuesModified());
    EXPECT_EQ(0, table->GetModifiedRows().Size());
    // a committed deletion stays a deletion
    EXPECT_TRUE(table->IsRowDeleted(3));
    // Row 3 still had the default 0 when it was deleted, so this search would find it if deleted
    // rows were not skipped.
    EXPECT_EQ(0, table->FindRowIndicesByAttr(Attribute(Attr::AnimIndex, 0), false).Size());
    // Rows 1 and 2 were both set to 5 and are still alive.
    EXPECT_EQ(2, table->FindRowIndicesByAttr(Attribute(Attr::AnimIndex, 5), false).Size());
}

TEST(AttributeTableTest, ClearNewRowsForgetsTheNewRowsOnly)
{
    Ptr<AttributeTable> table = MakeTable({Attr::AnimIndex});
    int row = table->AddRow();
    // The row loses its new mark but stays modified, so it moves from the new rows to those
    // GetModifiedRows returns.
    table->ClearNewRows();
    EXPECT_EQ(0, table->GetNewRowIndices().Size());
    EXPECT_FALSE(table->IsRowNew(row));
    EXPECT_TRUE(table->IsRowModified(row));
    EXPECT_EQ(1, table->GetModifiedRows().Size());
}

TEST(AttributeTableTest, WithTrackingOffNothingEntersTheChangeState)
{
    Ptr<AttributeTable> table = AttributeTable::Create();
    // Switched off before any column is added; MakeTable would already have recorded the column as
    // new.
    table->SetTrackModifications(false);
    table->AddColumn(Attr::AnimIndex);
    int row = table->AddRow();
    table->SetRowUserData(row, table.get());
    table->SetInt(0, row, 4);
    // Without tracking, the delete reaches the user data but neither the flag nor the list of
    // deleted rows.
    table->DeleteRow(row);
    EXPECT_FALSE(table->IsModified());
    EXPECT_FALSE(table->AreValuesModified());
    EXPECT_EQ(0, table->GetNewColumnIndices().Size());
    EXPECT_EQ(0, table->GetNewRowIndices().Size());
    EXPECT_EQ(0, table->GetDeletedRowIndices().Size());
    EXPECT_FALSE(table->IsRowNew(row));
    EXPECT_FALSE(table->IsRowModified(row));
    // the row is not flagged: it stays a normal row, only its user data is gone
    EXPECT_FALSE(table->IsRowDeleted(row));
    EXPECT_EQ(nullptr, table->GetRowUserData(row));
    // The cell can still be read and holds the value set before, so the set itself works without
    // tracking.
    EXPECT_EQ(4, table->GetInt(0, row));
}

// A fixture of its own, because googletest does not accept TEST and TEST_F tests under the same
// suite name.
class AttributeTableHeapTest : public testenv::HeapBalanceTest
{
};

// A heap pointer of null counts as no blocks, so a before-and-after comparison also works for a
// class that has no heap yet.
int LiveBlocks(const zHeap* heap)
{
    return (0 != heap) ? heap->GetAllocCount() : 0;
}

TEST(AttributeTableTest, AnUnsetStringBlobOrGuidReadsEmptyWithoutAllocating)
{
    AttributeDefinitionBase::RegisterDynamicAttribute("UnsetBlobProbe", BlobType, ReadOnly);
    Ptr<AttributeTable> table = MakeTable({Attr::Name, AttrId("UnsetBlobProbe"), Attr::Guid});
    // This row comes before the counts are taken, so whatever the first row sets up is not held
    // against the later ones.
    table->AddRow();
    int strings = LiveBlocks(zString::GetObjectHeap());
    int blobs = LiveBlocks(zBlob::GetObjectHeap());
    int guids = LiveBlocks(zGuid::GetObjectHeap());
    // Together with the first row this makes 21, past the capacities of 10 and 20, so the growth
    // of the table is covered as well.
    for (int i = 0; i < 20; i++)
    {
        int row = table->AddRow();
        EXPECT_TRUE(table->GetString(0, row).IsEmpty());
        EXPECT_FALSE(table->GetBlob(1, row).IsValid());
        EXPECT_FALSE(table->GetGuid(2, row).IsValid());
    }
    // Equal counts mean that neither adding the rows nor reading their unset cells left any
    // objects of these classes on their heaps.
    EXPECT_EQ(strings, LiveBlocks(zString::GetObjectHeap()));
    EXPECT_EQ(blobs, LiveBlocks(zBlob::GetObjectHeap()));
    EXPECT_EQ(guids, LiveBlocks(zGuid::GetObjectHeap()));
}

TEST_F(AttributeTableHeapTest, ClearAndTheDestructorGiveBackEveryStringBlobAndGuid)
{
    Ptr<AttributeTable> table = MakeTable({Attr::Name, Attr::Guid});
    for (int i = 0; i < 30; i++)
    {
        int row = table->AddRow();
        table->SetString(0, row, "a text longer than any small-string buffer could hold");
        zGuid guid;
        guid.Generate();
        table->SetGuid(1, row, guid);
    }
    // Clear drops the rows and their memory but keeps both columns, so the table can be filled
    // again straight away.
    table->Clear();
    EXPECT_EQ(0, table->GetNumRows());
    EXPECT_EQ(0, table->GetAllocRows());
    EXPECT_EQ(2, table->GetNumColumns());
    EXPECT_EQ(0, table->GetNewRowIndices().Size());
    int row = table->AddRow();
    // Leaves a string in the table when it goes out of scope, so the destructor has something to
    // free too.
    table->SetString(0, row, "again");
}

TEST(AttributeTableTest, FindRowIndicesByAttrSkipsDeletedRowsAndStopsAtTheFirstWhenAsked)
{
    Ptr<AttributeTable> table = MakeTable({Attr::Name, Attr::Transform});
    const char* names[] = {"Tobin", "Mara", "Tobin", "Tobin", "Mara"};
    for (const char* name : names)
    {
        table->SetString(0, table->AddRow(), name);
    }
    // Of the Tobin rows 0, 2 and 3 this removes the middle one, leaving 0 and 3 for the search.
    table->DeleteRow(2);
    zArray<int> all = table->FindRowIndicesByAttr(Attribute(Attr::Name, "Tobin"), false);
    ASSERT_EQ(2, all.Size());
    EXPECT_EQ(0, all[0]);
    EXPECT_EQ(3, all[1]);
    // Mara is in rows 1 and 4; with the second argument true, the search ends at row 1.
    zArray<int> first = table->FindRowIndicesByAttr(Attribute(Attr::Name, "Mara"), true);
    ASSERT_EQ(1, first.Size());
    EXPECT_EQ(1, first[0]);
    // The comparison is case-sensitive, so the lower-case spelling finds nothing.
    EXPECT_EQ(0, table->FindRowIndicesByAttr(Attribute(Attr::Name, "tobin"), false).Size());

    // matrices compare exactly, element by element
    matrix44 moved;
    moved.m[3][0] = 1.0f;
    // Row 4 alone gets this matrix; the other rows keep the column default.
    table->SetMatrix44(1, 4, moved);
    zArray<int> byMatrix = table->FindRowIndicesByAttr(Attribute(Attr::Transform, moved), false);
    ASSERT_EQ(1, byMatrix.Size());
    EXPECT_EQ(4, byMatrix[0]);
    // A difference of 0.0001 is already enough for no match, so no tolerance is applied.
    moved.m[3][0] = 1.0001f;
    EXPECT_EQ(0, table->FindRowIndicesByAttr(Attribute(Attr::Transform, moved), false).Size());
}

TEST(AttributeTableTest, FindRowIndicesByAttrComparesBlobsBySizeAndBytesAlsoWhenEmpty)
{
    AttributeDefinitionBase::RegisterDynamicAttribute("FindBlobProbe", BlobType, ReadOnly);
    AttrId blobId("FindBlobProbe");
    Ptr<AttributeTable> table = MakeTable({blobId});
    unsigned char ab[2] = {1, 2};
    // These bytes begin with the two of the shorter blob, so comparing bytes without the size
    // would wrongly match both rows.
    unsigned char abc[3] = {1, 2, 3};
    table->AddRow();   // empty blob
    table->SetBlob(0, table->AddRow(), zBlob(ab, 2));
    table->SetBlob(0, table->AddRow(), zBlob(abc, 3));
    // Searching for an empty blob must find the row whose cell was never set, and not the filled
    // ones.
    zArray<int> empty = table->FindRowIndicesByAttr(Attribute(blobId, zBlob()), false);
    ASSERT_EQ(1, empty.Size());
    EXPECT_EQ(0, empty[0]);
    zArray<int> two = table->FindRowIndicesByAttr(Attribute(blobId, zBlob(ab, 2)), false);
    ASSERT_EQ(1, two.Size());
    EXPECT_EQ(1, two[0]);
}

TEST(AttributeTableTest, SetValueAndGetValueGoThroughTheAttributesColumn)
{
    Ptr<AttributeTable> table = MakeTable({Attr::AnimIndex, Attr::Center});
    int row = table->AddRow();
    // No column index is passed: the attribute's own id leads to column 1.
    table->SetValue(Attribute(Attr::Center, vector3(1.0f, 0.0f, 2.0f)), row);
    EXPECT_TRUE(table->GetVector3(1, row) == vector3(1.0f, 0.0f, 2.0f));
    EXPECT_TRUE(table->GetValue(Attr::Center, row).GetVector3() == vector3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(1, table->GetColumnIndex(Attr::Center));
    EXPECT_TRUE(table->HasColumn(Attr::AnimIndex));
    EXPECT_FALSE(table->HasColumn(Attr::Name));
    // An invalid id simply gives false here, whereas comparing one with an AttrId operator is
    // fatal.
    EXPECT_FALSE(table->HasColumn(AttrId()));
}

TEST(AttributeTableTest, CopyRowCopiesEveryValueIntoANewRow)
{
    Ptr<AttributeTable> table = MakeTable({Attr::Name, Attr::Time, Attr::Guid});
    int row = table->AddRow();
    zGuid guid;
    guid.Generate();
    table->SetString(0, row, "Tobin");
    table->SetFloat(1, row, 9.0f);
    table->SetGuid(2, row, guid);
    // CopyRow appends a row and returns its index, here 1 after the single source row 0.
    int copy = table->CopyRow(row);
    EXPECT_EQ(1, copy);
    EXPECT_STREQ("Tobin", table->GetString(0, copy).Get());
    EXPECT_FLOAT_EQ(9.0f, table->GetFloat(1, copy));
    EXPECT_TRUE(table->GetGuid(2, copy) == guid);
    // the copy owns its own objects
    table->SetString(0, row, "Mara");
    EXPECT_STREQ("Tobin", table->GetString(0, copy).Get());
}

TEST(AttributeTableTest, CopyExtRowWithoutMissingColumnsCopiesOnlyTheSharedAttributes)
{
    Ptr<AttributeTable> source = MakeTable({Attr::Time, Attr::Name, Attr::AnimIndex});
    int from = source->AddRow();
    source->SetFloat(0, from, 4.0f);
    source->SetString(1, from, "Mara");
    source->SetInt(2, from, 8);
    // another column order, one attribute the source lacks
    Ptr<AttributeTable> target = MakeTable({Attr::Name, Attr::MaxVelocity, Attr::Time});
    // Cells are matched by attribute, not position: Name goes from column 1 to 0 and Time from 0
    // to 2. With false, AnimIndex is left out, and MaxVelocity keeps its default of 2.5.
    int to = target->CopyExtRow(source, from, false);
    EXPECT_EQ(3, target->GetNumColumns());
    EXPECT_STREQ("Mara", target->GetString(0, to).Get());
    EXPECT_FLOAT_EQ(2.5f, target->GetFloat(1, to));
    EXPECT_FLOAT_EQ(4.0f, target->GetFloat(2, to));
}

TEST(AttributeTableTest, CopyExtRowWithMissingColumnsAddsThemAsNew)
{
    Ptr<AttributeTable> source = MakeTable({Attr::Time, Attr::AnimIndex});
    int from = source->AddRow();
    source->SetInt(1, from, 8);
    Ptr<AttributeTable> target = MakeTable({Attr::Time});
    int before = target->AddRow();
    // Clears the marks left by the setup, so the column that CopyExtRow adds is the one new column
    // at the end.
    target->ResetModifiedState();
    int to = target->CopyExtRow(source, from, true);
    ASSERT_TRUE(target->HasColumn(Attr::AnimIndex));
    int col = target->GetColumnIndex(Attr::AnimIndex);
    EXPECT_EQ(8, target->GetInt(col, to));
    // The row that was there before gets the default of the added column, not the copied value 8.
    EXPECT_EQ(0, target->GetInt(col, before));
    ASSERT_EQ(1, target->GetNewColumnIndices().Size());
    EXPECT_EQ(col, target->GetNewColumnIndices()[0]);
}

TEST(AttributeTableTest, TheTableHasATypeRecordButIsNotMadeByName)
{
    EXPECT_FALSE(Foundation::Factory::Instance()->ClassExists("Attr::AttributeTable"));
    // The type record can create an instance even though the factory does not know the class by
    // name.
    Ptr<Foundation::RefCounted> table = AttributeTable::RTTI.Create();
    EXPECT_TRUE(table->IsInstanceOf(AttributeTable::RTTI));
}

TEST(AttributeTableDeathTest, MisuseIsFatalWithItsAssertion)
{
    Ptr<AttributeTable> table = MakeTable({Attr::AnimIndex});
    int row = table->AddRow();
    // The cell accessors assert in the header; AddColumn, DeleteRow and EndAddColumns assert in
    // the source file.
    const char* file = "attr/attributetable.h";
    EXPECT_ENGINE_DEATH(table->GetFloat(0, row), testenv::AssertionRegex("this->GetColumnValueType(colIndex) == FloatType", file));
    // Row 1 is one past the single row, and the same condition also guards the column index.
    EXPECT_ENGINE_DEATH(table->GetInt(0, 1),
                        testenv::AssertionRegex("(colIndex < this->columns.Size()) && (rowIndex < this->numRows)", file));
    EXPECT_ENGINE_DEATH(table->AddColumn(Attr::AnimIndex),
                        testenv::AssertionRegex("!this->indexMap.Contains(id)", "attr/attributetable.cc"));
    EXPECT_ENGINE_DEATH(table->GetColumnIndex(Attr::Name),
                        testenv::EscapeRegex("Attribute 'Name' not found in attribute table!"));
    // With the row deleted, setting a cell and deleting again fail on the same condition, once in
    // the header and once in the source file.
    table->DeleteRow(row);
    EXPECT_ENGINE_DEATH(table->SetInt(0, row, 1), testenv::AssertionRegex("!this->IsRowDeleted(rowIndex)", file));
    EXPECT_ENGINE_DEATH(table->DeleteRow(row),
                        testenv::AssertionRegex("!this->IsRowDeleted(rowIndex)", "attr/attributetable.cc"));
    // No bracket was opened on this table, so there is none to close.
    EXPECT_ENGINE_DEATH(table->EndAddColumns(),
                        testenv::AssertionRegex("this->inBeginAddColumns", "attr/attributetable.cc"));
}

TEST(AttributeTableDeathTest, AVoidColumnCannotTakeADefault)
{
    AttributeDefinitionBase::RegisterDynamicAttribute("VoidColumnProbe", VoidType, ReadOnly);
    Ptr<AttributeTable> table = MakeTable({AttrId("VoidColumnProbe")});
    // Adding the void column to an empty table is accepted; the failure comes with the first row,
    // when a default has to be written for it.
    EXPECT_ENGINE_DEATH(table->AddRow(), testenv::EscapeRegex("Invalid column attribute type!"));
}
}
