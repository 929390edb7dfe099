/*
 * Tests lookup of program arguments by exact, case-sensitive word. FindArg gives the position of a
 * word, with 0 standing for not found, and the typed getters convert the word that follows it.
 * They return the caller's default when the option is absent or no word follows.
 */
#include "util/zcmdlineargs.h"

#include <gtest/gtest.h>

namespace
{
// the command line "-level lvl1 -x 10 -relsize 0.5 -fullscreen" as the program entry splits it
const char* const Argv[] = {"invalid", "-level", "lvl1", "-x", "10", "-relsize", "0.5", "-fullscreen"};
// Slot 0 holds a placeholder, so real words start at position 1 and 0 stays free to mean absent.
const zCmdLineArgs Args(8, Argv);

TEST(zCmdLineArgs, FindsAWordByExactPositionAndReadsTheWordAfterIt)
{
    EXPECT_EQ(1, Args.FindArg("-level"));
    EXPECT_EQ(3, Args.FindArg("-x"));
    EXPECT_EQ(10, Args.GetIntArg("-x", 0));
    EXPECT_FLOAT_EQ(0.5f, Args.GetFloatArg("-relsize", 1.0f));
    EXPECT_STREQ("lvl1", Args.GetStringArg("-level", "none").Get());
}

TEST(zCmdLineArgs, AnAbsentOptionGivesPositionZeroAndTheDefaults)
{
    EXPECT_EQ(0, Args.FindArg("-y"));
    EXPECT_FALSE(Args.HasArg("-y"));
    EXPECT_FALSE(Args.GetBoolArg("-y"));
    EXPECT_EQ(768, Args.GetIntArg("-y", 768));
    EXPECT_FLOAT_EQ(2.5f, Args.GetFloatArg("-y", 2.5f));
    EXPECT_STREQ("primary", Args.GetStringArg("-adapter", "primary").Get());
}

TEST(zCmdLineArgs, AnOptionAsTheLastWordIsASwitchWithoutValue)
{
    EXPECT_TRUE(Args.HasArg("-fullscreen"));
    EXPECT_TRUE(Args.GetBoolArg("-fullscreen"));
    // The option is present, but position 8 would lie past the end of the eight words, so the
    // default is returned instead of reading there.
    EXPECT_FLOAT_EQ(3.0f, Args.GetFloatArg("-fullscreen", 3.0f));
    EXPECT_EQ(-1, Args.GetIntArg("-fullscreen", -1));
    EXPECT_STREQ("dflt", Args.GetStringArg("-fullscreen", "dflt").Get());
}

TEST(zCmdLineArgs, AnotherOptionsValueAlsoMatches)
{
    // The search does not tell options from values, so a value spelled like an option would be
    // found as one.
    EXPECT_EQ(2, Args.FindArg("lvl1"));
    EXPECT_EQ(0, Args.GetIntArg("lvl1", -3)) << "the word after lvl1 is -x, which atoi reads as 0";
}

TEST(zCmdLineArgs, ThePlaceholderWordCountsAsAbsent)
{
    // The word does stand in the array, but its position is 0, the same answer as for a missing
    // word.
    EXPECT_EQ(0, Args.FindArg("invalid"));
    EXPECT_FALSE(Args.HasArg("invalid"));
    EXPECT_EQ(4, Args.GetIntArg("invalid", 4));
}

TEST(zCmdLineArgs, MatchingIsCaseSensitive)
{
    EXPECT_EQ(0, Args.FindArg("-LEVEL"));
}

TEST(zCmdLineArgs, AnEmptyRecordFindsNothing)
{
    const zCmdLineArgs none;
    EXPECT_EQ(0, none.FindArg("-level"));
    EXPECT_EQ(9, none.GetIntArg("-level", 9));
}
}
