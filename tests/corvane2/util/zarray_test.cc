/*
 * Pins down the growable array: which slots hold elements, when the block grows, and what happens
 * to a slot that is given up. Size counts the elements, AllocSize the slots of the block, and the
 * grow value sets the first block and permits later growth. Checked access stops beyond the size,
 * while At may go past it and grow the block. Erase and Clear overwrite released slots with
 * default values, whereas Reset just forgets them. The helpers build arrays and copy their
 * contents into standard vectors, while heap counts and a counting element type reveal allocations
 * and object lifetimes.
 */
#include "util/zarray.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/enginedeath.h"
#include "support/heapcounts.h"
#include "support/testenv.h"
#include "util/zstring.h"

namespace
{
class ArrayTest : public testenv::HeapBalanceTest
{
};

// ordered by key only, so that equal keys with different tags show which one went where
struct Keyed
{
    int key = 0;
    char tag = ' ';
};
bool operator<(const Keyed& a, const Keyed& b) { return a.key < b.key; }
bool operator>(const Keyed& a, const Keyed& b) { return a.key > b.key; }
bool operator<=(const Keyed& a, const Keyed& b) { return a.key <= b.key; }

// Copies the range from Begin to End, so spare slots beyond Size do not appear in the result.
template<class TYPE>
std::vector<TYPE> Contents(const zArray<TYPE>& array)
{
    return std::vector<TYPE>(array.Begin(), array.End());
}

// Copies the characters out, so expectations compare text and not pointers, and the result does
// not depend on later changes to the array.
std::vector<std::string> Texts(const zArray<zString>& array)
{
    std::vector<std::string> texts;
    for (const zString& str : array)
    {
        texts.push_back(str.Get());
    }
    return texts;
}

// Starts from a default array, so the first value brings a block of 16 slots. Tests rely on that
// spare room to look at slots beyond the size without causing growth.
zArray<int> Ints(std::initializer_list<int> values)
{
    zArray<int> array;
    for (int value : values)
    {
        array.Append(value);
    }
    return array;
}

zArray<zString> Strings(std::initializer_list<const char*> values)
{
    zArray<zString> array;
    for (const char* value : values)
    {
        array.Append(zString(value));
    }
    return array;
}

// Long enough to need a buffer on the string heap, so that copying or releasing it shows in that
// heap's allocation count.
const char* const LongText = "a text too long for the local buffer";
}

TEST_F(ArrayTest, ADefaultArrayGrowsToSixteenThenDoubles)
{
    zArray<int> array;
    EXPECT_EQ(0, array.AllocSize());
    EXPECT_EQ(nullptr, array.Begin());
    std::vector<int> allocSizes;
    for (int i = 0; i < 33; i++)
    {
        array.Append(i);
        // Entry i is the block size after i + 1 appends, so entry 16 belongs to the 17th append.
        allocSizes.push_back(array.AllocSize());
    }
    EXPECT_EQ(16, allocSizes[0]);
    EXPECT_EQ(16, allocSizes[15]);
    EXPECT_EQ(32, allocSizes[16]) << "the 17th append";
    EXPECT_EQ(32, allocSizes[31]);
    EXPECT_EQ(64, allocSizes[32]) << "the 33rd append";
    for (int i = 0; i < 33; i++)
    {
        EXPECT_EQ(i, array[i]);
    }
}

TEST_F(ArrayTest, ASizedArrayDoublesFromItsInitialSize)
{
    zArray<int> array(5, 3);
    EXPECT_EQ(5, array.AllocSize());
    EXPECT_EQ(0, array.Size());
    for (int i = 0; i < 6; i++)
    {
        // The sixth append finds the five slots full and doubles them to 10; the grow value 3 does
        // not act as a step here.
        array.Append(i);
    }
    EXPECT_EQ(10, array.AllocSize());
}

