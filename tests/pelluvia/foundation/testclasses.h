#pragma once
// A small class tree for the object-model tests, included by several test files so
// that each of them runs the registrations once more:
//   Foundation::RefCounted
//     FoundationTest::Animal   abstract, registered
//       FoundationTest::Dog    registered
//         FoundationTest::Puppy  type record only
//     FoundationTest::Gadget   registered under the bare name "Gadget"
//     FoundationTest::Node     type record only; counts its lives and holds a child
#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "foundation/refcounted.h"

namespace FoundationTest
{
class Animal : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_ABSTRACT_CLASS(Animal);

public:
    virtual const char* Sound() const = 0;
};

class Dog : public Animal
{
    FOUNDATION_DECLARE_CLASS(Dog);

public:
    const char* Sound() const override { return "woof"; }
    // times OnCreated ran on this object, and the count it saw then
    int onCreatedCalls = 0;
    int refCountAtOnCreated = -1;

protected:
    void OnCreated() override;
};

class Puppy : public Dog
{
    FOUNDATION_DECLARE_CLASS(Puppy);
};

class Gadget : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Gadget);
};

class Node : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Node);

public:
    Node();
    Node(const Node& rhs);
    Node& operator=(const Node& rhs) = default;
    ~Node() override;
    // objects of this class alive now
    static int Alive;
    Ptr<Node> child;
};

// A fixture whose tests must leave as many nodes alive as they found.
class NodeBalanceTest : public testing::Test
{
protected:
    void SetUp() override { this->aliveBefore = Node::Alive; }
    void TearDown() override { EXPECT_EQ(this->aliveBefore, Node::Alive) << "a node was leaked or freed twice"; }

    // nodes made by this test and still alive
    int Alive() const { return Node::Alive - this->aliveBefore; }

private:
    int aliveBefore = 0;
};
}
FOUNDATION_REGISTER_CLASS(FoundationTest::Animal);
FOUNDATION_REGISTER_CLASS(FoundationTest::Dog);
FOUNDATION_REGISTER_CLASS(FoundationTest::Gadget);
