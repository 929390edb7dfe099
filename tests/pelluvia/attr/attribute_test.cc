/*
 * Checks one attribute as a pair of definition and value: the value's text form, its copying, and
 * the type checks that guard reads and writes. The definition fixes the type, so a getter or
 * SetValue() of another type stops the program instead of converting. Blob and void values can be
 * held but have no text. Two death tests register a dynamic definition first, because they need a
 * type under a name of their own.
 */
#include "attr/attribute.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Attr;

namespace
{
TEST(AttributeTest, AsStringWritesEachTypeInItsMessageForm)
{
    // A fresh matrix is the identity. The text lists it row by row, so element [3][0] comes out as
    // the 13th number, the 2.000000 in the expected string.
    matrix44 m;
    m.m[3][0] = 2.0f;
    zGuid guid;
    guid.Generate();
    struct Row
    {
        const char* what;
        Attribute attr;
        std::string text;
    };
    // Floats are written with six decimals. Vector parts are joined by a bare comma, matrix
    // elements by a comma and a space, and a bool is written as a digit, not a word.
    const Row rows[] = {
        {"int", Attribute(Attr::AnimIndex, -42), "-42"},
        {"float", Attribute(Attr::Time, 1.5f), "1.500000"},
        {"bool true", Attribute(Attr::Collide, true), "1"},
        {"bool false", Attribute(Attr::Collide, false), "0"},
        {"vector3", Attribute(Attr::Center, vector3(1.0f, 2.0f, 3.0f)), "1.000000,2.000000,3.000000"},
        {"vector4", Attribute(Attr::TestVector4Attr, vector4(1.0f, 0.5f, 0.0f, -1.0f)),
         "1.000000,0.500000,0.000000,-1.000000"},
        {"string", Attribute(Attr::Name, "Tobin"), "Tobin"},
        {"matrix44", Attribute(Attr::Transform, m),
         "1.000000, 0.000000, 0.000000, 0.000000, 0.000000, 1.000000, 0.000000, 0.000000, "
         "0.000000, 0.000000, 1.000000, 0.000000, 2.000000, 0.000000, 0.000000, 1.000000"},
        {"guid", Attribute(Attr::Guid, guid), guid.AsString().Get()},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.text, row.attr.AsString().Get());
    }
}

TEST(AttributeTest, ATextLiteralIsAStringValue)
{
    // A literal is a char pointer, which C++ converts to bool more readily than to a string class.
    // The type check would notice if the value were ever taken as a bool.
    Attribute attr(Attr::Name, "Mara");
    EXPECT_EQ(zVariant::String, attr.GetValue().GetType());
    EXPECT_STREQ("Mara", attr.GetString().Get());
}

TEST(AttributeTest, SetValueReplacesTheValueByACopy)
{
    Attribute attr(Attr::Name, "Tobin");
    zVariant other(zString("Mara"));
    attr.SetValue(other);
    // Changing the source afterwards shows that the attribute shares no text with it.
    other.SetString("changed");
    EXPECT_STREQ("Mara", attr.GetString().Get());
    EXPECT_TRUE(attr.GetAttrId() == AttrId(Attr::Name));
}

TEST(AttributeDeathTest, ABlobHasNoTextForm)
{
    AttributeDefinitionBase::RegisterDynamicAttribute("BlobTextProbe", BlobType, ReadOnly);
    unsigned char bytes[3] = {1, 2, 3};
    Attribute attr(AttrId("BlobTextProbe"), zBlob(bytes, 3));
    EXPECT_ENGINE_DEATH(attr.AsString(),
                        testenv::EscapeRegex("Attribute: Cannot convert blob to string (attrid='BlobTextProbe')!"));
}

TEST(AttributeDeathTest, AGetterOfAnotherTypeIsFatal)
{
    Attribute attr(Attr::Name, "Tobin");
    EXPECT_ENGINE_DEATH(attr.GetInt(),
                        testenv::AssertionRegex("this->GetValueType() == IntType", "attr/attribute.cc"));
    // A default-made attribute has no definition to compare types with, so a different assertion
    // stops it.
    EXPECT_ENGINE_DEATH(Attribute().GetString(), testenv::AssertionRegex("0 != this->defPtr", "attr/attribute.h"));
}

TEST(AttributeDeathTest, SetValueOfAnotherTypeIsFatal)
{
    Attribute attr(Attr::Name, "Tobin");
    zVariant number;
    // SetValue() cannot change the type: an int is refused for the string attribute, not turned
    // into text.
    number.SetInt(3);
    EXPECT_ENGINE_DEATH(attr.SetValue(number),
                        testenv::AssertionRegex("this->GetValueType() == val.GetType()", "attr/attribute.h"));
}

TEST(AttributeDeathTest, AVoidValueHasNoTextForm)
{
    // The void attribute can be built from an empty variant; only asking for its text is fatal.
    AttributeDefinitionBase::RegisterDynamicAttribute("VoidTextProbe", VoidType, ReadOnly);
    Attribute attr(AttrId("VoidTextProbe"), zVariant());
    EXPECT_ENGINE_DEATH(attr.AsString(),
                        testenv::AssertionRegex("this->GetValueType() != VoidType", "attr/attribute.cc"));
}
}