// A grow value of 0 fixes the block size. The first array has no block and fails at once, while
// the second takes its two elements and fails on the third, or on At beyond the block.
TEST_F(ArrayTest, AppendingWithoutGrowIsFatal)
{
    zArray<int> noBlock(0, 0);
    EXPECT_ENGINE_DEATH(noBlock.Append(1), testenv::AssertionRegex("this->grow > 0", "util/zarray.h"));
    zArray<int> full(2, 0);
    full.Append(1);
    full.Append(2);
    EXPECT_ENGINE_DEATH(full.Append(3), testenv::AssertionRegex("this->grow > 0", "util/zarray.h"));
    EXPECT_ENGINE_DEATH(full.At(5), testenv::AssertionRegex("this->grow > 0", "util/zarray.h"));
}

TEST_F(ArrayTest, ANegativeInitialSizeIsFatal)
{
    EXPECT_ENGINE_DEATH(zArray<int>(-1, 4), testenv::AssertionRegex("initialSize >= 0", "util/zarray.h"));
    // The constructor with a fill value has its own check, on size instead of initialSize.
    EXPECT_ENGINE_DEATH(zArray<int>(-1, 4, 7), testenv::AssertionRegex("size >= 0", "util/zarray.h"));
    zArray<int> array;
    EXPECT_ENGINE_DEATH(array.Reinitialize(-2, 4), testenv::AssertionRegex("initialSize >= 0", "util/zarray.h"));
}

TEST_F(ArrayTest, AtBeyondTheBlockGrowsToIndexPlusGrow)
{
    zArray<int> empty;
    // The default grow value is 16, so the new block has 5 + 16 = 21 slots, and the size becomes
    // index + 1 = 6.
    empty.At(5) = 42;
    EXPECT_EQ(21, empty.AllocSize());
    EXPECT_EQ(6, empty.Size());
    EXPECT_EQ(42, empty[5]);
    for (int i = 0; i < 5; i++)
    {
        EXPECT_EQ(0, empty[i]) << "a new block holds value-initialised elements";
    }
}

TEST_F(ArrayTest, AtInsideTheArrayChangesNothing)
{
    zArray<int> array;
    for (int i = 0; i < 10; i++)
    {
        array.Append(i * 10);
    }
    EXPECT_EQ(20, array.At(2));
    EXPECT_EQ(10, array.Size());
    EXPECT_EQ(16, array.AllocSize());
}

TEST_F(ArrayTest, AtWithANegativeIndexIsFatal)
{
    zArray<int> array = Ints({1, 2});
    EXPECT_ENGINE_DEATH(array.At(-1), testenv::AssertionRegex("index >= 0", "util/zarray.h"));
}

TEST_F(ArrayTest, ErasingTheLastElementReleasesItAndMovesNothing)
{
    zArray<zString> array = Strings({"a", "b", LongText});
    array.Erase(2);
    // Must be read before At(2) below, which raises the size to 3 again and would add an empty
    // third text.
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Texts(array));
    EXPECT_STREQ("", array.At(2).Get()) << "the released slot holds an empty string";
}

TEST_F(ArrayTest, ErasingTheFirstElementShiftsTheRestDown)
{
    zArray<zString> array = Strings({"a", "b", LongText});
    array.Erase(0);
    EXPECT_EQ((std::vector<std::string>{"b", LongText}), Texts(array));
    EXPECT_STREQ("", array.At(2).Get()) << "the old third slot was released";
}

TEST_F(ArrayTest, ErasingByIteratorReturnsTheFollowingElement)
{
    zArray<int> array = Ints({1, 2, 3});
    // Erasing slot 0 moves 2 and 3 down, so the returned pointer addresses the same slot, which
    // now holds 2. A loop that erases must go on from this pointer without advancing it.
    int* next = array.Erase(array.Begin());
    EXPECT_EQ(2, *next);
    int* last = array.Erase(array.End() - 1);
    // No element follows the erased last one, so the result is the new End, one slot lower than
    // before.
    EXPECT_EQ(array.End(), last);
    EXPECT_EQ((std::vector<int>{2}), Contents(array));
}

