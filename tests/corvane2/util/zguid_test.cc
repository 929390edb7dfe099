/*
 * Checks GUIDs as objects, as 36-character text and as 16 raw bytes, and the conversions between
 * these forms. HandText and HandBytes describe one GUID worked out by hand, which fixes the byte
 * layout; a round trip alone would also pass if both directions shared the same mistake. Generated
 * GUIDs then cover uniqueness, version and round trips. Binary copies the raw bytes into a string
 * so that they can be compared and collected in a set.
 */
#include "util/zguid.h"

#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/enginedeath.h"
#include "support/heapcounts.h"
#include "support/testenv.h"

namespace
{
class GuidTest : public testenv::HeapBalanceTest
{
};

// a GUID written by hand: its text and its 16 bytes in the Windows layout
const char* const HandText = "00112233-4455-6677-8899-aabbccddeeff";
// The first three fields are stored with their lowest byte first: 00112233 becomes 33 22 11 00,
// 4455 becomes 55 44 and 6677 becomes 77 66. The last eight bytes keep the order of the text.
const unsigned char HandBytes[16] = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                     0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};

std::string Binary(const zGuid& guid)
{
    const unsigned char* ptr = nullptr;
    size_t size = guid.AsBinary(ptr);
    // The length is passed along because the bytes may contain zeros, which would cut a string
    // built from the pointer alone.
    return std::string(reinterpret_cast<const char*>(ptr), size);
}
}

TEST_F(GuidTest, AFreshGuidIsNilAndNotValid)
{
    zGuid guid;
    EXPECT_FALSE(guid.IsValid());
    EXPECT_EQ(std::string(16, '\0'), Binary(guid));
    EXPECT_EQ(zString("00000000-0000-0000-0000-000000000000"), guid.AsString());
}

TEST_F(GuidTest, AGeneratedGuidIsValidAndNew)
{
    std::set<std::string> seen;
    for (int i = 0; i < 100; i++)
    {
        zGuid guid;
        guid.Generate();
        EXPECT_TRUE(guid.IsValid());
        seen.insert(Binary(guid));
    }
    // A set drops repeats, so a size of 100 means that no two of the GUIDs were equal.
    EXPECT_EQ(100u, seen.size());
}

TEST_F(GuidTest, TheTextOfAGeneratedGuidShowsVersionFour)
{
    zGuid guid;
    guid.Generate();
    zString text = guid.AsString();
    ASSERT_EQ(36, text.Length());
    // Index 14 is the first digit of the third group (8 digits, a hyphen, 4 digits, a hyphen),
    // where a GUID carries its version.
    EXPECT_EQ('4', text[14]);
    // The fourth group starts with 8, 9, a or b because its two top bits hold the fixed variant
    // 10.
    EXPECT_TRUE(zString::MatchPattern(text, "*-*-4*-[89ab]*-*"));
    EXPECT_EQ(8, text.FindCharIndex('-', 0));
    EXPECT_TRUE(text.UsesOnlyCharSet("0123456789abcdef-"));
}

TEST_F(GuidTest, AHandWrittenGuidHasTheWindowsByteLayoutInBothForms)
{
    zGuid fromText = zGuid::FromString(HandText);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(HandBytes), 16), Binary(fromText));
    zGuid fromBytes(HandBytes, 16);
    EXPECT_EQ(zString(HandText), fromBytes.AsString());
    EXPECT_TRUE(fromText == fromBytes);
}

TEST_F(GuidTest, TextBytesAndTextRoundTrip)
{
    for (int i = 0; i < 20; i++)
    {
        zGuid guid;
        guid.Generate();
        zString text = guid.AsString();
        EXPECT_EQ(36, text.Length());
        EXPECT_EQ(-1, text.FindCharIndex('{', 0));
        zGuid back = zGuid::FromString(text);
        EXPECT_TRUE(back == guid);
        // The temporary string from Binary lives until the end of this full expression, so the
        // constructor can still read its bytes.
        zGuid fromBinary(Binary(back).data(), 16);
        EXPECT_EQ(text, fromBinary.AsString());
    }
}

