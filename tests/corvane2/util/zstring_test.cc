/*
 * Checks where a zString keeps its text and that its operations preserve text, length and
 * ownership as it moves between places. Up to 13 characters live inside the object and longer
 * texts in a heap block, which IsLocal and HeapBufferSize make visible. String objects made with
 * new and text blocks come from two separate heaps, whose allocation counts show whether a block
 * was lost or freed. Both heaps are read through static getters after a string has been made, so
 * that they exist. Misuse is expected to end in an assertion, matched by its expression and source
 * file.
 */
#include "util/zstring.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "support/enginedeath.h"
#include "support/heapcounts.h"
#include "support/testenv.h"

namespace
{
class StringTest : public testenv::HeapBalanceTest
{
};

// true while the text lives inside the string object itself
bool IsLocal(const zString& str)
{
    // A text in a heap block starts outside the bytes of the object, so testing the start of the
    // text is enough.
    const char* text = str.Get();
    const char* object = reinterpret_cast<const char*>(&str);
    return (text >= object) && (text < object + sizeof(zString));
}

std::string Repeat(char c, int count)
{
    // The count must not be negative: converted to size_t it would ask for a huge string.
    return std::string(static_cast<size_t>(count), c);
}
}

TEST_F(StringTest, AnEmptyStringHasAnEmptyTerminatedTextAndNoBlock)
{
    zString empty;
    // A null text makes the same string as no argument; Get() still returns a terminated text, so
    // callers need no null check.
    zString fromNull(nullptr);
    for (const zString* str : {&empty, &fromNull})
    {
        EXPECT_STREQ("", str->Get());
        EXPECT_EQ(0, str->Length());
        EXPECT_TRUE(str->IsEmpty());
        EXPECT_FALSE(str->IsValid());
        EXPECT_EQ(0, str->HeapBufferSize());
    }
}

TEST_F(StringTest, ThirteenCharactersStayLocalAndFourteenTakeAFifteenByteBlock)
{
    // 13 characters and the terminator take 14 bytes inside the object; one more character needs
    // 15, and the block is made exactly that large.
    zString shortText(Repeat('a', 13).c_str());
    EXPECT_TRUE(IsLocal(shortText));
    EXPECT_EQ(0, shortText.HeapBufferSize());
    EXPECT_EQ(13, shortText.Length());

    zString longText(Repeat('b', 14).c_str());
    EXPECT_FALSE(IsLocal(longText));
    EXPECT_EQ(15, longText.HeapBufferSize());
    EXPECT_STREQ(Repeat('b', 14).c_str(), longText.Get());
}

TEST_F(StringTest, AStringThatHadALongTextKeepsWritingIntoItsBlock)
{
    zString str(Repeat('x', 30).c_str());
    const char* block = str.Get();
    // A shorter text does not go back into the object. The 31 bytes taken for 30 characters and
    // the terminator stay in use until Delete or a null text gives them back.
    str.Set("ab");
    EXPECT_EQ(block, str.Get());
    EXPECT_EQ(31, str.HeapBufferSize());
    EXPECT_STREQ("ab", str.Get());
    EXPECT_EQ(2, str.Length());
}

TEST_F(StringTest, ABlockIsReusedOnlyForTextsShorterThanIt)
{
    zString str(Repeat('a', 10).c_str());
    // 10 + 4 characters pass the local limit of 13, and appending takes half as much again: 14 + 7
    // = 21 bytes. Set, in contrast, leaves no slack.
    str.Append("bcde");
    ASSERT_EQ(21, str.HeapBufferSize());
    const char* block = str.Get();

    str.Set(Repeat('c', 20).c_str());
    EXPECT_EQ(block, str.Get()) << "20 characters and the terminator fit the 21-byte block";
    EXPECT_EQ(21, str.HeapBufferSize());

    // 21 characters need 22 bytes, one more than the block has, so it is replaced.
    str.Set(Repeat('d', 21).c_str());
    EXPECT_EQ(22, str.HeapBufferSize()) << "exactly the text and the terminator, no slack";
    EXPECT_STREQ(Repeat('d', 21).c_str(), str.Get());
}

