/*
 * Checks how the smart pointer takes and gives back reference counts on construction, copying,
 * assignment, inside an array and on access while empty. The fixture reports how many nodes are
 * alive, so most tests compare both that number and the count of a single node after a step. The
 * closing test runs a table of accesses that must each stop the program.
 */
#include "foundation/ptr.h"

#include <gtest/gtest.h>

#include "foundation/refcounted.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "testclasses.h"
#include "util/zarray.h"

using Foundation::RefCounted;
using FoundationTest::Dog;
using FoundationTest::Node;

namespace
{
using PtrTest = FoundationTest::NodeBalanceTest;

TEST_F(PtrTest, TheFirstPtrOwnsANewObjectAndDroppingItDestroysTheObject)
{
    {
        Ptr<Node> node = Node::Create();
        EXPECT_EQ(1, node->GetRefCount());
        EXPECT_EQ(1, this->Alive());
    }
    EXPECT_EQ(0, this->Alive());
}

TEST_F(PtrTest, ASecondPtrKeepsTheObjectAliveUntilBothAreGone)
{
    // The first Ptr lives on the heap so that it can be deleted while the second, in the inner
    // scope, still holds the node.
    Ptr<Node>* first = new Ptr<Node>(Node::Create());
    {
        Ptr<Node> second = *first;
        EXPECT_EQ(2, second->GetRefCount());
        delete first;
        EXPECT_EQ(1, this->Alive());
        EXPECT_EQ(1, second->GetRefCount());
    }
    EXPECT_EQ(0, this->Alive());
}

TEST_F(PtrTest, AssigningThePtrItsOwnTargetChangesNoCount)
{
    Ptr<Node> node = Node::Create();
    Ptr<Node>& same = node;
    // The node has a single holder. An assignment that released the old target before counting the
    // new one would take it from 1 to 0 and destroy the very object it is about to hold.
    node = same;
    EXPECT_EQ(1, node->GetRefCount());
    node = node.get();
    EXPECT_EQ(1, node->GetRefCount());
    EXPECT_EQ(1, this->Alive());
}

TEST_F(PtrTest, AssigningNullGivesTheCountBackAndEmptiesThePtr)
{
    Ptr<Node> node = Node::Create();
    Ptr<Node> other = node;
    node = nullptr;
    EXPECT_FALSE(node.isvalid());
    EXPECT_EQ(1, other->GetRefCount());
    other = Ptr<Node>();
    EXPECT_FALSE(other.isvalid());
    EXPECT_EQ(0, this->Alive());
}

TEST_F(PtrTest, AssigningAnotherTargetReleasesTheOldOneAndHoldsTheNewOne)
{
    Ptr<Node> node = Node::Create();
    Node* second = Node::Create();
    // The second node has a count of 0 until this line. Two nodes are alive before it and one
    // after, because the first loses its only holder.
    node = second;
    EXPECT_EQ(1, this->Alive());
    EXPECT_EQ(second, node.get());
    EXPECT_EQ(1, second->GetRefCount());
    Ptr<Node> third = Node::Create();
    node = third;
    EXPECT_EQ(1, this->Alive());
    EXPECT_EQ(2, third->GetRefCount());
}

TEST_F(PtrTest, MovingDownToAChildThatOnlyTheOldTargetHeldKeepsTheChild)
{
    Ptr<Node> node = Node::Create();
    node->child = Node::Create();
    node->child->child = Node::Create();
    EXPECT_EQ(3, this->Alive());
    // The Ptr on the right lives inside the node that this assignment destroys. The child must get
    // its new count before the old target is released, or it would die with its parent. Three
    // nodes become two.
    node = node->child;
    EXPECT_EQ(2, this->Alive());
    EXPECT_EQ(1, node->GetRefCount());
    ASSERT_TRUE(node->child.isvalid());
    // The same step with a raw pointer, which holds no count of its own, so the order of counting
    // and releasing matters just as much. Two nodes become one.
    node = node->child.get();
    EXPECT_EQ(1, this->Alive());
    EXPECT_EQ(1, node->GetRefCount());
    EXPECT_FALSE(node->child.isvalid());
}

TEST_F(PtrTest, AnEmptyPtrEqualsNullAndPtrsCompareTheirTargets)
{
    Ptr<Node> empty;
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(empty != nullptr);
    EXPECT_TRUE(empty == Ptr<Node>());
    // An empty Ptr answers null here, while get() stops the program.
    EXPECT_EQ(nullptr, empty.get_unsafe());
    EXPECT_FALSE(empty.isvalid());
    // raw pointers on either side: none of these may go through the checked conversion
    Node* none = nullptr;
    const Node* constNone = nullptr;
    EXPECT_TRUE(empty == none);
    EXPECT_TRUE(none == empty);
    EXPECT_FALSE(none != empty);
    EXPECT_TRUE(nullptr == empty);
    EXPECT_TRUE(empty == constNone);
    EXPECT_FALSE(constNone != empty);

    Ptr<Node> a = Node::Create();
    Ptr<Node> alsoA = a;
    Ptr<Node> b = Node::Create();
    EXPECT_TRUE(a == alsoA);
    EXPECT_FALSE(a != alsoA);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a == alsoA.get());
    EXPECT_TRUE(a != b.get());
    EXPECT_TRUE(a != nullptr);
    EXPECT_TRUE(a != empty);
}

