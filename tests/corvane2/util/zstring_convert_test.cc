// String conversions between text and values, formatting, joining and encodings.
#include "util/zstring.h"

#include <clocale>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "support/enginedeath.h"
#include "support/heapcounts.h"
#include "support/testenv.h"

namespace
{
class StringConvertTest : public testenv::HeapBalanceTest
{
};

// Takes the length from the string itself instead of stopping at the first zero byte, so a wrong
// Length or a stray zero in the middle makes a comparison fail.
std::string Bytes(const zString& str)
{
    return std::string(str.Get(), str.Length());
}
}

//--- values from text ------------------------------------------------------------
TEST_F(StringConvertTest, NumbersReadWithTheCLibraryRules)
{
    EXPECT_EQ(42, zString("42").AsInt());
    // Leading blanks are skipped and reading stops at the first character that does not fit. A
    // result of 0 may therefore mean the number zero or a text without any number.
    EXPECT_EQ(-17, zString("  -17xyz").AsInt());
    EXPECT_EQ(0, zString("abc").AsInt());
    EXPECT_EQ(0, zString("").AsInt());
    EXPECT_EQ(2.5f, zString("2.5").AsFloat());
    // The value is -1.25 times a tenth, or -0.125, which a float holds exactly, so an exact
    // comparison is possible.
    EXPECT_EQ(-0.125f, zString(" -1.25e-1 m").AsFloat());
    EXPECT_EQ(0.0f, zString("x1").AsFloat());
}

TEST_F(StringConvertTest, IntegersBeyondTheIntRangeSaturate)
{
    // This number is too large even for 64 bits. The one below fits into 64 bits but not into an
    // int, so cutting a 64-bit result down to an int would give some other value instead of the
    // limit.
    EXPECT_EQ(2147483647, zString("99999999999999999999").AsInt());
    EXPECT_EQ(-2147483647 - 1, zString("-99999999999").AsInt());
}

