/*
 * Checks the rules of an argument value: it starts as Void, the first setter fixes its type, and
 * from then on only setters and getters of that type are allowed until Delete makes it Void again.
 * Texts, lists and matrices are held as copies or owned storage, so several tests compare
 * addresses as well as values. The last two tests go through the mismatches, each of which ends
 * the process with an assertion that names the expected type.
 */
#include "kernel/zarg.h"

#include <cstring>

#include <gtest/gtest.h>

#include "support/enginedeath.h"
#include "support/testenv.h"

TEST(ArgTest, AFreshArgumentIsVoid)
{
    zArg arg;
    EXPECT_EQ(zArg::Void, arg.GetType());
}

TEST(ArgTest, TypeCodesAreTheArgumentsOwn)
{
    // The numbers are pinned one by one, so inserting a type in the middle of the enumeration
    // fails here.
    EXPECT_EQ(0, zArg::Void);
    EXPECT_EQ(1, zArg::Int);
    EXPECT_EQ(2, zArg::Float);
    EXPECT_EQ(3, zArg::String);
    EXPECT_EQ(4, zArg::Bool);
    EXPECT_EQ(5, zArg::Object);
    EXPECT_EQ(6, zArg::List);
    EXPECT_EQ(7, zArg::Float4);
    EXPECT_EQ(8, zArg::Matrix44);
}

TEST(ArgTest, EachSetterStoresItsTypeAndValue)
{
    // Each value needs an argument of its own, because a setter of another type on an argument
    // that is already set is fatal.
    zArg i, f, b, o, f4, m;
    int object = 0;
    i.SetI(-7);
    f.SetF(2.5f);
    b.SetB(true);
    o.SetO(&object);
    f4.SetF4(vector4(1.0f, 2.0f, 3.0f, 4.0f));
    matrix44 matrix;
    matrix.set_translation(vector3(5.0f, 6.0f, 7.0f));
    m.SetM44(matrix);

    EXPECT_EQ(-7, i.GetI());
    EXPECT_EQ(2.5f, f.GetF());
    EXPECT_TRUE(b.GetB());
    EXPECT_EQ(&object, o.GetO());
    EXPECT_EQ(vector4(1.0f, 2.0f, 3.0f, 4.0f), f4.GetF4());
    EXPECT_EQ(matrix, m.GetM44());
}

TEST(ArgTest, ASetterOfTheSameTypeOverwritesTheValue)
{
    zArg arg;
    arg.SetS("first");
    // The second call is legal because the type is still String; the old text gives way to the new
    // one without a Delete in between.
    arg.SetS("second");
    EXPECT_STREQ("second", arg.GetS());
    zArg m;
    m.SetM44(matrix44());
    matrix44 moved;
    moved.translate(vector3(1.0f, 0.0f, 0.0f));
    m.SetM44(moved);
    EXPECT_EQ(moved, m.GetM44());
}

TEST(ArgTest, SetSDuplicatesTheText)
{
    char text[] = "level";
    zArg arg;
    arg.SetS(text);
    // Changing the caller's buffer after the call shows that the argument keeps its own text.
    text[0] = 'b';
    EXPECT_STREQ("level", arg.GetS());
    EXPECT_NE(text, arg.GetS());
}

TEST(ArgTest, SetSWithANullTextGivesAStringWithoutText)
{
    zArg arg;
    arg.SetS(nullptr);
    EXPECT_EQ(zArg::String, arg.GetType());
    // A String argument may have no text at all, so code that reads one has to expect a null
    // pointer.
    EXPECT_EQ(nullptr, arg.GetS());
    arg.Delete();
    EXPECT_EQ(zArg::Void, arg.GetType());
}

TEST(ArgTest, SetLTakesTheArrayAndANullArrayGivesLengthZero)
{
    zArg* elements = new zArg[2];
    elements[0].SetI(1);
    elements[1].SetS("two");
    zArg list;
    // The list keeps this very array, as the pointer comparison below shows, and owns it from here
    // on. That is why the array comes from new[] and the test never deletes it.
    list.SetL(elements, 2);
    zArg* got = nullptr;
    EXPECT_EQ(2, list.GetL(got));
    EXPECT_EQ(elements, got);
    EXPECT_STREQ("two", got[1].GetS());

    zArg empty;
    // The length 5 is ignored when there is no array, so a reader that loops over the returned
    // length never touches the null pointer.
    empty.SetL(nullptr, 5);
    EXPECT_EQ(zArg::List, empty.GetType());
    EXPECT_EQ(0, empty.GetL(got));
    EXPECT_EQ(nullptr, got);
}

TEST(ArgTest, SetTypeGivesEachSignatureLetterItsTypeWithAnEmptyValue)
{
    zArg b, f, i, l, o, s;
    b.SetType('b');
    f.SetType('f');
    i.SetType('i');
    l.SetType('l');
    o.SetType('o');
    s.SetType('s');
    EXPECT_FALSE(b.GetB());
    EXPECT_EQ(0.0f, f.GetF());
    EXPECT_EQ(0, i.GetI());
    zArg* list = &b;  // a non-null start shows GetL writes it
    EXPECT_EQ(0, l.GetL(list));
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(nullptr, o.GetO());
    EXPECT_EQ(zArg::String, s.GetType());
    EXPECT_EQ(nullptr, s.GetS());
}