TEST_F(StringTest, AppendingStaysLocalUpToThirteenCharactersThenGrowsByHalf)
{
    zString str("0123456789");
    str.Append("abc");
    EXPECT_TRUE(IsLocal(str));
    EXPECT_STREQ("0123456789abc", str.Get());

    zString other("0123456789");
    other.Append("abcd");
    EXPECT_FALSE(IsLocal(other));
    EXPECT_EQ(21, other.HeapBufferSize());
    EXPECT_STREQ("0123456789abcd", other.Get());
    EXPECT_EQ(14, other.Length());
}

TEST_F(StringTest, AppendingWithACountOfZeroOrLessChangesNothing)
{
    zString str("abc");
    str.AppendRange("xyz", 0);
    str.AppendRange("xyz", -5);
    EXPECT_STREQ("abc", str.Get());
    EXPECT_EQ(3, str.Length());
}

TEST_F(StringTest, AppendingANullTextIsFatalEvenWithACountOfZero)
{
    zString str("abc");
    // The null check comes before the test for a count of zero, so a count that would change
    // nothing does not excuse a null text.
    EXPECT_ENGINE_DEATH(str.AppendRange(nullptr, 0), testenv::AssertionRegex("append", "util/zstring.cc"));
    EXPECT_ENGINE_DEATH(str.Append(static_cast<const char*>(nullptr)),
                        testenv::AssertionRegex("append", "util/zstring.cc"));
}

TEST_F(StringTest, ReserveMovesEvenAnEmptyStringOntoTheHeap)
{
    zString str;
    // The argument is the size of the whole buffer, terminator included. Later requests that are
    // no larger keep the block, so pointers from Get() stay valid across them.
    str.Reserve(256);
    EXPECT_EQ(256, str.HeapBufferSize());
    EXPECT_FALSE(IsLocal(str));
    EXPECT_STREQ("", str.Get());
    const char* block = str.Get();
    str.Reserve(256);
    str.Reserve(10);
    EXPECT_EQ(256, str.HeapBufferSize());
    EXPECT_EQ(block, str.Get());
}

TEST_F(StringTest, ReserveBelowTheTextItHoldsIsFatal)
{
    zString str("0123456789");
    // The new size must exceed the text plus its terminator: 5 is not greater than 10 + 1.
    EXPECT_ENGINE_DEATH(str.Reserve(5), testenv::AssertionRegex("newSize > (this->strLen + 1)", "util/zstring.cc"));
}

TEST_F(StringTest, AfterDeleteAShortTextIsLocalAgain)
{
    zString str(Repeat('z', 40).c_str());
    str.Delete();
    EXPECT_EQ(0, str.HeapBufferSize());
    EXPECT_STREQ("", str.Get());
    // Without the Delete the text would have gone into the old 41-byte block.
    str.Set("short");
    EXPECT_TRUE(IsLocal(str));
    EXPECT_STREQ("short", str.Get());
}

TEST_F(StringTest, SettingANullTextEmptiesTheStringAndGivesItsBlockBack)
{
    zString str(Repeat('z', 40).c_str());
    // A null text frees the block, while a short or empty one would keep it.
    str.Set(nullptr);
    EXPECT_EQ(0, str.Length());
    EXPECT_EQ(0, str.HeapBufferSize());
    str.Set("abc", 3);
    // With a null text the count is ignored rather than used to read three characters.
    str.Set(nullptr, 3);
    EXPECT_STREQ("", str.Get());
}

TEST_F(StringTest, SetCopiesExactlyTheGivenCount)
{
    zString str;
    str.Set("abcdef", 3);
    EXPECT_STREQ("abc", str.Get());
    EXPECT_EQ(3, str.Length());
    str.Set("abcdef", 0);
    EXPECT_STREQ("", str.Get());
}

