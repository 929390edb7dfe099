/*
 * Checks zVariant through its public interface: type codes and names, constructors, setters,
 * getters, copies, text form and the heaps its owned values live on. The tests on the VariantTest
 * fixture build their variants locally, change them and compare what the getters return, and in
 * places compare addresses or heap counts to see who owns the value. The VariantDeathTest cases
 * are plain tests which expect the engine to stop with a given message. No test relies on state
 * left by another.
 */
#include "util/zvariant.h"

#include <string>

#include <gtest/gtest.h>

#include "support/enginedeath.h"
#include "support/heapcounts.h"
#include "support/testenv.h"

namespace
{
// Adds nothing to its base. The death tests below use plain TEST under another suite name, so they
// run without this fixture.
class VariantTest : public testenv::HeapBalanceTest
{
};

// The size comes from strlen, so the terminating zero is not part of the blob: Bytes("ab") passes
// a size of 2.
zBlob Bytes(const char* text)
{
    return zBlob(text, static_cast<int>(std::strlen(text)));
}
}

TEST_F(VariantTest, TypeCodesAreTheVariantsOwn)
{
    // Listed in code order, so the index is the expected number: Void is 0, String 6 and Guid 9.
    // The loop bound of 10 is the length of this array and has to change with it.
    const zVariant::Type types[] = {zVariant::Void,    zVariant::Int,    zVariant::Float,    zVariant::Bool,
                                    zVariant::Vector3, zVariant::Vector4, zVariant::String, zVariant::Matrix44,
                                    zVariant::Blob,    zVariant::Guid};
    for (int code = 0; code < 10; code++)
    {
        EXPECT_EQ(code, types[code]);
    }
}

TEST_F(VariantTest, TypeNamesMapToTheirTypes)
{
    // Vector4 has two names, "vector4" and "color", so the table holds eleven rows for ten types.
    struct Row
    {
        const char* name;
        zVariant::Type type;
    } rows[] = {
        {"void", zVariant::Void},         {"int", zVariant::Int},           {"float", zVariant::Float},
        {"bool", zVariant::Bool},         {"vector3", zVariant::Vector3},   {"vector4", zVariant::Vector4},
        {"color", zVariant::Vector4},     {"string", zVariant::String},     {"matrix44", zVariant::Matrix44},
        {"blob", zVariant::Blob},         {"guid", zVariant::Guid},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.type, zVariant::StringToType(row.name));
        // "color" maps to Vector4, whose name on the way back is "vector4", so the reverse check
        // would fail for this one row.
        if (std::string(row.name) != "color")
        {
            EXPECT_STREQ(row.name, zVariant::TypeToString(row.type));
        }
    }
}

TEST(VariantDeathTest, ATypeNameInAnotherCaseOrWithABlankIsFatal)
{
    // Names are matched exactly: "vector3" is known but "Vector3" is not, and a blank before or
    // after "int" is not trimmed.
    for (const char* name : {"Vector3", "INT", " int", "int ", "", "colour"})
    {
        SCOPED_TRACE(name);
        // The expected text is a regular expression, so the parentheses of the message are
        // escaped, and the name goes through EscapeRegex to be matched literally.
        EXPECT_ENGINE_DEATH(zVariant::StringToType(name),
                            "Variant::StringToType\\(\\): invalid type string '" + testenv::EscapeRegex(name) + "'!");
    }
}

TEST_F(VariantTest, ConstructorsSetTypeAndValue)
{
    EXPECT_EQ(zVariant::Void, zVariant().GetType());
    // The text constructors are tried with a C string and with a zString; both must end up as type
    // String, or GetString would assert.
    EXPECT_EQ(zString("text"), zVariant("text").GetString());
    EXPECT_EQ(zString("long text on the heap"), zVariant(zString("long text on the heap")).GetString());
    EXPECT_EQ(vector3(1, 2, 3), zVariant(vector3(1, 2, 3)).GetVector3());
    EXPECT_EQ(vector4(1, 2, 3, 4), zVariant(vector4(1, 2, 3, 4)).GetVector4());
    matrix44 m;
    // Moved away from the default matrix, so a constructor that dropped its argument would not
    // compare equal.
    m.translate(vector3(1, 2, 3));
    EXPECT_EQ(m, zVariant(m).GetMatrix44());
    EXPECT_TRUE(Bytes("ab") == zVariant(Bytes("ab")).GetBlob());
    zGuid guid;
    guid.Generate();
    EXPECT_TRUE(guid == zVariant(guid).GetGuid());
}

