/*
 * Checks the type records that classes carry: their name, their link to the parent record, and the
 * creation and type tests built on them. The test classes form a chain from Puppy over Dog and
 * Animal up to RefCounted, with Gadget outside the Animal branch for the negative cases. A
 * record's address is the identity of its class, so records are compared by pointer throughout.
 */
#include "foundation/rtti.h"

#include <gtest/gtest.h>

#include "foundation/refcounted.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "testclasses.h"

using Foundation::RefCounted;
using Foundation::Rtti;
using namespace FoundationTest;

namespace
{
TEST(RttiTest, EveryRecordNamesItsClassAndLeadsToTheRootWhoseParentIsNull)
{
    EXPECT_STREQ("FoundationTest::Puppy", Puppy::RTTI.GetName().Get());
    EXPECT_EQ(&Dog::RTTI, Puppy::RTTI.GetParent());
    EXPECT_EQ(&Animal::RTTI, Dog::RTTI.GetParent());
    EXPECT_EQ(&RefCounted::RTTI, Animal::RTTI.GetParent());
    EXPECT_STREQ("Foundation::RefCounted", RefCounted::RTTI.GetName().Get());
    // The null parent marks the end of the chain for a walk from record to record.
    EXPECT_EQ(nullptr, RefCounted::RTTI.GetParent());
}

TEST(RttiTest, ARecordMayCarryABareName)
{
    EXPECT_STREQ("Gadget", Gadget::RTTI.GetName().Get());
}

TEST(RttiTest, EveryObjectAnswersWithTheRecordOfItsOwnClass)
{
    // The pointer's type is Dog but the object is a Puppy, so the answer has to come from the
    // object and not from the type it is held by.
    Ptr<Dog> dog = Puppy::Create();
    Ptr<RefCounted> root = RefCounted::Create();
    EXPECT_EQ(&Puppy::RTTI, dog->GetRtti());
    EXPECT_EQ(&RefCounted::RTTI, root->GetRtti());
}

TEST(RttiTest, ARecordDerivesFromItselfAndEveryAncestorOnly)
{
    EXPECT_TRUE(Puppy::RTTI.IsDerivedFrom(Puppy::RTTI));
    EXPECT_TRUE(Puppy::RTTI.IsDerivedFrom(Dog::RTTI));
    EXPECT_TRUE(Puppy::RTTI.IsDerivedFrom(RefCounted::RTTI));
    // Descent runs one way only: a parent does not derive from its child.
    EXPECT_FALSE(Dog::RTTI.IsDerivedFrom(Puppy::RTTI));
    EXPECT_FALSE(Puppy::RTTI.IsDerivedFrom(Gadget::RTTI));
    EXPECT_FALSE(RefCounted::RTTI.IsDerivedFrom(Animal::RTTI));
}

TEST(RttiTest, OnlyAbstractRecordsLackACreator)
{
    EXPECT_TRUE(Animal::RTTI.IsAbstract());
    EXPECT_FALSE(Dog::RTTI.IsAbstract());
    EXPECT_FALSE(RefCounted::RTTI.IsAbstract());
}

TEST(RttiTest, CreatingThroughARecordGivesANewUnheldObjectThatHasSeenOnCreatedOnce)
{
    RefCounted* object = Puppy::RTTI.Create();
    ASSERT_TRUE(object->IsInstanceOf(Puppy::RTTI));
    Puppy* puppy = static_cast<Puppy*>(object);
    EXPECT_EQ(0, puppy->GetRefCount());
    EXPECT_EQ(1, puppy->onCreatedCalls);
    // Nobody holds the object yet while OnCreated runs. A Ptr to the object made and dropped
    // inside that hook would take the count from 0 to 1 and back, and so delete it.
    EXPECT_EQ(0, puppy->refCountAtOnCreated);
    Ptr<Puppy> owner = puppy;
}

// object's record, record tested, IsA, IsInstanceOf
struct TypeTestRow
{
    // The object is made through this record, so it must not be an abstract one; Animal therefore
    // appears only as the record tested.
    const Rtti* objectClass;
    const Rtti* tested;
    bool isA;
    bool isInstanceOf;
};

TEST(RttiTest, IsAFollowsTheParentsWhileIsInstanceOfWantsTheExactClass)
{
    const TypeTestRow rows[] = {
        {&Puppy::RTTI, &Puppy::RTTI, true, true},
        {&Puppy::RTTI, &Dog::RTTI, true, false},
        {&Puppy::RTTI, &Animal::RTTI, true, false},
        {&Puppy::RTTI, &RefCounted::RTTI, true, false},
        {&Puppy::RTTI, &Gadget::RTTI, false, false},
        {&Dog::RTTI, &Puppy::RTTI, false, false},
        {&Dog::RTTI, &RefCounted::RTTI, true, false},
        {&Gadget::RTTI, &Gadget::RTTI, true, true},
        {&Gadget::RTTI, &Animal::RTTI, false, false},
        {&Gadget::RTTI, &RefCounted::RTTI, true, false},
        {&RefCounted::RTTI, &RefCounted::RTTI, true, true},
        {&RefCounted::RTTI, &Dog::RTTI, false, false},
    };
    for (const TypeTestRow& row : rows)
    {
        SCOPED_TRACE(std::string(row.objectClass->GetName().Get()) + " tested against " + row.tested->GetName().Get());
        // Held as the root class for every row, so the differing answers come from the object's
        // own record and not from the pointer's type.
        Ptr<RefCounted> object = row.objectClass->Create();
        EXPECT_EQ(row.isA, object->IsA(*row.tested));
        EXPECT_EQ(row.isInstanceOf, object->IsInstanceOf(*row.tested));
    }
}

TEST(RttiTest, RecordsAreComparedByAddressNotByName)
{
    // a second record under a name that is taken already is another class
    static Rtti lookalike("FoundationTest::Dog", 0, &Animal::RTTI);
    // The walk from Dog goes over Animal to RefCounted and does not meet the second record,
    // although that one has the same name and the same parent as Dog's.
    Ptr<Dog> dog = Dog::Create();
    EXPECT_TRUE(dog->IsA(Dog::RTTI));
    EXPECT_FALSE(dog->IsA(lookalike));
    EXPECT_FALSE(dog->IsInstanceOf(lookalike));
}

TEST(RttiDeathTest, CreatingAnAbstractClassThroughItsRecordStopsTheProgram)
{
    EXPECT_ENGINE_DEATH(Animal::RTTI.Create(),
                        testenv::EscapeRegex(
                            "Rtti::Create(): Trying to create instance of abstract class 'FoundationTest::Animal'!"));
}

TEST(RttiDeathTest, ARecordWithoutANameIsFatal)
{
    // A record may do without a creator, as abstract classes do, so the empty name is what trips
    // the assertion.
    EXPECT_ENGINE_DEATH(Rtti nameless("", 0, &RefCounted::RTTI),
                        testenv::AssertionRegex("className.IsValid()", "foundation/rtti.cc"));
}

TEST(RttiDeathTest, ARecordThatIsItsOwnParentIsFatal)
{
    // The memory is reserved first, so that the record's address is known before its constructor
    // runs and can be passed as its own parent. A walk up the parents of such a record would never
    // reach null.
    EXPECT_ENGINE_DEATH(
        {
            void* block = ::operator new(sizeof(Rtti));
            new (block) Rtti("FoundationTest::Self", 0, static_cast<Rtti*>(block));
        },
        testenv::AssertionRegex("parentClass != this", "foundation/rtti.cc"));
}
}
