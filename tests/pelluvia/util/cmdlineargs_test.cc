/*
 * Pins down how a command line text is split into a command name and name/value pairs, and how the
 * values are read as strings, numbers and bools. A text is well formed when its word count is odd:
 * one word for the command and two for each pair. IsWellFormed() reports a malformed text by
 * returning false, while constructing a CmdLineArgs from it is fatal, so the parsing loops ask
 * first and skip such texts. The expected words come from a table of examples and, for awkward
 * quoting, from the engine's own tokenizer.
 */
#include "util/cmdlineargs.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/commandtexts.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Util::CmdLineArgs;

TEST(CmdLineArgsTest, EveryExampleOfTheGrammarParsesAsItsRowSays)
{
    for (const fixtures::CommandTextCase& row : fixtures::CommandTextCases())
    {
        SCOPED_TRACE(row.label);
        const zString text(row.text.c_str());
        ASSERT_EQ(row.wellFormed, CmdLineArgs::IsWellFormed(text));
        if (!row.wellFormed)
        {
            continue;
        }
        CmdLineArgs args(text);
        EXPECT_STREQ(row.text.c_str(), args.GetCmdLine().Get());
        EXPECT_STREQ(row.cmdName.c_str(), args.GetCmdName().Get());
        ASSERT_EQ(int(row.args.size()), args.GetNumArgs());
        std::set<std::string> seen;
        for (size_t i = 0; i < row.args.size(); i++)
        {
            const auto& [name, value] = row.args[i];
            SCOPED_TRACE(name);
            ASSERT_TRUE(args.HasArg(name.c_str()));
            // insert().second is true just the first time a name turns up. For a later duplicate
            // FindArg() gives the earlier pair's index, not i, so both checks are left out.
            if (seen.insert(name).second)
            {
                // a repeated name finds its first pair
                EXPECT_EQ(int(i), args.FindArg(name.c_str()));
                EXPECT_STREQ(value.c_str(), args.GetStringArg(name.c_str()).Get());
            }
        }
    }
}

TEST(CmdLineArgsTest, ValuesBelongToTheirNamesInTextOrder)
{
    // The closing quote ends a word even without a blank after it, so c starts a new one. The
    // seven words are Say and the pairs text = a b, c = id, 7 = x; FindArg() counts pairs, not
    // words.
    CmdLineArgs args("Say text \"a b\"c id 7 x");
    EXPECT_EQ(0, args.FindArg("text"));
    EXPECT_EQ(1, args.FindArg("c"));
    EXPECT_EQ(2, args.FindArg("7"));
    EXPECT_STREQ("id", args.GetStringArg("c").Get());
    EXPECT_STREQ("x", args.GetStringArg("7").Get());
}

TEST(CmdLineArgsDeathTest, EveryMalformedExampleIsFatalQuotingTheText)
{
    for (const fixtures::CommandTextCase& row : fixtures::CommandTextCases())
    {
        if (row.wellFormed)
        {
            continue;
        }
        SCOPED_TRACE(row.label);
        // The message holds a parenthesis and whatever the row's text contains, which a regular
        // expression could read as operators, hence the escaping.
        EXPECT_ENGINE_DEATH(CmdLineArgs args(row.text.c_str()),
                            testenv::EscapeRegex("CmdLineArgs::Parse(): invalid command line " + row.text +
                                                 "\n(must be command name, followed by name/value pairs!"));
    }
}

TEST(CmdLineArgsTest, NumbersFollowTheCLibraryRules)
{
    // Reading skips leading blanks, stops at the first character that does not fit and gives 0
    // when nothing does: 12abc is 12, abc is 0. As an integer 2.5e1 stops at the point and gives
    // 2, as a float it is 25; 3.9 is cut to 3, not rounded.
    CmdLineArgs args("N a 12abc b abc c \" 7\" d -3 e 1.5 f x g 2.5e1 h 3.9");
    const struct
    {
        const char* name;
        int asInt;
        float asFloat;
    } rows[] = {{"a", 12, 12.0f}, {"b", 0, 0.0f}, {"c", 7, 7.0f},    {"d", -3, -3.0f},
                {"e", 1, 1.5f},  {"f", 0, 0.0f}, {"g", 2, 25.0f},    {"h", 3, 3.9f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.asInt, args.GetIntArg(row.name));
        EXPECT_FLOAT_EQ(row.asFloat, args.GetFloatArg(row.name));
    }
}

TEST(CmdLineArgsTest, TheSixBoolWordsAreReadInAnyLetterCase)
{
    CmdLineArgs args("B a TRUE b On c yes d false e oFF f NO");
    EXPECT_TRUE(args.GetBoolArg("a"));
    EXPECT_TRUE(args.GetBoolArg("b"));
    EXPECT_TRUE(args.GetBoolArg("c"));
    EXPECT_FALSE(args.GetBoolArg("d"));
    EXPECT_FALSE(args.GetBoolArg("e"));
    EXPECT_FALSE(args.GetBoolArg("f"));
}