TEST_F(GuidTest, FromStringAcceptsUpperCaseDigits)
{
    zGuid guid = zGuid::FromString("00112233-4455-6677-8899-AABBCCDDEEFF");
    // AsString writes lower-case digits, so the upper-case input comes back equal to HandText.
    EXPECT_EQ(zString(HandText), guid.AsString());
}

TEST(GuidDeathTest, ATextThatIsNoGuidIsFatal)
{
    const char* bad[] = {
        "",
        "00112233-4455-6677-8899-aabbccddeef",     // one digit short
        "00112233-4455-6677-8899-aabbccddeeff0",   // one too many
        "{00112233-4455-6677-8899-aabbccddeeff}",  // braces
        "00112233+4455-6677-8899-aabbccddeeff",    // a hyphen missing
        "0011223g-4455-6677-8899-aabbccddeeff",    // no hex digit
        "00112233-4455-6677-889-9aabbccddeeff",    // hyphen moved
        " 0112233-4455-6677-8899-aabbccddeeff",
    };
    for (const char* text : bad)
    {
        SCOPED_TRACE(text);
        EXPECT_FALSE(zGuid::IsGuidString(text)) << "a text from outside can be checked first";
        EXPECT_ENGINE_DEATH(zGuid::FromString(text), testenv::AssertionRegex("RPC_S_OK == success", "util/zguid.cc"));
    }
    EXPECT_TRUE(zGuid::IsGuidString("00112233-4455-6677-8899-AABBCCDDEEFF"));
    EXPECT_TRUE(zGuid::IsGuidString(zGuid().AsString()));
}

TEST(GuidDeathTest, ConstructionFromBytesNeedsSixteenOfThem)
{
    EXPECT_ENGINE_DEATH(zGuid(HandBytes, 15),
                        testenv::AssertionRegex("(0 != ptr) && (size == sizeof(UUID))", "util/zguid.cc"));
    // Here the size is right and only the pointer is null, so each of the two calls breaks just
    // one half of the condition.
    EXPECT_ENGINE_DEATH(zGuid(nullptr, 16),
                        testenv::AssertionRegex("(0 != ptr) && (size == sizeof(UUID))", "util/zguid.cc"));
}

TEST_F(GuidTest, OrderComparesTheFieldsAsNumbers)
{
    // Data1 0x00000100 is greater than 0x000000ff although its first byte is smaller
    zGuid a = zGuid::FromString("00000100-0000-0000-0000-000000000000");
    zGuid b = zGuid::FromString("000000ff-0000-0000-0000-000000000000");
    EXPECT_TRUE(a > b);
    EXPECT_TRUE(b < a);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a == b);
    // c is larger in the fourth group and d only in the last one. The earlier group decides,
    // although d's 0xff is the larger byte.
    zGuid c = zGuid::FromString("00000000-0000-0000-0001-000000000000");
    zGuid d = zGuid::FromString("00000000-0000-0000-0000-ff0000000000");
    EXPECT_TRUE(c > d);
    // The order is strict, so no GUID is greater than itself.
    EXPECT_FALSE(c < c);
}

TEST_F(GuidTest, AssignmentCopiesTheBytes)
{
    zGuid a = zGuid::FromString(HandText);
    zGuid b;
    b = a;
    EXPECT_TRUE(a == b);
    // A second name for b, which makes the next line a self-assignment.
    zGuid& same = b;
    b = same;
    EXPECT_TRUE(a == b);
}

TEST_F(GuidTest, GuidObjectsMadeWithNewLiveOnTheObjectHeap)
{
    zGuid* guid = new zGuid();
    ASSERT_NE(nullptr, zGuid::GetObjectHeap());
    // Counted while the object exists, so its delete has to lower the number by exactly one.
    int count = zGuid::GetObjectHeap()->GetAllocCount();
    delete guid;
    EXPECT_EQ(count - 1, zGuid::GetObjectHeap()->GetAllocCount());
}
