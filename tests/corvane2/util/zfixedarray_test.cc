/*
 * Checks an array that is sized as a whole: a new size replaces all elements with fresh ones,
 * while setting the current size again leaves them alone. CountedElement shows that blocks are
 * built and destroyed in balance, and strings show that copies own their elements. An array
 * without a block has size 0, and the death tests pin which check stops a bad index and what it
 * prints.
 */
#include "util/zfixedarray.h"

#include <gtest/gtest.h>

#include <string>

#include "support/testenv.h"

namespace
{
// counts live instances, to see that blocks are built and destroyed whole
struct CountedElement
{
    static int live;
    CountedElement() : value(-1) { live++; }
    CountedElement(const CountedElement& o) : value(o.value) { live++; }
    // Assignment overwrites an instance that already exists, so the live count stays the same.
    CountedElement& operator=(const CountedElement& o) = default;
    ~CountedElement() { live--; }
    int value;
};
int CountedElement::live = 0;
}

TEST(zFixedArrayTest, ANewArrayHasNoElements)
{
    zFixedArray<int> a;
    EXPECT_EQ(0, a.Size());
    a.Fill(3);  // no block: nothing happens
    EXPECT_EQ(0, a.Size());
}

TEST(zFixedArrayTest, SettingTheSameSizeKeepsTheContentsAndAnotherSizeGivesFreshElements)
{
    {
        zFixedArray<CountedElement> a(3);
        EXPECT_EQ(3, a.Size());
        EXPECT_EQ(3, CountedElement::live);
        a[0].value = 10;
        a[2].value = 12;
        a.SetSize(3);
        EXPECT_EQ(10, a[0].value);
        EXPECT_EQ(12, a[2].value);
        // Growing from 3 to 5 carries nothing over: the 10 and 12 are gone and all five elements
        // read -1.
        a.SetSize(5);
        EXPECT_EQ(5, a.Size());
        EXPECT_EQ(5, CountedElement::live) << "the old block is destroyed whole";
        for (int i = 0; i < 5; i++)
        {
            EXPECT_EQ(-1, a[i].value) << "element " << i << " is a fresh default";
        }
        a.SetSize(2);
        EXPECT_EQ(2, CountedElement::live);
        EXPECT_EQ(-1, a[0].value);
        a.SetSize(0);
        EXPECT_EQ(0, a.Size());
        EXPECT_EQ(0, CountedElement::live);
        // A negative size counts as empty and does not stop the program.
        a.SetSize(-4);
        EXPECT_EQ(0, a.Size());
    }
    // The array has now been destroyed while empty, so its destructor must not take the count
    // below 0.
    EXPECT_EQ(0, CountedElement::live);
}

TEST(zFixedArrayTest, FillAssignsEveryElementAndDeleteEmpties)
{
    zFixedArray<std::string> a(4);
    a.Fill("x");
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ("x", a[i]);
    }
    a.Delete();
    EXPECT_EQ(0, a.Size());
}

TEST(zFixedArrayTest, CopiesAreDeepAndIndependent)
{
    zFixedArray<std::string> a(2);
    a[0] = "one";
    a[1] = "two";
    zFixedArray<std::string> b(a);
    // Starts with seven elements, so the assignment has to replace a larger block with one of two.
    zFixedArray<std::string> c(7);
    c = a;
    a[0] = "changed";
    EXPECT_EQ(2, b.Size());
    EXPECT_EQ("one", b[0]);
    EXPECT_EQ(2, c.Size());
    EXPECT_EQ("one", c[0]);
    EXPECT_EQ("two", c[1]);
    // Self-assignment: freeing the old block before copying from it would lose "two".
    c = c;
    EXPECT_EQ("two", c[1]);
    zFixedArray<std::string> empty;
    c = empty;
    EXPECT_EQ(0, c.Size());
}

TEST(zFixedArrayDeathTest, AnIndexOutsideTheArrayIsFatalWithIndexAndSize)
{
    // Valid indexes are 0 to 2, so -1 and 3 are the nearest ones outside. The brackets are escaped
    // because the text is a regular expression.
    EXPECT_ENGINE_DEATH(
        {
            zFixedArray<int> a(3);
            a[-1] = 0;
        },
        "^zFixedArray::operator\\[\\]: index out of bounds: -1, array size is 3$");
    EXPECT_ENGINE_DEATH(
        {
            zFixedArray<int> a(3);
            a[3] = 0;
        },
        "zFixedArray::operator\\[\\]: index out of bounds: 3, array size is 3");
}

TEST(zFixedArrayDeathTest, IndexingAnArrayWithoutABlockFailsTheBlockCheckFirst)
{
    // Index 0 is also out of range for size 0, so the expected text shows which of the two checks
    // comes first.
    EXPECT_ENGINE_DEATH(
        {
            zFixedArray<int> a;
            a[0] = 0;
        },
        "\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nexpression: this->elements\nfile: util/zfixedarray.h\n");
}