TEST(CmdLineArgsDeathTest, AnyOtherBoolTextIsFatalEvenOne)
{
    CmdLineArgs args("B a 1 b 0");
    EXPECT_ENGINE_DEATH(args.GetBoolArg("a"), testenv::EscapeRegex("Invalid string value for bool!"));
    EXPECT_ENGINE_DEATH(args.GetBoolArg("b"), testenv::EscapeRegex("Invalid string value for bool!"));
}

TEST(CmdLineArgsTest, NamesAreFoundOnlyWithTheirExactCase)
{
    CmdLineArgs args("Set Speed 2");
    EXPECT_TRUE(args.HasArg("Speed"));
    EXPECT_FALSE(args.HasArg("speed"));
    EXPECT_FALSE(args.HasArg("SPEED"));
    EXPECT_FALSE(args.HasArg("")) << "an empty name is simply not found";
}

TEST(CmdLineArgsDeathTest, AMissingArgumentIsFatalNamingItAndTheText)
{
    CmdLineArgs args("Set Speed 2");
    const std::string expected = "CmdLine: arg 'speed' not found in line 'Set Speed 2'!";
    EXPECT_ENGINE_DEATH(args.GetStringArg("speed"), testenv::EscapeRegex(expected));
    EXPECT_ENGINE_DEATH(args.GetIntArg("speed"), testenv::EscapeRegex(expected));
    EXPECT_ENGINE_DEATH(args.GetFloatArg("speed"), testenv::EscapeRegex(expected));
    EXPECT_ENGINE_DEATH(args.GetBoolArg("speed"), testenv::EscapeRegex(expected));
}

TEST(CmdLineArgsDeathTest, AnEmptyNameInAGetterIsAnAssertion)
{
    CmdLineArgs args("Set Speed 2");
    // HasArg() answers false for an empty name but FindArg() asserts, so a caller whose name may
    // be empty must test it first.
    EXPECT_ENGINE_DEATH(args.FindArg(""), testenv::EscapeRegex("name.IsValid()"));
}

TEST(CmdLineArgsTest, PercentSignsInTheTextAreKeptAndQuotedVerbatimWhenFatal)
{
    CmdLineArgs args("Say text 100%s id %d");
    EXPECT_STREQ("100%s", args.GetStringArg("text").Get());
    // Two words make this text malformed. In a printf format %s and %n would be taken as
    // conversions, so the text has to reach the message as data.
    EXPECT_ENGINE_DEATH(CmdLineArgs("Say %s%n"),
                        testenv::EscapeRegex("CmdLineArgs::Parse(): invalid command line Say %s%n\n"));
}
}

// The parser finds its words in place; the engine's general tokenizer, with the same
// separators and quote, is the reference for the words of any text.
TEST(CmdLineArgsTest, TheWordsAreThoseOfTheEnginesTokenizerWithTheSameSeparatorsAndQuote)
{
    const char* texts[] = {
        "\"",          "a \"",          "\"\"",        "a\"b\" c d",      "\"a\"b c",     "Say \"b c",
        "= = =",       "Say a\r b",     "\"x y\"=z w", "Say \"\" \"\"",   "Say a \"\"",   "\t\n Say\t\n a \t\n",
        "Say a=\"=\"", "Say \"a\"\"b\"", "Say a \"b",  "\"Say\" \"a\" \"", "Say a b\"c\" d",
    };
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        const zArray<zString> words = zString(text).Tokenize(" \t\n=", '"');
        // Zero words count as even, so a text with no word at all is malformed too.
        ASSERT_EQ(1 == (words.Size() & 1), CmdLineArgs::IsWellFormed(text));
        if (0 == (words.Size() & 1))
        {
            continue;
        }
        CmdLineArgs args(text);
        EXPECT_STREQ(words[0].Get(), args.GetCmdName().Get());
        ASSERT_EQ(words.Size() / 2, args.GetNumArgs());
        // Pair k has its name at index 1 + 2k and its value at 2 + 2k. The size is odd here, so i
        // + 1 stays inside the array: with five words i is 1 and 3.
        for (int i = 1; i < words.Size(); i += 2)
        {
            // a repeated name answers with its first value; an empty one is no name to ask for
            if (words[i].IsValid() && (i == 1 + 2 * args.FindArg(words[i])))
            {
                EXPECT_STREQ(words[i + 1].Get(), args.GetStringArg(words[i]).Get());
            }
        }
    }
}
