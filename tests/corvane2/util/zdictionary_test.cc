/*
 * Checks a dictionary that keeps key/value pairs in an array and sorts them by key only when a
 * lookup follows a change. Indexes refer to the sorted order, so an index taken before an Add or
 * an erase may name another pair afterwards. Tests with zString keys cover order, equal keys,
 * erasing and the fatal checks. ComparedKey makes the sorting visible through a static comparison
 * counter, which has to be reset right before the calls being measured.
 */
#include "util/zdictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/enginedeath.h"
#include "support/testenv.h"
#include "util/zstring.h"

namespace
{
// (named, so that the type passes through the death-test macro)
using NameDictionary = zDictionary<zString, int>;

// an int key that counts its comparisons, to see when the dictionary sorts
struct ComparedKey
{
    // Shared by all keys, so comparisons between copies that the dictionary makes for itself are
    // counted too.
    static int compares;
    int v = 0;
    ComparedKey() = default;
    // Not explicit, so the tests can pass plain ints where a key is wanted, as in FindIndex(1).
    ComparedKey(int x) : v(x) {}
    bool operator<(const ComparedKey& o) const { compares++; return v < o.v; }
    bool operator>(const ComparedKey& o) const { compares++; return v > o.v; }
    bool operator==(const ComparedKey& o) const { compares++; return v == o.v; }
    bool operator!=(const ComparedKey& o) const { compares++; return v != o.v; }
};
int ComparedKey::compares = 0;
}

TEST(zDictionaryTest, IndexesFollowAscendingKeyOrderAndMissesAreInvalid)
{
    NameDictionary d;
    d.Add("b", 2);
    d.Add("a", 1);
    d.Add("c", 3);
    EXPECT_EQ(3, d.Size());
    // The keys came in as b, a, c and nothing has been looked up yet, so finding "a" at index 0
    // shows that access by index sorts as well.
    EXPECT_STREQ("a", d.KeyAtIndex(0).Get());
    EXPECT_EQ(3, d.ValueAtIndex(2));
    EXPECT_EQ(1, d.FindIndex("b"));
    EXPECT_EQ(-1, d.FindIndex("d"));
    EXPECT_FALSE(d.Contains("d"));
    EXPECT_TRUE(d.Contains("c"));
    EXPECT_EQ(2, d["b"]);
    // The subscript gives a reference into the pair. Writing the value leaves the key order alone,
    // so "b" is still at index 1.
    d["b"] = 20;
    EXPECT_EQ(20, d.ValueAtIndex(1));
    EXPECT_STREQ("c", d.KeyValuePairAtIndex(2).Key().Get());
}

TEST(zDictionaryTest, KeysCompareAsUnsignedBytes)
{
    NameDictionary d;
    // 0xE9 is 233 as an unsigned byte but -23 as a signed one, and a signed compare would put this
    // key first instead of last.
    d.Add("\xe9t\xe9", 3);
    d.Add("z", 2);
    d.Add("Z", 0);
    d.Add("a", 1);
    EXPECT_STREQ("Z", d.KeyAtIndex(0).Get());
    EXPECT_STREQ("a", d.KeyAtIndex(1).Get());
    EXPECT_STREQ("z", d.KeyAtIndex(2).Get());
    EXPECT_STREQ("\xe9t\xe9", d.KeyAtIndex(3).Get()) << "0xE9 sorts above every ASCII byte";
    EXPECT_EQ(3, d["\xe9t\xe9"]);
}

TEST(zDictionaryTest, TheSameKeyAddedTwiceKeepsBothPairs)
{
    NameDictionary d;
    d.Add("k", 1);
    d.Add("k", 2);
    EXPECT_EQ(2, d.Size());
    // Which of two equal keys the search meets is not fixed, so either value is accepted.
    const int found = d["k"];
    EXPECT_TRUE(found == 1 || found == 2);
    EXPECT_STREQ("k", d.KeyAtIndex(0).Get());
    EXPECT_STREQ("k", d.KeyAtIndex(1).Get());
}

