// String parsing, trimming, searching, paths and the program's command line.
#include "util/zentrycmdlineargs.h"
#include "util/zstring.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/enginedeath.h"
#include "support/heapcounts.h"
#include "support/testenv.h"

namespace
{
// The TEST_F cases below run on this fixture; the death tests use plain TEST under
// StringParseDeathTest and so run without it.
class StringParseTest : public testenv::HeapBalanceTest
{
};

// Copies by the stored length instead of up to a terminator, so a wrong token length shows up in
// the comparison. The result owns its characters and stays usable after a temporary token array is
// gone.
std::vector<std::string> Strings(const zArray<zString>& array)
{
    std::vector<std::string> out;
    for (const zString& str : array)
    {
        out.emplace_back(str.Get(), str.Length());
    }
    return out;
}

using Words = std::vector<std::string>;
}

//--- Tokenize --------------------------------------------------------------------
TEST_F(StringParseTest, TokenizeDropsRunsOfSeparatorsAndSeparatorsAtBothEnds)
{
    EXPECT_EQ(Words({"alpha", "beta"}), Strings(zString(",alpha,,,beta,").Tokenize(",")));
    // Every character of the argument separates on its own, and a mixed run such as the blank and
    // comma between b and c still counts as one gap.
    EXPECT_EQ(Words({"a", "b", "c"}), Strings(zString(" a\tb ,c ").Tokenize(" \t,")));
    EXPECT_EQ(Words({"whole"}), Strings(zString("whole").Tokenize(",")));
    EXPECT_TRUE(zString("").Tokenize(",").IsEmpty());
    EXPECT_TRUE(zString(",,,").Tokenize(",").IsEmpty());
}

TEST_F(StringParseTest, TokenizeLeavesTheStringUnchanged)
{
    zString text("a,b,c");
    zArray<zString> tokens = text.Tokenize(",");
    EXPECT_EQ(3, tokens.Size());
    EXPECT_EQ(zString("a,b,c"), text);
}

TEST_F(StringParseTest, TokenizeKeepsOverLongTokensWhole)
{
    // The text is far longer than a small fixed token buffer could hold. Checking the length of
    // the first token and the content of the last shows that neither was cut or split.
    std::string longWord(100000, 'x');
    zString text((" " + longWord + " y " + longWord).c_str());
    zArray<zString> tokens = text.Tokenize(" ");
    ASSERT_EQ(3, tokens.Size());
    EXPECT_EQ(100000, tokens[0].Length());
    EXPECT_EQ(longWord, std::string(tokens[2].Get()));
}