TEST_F(ArrayTest, ErasingOutsideTheArrayIsFatal)
{
    zArray<int> array = Ints({1, 2, 3});
    const std::string indexCheck = testenv::AssertionRegex("this->elements && (index >= 0) && (index < this->size)",
                                                          "util/zarray.h");
    EXPECT_ENGINE_DEATH(array.Erase(3), indexCheck);
    EXPECT_ENGINE_DEATH(array.Erase(-1), indexCheck);
    zArray<int> empty;
    EXPECT_ENGINE_DEATH(empty.Erase(0), indexCheck);
    // End is one past the last element and is refused, although the block has spare slots there.
    EXPECT_ENGINE_DEATH(
        array.Erase(array.End()),
        testenv::AssertionRegex("this->elements && (iter >= this->elements) && (iter < (this->elements + this->size))",
                                "util/zarray.h"));
}

TEST_F(ArrayTest, InsertAtTheSizeAppends)
{
    // Step by step: {1, 2} becomes {1, 2, 3}, then {0, 1, 2, 3}, then {0, 1, 9, 2, 3}. The first
    // insert uses the index equal to the size, the highest one allowed.
    zArray<int> array = Ints({1, 2});
    array.Insert(2, 3);
    array.Insert(0, 0);
    array.Insert(2, 9);
    EXPECT_EQ((std::vector<int>{0, 1, 9, 2, 3}), Contents(array));
}

TEST_F(ArrayTest, InsertBeyondTheSizeIsFatal)
{
    zArray<int> array = Ints({1, 2});
    // Index 3 would leave slot 2 as a gap between the old elements and the new one.
    EXPECT_ENGINE_DEATH(array.Insert(3, 0), testenv::AssertionRegex("index <= this->size", "util/zarray.h"));
    EXPECT_ENGINE_DEATH(array.Insert(-1, 0), testenv::AssertionRegex("index >= 0", "util/zarray.h"));
}

TEST_F(ArrayTest, InsertSortedPutsTheNewElementBeforeItsEquals)
{
    zArray<Keyed> array;
    array.InsertSorted({3, 'o'});
    EXPECT_EQ(1, array.Size()) << "an empty array appends";
    array.InsertSorted({1, 'o'});
    array.InsertSorted({5, 'o'});
    // The existing 3 carries tag 'o' and the new one 'n', so the tags tell which of the two equals
    // comes first.
    array.InsertSorted({3, 'n'});
    ASSERT_EQ(4, array.Size());
    EXPECT_EQ(1, array[0].key);
    EXPECT_EQ(3, array[1].key);
    EXPECT_EQ('n', array[1].tag) << "the new 3 is in slot 1";
    EXPECT_EQ('o', array[2].tag);
    EXPECT_EQ(5, array[3].key);
}

TEST_F(ArrayTest, BinarySearchFindsEveryElementAndNothingElse)
{
    EXPECT_EQ(-1, zArray<int>().BinarySearchIndex(1));
    zArray<int> even = Ints({2, 4, 6, 8});
    EXPECT_EQ(3, even.BinarySearchIndex(8));
    EXPECT_EQ(-1, even.BinarySearchIndex(5));
    // The lengths 1 to 20 cover odd and even counts, where halving the range splits differently.
    // Elements are even and the missing values odd: for three elements 2, 4, 6 the searches for 1,
    // 3, 5 and 7 fall before, between and after them.
    for (int count = 1; count <= 20; count++)
    {
        SCOPED_TRACE(count);
        zArray<int> array;
        for (int i = 0; i < count; i++)
        {
            array.Append(2 * i + 2);
        }
        for (int i = 0; i < count; i++)
        {
            EXPECT_EQ(i, array.BinarySearchIndex(2 * i + 2));
        }
        for (int missing = 1; missing <= 2 * count + 1; missing += 2)
        {
            EXPECT_EQ(-1, array.BinarySearchIndex(missing)) << missing;
        }
    }
}

