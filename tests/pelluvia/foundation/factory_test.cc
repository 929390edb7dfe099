/*
 * Checks the factory that maps class names to type records and creates objects from them. The
 * tests share one process-wide instance, which the registrations in the class headers have filled
 * before the first test runs, so a test must leave its content as it found it. Looking up an
 * unknown name gives a plain answer, while creating by an unknown name stops the program.
 */
#include "foundation/factory.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "testclasses.h"

using Foundation::Factory;
using Foundation::RefCounted;
using namespace FoundationTest;

namespace
{
TEST(FactoryTest, ARegisteredClassIsCreatedByItsNameUnheldAndAfterOnCreated)
{
    RefCounted* object = Factory::Instance()->Create("FoundationTest::Dog");
    ASSERT_TRUE(object->IsInstanceOf(Dog::RTTI));
    // The exact class is asserted first, so a wrong object ends the test before this downcast.
    Dog* dog = static_cast<Dog*>(object);
    EXPECT_EQ(0, dog->GetRefCount());
    EXPECT_EQ(1, dog->onCreatedCalls);
    EXPECT_STREQ("woof", dog->Sound());
    // Create hands the object over with a count of 0; this Ptr becomes its first holder and frees
    // it at the end of the test.
    Ptr<Dog> owner = dog;
}

TEST(FactoryTest, EveryRegisteredClassIsKnownBeforeTheFirstTestRuns)
{
    for (const char* name : {"FoundationTest::Animal", "FoundationTest::Dog", "Gadget"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Factory::Instance()->ClassExists(name));
    }
}

TEST(FactoryTest, ClassesWithoutRegistrationOrUnderAnotherSpellingAreUnknown)
{
    // type records only, another case, a namespace the registration did not use
    for (const char* name : {"FoundationTest::Puppy", "FoundationTest::Node", "Foundation::RefCounted",
                             "foundationtest::dog", "FoundationTest::Gadget", "Dog"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Factory::Instance()->ClassExists(name));
    }
}

TEST(FactoryTest, FindingAClassAnswersItsRecordWithoutMakingAnything)
{
    // Compared by address: the factory must hand out the class's own record, since records are
    // told apart by address and not by name.
    EXPECT_EQ(&Dog::RTTI, Factory::Instance()->FindClass("FoundationTest::Dog"));
    EXPECT_EQ(&Gadget::RTTI, Factory::Instance()->FindClass("Gadget"));
    // An unknown name gives null here, whereas Create would stop the program.
    EXPECT_EQ(nullptr, Factory::Instance()->FindClass("FoundationTest::Puppy"));
    EXPECT_EQ(nullptr, Factory::Instance()->FindClass("Dog"));
}

TEST(FactoryTest, AClassWithABareNameIsCreatedByThatNameAlone)
{
    Ptr<RefCounted> gadget = Factory::Instance()->Create("Gadget");
    EXPECT_TRUE(gadget->IsInstanceOf(Gadget::RTTI));
}

TEST(FactoryTest, TheNameOfTheRecordCreatesTheClassAgain)
{
    Ptr<RefCounted> first = Factory::Instance()->Create("FoundationTest::Dog");
    // This round trip works only while the name in the type record equals the name used for
    // registration.
    Ptr<RefCounted> second = Factory::Instance()->Create(first->GetRtti()->GetName());
    EXPECT_TRUE(second->IsInstanceOf(Dog::RTTI));
    EXPECT_NE(first, second);
}

TEST(FactoryTest, RegisteringAClassAgainFromAnotherSourceFileChangesNothing)
{
    // every test file that includes the class header has run this already
    EXPECT_TRUE(Dog::RegisterFactoryFunction());
    // A repeated registration through the class answers true, while calling Register on the
    // factory with a known name is fatal.
    EXPECT_TRUE(Dog::RegisterFactoryFunction());
    Ptr<RefCounted> dog = Factory::Instance()->Create("FoundationTest::Dog");
    EXPECT_TRUE(dog->IsInstanceOf(Dog::RTTI));
}

TEST(FactoryTest, TheClassNamesListEveryRegisteredNameOnce)
{
    const zArray<zString>& names = Factory::Instance()->GetClassNames();
    int dogs = 0;
    for (int i = 0; i < names.Size(); i++)
    {
        EXPECT_TRUE(Factory::Instance()->ClassExists(names[i])) << names[i].Get();
        // Counted by hand, because a second entry of the same name would still pass the
        // ClassExists check above.
        dogs += (names[i] == "FoundationTest::Dog") ? 1 : 0;
    }
    EXPECT_EQ(1, dogs) << "registered from several source files, listed once";
    EXPECT_TRUE(Dog::RegisterFactoryFunction());
    EXPECT_EQ(names.Size(), Factory::Instance()->GetClassNames().Size());
}

TEST(FactoryTest, AClassOfALinkedLibraryThatNoTestReferencesIsRegisteredAtStartUp)
{
    // Asserted and not merely expected, since Create on an unknown name would stop the whole test
    // program.
    ASSERT_TRUE(Factory::Instance()->ClassExists("FoundationPlugin::Lamp"));
    Ptr<RefCounted> lamp = Factory::Instance()->Create("FoundationPlugin::Lamp");
    EXPECT_STREQ("FoundationPlugin::Lamp", lamp->GetRtti()->GetName().Get());
    EXPECT_EQ(&RefCounted::RTTI, lamp->GetRtti()->GetParent());
    // The object was created with a count of 0, so the one holder is the Ptr above.
    EXPECT_EQ(1, lamp->GetRefCount());
}

TEST(FactoryTest, DestroyingTheFactoryTwiceIsHarmlessAndTheNextUseStartsAnEmptyOne)
{
    // Runs in a child process, because Destroy empties the factory that the other tests share. The
    // child reports through its exit code: 0 when the new instance knew neither class and listed
    // no names, and then created a Dog from a registration made by hand, with exactly one name
    // listed.
    EXPECT_EXIT(
        {
            // the child ends without giving back what the test made
            testenv::IgnoreLeaksFromHere();
            Factory::Destroy();
            Factory::Destroy();
            Factory* fresh = Factory::Instance();
            bool empty = !fresh->ClassExists("FoundationTest::Dog") && !fresh->ClassExists("Gadget") &&
                         fresh->GetClassNames().IsEmpty();
            fresh->Register(&Dog::RTTI, "FoundationTest::Dog");
            bool usable = fresh->Create("FoundationTest::Dog")->IsInstanceOf(Dog::RTTI) &&
                          (1 == fresh->GetClassNames().Size());
            Factory::Destroy();
            std::exit((empty && usable) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(FactoryDeathTest, AnUnknownNameStopsTheProgramNamingIt)
{
    EXPECT_ENGINE_DEATH(Factory::Instance()->Create("FoundationTest::Unicorn"),
                        testenv::EscapeRegex("Factory::Create('FoundationTest::Unicorn'): unknown class name!"));
}

TEST(FactoryDeathTest, AClassWithATypeRecordButNoRegistrationIsUnknownByName)
{
    // Puppy has a record and could be created through it, but the factory goes by registered
    // names, so the message is the one for a wholly unknown class.
    EXPECT_ENGINE_DEATH(Factory::Instance()->Create("FoundationTest::Puppy"),
                        testenv::EscapeRegex("Factory::Create('FoundationTest::Puppy'): unknown class name!"));
}

TEST(FactoryDeathTest, ARegisteredAbstractClassStopsTheProgramWithTheAbstractClassMessage)
{
    // Animal is registered, so the name lookup succeeds; the stop comes one step later, from the
    // record, which has nothing to create an abstract class with.
    EXPECT_ENGINE_DEATH(Factory::Instance()->Create("FoundationTest::Animal"),
                        testenv::EscapeRegex(
                            "Rtti::Create(): Trying to create instance of abstract class 'FoundationTest::Animal'!"));
}

TEST(FactoryDeathTest, AnEmptyNameIsFatal)
{
    // Create and ClassExists both reject an empty name with this assertion, so ClassExists does
    // not simply answer false for it.
    const std::string expected = testenv::AssertionRegex("className.IsValid()", "foundation/factory.cc");
    EXPECT_ENGINE_DEATH(Factory::Instance()->Create(""), expected);
    EXPECT_ENGINE_DEATH(Factory::Instance()->ClassExists(""), expected);
}

TEST(FactoryDeathTest, RegisteringANullRecordIsFatal)
{
    EXPECT_ENGINE_DEATH(Factory::Instance()->Register(nullptr, "FoundationTest::Nothing"),
                        testenv::AssertionRegex("0 != rtti", "foundation/factory.cc"));
}

TEST(FactoryDeathTest, RegisteringAKnownNameDirectlyIsFatal)
{
    // The record itself is valid and belongs to another class, so the name already taken is what
    // trips the assertion.
    EXPECT_ENGINE_DEATH(Factory::Instance()->Register(&Puppy::RTTI, "FoundationTest::Dog"),
                        testenv::AssertionRegex("!this->ClassExists(className)", "foundation/factory.cc"));
}
}