TEST_F(StringParseTest, TokenizeWithAFenceFollowsTheFenceRules)
{
    // A fenced section becomes one token with its blanks kept, even when it is empty. The closing
    // fence ends the token without a separator, so "quoted"tail gives two tokens. A fence without
    // a partner groups nothing: the words after it split at blanks again, and a lone fence at the
    // end yields an empty token.
    struct Row
    {
        const char* text;
        Words tokens;
    } rows[] = {
        {"say \"hello world\" now", {"say", "hello world", "now"}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"quoted\"tail", {"quoted", "tail"}},
        {"x \"open ended", {"x", "open", "ended"}},
        {"\"a\"\"b\"", {"a", "b"}},
        {"  plain   words ", {"plain", "words"}},
        {"end \"", {"end", ""}},
        {"", {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.tokens, Strings(zString(row.text).Tokenize(" ", '"')));
    }
}

TEST_F(StringParseTest, ParseKeyValuePairsReadsEqualsBlanksAndQuotedValues)
{
    // Equals sign, blank and newline all separate words, and a run of them counts once, so "full=
    // yes" is still one key and one value. The six words make three pairs, and the quotes keep "My
    // game" a single value.
    zDictionary<zString, zString> pairs = zString::ParseKeyValuePairs("width=640 title \"My game\"\nfull= yes");
    ASSERT_EQ(3, pairs.Size());
    EXPECT_EQ(zString("640"), pairs["width"]);
    EXPECT_EQ(zString("My game"), pairs["title"]);
    EXPECT_EQ(zString("yes"), pairs["full"]);
}

TEST(StringParseDeathTest, ParseKeyValuePairsWithAnOddWordCountIsFatal)
{
    // The words are a, 1 and b. Three is odd, so b would be a key without a value, and the low bit
    // of the token count trips the assertion.
    EXPECT_ENGINE_DEATH(zString::ParseKeyValuePairs("a=1 b"),
                        testenv::AssertionRegex("0 == (tokens.Size() & 1)", "util/zstring.cc"));
}

//--- trimming and replacing ------------------------------------------------------
TEST_F(StringParseTest, TrimmingRemovesOnlyCharactersOfTheSet)
{
    zString left("  \tvalue  ");
    left.TrimLeft(" \t");
    EXPECT_EQ(zString("value  "), left);
    zString right("  value \t ");
    right.TrimRight(" \t");
    EXPECT_EQ(zString("  value"), right);
    // The text had ten characters; losing the blank, tab and blank at its end leaves two leading
    // blanks and five letters.
    EXPECT_EQ(7, right.Length());
    zString both("xxvaluexx");
    both.Trim("x");
    EXPECT_EQ(zString("value"), both);
    // With nothing but blanks there is no character to stop the scan, so trimming has to end at
    // the border of the text and leave it empty, from either side.
    zString blanks("     ");
    blanks.TrimRight(" ");
    EXPECT_TRUE(blanks.IsEmpty());
    zString leftBlanks("     ");
    leftBlanks.TrimLeft(" ");
    EXPECT_TRUE(leftBlanks.IsEmpty());
    zString empty;
    empty.Trim(" ");
    EXPECT_TRUE(empty.IsEmpty());
}

TEST_F(StringParseTest, TrimmingALongTextKeepsItsLengthInStep)
{
    // 46 characters are too many for the storage inside the object, so this trims a text in a heap
    // block. Dropping three blanks at both ends leaves 40.
    zString text(("   " + std::string(40, 'a') + "   ").c_str());
    text.Trim(" ");
    EXPECT_EQ(40, text.Length());
    EXPECT_EQ(std::string(40, 'a'), std::string(text.Get()));
}

TEST(StringParseDeathTest, AnEmptyCharacterSetIsFatal)
{
    // An empty set or match text counts as a caller's error and not as a request to do nothing.
    // One string serves all four checks because a fatal statement ends a child process and leaves
    // this one's text alone.
    zString text("abc");
    EXPECT_ENGINE_DEATH(text.TrimLeft(""), testenv::AssertionRegex("charSet.IsValid()", "util/zstring.cc"));
    EXPECT_ENGINE_DEATH(text.TrimRight(""), testenv::AssertionRegex("charSet.IsValid()", "util/zstring.cc"));
    EXPECT_ENGINE_DEATH(text.ReplaceCharsInSet("", '_'),
                        testenv::AssertionRegex("charSet.IsValid()", "util/zstring.cc"));
    EXPECT_ENGINE_DEATH(text.Substitute("", "x"), testenv::AssertionRegex("matchStr.IsValid()", "util/zstring.cc"));
}

TEST_F(StringParseTest, StripCutsAtTheFirstCharacterOfTheSet)
{
    zString text("name;comment#more");
    // The order inside the set does not matter: the semicolon at index 4 comes before the hash at
    // index 12, so the cut falls at 4.
    text.Strip("#;");
    EXPECT_EQ(zString("name"), text);
    EXPECT_EQ(4, text.Length());
    zString untouched("name");
    untouched.Strip("#");
    EXPECT_EQ(zString("name"), untouched);
}

TEST_F(StringParseTest, SubstituteReplacesLeftToRightWithoutOverlap)
{
    zString text("aaa");
    // After a match the search goes on behind it: the first two characters become b, and the
    // single a left over no longer matches.
    text.Substitute("aa", "b");
    EXPECT_EQ(zString("ba"), text);
    zString grow("a.b.c");
    // The replacement contains the match text itself. If replaced characters were searched again,
    // this call would find new dots without end.
    grow.Substitute(".", "...");
    EXPECT_EQ(zString("a...b...c"), grow);
    zString self("xx");
    // The match text is the string being rewritten, so the result must not depend on reading the
    // argument after the string has changed.
    self.Substitute(self, "y");
    EXPECT_EQ(zString("y"), self);
}

TEST_F(StringParseTest, ReplacingCharactersKeepsTheLengthInStep)
{
    zString path("data\\tables\\anims.xml");
    path.BackslashesToSlashes();
    EXPECT_EQ(zString("data/tables/anims.xml"), path);
    zString set("a-b+c");
    set.ReplaceCharsInSet("-+", '_');
    EXPECT_EQ(zString("a_b_c"), set);
    zString cut("key=value");
    // Writing a zero character ends the text at index 3, so the length has to be measured again;
    // otherwise it would stay at 9.
    cut.ReplaceChars('=', 0);
    EXPECT_EQ(zString("key"), cut);
    EXPECT_EQ(3, cut.Length());
}

//--- searching and extracting ----------------------------------------------------
TEST_F(StringParseTest, FindStringIndexFindsTheFirstPlaceAtOrAfterTheStart)
{
    zString text("abcabc");
    // A start of 2 skips the match at 1 and finds the one at 4. An empty search text is found
    // right at the start index while that lies inside the text, but a start equal to the length 6
    // gives -1 for it as well.
    struct Row
    {
        const char* find;
        int start;
        int index;
    } rows[] = {
        {"bc", 0, 1}, {"bc", 2, 4}, {"abc", 4, -1}, {"x", 0, -1},    {"", 3, 3},
        {"", 6, -1},  {"c", 5, 5},  {"c", 6, -1},   {"abcabcd", 0, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.find) + " from " + std::to_string(row.start));
        EXPECT_EQ(row.index, text.FindStringIndex(row.find, row.start));
    }
}

