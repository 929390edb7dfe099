#include "util/zhashtable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/enginedeath.h"
#include "support/testenv.h"
#include "util/zhashbytes.h"
#include "util/zstring.h"

namespace
{
// (named, so that the type passes through the death-test macro)
using NameTable = zHashTable<zString, int>;

// a key whose hashing is counted, to see when the table hashes
struct HashedKey
{
    static int hashes;
    int v = 0;
    HashedKey() = default;
    HashedKey(int x) : v(x) {}
    int HashCode() const { hashes++; return v & 0x7fffffff; }
    bool operator<(const HashedKey& o) const { return v < o.v; }
    bool operator>(const HashedKey& o) const { return v > o.v; }
    bool operator<=(const HashedKey& o) const { return v <= o.v; }
    bool operator==(const HashedKey& o) const { return v == o.v; }
    bool operator!=(const HashedKey& o) const { return v != o.v; }
};
int HashedKey::hashes = 0;

// the same hash with unsigned bytes, which the engine does not use
int UnsignedByteHash(const std::string& s)
{
    uint32_t h = 0;
    for (unsigned char c : s)
    {
        h += c;
        h += h << 10;
        h ^= static_cast<uint32_t>(static_cast<int32_t>(h) >> 6);
    }
    h += h << 3;
    h ^= static_cast<uint32_t>(static_cast<int32_t>(h) >> 11);
    h += h << 15;
    return static_cast<int>(h & 0x7fffffffu);
}
}

TEST(zHashCodeTest, StringsHashWithSignedBytes)
{
    EXPECT_EQ(1829969755, zString("abc").HashCode());
    EXPECT_EQ(91, zString("abc").HashCode() % 128);
    EXPECT_EQ(0, zString("").HashCode());
    EXPECT_EQ(612550911, zString("\xe9").HashCode()) << "0xE9 enters as -23";
    EXPECT_NE(UnsignedByteHash("\xe9"), zString("\xe9").HashCode());
    EXPECT_EQ(UnsignedByteHash("abc"), zString("abc").HashCode()) << "ASCII is the same either way";
    for (const char* s : {"x", "attribute", "\x80\xff\xfe", "a much longer text of some sixty characters or so, for mixing"})
    {
        SCOPED_TRACE(s);
        const int h = zString(s).HashCode();
        EXPECT_GE(h, 0);
        EXPECT_EQ(h, HashBytes(s, static_cast<int>(std::strlen(s))));
    }
}

TEST(zHashTableTest, PairsAreFoundChangedAndErased)
{
    NameTable t;
    EXPECT_EQ(0, t.Size());
    t.Add("one", 1);
    t.Add(zKeyValuePair<zString, int>("two", 2));
    t.Add("caf\xe9", 3);
    EXPECT_EQ(3, t.Size());
    EXPECT_TRUE(t.Contains("one"));
    EXPECT_TRUE(t.Contains("caf\xe9"));
    EXPECT_FALSE(t.Contains("cafe"));
    EXPECT_EQ(2, t["two"]);
    t["two"] = 22;
    EXPECT_EQ(22, t["two"]);
    t.Erase("one");
    EXPECT_EQ(2, t.Size());
    EXPECT_FALSE(t.Contains("one"));
    t.Add("one", 11);
    EXPECT_EQ(11, t["one"]);
}

TEST(zHashTableTest, ManyKeysInFewBucketsStaySortedAndFindable)
{
    NameTable t(3);
    char name[32];
    for (int i = 0; i < 3000; i++)
    {
        std::snprintf(name, sizeof(name), "key%d", i);
        t.Add(name, i);
    }
    EXPECT_EQ(3000, t.Size());
    for (int i = 0; i < 3000; i += 2)
    {
        std::snprintf(name, sizeof(name), "key%d", i);
        t.Erase(name);
    }
    EXPECT_EQ(1500, t.Size());
    for (int i = 0; i < 3000; i++)
    {
        std::snprintf(name, sizeof(name), "key%d", i);
        ASSERT_EQ(i % 2 == 1, t.Contains(name)) << name;
        if (i % 2 == 1)
        {
            ASSERT_EQ(i, t[name]);
        }
    }
}