TEST(zDictionaryTest, TheFirstLookupAfterAnAddSortsAndLaterLookupsDoNot)
{
    zDictionary<ComparedKey, int> d;
    // Keys go in from 64 down to 1, the reverse of sorted order, so key 1 ends at index 0 and key
    // 64 at index 63.
    for (int i = 64; i > 0; i--)
    {
        d.Add(i, i * 10);
    }
    ComparedKey::compares = 0;
    EXPECT_EQ(64, d.Size());
    EXPECT_EQ(0, ComparedKey::compares) << "Size does not sort";
    EXPECT_EQ(0, d.FindIndex(1));
    const int sortAndSearch = ComparedKey::compares;
    ComparedKey::compares = 0;
    EXPECT_EQ(63, d.FindIndex(64));
    const int searchOnly = ComparedKey::compares;
    EXPECT_GT(sortAndSearch, 64) << "the first lookup sorts";
    // A binary search halves 64 entries about seven times, some 14 comparisons at two per step.
    // Sorting again would need at least 63, so 20 separates the two cases.
    EXPECT_LE(searchOnly, 20) << "a sorted dictionary only searches";
    // a change makes the next lookup sort again, and the new key is found
    d.Add(0, 0);
    EXPECT_EQ(0, d.FindIndex(0));
    // Key 0 now stands first, so key 1 with its value 10 has moved from index 0 to index 1.
    EXPECT_EQ(10, d.ValueAtIndex(1));
}

TEST(zDictionaryTest, CopyingKeepsTheSortStateWhileAssigningSortsBoth)
{
    zDictionary<ComparedKey, int> unsortedSource;
    for (int i = 32; i > 0; i--)
    {
        unsortedSource.Add(i, i);
    }
    ComparedKey::compares = 0;
    zDictionary<ComparedKey, int> copy(unsortedSource);
    EXPECT_EQ(0, ComparedKey::compares) << "copy construction does not sort";
    EXPECT_EQ(0, copy.FindIndex(1));
    EXPECT_GT(ComparedKey::compares, 32) << "so the copy sorts on its first lookup";

    zDictionary<ComparedKey, int> assigned;
    assigned.Add(99, 99);
    // Assignment also sorts its right-hand side, which is still unsorted here because the copy
    // above sorted only itself. The counter is reset after this line so that this work is not
    // counted.
    assigned = unsortedSource;
    ComparedKey::compares = 0;
    EXPECT_EQ(31, assigned.FindIndex(32));
    EXPECT_EQ(0, unsortedSource.FindIndex(1));
    EXPECT_LT(ComparedKey::compares, 31) << "after assignment neither side needs to sort (a sort of 32 takes 31 or more)";
    EXPECT_EQ(32, assigned.Size());
    EXPECT_EQ(-1, assigned.FindIndex(99));
}

TEST(zDictionaryTest, ManyRandomKeysAreAllFoundInOrder)
{
    // The fixed seed gives the same shuffle on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 rng(7);
    std::vector<int> keys(2000);
    for (int i = 0; i < 2000; i++)
    {
        keys[i] = i * 3;
    }
    std::shuffle(keys.begin(), keys.end(), rng);
    zDictionary<int, int> d;
    for (int k : keys)
    {
        d.Add(k, -k);
    }
    for (int i = 0; i < 2000; i++)
    {
        ASSERT_EQ(i * 3, d.KeyAtIndex(i));
        ASSERT_EQ(i, d.FindIndex(i * 3));
        // The keys are multiples of 3, so i * 3 + 1 falls in a gap between two keys or, for the
        // last one, just past the end.
        ASSERT_EQ(-1, d.FindIndex(i * 3 + 1));
    }
}

TEST(zDictionaryTest, ErasingAndClearing)
{
    NameDictionary d;
    d.Add("c", 3);
    d.Add("a", 1);
    d.Add("b", 2);
    // The pairs were added as c, a, b, but index 0 means the first in key order, so this removes
    // "a" and not "c".
    d.EraseAtIndex(0);
    EXPECT_EQ(2, d.Size());
    EXPECT_STREQ("b", d.KeyAtIndex(0).Get());
    EXPECT_FALSE(d.Contains("a"));
    d.Clear();
    EXPECT_EQ(0, d.Size());
    EXPECT_EQ(-1, d.FindIndex("b"));
    d.Add("x", 9);
    EXPECT_EQ(9, d["x"]);
}

TEST(zDictionaryDeathTest, TheValueOfAMissingKeyStops)
{
    // The pattern quotes the asserted expression and its file, so renaming a variable in the
    // header breaks the match even while the check still fires.
    EXPECT_ENGINE_DEATH(
        {
            NameDictionary d;
            d.Add("a", 1);
            d["d"];
        },
        testenv::AssertionBanner + "InvalidIndex != keyValuePairIndex\nfile: util/zdictionary.h\n");
    // With no pairs there is no index 0. The stop comes from the array underneath, which is why
    // the pattern names zarray.h.
    EXPECT_ENGINE_DEATH(
        {
            NameDictionary d;
            d.KeyAtIndex(0);
        },
        testenv::AssertionBanner + "this->elements && \\(index >= 0\\) && \\(index < this->size\\)\nfile: util/zarray.h\n");
}
