/*
 * Checks zVariableContext, a list of variables looked up by handle. AddVariable appends without
 * looking, SetVariable replaces or appends, and GetVariable searches by handle while GetVariableAt
 * takes a position. The tests also cover growth and copies that own their values.
 */
#include "variable/zvariablecontext.h"

#include <string>

#include <gtest/gtest.h>

namespace
{
TEST(ZVariableContext, AnEmptyContextFindsNothing)
{
    zVariableContext ctx;
    EXPECT_EQ(0, ctx.GetNumVariables());
    // A miss gives null and does not stop the program, so callers have to test the result.
    EXPECT_EQ(nullptr, ctx.GetVariable(0));
    EXPECT_EQ(nullptr, ctx.GetVariable(zVariable::InvalidHandle));
}

TEST(ZVariableContext, AHandleHeldTwiceFindsTheFirst)
{
    zVariableContext ctx;
    // AddVariable does not look for the handle first, so both variables stay and the search from
    // the front finds the value 1.
    ctx.AddVariable(zVariable(3, 1));
    ctx.AddVariable(zVariable(3, 2));
    ASSERT_EQ(2, ctx.GetNumVariables());
    zVariable* found = ctx.GetVariable(3);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(1, found->GetInt());
    EXPECT_EQ(&ctx.GetVariableAt(0), found);
}

TEST(ZVariableContext, SetVariableReplacesAPresentHandleAndAppendsANewOne)
{
    zVariableContext ctx;
    ctx.SetVariable(zVariable(1, 1.0f));
    ctx.SetVariable(zVariable(2, "two"));
    ASSERT_EQ(2, ctx.GetNumVariables());

    // another type under a present handle: the old variable is replaced whole
    ctx.SetVariable(zVariable(2, 22));
    EXPECT_EQ(2, ctx.GetNumVariables());
    EXPECT_EQ(zVariable::Int, ctx.GetVariable(2)->GetType());
    EXPECT_EQ(22, ctx.GetVariable(2)->GetInt());

    // Handle 5 is new, so it goes to the end, at position 2; handle and position are unrelated.
    ctx.SetVariable(zVariable(5, 5));
    EXPECT_EQ(3, ctx.GetNumVariables());
    EXPECT_EQ(5, ctx.GetVariableAt(2).GetInt());
}

TEST(ZVariableContext, VariablesSurviveTheGrowthOfTheContext)
{
    zVariableContext ctx;
    for (int i = 0; i < 20; i++)
    {
        // The text belongs to a temporary string that is gone after this statement, so the
        // variable must hold its own copy.
        ctx.AddVariable(zVariable(i, std::to_string(i).c_str()));
    }
    ASSERT_EQ(20, ctx.GetNumVariables());
    for (int i = 0; i < 20; i++)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(nullptr, ctx.GetVariable(i));
        EXPECT_EQ(std::to_string(i), ctx.GetVariable(i)->GetString());
    }
}

TEST(ZVariableContext, ACopiedContextOwnsItsOwnValues)
{
    zVariableContext a;
    a.AddVariable(zVariable(1, "shared name"));
    matrix44 m;
    m.set_translation(vector3(1.0f, 1.0f, 1.0f));
    a.AddVariable(zVariable(2, m));

    zVariableContext b(a);
    zVariableContext c;
    // Handle 9 must be gone after the assignment, which replaces the contents and does not merge
    // them.
    c.AddVariable(zVariable(9, 9));
    c = a;
    // The source is changed first and then cleared, so values shared with b or c would show up as
    // altered or lost.
    a.GetVariable(1)->SetString("changed");
    a.GetVariable(2)->SetMatrix(matrix44());
    a.Clear();

    for (zVariableContext* copy : {&b, &c})
    {
        ASSERT_EQ(2, copy->GetNumVariables());
        EXPECT_STREQ("shared name", copy->GetVariable(1)->GetString());
        EXPECT_TRUE(m == copy->GetVariable(2)->GetMatrix());
        EXPECT_EQ(nullptr, copy->GetVariable(9));
    }
    EXPECT_EQ(0, a.GetNumVariables());
}
}