TEST_F(StringParseTest, FindCharIndexFindsTheFirstOccurrenceAtOrAfterTheStart)
{
    zString text("a.b.c");
    EXPECT_EQ(1, text.FindCharIndex('.', 0));
    EXPECT_EQ(3, text.FindCharIndex('.', 2));
    EXPECT_EQ(-1, text.FindCharIndex('x', 0));
    // The terminator is not part of the text and cannot be searched for.
    EXPECT_EQ(-1, text.FindCharIndex('\0', 0));
    // An empty string answers -1 for any start index, before the range check that makes such an
    // index fatal for other texts.
    EXPECT_EQ(-1, zString().FindCharIndex('.', 7));
}

TEST(StringParseDeathTest, FindCharIndexFromBeyondTheTextIsFatal)
{
    zString text("abc");
    // A start equal to the length is already out of range here, whereas FindStringIndex answers -1
    // for it.
    EXPECT_ENGINE_DEATH(text.FindCharIndex('a', 3), testenv::AssertionRegex("startIndex < this->strLen", "util/zstring.cc"));
}

TEST_F(StringParseTest, ExtractRangeCopiesTheCharacters)
{
    zString text("engine");
    EXPECT_EQ(zString("gin"), text.ExtractRange(2, 3));
    // The start may equal the length as long as no characters are asked for; a start of 7 is
    // refused below.
    EXPECT_EQ(zString(""), text.ExtractRange(6, 0));
    EXPECT_EQ(zString("engine"), text.ExtractRange(0, 6));
}

