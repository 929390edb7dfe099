/*
 * Tests an intrusive doubly linked list, whose links live in the nodes themselves, so a node can
 * be in one list at a time and adding it allocates nothing. Walks end at null on both sides,
 * although sentinels stand at the ends inside the list. Both destructors assert: a list must be
 * empty and a node unlinked when it goes away, so tests that end normally drain their lists first.
 */
#include "util/zlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/enginedeath.h"
#include "support/testenv.h"
#include "util/znode.h"

namespace
{
// a node that knows its name, for walking lists in tests
struct NamedNode : zNode
{
    explicit NamedNode(const char* n) : name(n) { this->SetPtr(this); }
    std::string name;
};

std::string Forward(const zList& l)
{
    std::string s;
    for (zNode* n = l.GetHead(); n; n = n->GetSucc())
    {
        // The cast holds because these tests put nothing but NamedNode objects into their lists.
        s += static_cast<NamedNode*>(n)->name;
    }
    return s;
}

std::string Backward(const zList& l)
{
    std::string s;
    for (zNode* n = l.GetTail(); n; n = n->GetPred())
    {
        s += static_cast<NamedNode*>(n)->name;
    }
    return s;
}

void Empty(zList& l)
{
    // RemHead returns null once the list is empty, which ends the loop. Without this call at the
    // end of a test, the nodes, declared after the list and so destroyed before it, would stop the
    // program.
    while (l.RemHead())
    {
    }
}
}

TEST(zListTest, ANewListIsEmptyAndCanBeDestroyed)
{
    zList l;
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_EQ(nullptr, l.GetHead());
    EXPECT_EQ(nullptr, l.GetTail());
    EXPECT_EQ(nullptr, l.RemHead());
    EXPECT_EQ(nullptr, l.RemTail());
}

TEST(zListTest, NodesWalkInOrderBothWaysAndTheEndsHaveNoNeighbours)
{
    zList l;
    NamedNode w("w"), x("x"), y("y");
    l.AddTail(&x);
    l.AddTail(&y);
    l.AddHead(&w);
    EXPECT_FALSE(l.IsEmpty());
    EXPECT_EQ("wxy", Forward(l));
    EXPECT_EQ("yxw", Backward(l));
    EXPECT_EQ(&w, l.GetHead());
    EXPECT_EQ(&y, l.GetTail());
    EXPECT_EQ(nullptr, y.GetSucc());
    EXPECT_EQ(nullptr, w.GetPred());
    EXPECT_EQ(&x, w.GetSucc());
    EXPECT_EQ(&w, x.GetPred());
    EXPECT_EQ(&w, w.GetPtr());
    Empty(l);
}

TEST(zListTest, InsertingBeforeAndAfterANodeKeepsTheOthersInPlace)
{
    zList l;
    NamedNode a("a"), b("b"), c("c"), d("d");
    l.AddTail(&a);
    l.AddTail(&d);
    b.InsertAfter(&a);
    c.InsertBefore(&d);
    EXPECT_EQ("abcd", Forward(l));
    EXPECT_EQ("dcba", Backward(l));
    c.Remove();
    EXPECT_EQ("abd", Forward(l));
    EXPECT_EQ("dba", Backward(l));
    EXPECT_FALSE(c.IsLinked());
    EXPECT_EQ(&a, l.RemHead());
    EXPECT_EQ(&d, l.RemTail());
    EXPECT_EQ("b", Forward(l));
    Empty(l);
}

TEST(zListTest, RemovingTheOnlyNodeEmptiesTheListAndFreesTheNodeForAnother)
{
    zList first, second;
    NamedNode x("x");
    first.AddTail(&x);
    EXPECT_TRUE(x.IsLinked());
    // Remove also clears the node's own links. If they stayed set, adding it to the second list
    // would fail the check against linking twice.
    x.Remove();
    EXPECT_FALSE(x.IsLinked());
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(nullptr, first.GetHead());
    EXPECT_EQ(nullptr, first.GetTail());
    second.AddHead(&x);
    EXPECT_EQ(&x, second.GetHead());
    EXPECT_EQ(&x, second.GetTail());
    EXPECT_EQ(&x, second.RemHead());
    EXPECT_TRUE(second.IsEmpty());
}

TEST(zListDeathTest, LinkingAtAWrongSentinelOrLinkingTwiceStops)
{
    // the sentinels are out of reach; an unlinked neighbour fails the same checks
    EXPECT_ENGINE_DEATH(
        {
            zList l;
            NamedNode a("a");
            l.AddTail(&a);
            l.AddTail(&a);
        },
        testenv::AssertionBanner + "!this->succ\nfile: util/znode.h\n");
    EXPECT_ENGINE_DEATH(
        {
            NamedNode a("a");
            a.Remove();
        },
        testenv::AssertionBanner + "this->succ\nfile: util/znode.h\n");
    // The new node passes its own check, being unlinked; it is the neighbour's missing link that
    // stops the insertion.
    EXPECT_ENGINE_DEATH(
        {
            NamedNode a("a");
            NamedNode b("b");
            a.InsertBefore(&b);  // b is no list member and no tail sentinel
        },
        testenv::AssertionBanner + "succ->pred\nfile: util/znode.h\n");
    EXPECT_ENGINE_DEATH(
        {
            NamedNode a("a");
            NamedNode b("b");
            a.InsertAfter(&b);
        },
        testenv::AssertionBanner + "pred->succ\nfile: util/znode.h\n");
}

TEST(zListDeathTest, DestroyingAListThatHoldsANodeOrALinkedNodeStops)
{
    // The node is on the heap and isn't deleted, so the list's destructor is the one that runs and
    // finds its head still linked.
    EXPECT_ENGINE_DEATH(
        {
            NamedNode* x = new NamedNode("x");
            zList l;
            l.AddTail(x);
        },
        testenv::AssertionBanner + "0 == this->head->succ\nfile: util/zlist.h\n");
    // Here the roles are swapped: the list is on the heap and the node goes out of scope while
    // linked, so the node's check fires.
    EXPECT_ENGINE_DEATH(
        {
            zList* l = new zList;
            NamedNode x("x");
            l->AddTail(&x);
        },
        testenv::AssertionBanner + "!this->succ\nfile: util/znode.h\n");
}

TEST(zListDeathTest, TheSuccessorOrPredecessorOfAnUnlinkedNodeStops)
{
    // Null from GetSucc means the end of a list, so an unlinked node has to stop instead of
    // passing for a last node.
    EXPECT_ENGINE_DEATH(
        {
            NamedNode a("a");
            a.GetSucc();
        },
        testenv::AssertionBanner + "this->succ\nfile: util/znode.h\n");
    EXPECT_ENGINE_DEATH(
        {
            NamedNode a("a");
            a.GetPred();
        },
        testenv::AssertionBanner + "this->pred\nfile: util/znode.h\n");
}