TEST_F(ArrayTest, BinarySearchWorksOnStrings)
{
    zArray<zString> array = Strings({"alpha", "beta", "delta", "gamma"});
    EXPECT_EQ(2, array.BinarySearchIndex(zString("delta")));
    // In order, "epsilon" would stand between "delta" and "gamma", so the search ends inside the
    // array and not at an edge.
    EXPECT_EQ(-1, array.BinarySearchIndex(zString("epsilon")));
}

TEST_F(ArrayTest, ResetKeepsTheOldValuesButClearReleasesThem)
{
    zArray<int> ints = Ints({7, 9});
    ints.Reset();
    EXPECT_EQ(0, ints.Size());
    // Slot 1 lies beyond the size of 0 but inside the block, so At returns the old value 9. Code
    // that refills an array after Reset must not expect default elements.
    EXPECT_EQ(9, ints.At(1));

    zArray<zString> strings = Strings({"one", LongText});
    strings.Clear();
    EXPECT_EQ(0, strings.Size());
    EXPECT_EQ(16, strings.AllocSize()) << "the block stays";
    // At(1) must come before the access to strings[0]: it raises the size to 2, without which the
    // checked operator would stop on an empty array.
    EXPECT_STREQ("", strings.At(1).Get());
    EXPECT_STREQ("", strings[0].Get());
}

TEST_F(ArrayTest, AssigningIntoALargeEnoughBlockKeepsItAndReleasesTheRest)
{
    zArray<zString> target(10, 4);
    for (int i = 0; i < 8; i++)
    {
        target.Append(zString(LongText));
    }
    zArray<zString> source(3, 7);
    source.Append(zString("a"));
    source.Append(zString("b"));
    source.Append(zString("c"));
    const zString* block = target.Begin();

    // The source's three slots fit into the ten of the target, so the block stays while the grow
    // value is taken over. Old elements 3 to 7 have no counterpart in the source and must be
    // released.
    target = source;
    EXPECT_EQ(10, target.AllocSize());
    EXPECT_EQ(block, target.Begin());
    EXPECT_EQ(7, target.GrowSize());
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Texts(target));
    for (int i = 3; i < 8; i++)
    {
        EXPECT_STREQ("", target.At(i).Get()) << "slot " << i << " was released";
    }
}

TEST_F(ArrayTest, AssigningALargerArrayTakesItsAllocSize)
{
    zArray<int> source(40, 8);
    for (int i = 0; i < 30; i++)
    {
        source.Append(i);
    }
    zArray<int> target(2, 2);
    // The new block has the 40 slots the source has allocated, not just the 30 it uses.
    target = source;
    EXPECT_EQ(40, target.AllocSize());
    EXPECT_EQ(30, target.Size());
    EXPECT_EQ(8, target.GrowSize());
    EXPECT_EQ(Contents(source), Contents(target));
    EXPECT_NE(source.Begin(), target.Begin());
}

TEST_F(ArrayTest, AssigningAnArrayToItselfChangesNothing)
{
    zArray<zString> array = Strings({"a", LongText});
    zArray<zString>& same = array;
    // Both sides are the same object here; releasing the target's elements before copying would
    // destroy the source as well.
    array = same;
    EXPECT_EQ((std::vector<std::string>{"a", LongText}), Texts(array));
}

TEST_F(ArrayTest, ACopyHasItsOwnBlockOfTheSameShape)
{
    zArray<zString> array = Strings({"a", LongText});
    zArray<zString> copy(array);
    EXPECT_EQ(array.AllocSize(), copy.AllocSize());
    EXPECT_EQ(array.GrowSize(), copy.GrowSize());
    EXPECT_NE(array.Begin(), copy.Begin());
    // Changing the original after the copy shows that the text was duplicated too, not just the
    // array's block.
    array[1].Set("changed");
    EXPECT_EQ((std::vector<std::string>{"a", LongText}), Texts(copy));
}