TEST_F(StringConvertTest, NumbersIgnoreTheProcessLocale)
{
    // a locale with a decimal comma, where the machine has one (tools/install-deps.sh
    // generates de_DE.UTF-8)
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because later setlocale calls may overwrite the string that the first one
    // returned.
    std::string saved = previous ? previous : "C";
    bool comma = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8"})
    {
        // An installed locale is not enough; its decimal point must really be a comma, or the
        // checks below would prove nothing.
        if (std::setlocale(LC_NUMERIC, name) && 0 == std::strcmp(",", std::localeconv()->decimal_point))
        {
            comma = true;
            break;
        }
    }
    if (!comma)
    {
        // The locale belongs to the whole process and GTEST_SKIP leaves the function, so the old
        // one has to be restored before it.
        std::setlocale(LC_NUMERIC, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma installed (tools/install-deps.sh generates de_DE.UTF-8)";
    }
    // With a decimal comma, the plain C functions would stop at the dot and read 2, and would
    // write 0,500000.
    EXPECT_EQ(2.5f, zString("2.5").AsFloat());
    EXPECT_EQ(zString("0.500000"), zString::FromFloat(0.5f));
    zString formatted;
    formatted.Format("%.2f", 1.5);
    EXPECT_EQ(zString("1.50"), formatted);
    // Only EXPECT checks stand above, which do not leave the function on failure, so this line is
    // reached and later tests get their locale back.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(StringConvertTest, AsBoolKnowsSixWordsInAnyLetterCase)
{
    struct Row
    {
        const char* text;
        bool value;
    } rows[] = {
        {"no", false}, {"YES", true}, {"Off", false}, {"on", true}, {"FaLsE", false}, {"true", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_TRUE(zString(row.text).IsValidBool());
        EXPECT_EQ(row.value, zString(row.text).AsBool());
    }
}

TEST(StringConvertDeathTest, AsBoolOfAnotherWordIsFatal)
{
    // The whole text must match: a trailing blank is not trimmed, and a word that merely begins
    // like true does not count.
    for (const char* text : {"1", "", "yes ", "truely"})
    {
        SCOPED_TRACE(text);
        EXPECT_FALSE(zString(text).IsValidBool()) << "a text from outside can be checked first";
        EXPECT_ENGINE_DEATH(zString(text).AsBool(), "programmer says: Invalid string value for bool!\nexpression: false");
    }
}

TEST_F(StringConvertTest, VectorsReadCommasBlanksAndTabs)
{
    // A run of separators counts as one, so the double comma makes no empty value and the blanks
    // at both ends add none.
    for (const char* text : {"1.5, 2, -3", "1.5,2,-3", "1.5 2\t-3", " 1.5 ,, 2 ,-3 "})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(vector3(1.5f, 2.0f, -3.0f), zString(text).AsVector3());
    }
    EXPECT_EQ(vector4(1.0f, 2.0f, 3.0f, 4.0f), zString("1,2,3,4").AsVector4());
}

TEST(StringConvertDeathTest, AVectorWithAnotherNumberOfValuesIsFatal)
{
    // The number of values has to be exact, so these give two, four, three and three values where
    // three, three, four and sixteen are wanted.
    EXPECT_ENGINE_DEATH(zString("1, 2").AsVector3(), testenv::AssertionRegex("tokens.Size() == 3", "util/zstring.cc"));
    EXPECT_ENGINE_DEATH(zString("1,2,3,4").AsVector3(), testenv::AssertionRegex("tokens.Size() == 3", "util/zstring.cc"));
    EXPECT_ENGINE_DEATH(zString("1,2,3").AsVector4(), testenv::AssertionRegex("tokens.Size() == 4", "util/zstring.cc"));
    EXPECT_ENGINE_DEATH(zString("1,2,3").AsMatrix44(), testenv::AssertionRegex("tokens.Size() == 16", "util/zstring.cc"));
}

TEST_F(StringConvertTest, IsValidFloatChecksTheCharactersNotTheirOrder)
{
    // The text 1-2e is no number, yet it passes because each of its characters may occur in one.
    // The capital E and the x are not in the accepted set.
    EXPECT_TRUE(zString("1-2e").IsValidFloat());
    EXPECT_TRUE(zString(" -2.5e+3\t").IsValidFloat());
    EXPECT_FALSE(zString("1E5").IsValidFloat());
    EXPECT_FALSE(zString("").IsValidFloat());
    EXPECT_FALSE(zString("0x10").IsValidFloat());
}

//--- values as text --------------------------------------------------------------
TEST_F(StringConvertTest, ValuesAreWrittenInTheirFixedForms)
{
    EXPECT_EQ(zString("-12"), zString::FromInt(-12));
    // The lowest int is written as a subtraction because 2147483648 does not fit into an int
    // literal.
    EXPECT_EQ(zString("-2147483648"), zString::FromInt(-2147483647 - 1));
    EXPECT_EQ(zString("0.500000"), zString::FromFloat(0.5f));
    EXPECT_EQ(zString("-0.000001"), zString::FromFloat(-0.000001f));
    // The largest float takes 39 digits, the dot and six decimals, 46 characters in all. A minus
    // sign and the terminator raise the room needed to 48.
    EXPECT_EQ(zString("340282346638528859811704183484516925440.000000"), zString::FromFloat(3.4028235e38f));
    EXPECT_EQ(zString("true"), zString::FromBool(true));
    EXPECT_EQ(zString("false"), zString::FromBool(false));
    EXPECT_EQ(zString("1.000000,2.000000,3.000000"), zString::FromVector3(vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ(zString("1.000000,2.000000,3.000000,0.250000"), zString::FromVector4(vector4(1.0f, 2.0f, 3.0f, 0.25f)));
}

TEST_F(StringConvertTest, AMatrixIsWrittenRowByRowWithACommaAndABlankAndReadsBack)
{
    // A default matrix44 is the identity, so the ones stand at places 1, 6, 11 and 16 of the text.
    zString text = zString::FromMatrix44(matrix44());
    EXPECT_EQ(zString("1.000000, 0.000000, 0.000000, 0.000000, 0.000000, 1.000000, 0.000000, 0.000000, "
                      "0.000000, 0.000000, 1.000000, 0.000000, 0.000000, 0.000000, 0.000000, 1.000000"),
              text);
    matrix44 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16.5f);
    EXPECT_EQ(m, zString::FromMatrix44(m).AsMatrix44());
    // The values lie row by row: m[0][2] is the third one given and m[3][0] the thirteenth, as 3 *
    // 4 + 0 is index 12.
    EXPECT_EQ(3.0f, zString::FromMatrix44(m).AsMatrix44().m[0][2]);
    EXPECT_EQ(13.0f, zString::FromMatrix44(m).AsMatrix44().m[3][0]);
}

TEST_F(StringConvertTest, SettersAndAppendersWriteTheSameTexts)
{
    zString str("old text that is long enough for a block");
    str.SetBool(false);
    EXPECT_EQ(zString("false"), str);
    str.SetVector4(vector4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(zString("0.000000,0.000000,0.000000,1.000000"), str);
    str.SetMatrix44(matrix44());
    EXPECT_EQ(zString::FromMatrix44(matrix44()), str);
    zString sum("n=");
    // The appenders put nothing between the values, so 7 followed by 0.500000 reads as 70.500000.
    sum.AppendInt(7);
    sum.AppendFloat(0.5f);
    EXPECT_EQ(zString("n=70.500000"), sum);
}

//--- formatting and joining ------------------------------------------------------
TEST_F(StringConvertTest, FormatWritesPrintfStyle)
{
    zString str("previous");
    str.Format("%s:%d:%.6f", "level", 3, 0.5);
    EXPECT_EQ(zString("level:3:0.500000"), str);
}

TEST_F(StringConvertTest, FormatCutsAnOverLongResultTo32767Characters)
{
    std::string big(40000, 'z');
    zString str;
    str.Format("%s", big.c_str());
    // An over-long result is cut without an error. Callers who need the whole text have to keep it
    // within this length.
    EXPECT_EQ(32767, str.Length());
    EXPECT_EQ(std::string(32767, 'z'), Bytes(str));
}

TEST_F(StringConvertTest, ConcatenateJoinsWithTheSeparatorBetweenNeighbours)
{
    zArray<zString> parts;
    EXPECT_EQ(zString(""), zString::Concatenate(parts, ", "));
    parts.Append("one");
    EXPECT_EQ(zString("one"), zString::Concatenate(parts, ", "));
    parts.Append("two");
    // An empty part keeps its place, so four parts give three separators, two of them with only a
    // blank between.
    parts.Append("");
    parts.Append("four");
    EXPECT_EQ(zString("one, two, , four"), zString::Concatenate(parts, ", "));
}

//--- encodings ---------------------------------------------------------------------
TEST_F(StringConvertTest, Utf8ToAnsiFollowsTheByteRules)
{
    // Two bytes carry a value up to 255 through: C3 BF is 3 * 64 + 63 = 255, while C4 80 is 256
    // and becomes a question mark. A longer or cut sequence gives one question mark, not one for
    // each byte. Some literals are split because a following b or 5 would be read as part of the
    // hex escape.
    struct Row
    {
        std::string utf8;
        std::string ansi;
    } rows[] = {
        {"plain", "plain"},
        {"\xC3\xA4", "\xE4"},                          // a with diaeresis
        {"a\xC3\xBF" "b", "a\xFF" "b"},                // the last code point 8 bits hold
        {"\xC4\x80", "?"},                             // 256 does not fit
        {"\xE2\x82\xAC" "5", "?5"},                    // a three-byte sequence
        {"\xF0\x9F\x98\x80!", "?!"},                   // a four-byte sequence
        {"\xF8\x88\x80\x80\x80x", "?x"},               // five bytes
        {"\xFC\x84\x80\x80\x80\x80y", "?y"},           // six bytes
        {"\x80\xBF\xFE\xFF", "\x80\xBF\xFE\xFF"},      // bytes that start nothing stay
        {"\xC3", "?"},                                 // cut short by the end
        {"ab\xE2\x82", "ab?"},
        {"\xF0\x9F", "?"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.utf8);
        zString str;
        str.Set(row.utf8.c_str(), static_cast<int>(row.utf8.size()));
        str.Utf8ToAnsi();
        EXPECT_EQ(row.ansi, Bytes(str));
        // The result can be shorter than the input, so the terminator and the stored length must
        // both move, and to the same place.
        EXPECT_EQ(static_cast<int>(std::strlen(str.Get())), str.Length());
    }
}

TEST_F(StringConvertTest, AnsiToUtf8EncodesEveryByteAsItsCodePoint)
{
    zString str("\xE4" "b\xFF\x80");
    str.AnsiToUtf8();
    // E4 is 3 * 64 + 36, which gives the bytes C0 + 3 and 80 + 24 in hex, or C3 A4.
    EXPECT_EQ(std::string("\xC3\xA4" "b\xC3\xBF\xC2\x80"), Bytes(str));
    str.Utf8ToAnsi();
    EXPECT_EQ(std::string("\xE4" "b\xFF\x80"), Bytes(str));
}

TEST_F(StringConvertTest, EveryByteRoundTripsThroughUtf8)
{
    std::string all;
    // Zero is left out because it would end the C string handed to the constructor.
    for (int c = 1; c < 256; c++)
    {
        all += static_cast<char>(c);
    }
    zString str(all.c_str());
    str.AnsiToUtf8();
    // The 127 codes below 128 stay one byte each and the 128 above take two, which makes 383.
    EXPECT_EQ(127 + 2 * 128, str.Length());
    str.Utf8ToAnsi();
    EXPECT_EQ(all, Bytes(str));
}

TEST(StringConvertDeathTest, AnsiToUtf8OfAnEmptyStringIsFatal)
{
    zString str;
    // Code that converts text which may be empty has to ask IsEmpty first.
    EXPECT_ENGINE_DEATH(str.AnsiToUtf8(), testenv::AssertionRegex("!this->IsEmpty()", "util/zstring.cc"));
}
