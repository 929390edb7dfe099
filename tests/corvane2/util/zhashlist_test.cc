/*
 * Checks a list that keeps its nodes in insertion order and also finds them by name through a hash
 * table. The list links nodes but does not own them, so the tests hold them as locals and unlink
 * them before the scope ends. That order is required: a node destroyed while linked and a list
 * destroyed while filled both stop the program. Adding, renaming and removing must each update the
 * ordered list and the table together, so the tests look at both.
 */
#include "util/zhashlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/zstrutil.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "util/zhashnode.h"

namespace
{
// Follows the links from the head until GetSucc gives null behind the last node, so an empty list
// gives an empty vector.
std::vector<zHashNode*> InOrder(const zHashList& l)
{
    std::vector<zHashNode*> v;
    for (zHashNode* n = l.GetHead(); n; n = n->GetSucc())
    {
        v.push_back(n);
    }
    return v;
}

void Empty(zHashList& l)
{
    // RemHead unlinks the first node and returns null once the list is empty, which ends the loop.
    // It does not free the nodes.
    while (l.RemHead())
    {
    }
}
}

TEST(zHashListTest, NamesAreFoundAndTheOrderedListKeepsInsertionOrder)
{
    zHashList l;
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_EQ(nullptr, l.Find("a"));
    // Declared after the list, so they are destroyed before it. Without the Empty call at the end
    // they would still be linked at that point.
    zHashNode a("a"), b("b"), c("c");
    l.AddTail(&b);
    l.AddTail(&a);
    l.AddTail(&c);
    EXPECT_FALSE(l.IsEmpty());
    EXPECT_EQ(&a, l.Find("a"));
    EXPECT_EQ(&b, l.Find("b"));
    EXPECT_EQ(&c, l.Find("c"));
    EXPECT_EQ(nullptr, l.Find("d"));
    EXPECT_EQ(nullptr, l.Find(""));
    EXPECT_EQ((std::vector<zHashNode*>{&b, &a, &c}), InOrder(l));
    EXPECT_EQ(&b, l.GetHead());
    EXPECT_EQ(&c, l.GetTail());
    Empty(l);
    EXPECT_TRUE(l.IsEmpty());
}

TEST(zHashListTest, OfTwoEqualNamesTheOneAddedLastIsFound)
{
    zHashList l;
    zHashNode first("x"), second("x");
    l.AddTail(&first);
    l.AddTail(&second);
    EXPECT_EQ(&second, l.Find("x"));
    EXPECT_EQ((std::vector<zHashNode*>{&first, &second}), InOrder(l));
    // Taking out the first "x" has to drop that node's own table entry. Dropping whichever entry
    // matches the name would make the second one impossible to find.
    EXPECT_EQ(&first, l.RemHead());
    EXPECT_EQ(&second, l.Find("x"));
    EXPECT_FALSE(first.IsLinked());
    Empty(l);
}

TEST(zHashListTest, NamesSharingABucketAndNamesWithHighBytesAreToldApart)
{
    // "a" (97) and "q" (113) land in bucket 1 of 16
    ASSERT_EQ(HashString("a", 16), HashString("q", 16));
    // a long name of 0xff bytes takes the sum past the signed 32-bit range
    const std::string longName(5000, '\xff');
    // Differs from "cafe" only in its last byte, 0xe9 against 0x65.
    const std::string highName = "caf\xe9";
    zHashList l;
    zHashNode a("a"), q("q"), lng(longName.c_str()), high(highName.c_str()), plain("cafe");
    l.AddTail(&a);
    l.AddTail(&q);
    l.AddTail(&lng);
    l.AddTail(&high);
    l.AddTail(&plain);
    EXPECT_EQ(&a, l.Find("a"));
    EXPECT_EQ(&q, l.Find("q"));
    EXPECT_EQ(&lng, l.Find(longName.c_str()));
    EXPECT_EQ(&high, l.Find(highName.c_str()));
    EXPECT_EQ(&plain, l.Find("cafe"));
    // One byte shorter than the stored name, so a match on the common prefix alone would be wrong.
    EXPECT_EQ(nullptr, l.Find(std::string(4999, '\xff').c_str()));
    Empty(l);
}