TEST_F(ArrayTest, TheFilledConstructorCopiesTheValueIntoEverySlot)
{
    zArray<zString> array(3, 2, zString(LongText));
    EXPECT_EQ(3, array.Size());
    EXPECT_EQ(3, array.AllocSize());
    EXPECT_EQ((std::vector<std::string>{LongText, LongText, LongText}), Texts(array));
    // A size of 0 allocates no block, so there is no slot for the fill value 5 to go into.
    zArray<int> none(0, 2, 5);
    EXPECT_EQ(nullptr, none.Begin());
}

TEST_F(ArrayTest, SortOrdersAscending)
{
    zArray<int> none;
    none.Sort();
    zArray<int> one = Ints({4});
    one.Sort();
    EXPECT_EQ((std::vector<int>{4}), Contents(one));
    zArray<int> many = Ints({5, 3, 9, 1, 3, 7});
    many.Sort();
    EXPECT_EQ((std::vector<int>{1, 3, 3, 5, 7, 9}), Contents(many));
    // The order is by unsigned byte value: 'B' (0x42) comes before 'a' (0x61), and 0xe4 comes
    // last. Compared as signed characters, 0xe4 would be negative and come first.
    zArray<zString> strings = Strings({"b", "a", "B", "\xe4", "ab"});
    strings.Sort();
    EXPECT_EQ((std::vector<std::string>{"B", "a", "ab", "b", "\xe4"}), Texts(strings));
}

TEST_F(ArrayTest, FindReturnsTheFirstEqualElement)
{
    zArray<int> array = Ints({4, 6, 4});
    EXPECT_EQ(0, array.FindIndex(4));
    EXPECT_EQ(array.Begin(), array.Find(4));
    EXPECT_EQ(-1, array.FindIndex(5));
    EXPECT_EQ(nullptr, array.Find(5));
}

TEST_F(ArrayTest, AccessOutsideTheArrayIsFatal)
{
    zArray<int> array = Ints({1, 2, 3});
    const zArray<int>& constArray = array;
    const std::string indexCheck = testenv::AssertionRegex("this->elements && (index >= 0) && (index < this->size)",
                                                          "util/zarray.h");
    // Index 3 is inside the 16-slot block, yet it is refused because the check is against the
    // size. Unlike At, the operator does not extend the array.
    EXPECT_ENGINE_DEATH(array[3], indexCheck);
    EXPECT_ENGINE_DEATH(constArray[-1], indexCheck);
    zArray<int> empty;
    const std::string frontCheck = testenv::AssertionRegex("this->elements && (this->size > 0)", "util/zarray.h");
    EXPECT_ENGINE_DEATH(empty.Front(), frontCheck);
    EXPECT_ENGINE_DEATH(empty.Back(), frontCheck);
    EXPECT_EQ(1, array.Front());
    EXPECT_EQ(3, array.Back());
}

TEST_F(ArrayTest, AnElementOfTheSameArrayCanBeAppendedAndInserted)
{
    zArray<zString> array;
    for (int i = 0; i < 16; i++)
    {
        array.Append(zString((std::string(LongText) + std::to_string(i)).c_str()));
    }
    ASSERT_EQ(array.Size(), array.AllocSize());
    // The argument refers to an element of the very block that this append replaces, since all 16
    // slots are full. Its value must be secured before the old block goes away.
    array.Append(array[0]);
    EXPECT_EQ(std::string(LongText) + "0", array.Back().Get()) << "the append grew the block";
    // Opening slot 0 shifts the referenced element from slot 2 to slot 3 during the call. Reading
    // the reference after the shift would give the text ending in 1.
    array.Insert(0, array[2]);
    EXPECT_EQ(std::string(LongText) + "2", array[0].Get());
    EXPECT_EQ(std::string(LongText) + "1", array[2].Get());

    zArray<Keyed> sorted;
    for (int i = 0; i < 16; i++)
    {
        sorted.Append({i, 'o'});
    }
    // This array is full as well, so the insert has to cope with growth and shifting while its
    // argument lies in the block.
    sorted.InsertSorted(sorted[5]);
    EXPECT_EQ(5, sorted[5].key);
    EXPECT_EQ(5, sorted[6].key);

    zArray<int> ints = Ints({1, 2});
    // The source grows along with the target, so the copy must stop at the two elements that were
    // there at the start.
    ints.AppendArray(ints);
    EXPECT_EQ((std::vector<int>{1, 2, 1, 2}), Contents(ints));
}