TEST(ArgTest, SetTypeWithAnotherLetterLeavesTheArgumentUntouched)
{
    // The letter v, which signatures use for no argument, is among those that set nothing. Both a
    // fresh argument and one holding 42 have to come through unchanged.
    for (char letter : {'v', 'x', 'I', '\0'})
    {
        SCOPED_TRACE(letter);
        zArg fresh;
        fresh.SetType(letter);
        EXPECT_EQ(zArg::Void, fresh.GetType());
        zArg set;
        set.SetI(42);
        set.SetType(letter);
        EXPECT_EQ(42, set.GetI());
    }
}

TEST(ArgTest, DeleteMakesAnyArgumentVoidAgain)
{
    zArg arg;
    arg.SetM44(matrix44());
    arg.Delete();
    EXPECT_EQ(zArg::Void, arg.GetType());
    // An Int setter is fatal on a matrix argument, so this call works only because Delete reset
    // the type first.
    arg.SetI(3);
    EXPECT_EQ(3, arg.GetI());
}

TEST(ArgTest, CopyingDuplicatesTextsListsAndMatrices)
{
    zArg* elements = new zArg[3];
    elements[0].SetS("inner");
    elements[1].SetF(1.5f);
    // A list inside the list checks that copying goes down through all levels. A copy that shared
    // the inner array would have two owners for it.
    zArg* nested = new zArg[1];
    nested[0].SetS("deep");
    elements[2].SetL(nested, 1);
    zArg source;
    source.SetL(elements, 3);

    zArg copy(source);
    zArg* copied = nullptr;
    ASSERT_EQ(3, copy.GetL(copied));
    EXPECT_NE(elements, copied);
    EXPECT_STREQ("inner", copied[0].GetS());
    EXPECT_NE(elements[0].GetS(), copied[0].GetS());
    EXPECT_EQ(1.5f, copied[1].GetF());
    zArg* deep = nullptr;
    ASSERT_EQ(1, copied[2].GetL(deep));
    EXPECT_STREQ("deep", deep[0].GetS());
    EXPECT_NE(nested, deep);

    zArg m;
    m.SetM44(matrix44());
    zArg mcopy;
    mcopy = m;
    // Equal contents at different addresses: assignment gives the target a matrix of its own, as
    // the copy constructor does for texts and lists above.
    EXPECT_NE(&m.GetM44(), &mcopy.GetM44());
    EXPECT_EQ(m.GetM44(), mcopy.GetM44());
}

TEST(ArgTest, AssignmentReplacesAValueOfAnotherType)
{
    zArg text;
    text.SetS("gone");
    zArg number;
    number.SetI(9);
    // Assignment may change the type, unlike the setters: the String argument becomes an Int
    // without a Delete call.
    text = number;
    EXPECT_EQ(9, text.GetI());
    zArg& same = text;
    // Assigning an argument to itself has to keep its value, here the 9.
    text = same;
    EXPECT_EQ(9, text.GetI());
    zArg inlineValues;
    inlineValues.SetF4(vector4(1.0f, 2.0f, 3.0f, 4.0f));
    text = inlineValues;
    EXPECT_EQ(vector4(1.0f, 2.0f, 3.0f, 4.0f), text.GetF4());
}

TEST(ArgTest, ASetterOfAnotherTypeIsFatal)
{
    zArg arg;
    arg.SetI(1);
    EXPECT_ENGINE_DEATH(arg.SetF(1.0f),
                        testenv::AssertionRegex("(Void == this->type) || (Float == this->type)", "kernel/zarg.h"));
    EXPECT_ENGINE_DEATH(arg.SetS("x"),
                        testenv::AssertionRegex("(Void == this->type) || (String == this->type)", "kernel/zarg.h"));
    EXPECT_ENGINE_DEATH(arg.SetB(true),
                        testenv::AssertionRegex("(Void == this->type) || (Bool == this->type)", "kernel/zarg.h"));
    EXPECT_ENGINE_DEATH(arg.SetO(nullptr),
                        testenv::AssertionRegex("(Void == this->type) || (Object == this->type)", "kernel/zarg.h"));
    EXPECT_ENGINE_DEATH(arg.SetL(nullptr, 0),
                        testenv::AssertionRegex("(Void == this->type) || (List == this->type)", "kernel/zarg.h"));
    // SetI is allowed on the Int argument above, so its refusal needs an argument of another type.
    zArg f;
    f.SetF(1.0f);
    EXPECT_ENGINE_DEATH(f.SetI(1),
                        testenv::AssertionRegex("(Void == this->type) || (Int == this->type)", "kernel/zarg.h"));
}

TEST(ArgTest, AGetterOfAnotherTypeIsFatal)
{
    zArg arg;
    arg.SetS("text");
    EXPECT_ENGINE_DEATH(arg.GetI(), testenv::AssertionRegex("Int == this->type", "kernel/zarg.h"));
    EXPECT_ENGINE_DEATH(arg.GetF(), testenv::AssertionRegex("Float == this->type", "kernel/zarg.h"));
    EXPECT_ENGINE_DEATH(arg.GetB(), testenv::AssertionRegex("Bool == this->type", "kernel/zarg.h"));
    EXPECT_ENGINE_DEATH(arg.GetO(), testenv::AssertionRegex("Object == this->type", "kernel/zarg.h"));
    EXPECT_ENGINE_DEATH(arg.GetF4(), testenv::AssertionRegex("Float4 == this->type", "kernel/zarg.h"));
    // The String argument can't show GetS failing, so that check uses an Int.
    zArg number;
    number.SetI(1);
    EXPECT_ENGINE_DEATH(number.GetS(), testenv::AssertionRegex("String == this->type", "kernel/zarg.h"));
}