TEST_F(StringTest, ANegativeLengthIsFatal)
{
    zString str;
    EXPECT_ENGINE_DEATH(str.Set("abc", -1), testenv::AssertionRegex("length >= 0", "util/zstring.cc"));
}

TEST_F(StringTest, AssigningAStringToItselfChangesNothing)
{
    zString local("short");
    zString onHeap(Repeat('h', 20).c_str());
    zString& localRef = local;
    zString& heapRef = onHeap;
    // Copying a text onto itself trips an assertion, as the next test shows, so assignment has to
    // notice that both sides are the same object before it copies.
    local = localRef;
    onHeap = heapRef;
    EXPECT_STREQ("short", local.Get());
    EXPECT_STREQ(Repeat('h', 20).c_str(), onHeap.Get());
}

TEST_F(StringTest, SettingTheStringsOwnTextIsFatal)
{
    zString local("short");
    zString onHeap(Repeat('h', 20).c_str());
    // Source and destination are the same address here, which the copy routine refuses, both
    // inside the object and in a block that is large enough to be reused.
    EXPECT_ENGINE_DEATH(local.Set(local.Get(), 1), testenv::AssertionRegex("from != to", "kernel/zmemory.h"));
    EXPECT_ENGINE_DEATH(onHeap.Set(onHeap.Get(), 20), testenv::AssertionRegex("from != to", "kernel/zmemory.h"));
}

TEST_F(StringTest, SettingAPartOfTheStringsOwnTextKeepsItIntact)
{
    zString local("0123456789");
    // Characters 2 to 6 move to 0 to 4, so source and destination overlap and the copy must not
    // overwrite characters it has yet to read.
    local.Set(local.Get() + 2, 5);
    EXPECT_STREQ("23456", local.Get());
    zString onHeap("0123456789abcdefghij");
    onHeap.Set(onHeap.Get() + 4, 10);
    EXPECT_STREQ("456789abcd", onHeap.Get());
}

TEST_F(StringTest, AppendingTheStringsOwnTextWorksAcrossAGrowth)
{
    zString str("0123456789");
    // The argument's text lies in the storage being replaced. Growing from 10 to 20 characters
    // moves it out of the object, and from 20 to 40 into a larger block, so the old text must stay
    // readable until it has been copied.
    str.Append(str);
    EXPECT_STREQ("01234567890123456789", str.Get());
    str.Append(str);
    EXPECT_STREQ("0123456789012345678901234567890123456789", str.Get());
    zString part("abcdefgh");
    // 8 + 6 = 14 characters, one too many for the object, so the text moves while the source
    // points into the middle of it.
    part.AppendRange(part.Get() + 2, 6);
    EXPECT_STREQ("abcdefghcdefgh", part.Get());
}

TEST_F(StringTest, ACopyTakesTheTextUpToItsFirstTerminator)
{
    zString str;
    // An explicit count stores the inner terminator too, giving length 5. Copying and assigning
    // measure the text again and stop at index 2, so such content does not survive a copy.
    str.Set("ab\0cd", 5);
    EXPECT_EQ(5, str.Length());
    zString copy(str);
    EXPECT_EQ(2, copy.Length());
    zString assigned("xyz");
    assigned = str;
    EXPECT_EQ(2, assigned.Length());
    EXPECT_STREQ("ab", assigned.Get());
}

TEST_F(StringTest, ALocalAndAHeapStringWithTheSameTextAreEqual)
{
    zString local("abc");
    zString onHeap;
    // Reserving first forces a block, which Set then reuses; with Set alone three characters would
    // stay local and both strings would be stored alike.
    onHeap.Reserve(64);
    onHeap.Set("abc");
    EXPECT_TRUE(IsLocal(local));
    EXPECT_FALSE(IsLocal(onHeap));
    EXPECT_TRUE(local == onHeap);
    EXPECT_FALSE(local != onHeap);
    EXPECT_FALSE(local < onHeap);
    EXPECT_FALSE(local > onHeap);
}