TEST_F(ArrayTest, MoveRefusesANegativeTarget)
{
    zArray<int> array = Ints({1, 2, 3});
    EXPECT_ENGINE_DEATH(array.Move(1, -1), testenv::AssertionRegex("toIndex >= 0", "util/zarray.h"));
    EXPECT_ENGINE_DEATH(array.Move(3, 0),
                        testenv::AssertionRegex("(fromIndex >= 0) && (fromIndex < this->size)", "util/zarray.h"));
}

TEST_F(ArrayTest, MoveUpGrowsOnlyWhenTheTailDoesNotFit)
{
    zArray<int> array(4, 4);
    for (int i = 0; i < 3; i++)
    {
        array.Append(i);
    }
    // Elements 1 and 2 move to slots 2 and 3, which makes the size 4 and just fills the block.
    array.Move(1, 2);
    EXPECT_EQ(4, array.AllocSize()) << "an exact fit does not grow";
    EXPECT_EQ(4, array.Size());
    EXPECT_EQ(2, array[3]);
    // Now the three elements from slot 1 on move to slots 3 to 5. That needs six slots, so the
    // block doubles from 4 to 8.
    array.Move(1, 3);
    EXPECT_EQ(8, array.AllocSize());
    EXPECT_EQ(6, array.Size());
}

TEST_F(ArrayTest, ElementBlocksComeFromTheArrayHeap)
{
    zArray<int> array = Ints({1});
    zHeap* heap = zArrayHeap.Peek();
    ASSERT_NE(nullptr, heap);
    EXPECT_EQ(heap, zHeap::HeapOf(array.Begin()));
    int count = heap->GetAllocCount();
    zArray<zString> strings = Strings({LongText});
    // One more allocation although the element has a long text: the array heap supplies the slots,
    // and the text buffer comes from elsewhere.
    EXPECT_EQ(count + 1, heap->GetAllocCount());
}

TEST_F(ArrayTest, ReinitializeStartsOverWithAFreshBlock)
{
    zArray<zString> array = Strings({LongText, "b"});
    // Unlike Clear, this replaces the shape too: the 16-slot block gives way to one of four slots,
    // and the old texts are gone.
    array.Reinitialize(4, 2);
    EXPECT_EQ(0, array.Size());
    EXPECT_EQ(4, array.AllocSize());
    EXPECT_EQ(2, array.GrowSize());
    EXPECT_STREQ("", array.At(0).Get());
}

namespace
{
// counts the live objects of its type; a released one reads 0
struct Tracked
{
    static int live;
    int value = 0;
    Tracked() { live++; }
    // Declaring the copy constructor keeps the compiler from adding a move constructor, so an
    // element built from a temporary is counted here as well.
    Tracked(const Tracked& other) : value(other.value) { live++; }
    // Assignment overwrites an object that already exists, so the live count stays as it is.
    Tracked& operator=(const Tracked& other) = default;
    ~Tracked() { live--; }
};
int Tracked::live = 0;
}

TEST_F(ArrayTest, EverySlotOfABlockIsConstructedAndDestroyed)
{
    Tracked::live = 0;
    {
        zArray<Tracked> array;
        Tracked one;
        one.value = 1;
        array.Append(one);
        // The extra 1 is the local object; the other 16 are the slots, of which a single one has
        // been appended to.
        EXPECT_EQ(1 + 16, Tracked::live) << "the whole block of 16 slots holds constructed elements";
        for (int i = 0; i < 16; i++)
        {
            array.Append(one);
        }
        EXPECT_EQ(1 + 32, Tracked::live) << "the old block was destroyed slot by slot";
        array.Erase(0);
        // After 17 appends, erasing slot 0 leaves slot 16 vacant. It reads 0 because a default
        // element was put there, while the others hold 1.
        EXPECT_EQ(0, array.At(16).value) << "the released slot holds a default element";
    }
    // Leaving the scope destroys the array and the local object, so any slot left undestroyed
    // would keep the count above 0.
    EXPECT_EQ(0, Tracked::live);
}

