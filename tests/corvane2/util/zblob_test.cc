/*
 * Tests an owning block of raw bytes that is either empty or holds its own copy on a buffer heap
 * shared by the class. Set fills an empty blob, Delete empties it again, and copying duplicates
 * the bytes. Comparison looks at the size first and at the contents when the sizes match, and it
 * requires both sides to hold data. Blob objects made with new come from a second heap, separate
 * from the one for their bytes.
 */
#include "util/zblob.h"

#include <cstring>

#include <gtest/gtest.h>

#include "support/enginedeath.h"
#include "support/heapcounts.h"
#include "support/testenv.h"

namespace
{
class BlobTest : public testenv::HeapBalanceTest
{
};

zBlob Bytes(std::initializer_list<unsigned char> bytes)
{
    return zBlob(bytes.begin(), static_cast<int>(bytes.size()));
}
}

TEST_F(BlobTest, AFreshBlobIsEmptyAndInvalid)
{
    zBlob blob;
    EXPECT_FALSE(blob.IsValid());
    EXPECT_EQ(nullptr, blob.Get());
    EXPECT_EQ(0, blob.Size());
    EXPECT_NE(nullptr, zBlob::GetBufferHeap());
}

TEST_F(BlobTest, SetCopiesTheBytesOntoTheBufferHeap)
{
    unsigned char source[] = {1, 2, 3};
    // The buffer heap may not exist before the first blob is made, so a null pointer counts as
    // zero allocations.
    int before = zBlob::GetBufferHeap() ? zBlob::GetBufferHeap()->GetAllocCount() : 0;
    zBlob blob(source, 3);
    // Changing the source after the call shows whether the blob kept a copy or just the pointer.
    source[0] = 9;
    ASSERT_TRUE(blob.IsValid());
    EXPECT_EQ(3, blob.Size());
    EXPECT_EQ(0, std::memcmp("\x01\x02\x03", blob.Get(), 3));
    EXPECT_EQ(before + 1, zBlob::GetBufferHeap()->GetAllocCount());
    blob.Delete();
    EXPECT_FALSE(blob.IsValid());
    EXPECT_EQ(before, zBlob::GetBufferHeap()->GetAllocCount());
}

TEST_F(BlobTest, CopiesOwnTheirBytes)
{
    zBlob a = Bytes({7, 8});
    zBlob b(a);
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_TRUE(a == b);
    zBlob c = Bytes({1});
    c = a;
    EXPECT_TRUE(c == a);
    EXPECT_NE(a.Get(), c.Get());
    zBlob& same = c;
    c = same;
    EXPECT_TRUE(c == a);
    zBlob empty;
    // Assigning an empty blob drops the bytes held before, leaving the target invalid rather than
    // unchanged.
    c = empty;
    EXPECT_FALSE(c.IsValid());
    zBlob copyOfEmpty(empty);
    EXPECT_FALSE(copyOfEmpty.IsValid());
}

