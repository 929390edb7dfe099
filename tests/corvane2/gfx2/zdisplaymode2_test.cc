/*
 * Checks zDisplayMode2 as a plain value: its defaults, copying by assignment, the parsing of
 * adapter names and the ranges its setters accept.
 */
#include "gfx2/zdisplaymode2.h"

#include "support/testenv.h"

#include <gtest/gtest.h>

TEST(ZDisplayMode2, DefaultsDescribeA640By480Window)
{
    zDisplayMode2 m;
    EXPECT_STREQ(m.GetWindowTitle(), "Corvane2 Window");
    EXPECT_STREQ(m.GetIconName(), "Icon");
    EXPECT_EQ(m.GetType(), zDisplayMode2::Windowed);
    EXPECT_EQ(m.GetAntiAliasSamples(), 0);
    EXPECT_EQ(m.GetXPos(), 0);
    EXPECT_EQ(m.GetYPos(), 0);
    EXPECT_EQ(m.GetWidth(), 640);
    EXPECT_EQ(m.GetHeight(), 480);
    EXPECT_FALSE(m.GetVerticalSync());
    EXPECT_FALSE(m.GetDialogBoxMode());
    EXPECT_EQ(m.GetAdapter(), zDisplayMode2::Primary);
    EXPECT_EQ(m.GetRelSize(), 1.0f);
}

TEST(ZDisplayMode2, AssignmentCopiesEveryFieldAndTheStrings)
{
    zDisplayMode2 a;
    a.SetWindowTitle("A rather long window title that lives on the heap");
    a.SetIconName("");
    a.SetType(zDisplayMode2::Fullscreen);
    a.SetWidth(1024);
    a.SetHeight(768);
    a.SetAntiAliasSamples(4);
    a.SetAdapter(zDisplayMode2::Secondary);
    a.SetRelSize(0.5f);
    zDisplayMode2 b;
    b = a;
    // Changing the source after the copy shows that b holds its own title; with a shared buffer
    // the new text would show up in b.
    a.SetWindowTitle("changed");
    EXPECT_STREQ(b.GetWindowTitle(), "A rather long window title that lives on the heap");
    EXPECT_STREQ(b.GetIconName(), "");
    EXPECT_EQ(b.GetType(), zDisplayMode2::Fullscreen);
    EXPECT_EQ(b.GetWidth(), 1024);
    EXPECT_EQ(b.GetHeight(), 768);
    EXPECT_EQ(b.GetAntiAliasSamples(), 4);
    EXPECT_EQ(b.GetAdapter(), zDisplayMode2::Secondary);
    EXPECT_EQ(b.GetRelSize(), 0.5f);
}

// Anything but an exact match falls back to Primary without an error, including a longer name that
// starts with secondary, the empty string and null.
TEST(ZDisplayMode2, OnlyLowerCaseSecondaryNamesTheSecondaryAdapter)
{
    struct Row { const char* text; zDisplayMode2::Adapter adapter; } rows[] = {
        {"secondary", zDisplayMode2::Secondary}, {"primary", zDisplayMode2::Primary},
        {"", zDisplayMode2::Primary}, {"SECONDARY", zDisplayMode2::Primary},
        {"Secondary", zDisplayMode2::Primary}, {"secondary2", zDisplayMode2::Primary},
        {nullptr, zDisplayMode2::Primary},
    };
    for (const Row& r : rows)
    {
        // The last row's text is null, so the trace gets a readable text instead.
        SCOPED_TRACE(r.text ? r.text : "(null)");
        EXPECT_EQ(zDisplayMode2::StringToAdapter(r.text), r.adapter);
    }
}

// 0 and 2 are accepted while the 1 between them is not; 16 is the upper end and still allowed.
TEST(ZDisplayMode2, AntiAliasSamplesAcceptZeroAndTwoToSixteen)
{
    zDisplayMode2 m;
    for (int s : {0, 2, 16})
    {
        m.SetAntiAliasSamples(s);
        EXPECT_EQ(m.GetAntiAliasSamples(), s);
    }
}

TEST(ZDisplayMode2DeathTest, AntiAliasSamplesOfOneOrOutsideTheRangeAreFatal)
{
    zDisplayMode2 m;
    for (int s : {1, -1, 17})
    {
        SCOPED_TRACE(s);
        // The parentheses are escaped because the expected message is a regular expression.
        EXPECT_ENGINE_DEATH(m.SetAntiAliasSamples(s), "expression: \\(s >= 0\\) && \\(s != 1\\) && \\(s <= 16\\)");
    }
}

// Zero is the first value below the limit of both setters.
TEST(ZDisplayMode2DeathTest, ASizeThatIsZeroIsFatal)
{
    zDisplayMode2 m;
    EXPECT_ENGINE_DEATH(m.SetWidth(0), "expression: w > 0");
    EXPECT_ENGINE_DEATH(m.SetHeight(0), "expression: h > 0");
}
