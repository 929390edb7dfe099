/*
 * Checks that a list finds the first node whose name matches exactly, and that a node without a
 * name stops the search.
 */
#include "util/zstrlist.h"

#include <gtest/gtest.h>

#include "support/testenv.h"
#include "util/zstrnode.h"

TEST(zStrListTest, FindReturnsTheFirstNodeOfAnExactName)
{
    zStrList l;
    zStrNode a("alpha"), b("beta"), c("alpha"), d("Beta");
    l.AddTail(&a);
    l.AddTail(&b);
    l.AddTail(&c);
    l.AddTail(&d);
    EXPECT_EQ(&a, l.Find("alpha"));
    EXPECT_EQ(&b, l.Find("beta"));
    EXPECT_EQ(&d, l.Find("Beta")) << "names compare case-sensitively";
    EXPECT_EQ(nullptr, l.Find("alph"));
    EXPECT_EQ(nullptr, l.Find("alphab"));
    EXPECT_EQ(nullptr, l.Find(""));
    // The nodes are destroyed before l, which was declared first, so they are unlinked while
    // everything is still alive.
    while (l.RemHead())
    {
    }
}

TEST(zStrListTest, ANodeWithoutANameHasANullName)
{
    zStrNode n;
    EXPECT_EQ(nullptr, n.GetName());
    n.SetName("x");
    EXPECT_STREQ("x", n.GetName());
    // An empty name is treated as no name, so it reads back as null.
    n.SetName("");
    EXPECT_EQ(nullptr, n.GetName());
}

TEST(zStrListDeathTest, WalkingPastANodeWithoutANameStops)
{
    EXPECT_ENGINE_DEATH(
        {
            zStrList* l = new zStrList;
            zStrNode* unnamed = new zStrNode;
            zStrNode* named = new zStrNode("x");
            l->AddTail(unnamed);
            l->AddTail(named);
            l->Find("x");
        },
        "\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nexpression: nodeName\nfile: util/zstrlist.h\n");
}