TEST(StringParseDeathTest, ExtractRangeOutsideTheTextIsFatalEvenWhenTheEndWouldOverflow)
{
    zString text("engine");
    EXPECT_ENGINE_DEATH(text.ExtractRange(7, 0), testenv::AssertionRegex("from <= this->strLen", "util/zstring.cc"));
    EXPECT_ENGINE_DEATH(text.ExtractRange(4, 3),
                        testenv::AssertionRegex("(from + numChars) <= this->strLen", "util/zstring.cc"));
    // In 32 bits, 1 + 0x7fffffff wraps to a negative number, which a plain comparison with the
    // length 6 would let through. The range must be refused all the same.
    EXPECT_ENGINE_DEATH(text.ExtractRange(1, 0x7fffffff),
                        testenv::AssertionRegex("(from + numChars) <= this->strLen", "util/zstring.cc"));
}

TEST_F(StringParseTest, UsesOnlyCharSetAcceptsAnEmptyString)
{
    EXPECT_TRUE(zString("abba").UsesOnlyCharSet("ab"));
    EXPECT_FALSE(zString("abc").UsesOnlyCharSet("ab"));
    EXPECT_TRUE(zString("").UsesOnlyCharSet("ab"));
}

TEST_F(StringParseTest, MatchPatternMatchesTheWholeStringWithSetsAndEscapes)
{
    // The pattern has to cover the whole string, so "h" does not match "hello". A range may run
    // backwards, as in [z-a]. A closing bracket directly after the opening one ends the set
    // instead of joining it, so "[]a-z]ello" fails. A backslash takes the next character
    // literally, and one at the end of the pattern matches nothing.
    struct Row
    {
        const char* str;
        const char* pattern;
        bool match;
    } rows[] = {
        {"hello", "h*o", true},      {"hello", "h?llo", true},  {"hello", "[a-z]ello", true},
        {"hello", "[z-a]ello", true}, {"hello", "\\h*", true},   {"hello", "H*", false},
        {"hello", "h", false},       {"hello", "*", true},      {"", "*", true},
        {"hello", "[]a-z]ello", false}, {"a-b", "a[+-]b", true}, {"hello", "hell\\", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.str) + " ~ " + row.pattern);
        EXPECT_EQ(row.match, zString::MatchPattern(row.str, row.pattern));
    }
}

//--- paths -----------------------------------------------------------------------
TEST_F(StringParseTest, PathPartsFollowTheSeparatorOrderSlashBackslashColon)
{
    // A slash anywhere wins over a later backslash, so "a/b\c" splits after a/; a colon counts as
    // the split when neither is present. The directory name ignores one separator at the end, so
    // "a/b/" gives "a/", and a path without separators comes back whole. The parent is empty
    // unless a separator stands in front of it: "b/c" has none, while the colon in
    // "home:data/x.db4" is enough.
    struct Row
    {
        const char* path;
        const char* fileName;
        const char* dirName;
        const char* upToLast;
        const char* parent;
    } rows[] = {
        {"a/b/c", "c", "a/b/", "a/b/", "b"},
        {"a/b/", "", "a/", "a/b/", ""},
        {"abc/", "", "abc", "abc/", ""},
        {"abc", "abc", "abc", "", ""},
        {"a/b\\c", "b\\c", "a/", "a/", ""},
        {"c:name", "name", "c:", "c:", ""},
        {"a\\b\\c.txt", "c.txt", "a\\b\\", "a\\b\\", "b"},
        {"a/b/c.txt", "c.txt", "a/b/", "a/b/", "b"},
        {"a/b/c/", "", "a/b/", "a/b/c/", "b"},
        {"b/c", "c", "b/", "b/", ""},
        {"home:data/x.db4", "x.db4", "home:data/", "home:data/", "data"},
        {"", "", "", "", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.path);
        zString path(row.path);
        EXPECT_STREQ(row.fileName, path.ExtractFileName().Get());
        EXPECT_STREQ(row.dirName, path.ExtractDirName().Get());
        EXPECT_STREQ(row.upToLast, path.ExtractUpToLastSeparator().Get());
        EXPECT_STREQ(row.parent, path.ExtractParentDirName().Get());
    }
}