TEST_F(VariantTest, SettersReplaceAValueOfAnyType)
{
    // The steps move between values the variant owns through a pointer and plain ones: string to
    // int, matrix to float, blob to bool, guid to vector3, vector4 back to string. A setter
    // therefore has to release what is held before it stores the new value.
    zVariant var("a string");
    var.SetInt(5);
    EXPECT_EQ(5, var.GetInt());
    var.SetMatrix44(matrix44());
    var.SetFloat(0.5f);
    EXPECT_EQ(0.5f, var.GetFloat());
    var.SetBlob(Bytes("xyz"));
    var.SetBool(true);
    EXPECT_TRUE(var.GetBool());
    var.SetGuid(zGuid());
    var.SetVector3(vector3(1, 2, 3));
    EXPECT_EQ(vector3(1, 2, 3), var.GetVector3());
    var.SetVector4(vector4(4, 3, 2, 1));
    EXPECT_EQ(vector4(4, 3, 2, 1), var.GetVector4());
    var.SetString("back to text");
    EXPECT_EQ(zString("back to text"), var.GetString());
}

TEST_F(VariantTest, SettersOfTheHeldTypeReuseTheOwnedObject)
{
    zVariant var("first");
    // Keeps the address of the held string. If it is the same after the second SetString, the text
    // was assigned into the existing object and no new one was made.
    const zString* string = &var.GetString();
    var.SetString("second");
    EXPECT_EQ(string, &var.GetString());
    EXPECT_EQ(zString("second"), var.GetString());

    var.SetMatrix44(matrix44());
    const matrix44* matrix = &var.GetMatrix44();
    matrix44 moved;
    moved.translate(vector3(0, 0, 1));
    // The type is already Matrix44, so the new value must be written into the matrix that is held,
    // at the same address.
    var.SetMatrix44(moved);
    EXPECT_EQ(matrix, &var.GetMatrix44());
    EXPECT_EQ(moved, var.GetMatrix44());

    // The two blobs differ in size, 3 and 5 bytes, so the second cannot just be written over a
    // buffer of the first size. Only the content is compared here, not the address.
    var.SetBlob(Bytes("one"));
    var.SetBlob(Bytes("three"));
    EXPECT_TRUE(Bytes("three") == var.GetBlob());
}

TEST_F(VariantTest, CopiesOwnTheirValues)
{
    zGuid guid;
    guid.Generate();
    // One variant for each type whose value is held through a pointer; copying just the pointer
    // would leave two owners of one object.
    zVariant sources[] = {zVariant("text"), zVariant(matrix44()), zVariant(Bytes("bytes")), zVariant(guid)};
    for (const zVariant& source : sources)
    {
        SCOPED_TRACE(zVariant::TypeToString(source.GetType()));
        zVariant copy(source);
        EXPECT_EQ(source.GetType(), copy.GetType());
        // Starts with a string of its own, so the assignment has to give up an old value as well
        // as take the new one.
        zVariant assigned("old");
        assigned = source;
        EXPECT_EQ(source.GetType(), assigned.GetType());
        switch (source.GetType())
        {
            case zVariant::String:
                // Different addresses show that the copy made its own object. The assigned variant
                // is checked for an equal value instead.
                EXPECT_NE(&source.GetString(), &copy.GetString());
                EXPECT_EQ(source.GetString(), assigned.GetString());
                break;
            case zVariant::Matrix44:
                EXPECT_NE(&source.GetMatrix44(), &copy.GetMatrix44());
                EXPECT_EQ(source.GetMatrix44(), assigned.GetMatrix44());
                break;
            case zVariant::Blob:
                // Compares the data buffers, not the blob objects: two blob objects sharing one
                // buffer would fail here.
                EXPECT_NE(source.GetBlob().Get(), copy.GetBlob().Get());
                EXPECT_TRUE(source.GetBlob() == assigned.GetBlob());
                break;
            // Guid is the one type in sources without a case of its own.
            default:
                EXPECT_NE(&source.GetGuid(), &copy.GetGuid());
                EXPECT_TRUE(source.GetGuid() == assigned.GetGuid());
                break;
        }
    }
}

TEST_F(VariantTest, CopyOfAnEmptyBlobGivesAnEmptyBlob)
{
    // The braces matter: with parentheses this line would declare a function named var instead of
    // a variant.
    zVariant var{zBlob()};
    zVariant copy(var);
    EXPECT_EQ(zVariant::Blob, copy.GetType());
    EXPECT_FALSE(copy.GetBlob().IsValid());
}

TEST_F(VariantTest, OwnedValuesLiveOnTheirHeapsAndGoBack)
{
    zVariant var;
    var.SetString("a text long enough for a heap block");
    // Taken while the variant holds its string. The checks compare differences, so other live
    // strings do not disturb them.
    int strings = zString::GetObjectHeap()->GetAllocCount();
    var.SetBlob(Bytes("bytes"));
    EXPECT_EQ(strings - 1, zString::GetObjectHeap()->GetAllocCount());
    int blobs = zBlob::GetObjectHeap()->GetAllocCount();
    // A blob with content uses two heaps, one for the object and one for its bytes; replacing it
    // must lower both counts by one.
    int blobBytes = zBlob::GetBufferHeap()->GetAllocCount();
    var.SetGuid(zGuid());
    EXPECT_EQ(blobs - 1, zBlob::GetObjectHeap()->GetAllocCount());
    EXPECT_EQ(blobBytes - 1, zBlob::GetBufferHeap()->GetAllocCount());
    int guids = zGuid::GetObjectHeap()->GetAllocCount();
    // Delete gives the held guid back to its heap and leaves the variant Void, ready to be set
    // again.
    var.Delete();
    EXPECT_EQ(zVariant::Void, var.GetType());
    EXPECT_EQ(guids - 1, zGuid::GetObjectHeap()->GetAllocCount());
}