TEST_F(BlobTest, BlobsOfDifferentSizesCompareBySizeAlone)
{
    // The contents are chosen to suggest the opposite order: the shorter blob has the larger bytes
    // and still compares as less, 3 against 4.
    zBlob shortBlob = Bytes({0xFF, 0xFF, 0xFF});
    zBlob longBlob = Bytes({0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(-1, shortBlob.Compare(longBlob));
    EXPECT_EQ(1, longBlob.Compare(shortBlob));
    EXPECT_TRUE(shortBlob < longBlob);
    EXPECT_TRUE(longBlob > shortBlob);
    EXPECT_TRUE(shortBlob != longBlob);
}

TEST_F(BlobTest, EqualSizedBlobsCompareAsUnsignedBytes)
{
    // As a signed byte 0xFF would be -1 and sort below 0x01; the expected 1 requires an unsigned
    // comparison.
    zBlob high = Bytes({0x10, 0xFF});
    zBlob low = Bytes({0x10, 0x01});
    EXPECT_EQ(1, high.Compare(low));
    EXPECT_EQ(-1, low.Compare(high));
    EXPECT_EQ(0, high.Compare(Bytes({0x10, 0xFF})));
    EXPECT_TRUE(low <= high);
    EXPECT_TRUE(high <= Bytes({0x10, 0xFF}));
    EXPECT_FALSE(high <= low);
    EXPECT_TRUE(high == Bytes({0x10, 0xFF}));
}

TEST(BlobDeathTest, ComparingAnEmptyBlobIsFatal)
{
    zBlob empty;
    zBlob full = Bytes({1});
    EXPECT_ENGINE_DEATH(empty.Compare(full), testenv::AssertionRegex("0 != this->ptr", "util/zblob.cc"));
    // Equality asserts as well, so callers must test IsValid on both sides before using any of
    // these operators.
    EXPECT_ENGINE_DEATH((void)(full == empty), testenv::AssertionRegex("0 != rhs.ptr", "util/zblob.cc"));
}

TEST(BlobDeathTest, SetNeedsAnEmptyBlobAndANonEmptySource)
{
    zBlob full = Bytes({1});
    unsigned char byte = 2;
    // Set does not replace existing contents; a filled blob has to be emptied with Delete first.
    EXPECT_ENGINE_DEATH(full.Set(&byte, 1), testenv::AssertionRegex("!this->IsValid()", "util/zblob.cc"));
    zBlob empty;
    EXPECT_ENGINE_DEATH(empty.Set(nullptr, 1),
                        testenv::AssertionRegex("(0 != fromPtr) && (fromSize > 0)", "util/zblob.cc"));
    EXPECT_ENGINE_DEATH(empty.Set(&byte, 0),
                        testenv::AssertionRegex("(0 != fromPtr) && (fromSize > 0)", "util/zblob.cc"));
}

TEST_F(BlobTest, HashCodeIsTheOneAtATimeHashOverSignedBytes)
{
    EXPECT_EQ(0, zBlob().HashCode());
    // one byte b: h = b + (b << 10), h ^= h >> 6, then the final mix, top bit cleared
    auto reference = [](std::initializer_list<signed char> bytes)
    {
        int32_t h = 0;
        for (signed char c : bytes)
        {
            // Additions go through unsigned values because they must wrap at 32 bits, and signed
            // overflow is undefined. The right shifts stay signed, so a negative hash pulls in
            // sign bits, which changes the result.
            h = static_cast<int32_t>(static_cast<uint32_t>(h) + static_cast<uint32_t>(static_cast<int32_t>(c)));
            h = static_cast<int32_t>(static_cast<uint32_t>(h) + (static_cast<uint32_t>(h) << 10));
            h ^= h >> 6;
        }
        h = static_cast<int32_t>(static_cast<uint32_t>(h) + (static_cast<uint32_t>(h) << 3));
        h ^= h >> 11;
        h = static_cast<int32_t>(static_cast<uint32_t>(h) + (static_cast<uint32_t>(h) << 15));
        return h & 0x7fffffff;
    };
    EXPECT_EQ(reference({'a', 'b', 'c'}), Bytes({'a', 'b', 'c'}).HashCode());
    // Bytes 0x80 and 0xFF must enter the hash as -128 and -1. Treating them as 128 and 255 would
    // add different numbers.
    EXPECT_EQ(reference({-128, -1, 5}), Bytes({0x80, 0xFF, 0x05}).HashCode());
    EXPECT_NE(Bytes({0x80}).HashCode(), Bytes({0x00}).HashCode());
    EXPECT_GE(Bytes({0xFF, 0xFE, 0xFD, 0xFC}).HashCode(), 0);
}

TEST_F(BlobTest, BlobObjectsMadeWithNewLiveOnTheObjectHeap)
{
    zBlob* blob = new zBlob(Bytes({1, 2}));
    ASSERT_NE(nullptr, zBlob::GetObjectHeap());
    // Counted after the allocation, so the delete has to bring it down by exactly one.
    int count = zBlob::GetObjectHeap()->GetAllocCount();
    EXPECT_GE(count, 1);
    delete blob;
    EXPECT_EQ(count - 1, zBlob::GetObjectHeap()->GetAllocCount());
}