TEST_F(StringParseTest, ExtensionsAreCutAndReadAtTheLastDot)
{
    // The search for the last dot does not stop at a slash, so a dot in a directory name counts
    // and the cut takes the file name with it.
    zString inDir("data.old/readme");
    inDir.StripExtension();
    EXPECT_EQ(zString("data"), inDir);
    EXPECT_EQ(4, inDir.Length());
    zString twoDots("mesh.lod.zvx2");
    EXPECT_EQ(zString("zvx2"), twoDots.GetExtension());
    twoDots.StripExtension();
    EXPECT_EQ(zString("mesh.lod"), twoDots);
    EXPECT_TRUE(zString("readme").GetExtension().IsEmpty());
    EXPECT_TRUE(zString("readme.").GetExtension().IsEmpty());
    // The extension keeps its case, so callers comparing it must expect upper-case letters.
    EXPECT_FALSE(zString("a.XML").GetExtension() == zString("xml"));
}

//--- command line ------------------------------------------------------------------
namespace
{
// Copies the first argc words, which must not be null because std::string is built from the bare
// pointers.
Words ArgWords(const zEntryCmdLineArgs& args)
{
    Words words;
    for (int i = 0; i < args.argc; i++)
    {
        words.emplace_back(args.argv[i]);
    }
    return words;
}
}

TEST_F(StringParseTest, CommandLineSplitsAtBlanksAndTabsWithQuotedWords)
{
    // Word 0 is the fixed text "invalid" in the place of a program name, so real words start at
    // index 1 even for an empty line. Unlike Tokenize, a second separator can produce an empty
    // word, as after 800 or between \r and \n, while a single tab in front does not. A quote
    // without a partner is dropped and the rest splits at blanks.
    struct Row
    {
        const char* cmdLine;
        Words words;
    } rows[] = {
        {"-level \"Old Mill\" -x 5", {"invalid", "-level", "Old Mill", "-x", "5"}},
        {"", {"invalid"}},
        {"-w 800  ", {"invalid", "-w", "800", ""}},
        {"a\r\nb", {"invalid", "a", "", "b"}},
        {"\t-fullscreen", {"invalid", "-fullscreen"}},
        {"\"\" x", {"invalid", "", "x"}},
        {"\"open ended", {"invalid", "open", "ended"}},
        {"\"ab\"cd", {"invalid", "ab", "cd"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmdLine);
        zEntryCmdLineArgs args(row.cmdLine);
        EXPECT_EQ(row.words, ArgWords(args));
        EXPECT_EQ(args.argc, args.numWords);
    }
}

TEST_F(StringParseTest, CommandLineKeepsAtMostSixtyFourWords)
{
    std::string cmdLine;
    for (int i = 0; i < 100; i++)
    {
        cmdLine += "w" + std::to_string(i) + " ";
    }
    // The limit of 64 includes the word "invalid" in slot 0, so 63 of the 100 words fit: w0 to
    // w62. The rest are dropped without an error.
    zEntryCmdLineArgs args(cmdLine.c_str());
    ASSERT_EQ(64, args.argc);
    EXPECT_STREQ("invalid", args.argv[0]);
    EXPECT_STREQ("w0", args.argv[1]);
    EXPECT_STREQ("w62", args.argv[63]);
}

TEST_F(StringParseTest, CommandLineWordsOfALongLineStayValid)
{
    std::string longWord(300, 'q');
    // The joined line is a temporary that is gone after this statement, so argv must point into
    // storage that does not depend on the caller's text.
    zEntryCmdLineArgs args(("-projdir " + longWord).c_str());
    ASSERT_EQ(3, args.argc);
    EXPECT_EQ(longWord, std::string(args.argv[2]));
}