TEST_F(ArrayTest, ReleasingAStringElementGivesItsBufferBackAtOnce)
{
    zArray<zString> array = Strings({LongText, LongText, LongText});
    zHeap* heap = zString::GetBufferHeap();
    ASSERT_NE(nullptr, heap);
    int count = heap->GetAllocCount();
    array.Erase(1);
    EXPECT_EQ(count - 1, heap->GetAllocCount());
    array.Clear();
    // The erase gave back one buffer and Clear gives back the remaining two, hence 3 below the
    // starting count.
    EXPECT_EQ(count - 3, heap->GetAllocCount());
}

TEST_F(ArrayTest, ResetReleasesNothing)
{
    zArray<zString> array = Strings({LongText});
    zHeap* heap = zString::GetBufferHeap();
    int count = heap->GetAllocCount();
    array.Reset();
    // The long text keeps its buffer until the slot is overwritten or the block is destroyed, so
    // Reset alone does not free memory held by elements.
    EXPECT_EQ(count, heap->GetAllocCount());
    EXPECT_STREQ(LongText, array.At(0).Get());
}

TEST_F(ArrayTest, AssigningToAnArrayWithoutABlockCopiesTheOthersShape)
{
    zArray<zString> source(6, 3);
    source.Append(zString(LongText));
    zArray<zString> target;
    target = source;
    EXPECT_EQ(6, target.AllocSize());
    EXPECT_EQ(3, target.GrowSize());
    EXPECT_EQ((std::vector<std::string>{LongText}), Texts(target));
    zArray<zString> empty(0, 0);
    // An empty source has no slots, which fits into any block, so the target keeps its six instead
    // of giving them up.
    target = empty;
    EXPECT_EQ(0, target.Size());
    EXPECT_EQ(6, target.AllocSize()) << "an empty source fits the block that is there";
}

TEST_F(ArrayTest, AppendArrayAddsTheOtherElementsInOrder)
{
    zArray<zString> array = Strings({"a"});
    array.AppendArray(Strings({"b", LongText, "d"}));
    EXPECT_EQ((std::vector<std::string>{"a", "b", LongText, "d"}), Texts(array));
}

TEST_F(ArrayTest, GrowingInsertingAndErasingMoveStringsWithoutCopyingTheirText)
{
    zArray<zString> array = Strings({LongText});
    const char* firstText = array[0].Get();
    zHeap* heap = zString::GetBufferHeap();
    int count = heap->GetAllocCount();
    // Together with the first element this makes 41, so the block goes from 16 to 32 at the 17th
    // element and to 64 at the 33rd.
    for (int i = 0; i < 40; i++)   // two growths
    {
        array.Append(zString("short"));
    }
    EXPECT_EQ(count, heap->GetAllocCount());
    // The same text address after growth means the buffer changed its owner and was not copied. A
    // copying implementation would pass the text checks but fail here.
    EXPECT_EQ(firstText, array[0].Get()) << "growth moved the string's block along";
    array.Insert(0, zString("front"));
    EXPECT_EQ(firstText, array[1].Get()) << "insertion moved it one slot up";
    array.Erase(0);
    EXPECT_EQ(firstText, array[0].Get()) << "erasure moved it back";
    EXPECT_STREQ(LongText, array[0].Get());
    EXPECT_STREQ("short", array[40].Get());
    EXPECT_EQ(41, array.Size());
    EXPECT_EQ(count, heap->GetAllocCount());
}