TEST(zHashListTest, RenamingMovesTheNameButKeepsThePlaceInTheList)
{
    zHashList l;
    zHashNode a("a"), b("b"), c("c");
    l.AddTail(&a);
    l.AddTail(&b);
    l.AddTail(&c);
    // A linked node has to move its table entry along with the name, or the lookup would still
    // find "b" and miss "renamed".
    b.SetName("renamed");
    EXPECT_STREQ("renamed", b.GetName());
    EXPECT_EQ(&b, l.Find("renamed"));
    EXPECT_EQ(nullptr, l.Find("b"));
    EXPECT_EQ((std::vector<zHashNode*>{&a, &b, &c}), InOrder(l));
    Empty(l);
}

TEST(zHashListTest, RenamingAnUnlinkedNodeOnlySetsTheName)
{
    zHashNode n;
    // A node built without a name holds null and has to be named before it joins a list.
    EXPECT_EQ(nullptr, n.GetName());
    n.SetName("free");
    EXPECT_STREQ("free", n.GetName());
    zHashList l;
    l.AddTail(&n);
    EXPECT_EQ(&n, l.Find("free"));
    Empty(l);
}

TEST(zHashListTest, ANodeRemovedFromTheMiddleIsNoLongerFound)
{
    zHashList l;
    zHashNode a("a"), b("b"), c("c");
    l.AddTail(&a);
    l.AddTail(&b);
    l.AddTail(&c);
    // The node is not told which list it is in, yet it has to leave the table as well as the
    // chain.
    b.Remove();
    EXPECT_FALSE(b.IsLinked());
    EXPECT_EQ(nullptr, l.Find("b"));
    EXPECT_EQ((std::vector<zHashNode*>{&a, &c}), InOrder(l));
    // and it can join another list
    zHashList other;
    other.AddTail(&b);
    EXPECT_EQ(&b, other.Find("b"));
    Empty(other);
    Empty(l);
}

TEST(zHashListDeathTest, DestroyingALinkedNodeOrAFilledListStops)
{
    // The list comes from new and is never deleted, so the node's destructor is the one that runs
    // first and finds itself still linked.
    EXPECT_ENGINE_DEATH(
        {
            zHashList* l = new zHashList;
            zHashNode n("n");
            l->AddTail(&n);
        },
        testenv::AssertionBanner + "!this->succ\nfile: util/znode.h\n");
    // The other way round: the node is never deleted, so the list's destructor runs with a node
    // still in it.
    EXPECT_ENGINE_DEATH(
        {
            zHashNode* n = new zHashNode("n");
            zHashList l;
            l.AddTail(n);
        },
        testenv::AssertionBanner + "0 == this->head->succ\nfile: util/zlist.h\n");
}

TEST(zHashListDeathTest, ANullOrUnnamedNodeCannotBeAddedNorANullNameLookedUp)
{
    EXPECT_ENGINE_DEATH(
        {
            zHashList l;
            l.AddTail(nullptr);
        },
        testenv::AssertionBanner + "n\nfile: util/zhashlist.h\n");
    // The node itself is valid but has no name, so it passes AddTail's null check and is stopped
    // in the table underneath.
    EXPECT_ENGINE_DEATH(
        {
            zHashList* l = new zHashList;
            zHashNode* n = new zHashNode;
            l->AddTail(n);
        },
        testenv::AssertionBanner + "name\nfile: util/zstrhashtable.h\n");
    EXPECT_ENGINE_DEATH(
        {
            zHashList l;
            l.Find(nullptr);
        },
        testenv::AssertionBanner + "str\nfile: util/zstrhashtable.h\n");
}