TEST_F(PtrTest, APtrToTheBaseClassHoldsADerivedObject)
{
    Ptr<RefCounted> object = Dog::Create();
    EXPECT_TRUE(object->IsInstanceOf(Dog::RTTI));
    Ptr<Dog> dog = static_cast<Dog*>(object.get());
    EXPECT_EQ(2, dog->GetRefCount());
    EXPECT_STREQ("woof", (*dog).Sound());
    // The implicit conversion to a raw pointer adds no holder.
    Dog* raw = dog;
    EXPECT_EQ(raw, object.get());
}

TEST_F(PtrTest, AnArrayOfPtrsHoldsOneCountPerSlotAndErasingGivesItBack)
{
    Ptr<Node> kept = Node::Create();
    {
        zArray<Ptr<Node>> nodes;
        nodes.Append(kept);
        nodes.Append(Node::Create());
        nodes.Append(kept);
        // One count from the local Ptr and one from each of the slots 0 and 2.
        EXPECT_EQ(3, kept->GetRefCount());
        EXPECT_EQ(2, this->Alive());
        EXPECT_EQ(0, nodes.FindIndex(kept));
        // Slot 1 had the only holder of its node, so erasing it destroys that node; the two slots
        // left move together as 0 and 1.
        nodes.Erase(1);
        EXPECT_EQ(1, this->Alive());
        nodes.Erase(0);
        EXPECT_EQ(2, kept->GetRefCount());
    }
    EXPECT_EQ(1, kept->GetRefCount());
}

// One kind of access to an empty Ptr, paired with the message it must stop with.
struct NullAccessRow
{
    const char* message;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*access)(const Ptr<Node>& ptr);
};

TEST(PtrDeathTest, EveryCheckedAccessToAnEmptyPtrStopsTheProgramWithItsOwnMessage)
{
    const NullAccessRow rows[] = {
        {"NULL pointer access in Ptr::operator->()!", [](const Ptr<Node>& p) { p->GetRefCount(); }},
        {"NULL pointer access in Ptr::operator*()!", [](const Ptr<Node>& p) { (*p).GetRefCount(); }},
        {"NULL pointer access in Ptr::operator TYPE*()!",
         [](const Ptr<Node>& p) { [[maybe_unused]] Node* raw = p; }},
        {"NULL pointer access in Ptr::get()!", [](const Ptr<Node>& p) { p.get(); }},
    };
    for (const NullAccessRow& row : rows)
    {
        SCOPED_TRACE(row.message);
        Ptr<Node> empty;
        EXPECT_ENGINE_DEATH(row.access(empty),
                            testenv::AssertionMsgRegex(row.message, "this->ptr", "foundation/ptr.h"));
    }
}
}