TEST(zHashTableTest, AnEmptyTableAnswersWithoutHashing)
{
    zHashTable<HashedKey, int> t(16);
    HashedKey::hashes = 0;
    EXPECT_FALSE(t.Contains(5));
    EXPECT_EQ(0, HashedKey::hashes);
    t.Add(5, 50);
    t.Erase(5);
    EXPECT_EQ(0, t.Size());
    HashedKey::hashes = 0;
    EXPECT_FALSE(t.Contains(5));
    EXPECT_EQ(0, HashedKey::hashes);
    t.Add(5, 51);
    EXPECT_EQ(51, t[5]);
}

TEST(zHashTableTest, ClearEmptiesEveryBucket)
{
    NameTable t(4);
    t.Add("a", 1);
    t.Add("b", 2);
    t.Clear();
    EXPECT_EQ(0, t.Size());
    EXPECT_FALSE(t.Contains("a"));
    t.Add("a", 3);
    EXPECT_EQ(3, t["a"]);
}

TEST(zHashTableDeathTest, BrokenPreconditionsStop)
{
    EXPECT_ENGINE_DEATH(
        {
            NameTable t;
            t.Add("a", 1);
            t.Add("a", 2);
        },
        testenv::AssertionBanner + "!this->Contains\\(kvp.Key\\(\\)\\)\nfile: util/zhashtable.h\n");
    EXPECT_ENGINE_DEATH(
        {
            NameTable t;
            t.Add("a", 1);
            t.Clear();
            t["a"];
        },
        testenv::AssertionBanner + "0 != numHashElements\nfile: util/zhashtable.h\n");
    EXPECT_ENGINE_DEATH(
        {
            NameTable t;
            t.Erase("a");
        },
        testenv::AssertionBanner + "this->size > 0\nfile: util/zhashtable.h\n");
    EXPECT_ENGINE_DEATH(
        {
            NameTable t;
            t.Add("a", 1);
            t.Erase("b");
        },
        testenv::AssertionBanner + "InvalidIndex != hashElementIndex\nfile: util/zhashtable.h\n");
}

TEST(zHashTableDeathTest, AnAbsentKeyInABucketOfOnePairStopsInsteadOfGivingAnotherValue)
{
    // with one bucket every key shares it
    EXPECT_ENGINE_DEATH(
        {
            NameTable t(1);
            t.Add("present", 1);
            t["absent"];
        },
        testenv::AssertionBanner + "InvalidIndex != hashElementIndex\nfile: util/zhashtable.h\n");
}

// [] after Contains of another key, after a change of the table and on a copy answers for
// the key it is given, never for the pair an earlier Contains found.
TEST(zHashTableTest, ValueByKeyAnswersForItsOwnKeyWhateverContainsAskedBefore)
{
    NameTable t(1);  // one bucket: every key shares it, so every Add and Erase moves pairs
    t.Add("b", 2);
    t.Add("d", 4);
    ASSERT_TRUE(t.Contains("b"));
    EXPECT_EQ(4, t["d"]);
    ASSERT_TRUE(t.Contains("d"));
    t.Add("a", 1);  // d's pair moves up a slot
    t.Add("c", 3);
    EXPECT_EQ(4, t["d"]);
    for (int i = 0; i < 40; i++)  // the bucket's block grows and moves
    {
        t.Add(zString::FromInt(100 + i), i);
    }
    ASSERT_TRUE(t.Contains("b"));
    t.Erase("a");
    EXPECT_EQ(2, t["b"]);
    t["b"] = 20;
    ASSERT_TRUE(t.Contains("b"));
    EXPECT_EQ(20, t["b"]);
    EXPECT_FALSE(t.Contains("a"));
    EXPECT_EQ(3, t["c"]);

    ASSERT_TRUE(t.Contains("d"));
    NameTable copy(t);
    copy["d"] = 40;
    EXPECT_EQ(4, t["d"]);
    EXPECT_EQ(40, copy["d"]);
    NameTable assigned(8);
    assigned.Add("x", 9);
    ASSERT_TRUE(assigned.Contains("x"));
    assigned = copy;
    EXPECT_FALSE(assigned.Contains("x"));
    EXPECT_EQ(40, assigned["d"]);
}

TEST(zHashTableDeathTest, ValueByKeyOfAKeyErasedAfterContainsStops)
{
    EXPECT_ENGINE_DEATH(
        {
            NameTable t(1);
            t.Add("a", 1);
            t.Add("b", 2);
            if (t.Contains("a"))
            {
                t.Erase("a");
                t["a"];
            }
        },
        testenv::AssertionBanner + "InvalidIndex != hashElementIndex\nfile: util/zhashtable.h\n");
    EXPECT_ENGINE_DEATH(
        {
            NameTable t(4);
            t.Add("a", 1);
            if (t.Contains("a"))
            {
                t.Clear();
                t["a"];
            }
        },
        testenv::AssertionBanner + "0 != numHashElements\nfile: util/zhashtable.h\n");
}

