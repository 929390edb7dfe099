/*
 * Checks the count that an object keeps of its own holders, from creation at 0 to the release that
 * deletes it. The tests call AddRef and Release by hand, without a Ptr, so each has to balance its
 * calls for its nodes to be freed.
 */
#include "foundation/refcounted.h"

#include <gtest/gtest.h>

#include "support/enginedeath.h"
#include "support/testenv.h"
#include "testclasses.h"

using Foundation::RefCounted;
using FoundationTest::Node;

namespace
{
using RefCountedTest = FoundationTest::NodeBalanceTest;

TEST_F(RefCountedTest, ANewObjectStartsWithNoHolder)
{
    Node* node = Node::Create();
    EXPECT_EQ(0, node->GetRefCount());
    // Takes the count from 0 to 1 and back, as only a Release that reaches 0 deletes the node.
    node->AddRef();
    node->Release();
}

TEST_F(RefCountedTest, CountsFollowEveryAddRefAndReleaseAndTheLastReleaseDeletes)
{
    Node* node = Node::Create();
    // Read after the node was made, so it includes this node and the last Release must bring it
    // down by one.
    const int alive = Node::Alive;
    node->AddRef();
    node->AddRef();
    node->AddRef();
    EXPECT_EQ(3, node->GetRefCount());
    node->Release();
    node->Release();
    EXPECT_EQ(1, node->GetRefCount());
    EXPECT_EQ(alive, Node::Alive);
    node->Release();
    EXPECT_EQ(alive - 1, Node::Alive);
}

TEST_F(RefCountedTest, ACopyOfAHeldObjectHasNoHolderAndAssignmentKeepsTheTargetsHolders)
{
    Node* node = Node::Create();
    node->AddRef();
    node->AddRef();
    // Had the copy inherited the count of 2, its own single holder could never bring it to 0.
    Node* copy = new Node(*node);
    EXPECT_EQ(0, copy->GetRefCount());
    copy->AddRef();
    *copy = *node;
    EXPECT_EQ(1, copy->GetRefCount());
    EXPECT_EQ(2, node->GetRefCount());
    copy->Release();
    node->Release();
    node->Release();
}

TEST_F(RefCountedTest, TheRootCanBeMadeThroughItsOwnRecord)
{
    RefCounted* root = RefCounted::RTTI.Create();
    EXPECT_TRUE(root->IsInstanceOf(RefCounted::RTTI));
    EXPECT_EQ(0, root->GetRefCount());
    root->AddRef();
    root->Release();
}

TEST(RefCountedDeathTest, ReleasingAnObjectNobodyHoldsIsFatal)
{
    EXPECT_ENGINE_DEATH(Node::Create()->Release(),
                        testenv::AssertionRegex("this->refCount > 0", "foundation/refcounted.h"));
}

TEST(RefCountedDeathTest, DestroyingAnObjectSomebodyStillHoldsIsFatal)
{
    // The count is 1 when delete runs, so the check in the destructor trips.
    EXPECT_ENGINE_DEATH(
        {
            RefCounted* held = RefCounted::Create();
            held->AddRef();
            delete held;
        },
        testenv::AssertionRegex("0 == this->refCount", "foundation/refcounted.cc"));
}
}
