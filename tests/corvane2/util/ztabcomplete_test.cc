/*
 * Checks tab completion, which steps through the candidates that begin with the current prefix and
 * wraps round after the last. The prefix and the position in the cycle are kept between calls, so
 * the order of the calls decides each result.
 */
#include "util/ztabcomplete.h"

#include <gtest/gtest.h>

#include "support/testenv.h"

TEST(zTabCompleteTest, MatchingCandidatesCycleInTheOrderTheyWereAdded)
{
    zTabComplete t;
    t.AddCandidate("alpha");
    t.AddCandidate("beta");
    t.AddCandidate("alpine");
    t.SetPrefix("al");
    EXPECT_STREQ("alpha", t.GetNextCandidate().Get());
    EXPECT_STREQ("alpine", t.GetNextCandidate().Get());
    EXPECT_STREQ("alpha", t.GetNextCandidate().Get());
    EXPECT_STREQ("alpine", t.GetNextCandidate().Get());
    // Without a matching candidate the prefix itself comes back, so the typed text is kept.
    t.SetPrefix("x");
    EXPECT_STREQ("x", t.GetNextCandidate().Get());
    t.SetPrefix("");
    EXPECT_STREQ("alpha", t.GetNextCandidate().Get());
    EXPECT_STREQ("beta", t.GetNextCandidate().Get());
    EXPECT_STREQ("alpine", t.GetNextCandidate().Get());
    EXPECT_STREQ("alpha", t.GetNextCandidate().Get());
}

TEST(zTabCompleteTest, SettingThePrefixOrClearingRestartsTheCycle)
{
    zTabComplete t;
    t.AddCandidate("ab1");
    t.AddCandidate("ab2");
    t.SetPrefix("ab");
    EXPECT_STREQ("ab1", t.GetNextCandidate().Get());
    // Setting the same prefix again still restarts the cycle; otherwise ab2 would follow.
    t.SetPrefix("ab");
    EXPECT_STREQ("ab1", t.GetNextCandidate().Get());
    // Clearing drops the candidates but keeps the prefix, which is why ab3 matches without a new
    // SetPrefix.
    t.ClearCandidates();
    EXPECT_EQ(0, t.GetNumCandidates());
    EXPECT_STREQ("ab", t.GetNextCandidate().Get());
    t.AddCandidate("ab3");
    EXPECT_STREQ("ab3", t.GetNextCandidate().Get());
}

TEST(zTabCompleteTest, PrefixesMatchCaseSensitivelyAndNotBeyondTheCandidate)
{
    EXPECT_TRUE(zTabComplete::MatchesPrefix("", "anything"));
    EXPECT_TRUE(zTabComplete::MatchesPrefix("abc", "abc"));
    // The prefix is longer than the candidate, so the comparison must stop at the candidate's end.
    EXPECT_FALSE(zTabComplete::MatchesPrefix("abcd", "abc"));
    EXPECT_FALSE(zTabComplete::MatchesPrefix("Ab", "abc"));
    EXPECT_TRUE(zTabComplete::MatchesPrefix("caf\xe9", "caf\xe9s"));
}

TEST(zTabCompleteDeathTest, AnEmptyCandidateStops)
{
    EXPECT_ENGINE_DEATH(
        {
            zTabComplete t;
            t.AddCandidate("");
        },
        "\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nexpression: !str.IsEmpty\\(\\)\nfile: util/ztabcomplete.h\n");
}