// keys of every length up to two words and a tail, bytes above 0x7f among them, found in
// tables of a power-of-two bucket count and of another count
TEST(zHashTableTest, KeysOfEveryLengthAreFoundInEveryBucketCount)
{
    for (int buckets : {1, 7, 128, 4096})
    {
        SCOPED_TRACE(buckets);
        NameTable t(buckets);
        std::vector<zString> keys;
        for (int len = 0; len <= 40; len++)
        {
            std::string text;
            for (int i = 0; i < len; i++)
            {
                text.push_back(static_cast<char>((i * 37 + len) % 2 ? 'a' + i % 26 : 0x80 + i));
            }
            keys.emplace_back(text.c_str());
        }
        int n = 0;
        for (const zString& key : keys)
        {
            if (!t.Contains(key))  // a text cut at a zero byte may repeat an earlier one
            {
                t.Add(key, n);
            }
            n++;
        }
        for (const zString& key : keys)
        {
            ASSERT_TRUE(t.Contains(key)) << key.Get();
            EXPECT_EQ(key, keys[static_cast<size_t>(t[key])]);
        }
        EXPECT_FALSE(t.Contains("not there at all"));
    }
}

namespace
{
// a key whose hash is shared by every ten neighbours, so buckets hold runs of equal hashes
struct CollidingKey
{
    int v = 0;
    CollidingKey() = default;
    CollidingKey(int x) : v(x) {}
    int HashCode() const { return v / 10; }
    bool operator<(const CollidingKey& o) const { return v < o.v; }
    bool operator>(const CollidingKey& o) const { return v > o.v; }
    bool operator<=(const CollidingKey& o) const { return v <= o.v; }
    bool operator==(const CollidingKey& o) const { return v == o.v; }
    bool operator!=(const CollidingKey& o) const { return v != o.v; }
};
}

// Keys of equal hash are told apart by the key itself, whatever order they came in and
// whichever of them went again.
TEST(zHashTableTest, KeysOfEqualHashAreFoundChangedAndErasedOneByOne)
{
    for (int buckets : {1, 4, 5})
    {
        SCOPED_TRACE(buckets);
        zHashTable<CollidingKey, int> t(buckets);
        for (int i = 0; i < 100; i++)
        {
            const int v = (i * 37) % 100;  // not in order of value
            t.Add(v, v + 1000);
        }
        for (int v = 0; v < 100; v += 3)
        {
            t.Erase(v);
        }
        for (int v = 0; v < 100; v++)
        {
            SCOPED_TRACE(v);
            ASSERT_EQ(v % 3 != 0, t.Contains(v));
            if (v % 3 != 0)
            {
                EXPECT_EQ(v + 1000, t[v]);
            }
        }
        EXPECT_FALSE(t.Contains(100)) << "an absent key beside a run of equal hashes";
        t.Add(3, 3);
        t[4] = 44;
        EXPECT_EQ(3, t[3]);
        EXPECT_EQ(44, t[4]);
        EXPECT_EQ(1005, t[5]);
    }
}

// The compare of zString keys that the table uses in place of == : every length up to two
// words and a tail, equal texts, a difference at each position, and equal prefixes of
// different lengths.
TEST(zHashTableTest, StringKeysCompareEqualOnlyWhenEveryByteAndTheLengthAgree)
{
    for (int len = 0; len <= 24; len++)
    {
        SCOPED_TRACE(len);
        std::string text;
        for (int i = 0; i < len; i++)
        {
            text.push_back(static_cast<char>('A' + (i * 7) % 26));
        }
        const zString key(text.c_str());
        EXPECT_TRUE(zHashTableKeysEqual(key, zString(text.c_str())));
        for (int i = 0; i < len; i++)
        {
            std::string other = text;
            other[static_cast<size_t>(i)] = static_cast<char>(other[static_cast<size_t>(i)] ^ 0x80);
            EXPECT_FALSE(zHashTableKeysEqual(key, zString(other.c_str()))) << "differs at " << i;
        }
        EXPECT_FALSE(zHashTableKeysEqual(key, zString((text + "x").c_str())));
        if (len > 0)
        {
            EXPECT_FALSE(zHashTableKeysEqual(key, zString(text.substr(0, static_cast<size_t>(len - 1)).c_str())));
        }
    }
}