TEST_F(StringTest, StringsOrderByTheirFirstDifferingUnsignedByte)
{
    // Where char is signed, a byte such as 0xE4 is negative and would sort before ASCII, so the
    // comparison has to treat bytes as unsigned.
    struct Row
    {
        const char* first;
        const char* second;
    } rows[] = {
        {"abc", "abcd"},      // a text orders before a longer text beginning with it
        {"", "a"},            //
        {"abc", "abd"},       // the first differing byte decides
        {"abz", "abzz"},      //
        {"Zebra", "apple"},   // every upper-case letter before every lower-case letter
        {"Z", "a"},           //
        {"~", "\xe4"},        // a byte 0xE4 after every ASCII character
        {"\x7f", "\xe4"},     //
        {"abc", "b"},         // no length shortcut
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.first) + " < " + row.second);
        zString first(row.first);
        zString second(row.second);
        EXPECT_TRUE(first < second);
        EXPECT_FALSE(second < first);
        EXPECT_TRUE(second > first);
        EXPECT_FALSE(first > second);
        EXPECT_TRUE(first != second);
        EXPECT_FALSE(first == second);
    }
}

TEST_F(StringTest, EqualityComparesCaseSensitively)
{
    EXPECT_FALSE(zString("abc") == zString("ABC"));
    EXPECT_TRUE(zString("abc") == zString("abc"));
    EXPECT_TRUE(zString("") == zString());
}

TEST_F(StringTest, TheIndexMayReachTheTerminatorButNotBeyond)
{
    zString str("abc");
    const zString& constStr = str;
    EXPECT_EQ('c', str[2]);
    EXPECT_EQ(0, str[3]);
    // The const and the non-const operator check the index separately, so both are tested.
    EXPECT_EQ(0, constStr[3]);
    str[0] = 'x';
    EXPECT_STREQ("xbc", str.Get());
    EXPECT_ENGINE_DEATH(str[4], testenv::AssertionRegex("i <= this->strLen", "util/zstring.h"));
    EXPECT_ENGINE_DEATH(constStr[4], testenv::AssertionRegex("i <= this->strLen", "util/zstring.h"));
    EXPECT_ENGINE_DEATH(str[-1], testenv::AssertionRegex("i >= 0", "util/zstring.h"));
}

TEST_F(StringTest, TerminateAtIndexCutsTheText)
{
    zString str("abcdef");
    str.TerminateAtIndex(3);
    EXPECT_STREQ("abc", str.Get());
    EXPECT_EQ(3, str.Length());
    str.TerminateAtIndex(0);
    EXPECT_STREQ("", str.Get());
    EXPECT_EQ(0, str.Length());
}

TEST_F(StringTest, TerminateAtIndexAtTheLengthIsFatal)
{
    zString str("abc");
    // The index must lie below the length, so even a cut that would change nothing is fatal, and
    // an empty string has no valid index at all.
    EXPECT_ENGINE_DEATH(str.TerminateAtIndex(3), testenv::AssertionRegex("index < this->strLen", "util/zstring.cc"));
    zString empty;
    EXPECT_ENGINE_DEATH(empty.TerminateAtIndex(0), testenv::AssertionRegex("index < this->strLen", "util/zstring.cc"));
    EXPECT_ENGINE_DEATH(str.TerminateAtIndex(-1), testenv::AssertionRegex("index >= 0", "util/zstring.cc"));
}

TEST_F(StringTest, ToLowerChangesOnlyTheLettersAToZ)
{
    // 0xC4 and 0xD6 are upper-case letters in Latin-1, which a locale-dependent conversion could
    // change; here they must stay as they are.
    zString str("AbC-XYZ \xc4\xd6 09");
    str.ToLower();
    EXPECT_STREQ("abc-xyz \xc4\xd6 09", str.Get());
}

