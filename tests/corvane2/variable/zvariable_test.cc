/*
 * Checks zVariable, a value with a handle and a type tag, on its own and without a server or
 * context. The ZVariable tests build variables, copy, assign or clear them and read them back,
 * with attention to strings and matrices, which a variable must own separately from its copies.
 * The ZVariableDeathTest cases cover what stops the program: an accessor of another type, a null
 * text, a missing matrix and a copy of a Void variable.
 */
#include "variable/zvariable.h"

#include <cstring>

#include <gtest/gtest.h>

#include "support/testenv.h"

namespace
{
// Compares exactly, without a tolerance. That suits these tests, which store values and read them
// back without calculating.
bool SameVector(const vector4& a, const vector4& b)
{
    return (a.x == b.x) && (a.y == b.y) && (a.z == b.z) && (a.w == b.w);
}

TEST(ZVariable, ADefaultVariableIsVoidWithTheInvalidHandle)
{
    zVariable v;
    EXPECT_EQ(zVariable::InvalidHandle, v.GetHandle());
    // Pins the number behind InvalidHandle as well as the name; valid handles can then start at 0.
    EXPECT_EQ(-1, v.GetHandle());
    EXPECT_EQ(zVariable::Void, v.GetType());
}

TEST(ZVariable, TypeCodesAreTheVariablesOwn)
{
    // These codes are not those of zVariant: String is 4 here but 6 there, so a code of one class
    // must not be passed to the other.
    EXPECT_EQ(0, zVariable::Void);
    EXPECT_EQ(1, zVariable::Int);
    EXPECT_EQ(2, zVariable::Float);
    EXPECT_EQ(3, zVariable::Float4);
    EXPECT_EQ(4, zVariable::String);
    EXPECT_EQ(5, zVariable::Object);
    EXPECT_EQ(6, zVariable::Matrix);
    EXPECT_EQ(7, zVariable::Vector4);
}

TEST(ZVariable, EachConstructorGivesItsTypeHandleAndValue)
{
    int object = 0;
    matrix44 m;
    m.set_translation(vector3(1.0f, 2.0f, 3.0f));

    zVariable i(3, 42);
    zVariable f(4, 1.5f);
    zVariable s(5, "wind");
    // The cast to void* picks the object constructor; the variable keeps the address, not a copy
    // of the int.
    zVariable o(6, static_cast<void*>(&object));
    zVariable mat(7, m);
    // A vector4 can be a Float4 or a Vector4, so this constructor takes the type first, where the
    // others derive it from their argument.
    zVariable f4(zVariable::Float4, 8, vector4(1.0f, 0.0f, 0.0f, 0.5f));
    zVariable v4(zVariable::Vector4, 9, vector4(1.0f, 2.0f, 3.0f, 4.0f));

    EXPECT_EQ(zVariable::Int, i.GetType());
    EXPECT_EQ(3, i.GetHandle());
    EXPECT_EQ(42, i.GetInt());
    EXPECT_EQ(zVariable::Float, f.GetType());
    EXPECT_EQ(1.5f, f.GetFloat());
    EXPECT_EQ(zVariable::String, s.GetType());
    EXPECT_STREQ("wind", s.GetString());
    EXPECT_EQ(zVariable::Object, o.GetType());
    EXPECT_EQ(&object, o.GetObj());
    EXPECT_EQ(zVariable::Matrix, mat.GetType());
    EXPECT_TRUE(m == mat.GetMatrix());
    EXPECT_EQ(zVariable::Float4, f4.GetType());
    EXPECT_TRUE(SameVector(vector4(1.0f, 0.0f, 0.0f, 0.5f), f4.GetFloat4()));
    EXPECT_EQ(zVariable::Vector4, v4.GetType());
    EXPECT_TRUE(SameVector(vector4(1.0f, 2.0f, 3.0f, 4.0f), v4.GetVector4()));
}

TEST(ZVariable, AStringVariableOwnsACopyOfItsText)
{
    char text[] = "first";
    zVariable v(1, text);
    // Changing the source array after construction would show through if the variable had kept
    // only the pointer.
    text[0] = 'X';
    EXPECT_STREQ("first", v.GetString());
    EXPECT_NE(text, v.GetString());

    v.SetString("second");
    EXPECT_STREQ("second", v.GetString());
    // the variable's own text handed back in
    v.SetString(v.GetString());
    // Old and new text were the same pointer, so the setter must not release the old text before
    // it has copied the new one.
    EXPECT_STREQ("second", v.GetString());
}

TEST(ZVariable, CopyingAStringVariableDuplicatesTheText)
{
    zVariable a(1, "text");
    zVariable b(a);
    EXPECT_STREQ("text", b.GetString());
    EXPECT_NE(a.GetString(), b.GetString());
    a.SetString("changed");
    EXPECT_STREQ("text", b.GetString());

    // Built from type and handle alone, a String variable has no text yet. GetString gives null,
    // and a copy must carry that over without duplicating anything.
    zVariable empty(zVariable::String, 2);
    zVariable emptyCopy(empty);
    EXPECT_EQ(nullptr, emptyCopy.GetString());
}

TEST(ZVariable, CopyingAMatrixVariableGivesAnIndependentMatrix)
{
    matrix44 m;
    m.set_translation(vector3(5.0f, 6.0f, 7.0f));
    zVariable a(1, m);
    zVariable b;
    // Goes through assignment into a default variable, where the string test above uses the copy
    // constructor.
    b = a;
    EXPECT_NE(&a.GetMatrix(), &b.GetMatrix());
    EXPECT_TRUE(m == b.GetMatrix());

    // Clearing releases the matrix of a; b still reads its own, which a shared pointer would not
    // allow.
    a.Clear();
    EXPECT_EQ(zVariable::Void, a.GetType());
    EXPECT_TRUE(m == b.GetMatrix()) << "clearing one copy must leave the other intact";
}

TEST(ZVariable, AssignmentReplacesTheValueAndTypeOfTheTarget)
{
    // The target holds a string and the source an int, so the old text has to be released and the
    // type and handle taken over with the value.
    zVariable target(1, "old text");
    zVariable source(2, 7);
    target = source;
    EXPECT_EQ(zVariable::Int, target.GetType());
    EXPECT_EQ(2, target.GetHandle());
    EXPECT_EQ(7, target.GetInt());

    // Self-assignment must not clear the source before reading it.
    target = target;
    EXPECT_EQ(7, target.GetInt());
}

TEST(ZVariable, ClearResetsTheHandleAndType)
{
    zVariable v(5, "text");
    v.Clear();
    EXPECT_EQ(zVariable::InvalidHandle, v.GetHandle());
    EXPECT_EQ(zVariable::Void, v.GetType());
}

TEST(ZVariable, SettersChangeTheValueOfTheirOwnType)
{
    zVariable i(1, 0);
    i.SetInt(-3);
    EXPECT_EQ(-3, i.GetInt());
    zVariable f(1, 0.0f);
    f.SetFloat(2.5f);
    EXPECT_EQ(2.5f, f.GetFloat());
    zVariable f4(zVariable::Float4, 1, vector4());
    f4.SetFloat4(vector4(1, 2, 3, 4));
    EXPECT_TRUE(SameVector(vector4(1, 2, 3, 4), f4.GetFloat4()));
    zVariable v4(zVariable::Vector4, 1, vector4());
    v4.SetVector4(vector4(4, 3, 2, 1));
    EXPECT_TRUE(SameVector(vector4(4, 3, 2, 1), v4.GetVector4()));
    // Starts without a matrix, and reading it now would assert, so SetMatrix has to create the
    // matrix as well as fill it.
    zVariable mat(zVariable::Matrix, 1);
    matrix44 m;
    m.scale(vector3(2.0f, 2.0f, 2.0f));
    mat.SetMatrix(m);
    EXPECT_TRUE(m == mat.GetMatrix());
}

TEST(ZVariableDeathTest, AccessorsOfAnotherTypeStopTheProgram)
{
    struct Row
    {
        const char* what;
        // A lambda without captures converts to a function pointer, so each row builds its own
        // temporary variable when it is called.
        void (*call)();
        // The asserted expression names the type the accessor needs, not the type held. Float4 and
        // Vector4 both store a vector4 yet refuse each other's accessors.
        const char* message;
    } rows[] = {
        {"Vector4 on Float4", [] { zVariable(zVariable::Float4, 1, vector4()).SetVector4(vector4()); },
         "Vector4 == this->type"},
        {"Float4 of Float", [] { zVariable(1, 1.0f).GetFloat4(); }, "Float4 == this->type"},
        {"Float4 of Vector4", [] { zVariable(zVariable::Vector4, 1, vector4()).GetFloat4(); },
         "Float4 == this->type"},
        {"Int of Float", [] { zVariable(1, 1.0f).GetInt(); }, "Int == this->type"},
        {"Float of Int", [] { zVariable(1, 1).SetFloat(1.0f); }, "Float == this->type"},
        {"String of Int", [] { zVariable(1, 1).GetString(); }, "String == this->type"},
        {"Object of Int", [] { zVariable(1, 1).GetObj(); }, "Object == this->type"},
        {"Matrix of Int", [] { zVariable(1, 1).GetMatrix(); }, "Matrix == this->type"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_ENGINE_DEATH(row.call(), row.message);
    }
}

TEST(ZVariableDeathTest, ANullTextIsRefused)
{
    // The newline closes the expression, so a longer one that merely starts with "str" would not
    // match.
    EXPECT_ENGINE_DEATH(zVariable(zVariable::String, 1).SetString(nullptr), "expression: str\n");
}

TEST(ZVariableDeathTest, AMatrixVariableWithoutItsMatrixCannotBeRead)
{
    EXPECT_ENGINE_DEATH(zVariable(zVariable::Matrix, 1).GetMatrix(), "this->matrixVal");
}

TEST(ZVariableDeathTest, AVoidVariableIsNeverCopied)
{
    // Void is allowed as the target of an assignment, as in the matrix copy test, but not as the
    // source of a copy.
    EXPECT_ENGINE_DEATH(
        {
            zVariable v;
            zVariable copy(v);
        },
        "expression: false\n");
}
}