TEST_F(VariantTest, ToStringWritesEachTypeInItsForm)
{
    zVariant integer;
    integer.SetInt(-3);
    zVariant half;
    half.SetFloat(0.5f);
    zVariant yes;
    yes.SetBool(true);
    zVariant no;
    no.SetBool(false);
    struct Row
    {
        // Points at the variants declared above, which have to live as long as the table.
        const zVariant* var;
        const char* text;
    } rows[] = {
        {&integer, "-3"},
        {&half, "0.500000"},
        {&yes, "true"},
        {&no, "false"},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(zString(row.text), row.var->ToString());
    }
    EXPECT_EQ(zString("1.000000,2.000000,3.000000"), zVariant(vector3(1, 2, 3)).ToString());
    EXPECT_EQ(zString("1.000000,2.000000,3.000000,4.000000"), zVariant(vector4(1, 2, 3, 4)).ToString());
    EXPECT_EQ(zString("as it is"), zVariant("as it is").ToString());
    EXPECT_EQ(zString("00112233-4455-6677-8899-aabbccddeeff"),
              zVariant(zGuid::FromString("00112233-4455-6677-8899-aabbccddeeff")).ToString());

    // the identity: 1 at positions 1, 6, 11 and 16, joined by a comma and one blank
    zString text = zVariant(matrix44()).ToString();
    zArray<zString> values = text.Tokenize(", ");
    ASSERT_EQ(16, values.Size());
    for (int i = 0; i < 16; i++)
    {
        SCOPED_TRACE(i);
        // Counted from zero with four values to a row, the diagonal falls on 0, 5, 10 and 15, the
        // multiples of 5.
        EXPECT_EQ(zString((0 == i % 5) ? "1.000000" : "0.000000"), values[i]);
    }
    // Joining the pieces again and comparing the whole text pins the exact separator, and that
    // nothing stands before the first value or after the last.
    EXPECT_EQ(zString::Concatenate(values, ", "), text);
}

TEST(VariantDeathTest, VoidAndBlobHaveNoText)
{
    // Neither type is given an empty text as a substitute; asking for one stops the program.
    EXPECT_ENGINE_DEATH(zVariant().ToString(), "zVariant: Void can't be converted to String!");
    EXPECT_ENGINE_DEATH(zVariant(Bytes("x")).ToString(), "zVariant: Blob can't be converted to String!");
}

TEST(VariantDeathTest, EachGetterAssertsItsType)
{
    zVariant var;
    // An Int variant serves for every getter but GetInt, which needs a variant of another type and
    // is tried on the string below.
    var.SetInt(1);
    EXPECT_ENGINE_DEATH(var.GetFloat(), testenv::AssertionRegex("Float == this->type", "util/zvariant.h"));
    EXPECT_ENGINE_DEATH(var.GetBool(), testenv::AssertionRegex("Bool == this->type", "util/zvariant.h"));
    EXPECT_ENGINE_DEATH(var.GetVector3(), testenv::AssertionRegex("Vector3 == this->type", "util/zvariant.h"));
    EXPECT_ENGINE_DEATH(var.GetVector4(), testenv::AssertionRegex("Vector4 == this->type", "util/zvariant.h"));
    EXPECT_ENGINE_DEATH(var.GetString(), testenv::AssertionRegex("String == this->type", "util/zvariant.h"));
    EXPECT_ENGINE_DEATH(var.GetMatrix44(), testenv::AssertionRegex("Matrix44 == this->type", "util/zvariant.h"));
    EXPECT_ENGINE_DEATH(var.GetBlob(), testenv::AssertionRegex("Blob == this->type", "util/zvariant.h"));
    EXPECT_ENGINE_DEATH(var.GetGuid(), testenv::AssertionRegex("Guid == this->type", "util/zvariant.h"));
    zVariant text("x");
    EXPECT_ENGINE_DEATH(text.GetInt(), testenv::AssertionRegex("Int == this->type", "util/zvariant.h"));
}

TEST(VariantDeathTest, CopyIntoAVariantThatHoldsAValueIsFatal)
{
    zVariant target("held");
    zVariant source("new");
    // Copy demands a Void target. Assignment has no such limit, as CopiesOwnTheirValues assigns to
    // a variant that holds "old".
    EXPECT_ENGINE_DEATH(target.Copy(source), testenv::AssertionRegex("Void == this->type", "util/zvariant.cc"));
}