TEST_F(StringTest, PlusMakesANewStringOfBoth)
{
    zString a("0123456789");
    zString b("abcdefghij");
    zString sum = a + b;
    EXPECT_STREQ("0123456789abcdefghij", sum.Get());
    EXPECT_STREQ("0123456789", a.Get());
    a += "x";
    a += b;
    EXPECT_STREQ("0123456789xabcdefghij", a.Get());
}

TEST_F(StringTest, StringObjectsMadeWithNewLiveOnTheObjectHeap)
{
    // Making and deleting one object first brings the object heap into being, so the getter
    // returns it and the count below has a fixed starting point.
    delete new zString("first");
    zHeap* heap = zString::GetObjectHeap();
    ASSERT_NE(nullptr, heap);
    int count = heap->GetAllocCount();
    zString* str = new zString("object");
    EXPECT_EQ(count + 1, heap->GetAllocCount());
    EXPECT_STREQ("object", str->Get());
    delete str;
    EXPECT_EQ(count, heap->GetAllocCount());
}

TEST_F(StringTest, DeletingAStringObjectBeforeAnyWasMadeIsFatal)
{
    // the death test's child runs this test alone: no string object was made there
    static char storage[sizeof(zString)];
    // The volatile pointer keeps the compiler from seeing that static storage is handed to
    // operator delete.
    void* volatile fake = storage;
    EXPECT_ENGINE_DEATH(zString::operator delete(fake), testenv::AssertionRegex("0 != ObjectHeap", "util/zstring.cc"));
}

TEST_F(StringTest, HeapBlocksComeFromTheStringTextHeapAndGoBack)
{
    zString str(Repeat('q', 50).c_str());
    zHeap* heap = zString::GetBufferHeap();
    ASSERT_NE(nullptr, heap);
    int count = heap->GetAllocCount();
    // 100 characters do not fit the 51-byte block: a new one is taken and the old one freed, which
    // leaves the count as it was.
    str.Append(Repeat('r', 50).c_str());
    EXPECT_EQ(count, heap->GetAllocCount()) << "the old block went back when the text moved";
    str.Delete();
    EXPECT_EQ(count - 1, heap->GetAllocCount());
}

TEST_F(StringTest, MovingTakesTheTextAndItsBlockAndLeavesTheOtherEmpty)
{
    zString made(Repeat('w', 20).c_str());   // the text heap exists from here on
    zHeap* heap = zString::GetBufferHeap();
    ASSERT_NE(nullptr, heap);
    // 13 and 14 are the two sides of the local limit, so both ways of moving are covered: copying
    // characters out of the object and handing over a block.
    for (int length : {0, 5, 13, 14, 60})
    {
        SCOPED_TRACE(length);
        std::string text = Repeat('m', length);
        zString from(text.c_str());
        const char* block = from.Get();
        // Taken while from still owns its block, if it has one. The target's 40 characters later
        // raise the count by one, and the move assignment brings it back by freeing that block.
        int count = heap->GetAllocCount();

        zString to(std::move(from));
        EXPECT_STREQ(text.c_str(), to.Get());
        EXPECT_EQ(length, to.Length());
        EXPECT_STREQ("", from.Get());
        EXPECT_EQ(0, from.Length());
        EXPECT_EQ(0, from.HeapBufferSize());
        if (length >= 14)
        {
            EXPECT_EQ(block, to.Get()) << "a heap text changes owner, not place";
        }

        zString target(Repeat('t', 40).c_str());
        target = std::move(to);   // the target's own block goes back
        EXPECT_EQ(count, heap->GetAllocCount()) << "no block was taken or lost by moving";
        EXPECT_STREQ(text.c_str(), target.Get());
        EXPECT_STREQ("", to.Get());
        // A moved-from string must remain usable; these 21 characters make it take a new block.
        from = "reused after the move";
        EXPECT_STREQ("reused after the move", from.Get());
    }
}
