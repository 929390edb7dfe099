/*
 * Checks AttrId as a light handle on an attribute definition: an id made from a name and one made
 * from the static object lead to the same definition. Names, types, access modes and defaults are
 * read through that definition. A default-constructed id has none, so it can be asked for its
 * validity, while comparing it or reading from it is fatal.
 */
#include "attr/attrid.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Attr;

namespace
{
TEST(AttrIdTest, AnIdBuiltFromANameIsTheStaticDefinitionItself)
{
    AttrId byName("Transform");
    AttrId byDefinition = Attr::Transform;
    EXPECT_TRUE(byName == byDefinition);
    EXPECT_FALSE(byName != byDefinition);
    // Compares addresses: the name lookup has to yield the static object itself, not an equal
    // copy.
    EXPECT_EQ(&Attr::Transform, byName.GetDefinition());
    EXPECT_STREQ("Transform", byName.GetName().Get());
    EXPECT_EQ(Matrix44Type, byName.GetValueType());
    EXPECT_EQ(ReadWrite, byName.GetAccessMode());
    EXPECT_TRUE(byName.GetMatrix44Default() == matrix44());
}

TEST(AttrIdTest, IdsOrderByDefinitionAddress)
{
    AttrId a = Attr::Name;
    AttrId b = Attr::Id;
    // The order of the two objects in memory is not fixed by the test, so the expected result is
    // worked out at run time.
    bool addressOrder = &Attr::Name < &Attr::Id;
    EXPECT_EQ(addressOrder, a < b);
    EXPECT_EQ(!addressOrder, a > b);
    EXPECT_FALSE(a < a);
    EXPECT_TRUE(a != b);
}

TEST(AttrIdTest, NameTestsSeeOnlyRegisteredNamesExactly)
{
    // "Name" (an entity's) and "name" (a schema-query column) are two attributes
    EXPECT_TRUE(AttrId::IsValidName("Name"));
    EXPECT_TRUE(AttrId::IsValidName("name"));
    EXPECT_TRUE(AttrId("Name") != AttrId("name"));
    EXPECT_FALSE(AttrId::IsValidName("NAME"));
    EXPECT_FALSE(AttrId::IsValidName("NoSuchAttribute"));
    EXPECT_FALSE(AttrId().IsValid());
    EXPECT_TRUE(AttrId(Attr::Name).IsValid());
}

TEST(AttrIdTest, TypedDefaultsComeFromTheDefinition)
{
    // A default other than zero shows that the value really comes from the definition.
    EXPECT_FLOAT_EQ(1.0f, AttrId(Attr::RelVelocity).GetFloatDefault());
    EXPECT_EQ(0, AttrId(Attr::AnimIndex).GetIntDefault());
    EXPECT_FALSE(AttrId(Attr::Collide).GetBoolDefault());
    EXPECT_TRUE(AttrId(Attr::Name).GetStringDefault().IsEmpty());
    EXPECT_TRUE(AttrId(Attr::Center).GetVector3Default() == vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(AttrId(Attr::TestVector4Attr).GetVector4Default() == vector4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(AttrId(Attr::Guid).GetGuidDefault().IsValid());
}

TEST(AttrIdDeathTest, AnUnknownNameIsFatalNamingIt)
{
    EXPECT_ENGINE_DEATH(AttrId("NoSuchAttribute"),
                        testenv::EscapeRegex("AttrId::AttrId(): invalid attribute name 'NoSuchAttribute'"));
}

TEST(AttrIdDeathTest, AnEmptyNameIsFatalInTheNameTest)
{
    // An unknown name just gives false, but an empty one breaks a precondition and stops the
    // program.
    EXPECT_ENGINE_DEATH(AttrId::IsValidName(""), testenv::AssertionRegex("attrName.IsValid()", "attr/attrid.h"));
}

TEST(AttrIdDeathTest, ComparingAnInvalidIdIsFatalWhateverTheOperator)
{
    // The four operators below check the same condition, so one pattern serves for an invalid id
    // on either side.
    const std::string expected =
        testenv::AssertionRegex("(0 != this->defPtr) && (0 != rhs.defPtr)", "attr/attrid.h");
    AttrId invalid;
    AttrId valid = Attr::Name;
    EXPECT_ENGINE_DEATH((void)(invalid == valid), expected);
    EXPECT_ENGINE_DEATH((void)(valid != invalid), expected);
    EXPECT_ENGINE_DEATH((void)(invalid < valid), expected);
    EXPECT_ENGINE_DEATH((void)(valid > invalid), expected);
}

TEST(AttrIdDeathTest, AskingAnInvalidIdIsFatal)
{
    const std::string expected = testenv::AssertionRegex("0 != this->defPtr", "attr/attrid.h");
    EXPECT_ENGINE_DEATH(AttrId().GetName(), expected);
    EXPECT_ENGINE_DEATH(AttrId().GetValueType(), expected);
    EXPECT_ENGINE_DEATH(AttrId().GetIntDefault(), expected);
}

TEST(AttrIdDeathTest, ATypedDefaultOfAnotherTypeIsFatal)
{
    // Here the id is valid; the type check that fails is that of the variant holding the default.
    EXPECT_ENGINE_DEATH(AttrId(Attr::Name).GetIntDefault(),
                        testenv::AssertionRegex("Int == this->type", "util/zvariant.h"));
}
}
