/*
 * Gives the test classes their type records and the hooks the tests read: a Dog notes its
 * reference count at creation, and Node keeps Alive equal to the nodes in existence.
 */
#include "testclasses.h"

FOUNDATION_IMPLEMENT_ABSTRACT_CLASS(FoundationTest::Animal, "FoundationTest::Animal", Foundation::RefCounted);
FOUNDATION_IMPLEMENT_CLASS(FoundationTest::Dog, "FoundationTest::Dog", FoundationTest::Animal);
FOUNDATION_IMPLEMENT_CLASS(FoundationTest::Puppy, "FoundationTest::Puppy", FoundationTest::Dog);
FOUNDATION_IMPLEMENT_CLASS(FoundationTest::Gadget, "Gadget", Foundation::RefCounted);
FOUNDATION_IMPLEMENT_CLASS(FoundationTest::Node, "FoundationTest::Node", Foundation::RefCounted);

namespace FoundationTest
{
int Node::Alive = 0;

void Dog::OnCreated()
{
    Animal::OnCreated();
    this->onCreatedCalls++;
    this->refCountAtOnCreated = this->GetRefCount();
}

Node::Node()
{
    Alive++;
}

// A copy is a further object for the destructor to subtract.
Node::Node(const Node& rhs) :
    RefCounted(rhs),
    child(rhs.child)
{
    Alive++;
}

Node::~Node()
{
    Alive--;
}
}
