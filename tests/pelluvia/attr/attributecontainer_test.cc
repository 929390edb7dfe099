/*
 * Checks the container that keeps one attribute per id. SetAttr() adds an entry or replaces the
 * value of the one already there, and a replacement must keep the value type. HasAttr() is the
 * query that accepts a missing or invalid id, while GetAttr() stops the program on both, so
 * callers that are unsure have to ask first.
 */
#include "attr/attributecontainer.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Attr;

namespace
{
TEST(AttributeContainerTest, SetAttrTwiceKeepsOneEntryWithTheSecondValue)
{
    AttributeContainer container;
    container.SetAttr(Attribute(Attr::CurrentLevel, "cottage"));
    container.SetAttr(Attribute(Attr::CurrentLevel, "garden"));
    // The size shows that the second value replaced the first and was not stored beside it.
    EXPECT_EQ(1, container.GetAttrs().Size());
    EXPECT_STREQ("garden", container.GetAttr(Attr::CurrentLevel).GetString().Get());
}

TEST(AttributeContainerTest, HoldsOneValuePerIdWhateverTheOrderOfSetting)
{
    // Time is set first and again last, with two other ids between: four calls, three entries, and
    // the value read back is 3.0.
    AttributeContainer container;
    container.SetAttr(Attribute(Attr::Time, 2.0f));
    container.SetAttr(Attribute(Attr::Name, "Tobin"));
    container.SetAttr(Attribute(Attr::Moving, true));
    container.SetAttr(Attribute(Attr::Time, 3.0f));
    ASSERT_EQ(3, container.GetAttrs().Size());
    EXPECT_FLOAT_EQ(3.0f, container.GetAttr(Attr::Time).GetFloat());
    EXPECT_TRUE(container.GetAttr(Attr::Moving).GetBool());
    // every pair's key is its attribute's own id; the order is by address and means nothing
    for (int i = 0; i < container.GetAttrs().Size(); i++)
    {
        EXPECT_TRUE(container.GetAttrs().KeyAtIndex(i) == container.GetAttrs().ValueAtIndex(i).GetAttrId());
    }
}

TEST(AttributeContainerTest, HasAttrIsFalseForMissingAndInvalidIdsAndAfterClear)
{
    AttributeContainer container;
    EXPECT_FALSE(container.HasAttr(Attr::Name));
    // An id made without a definition is answered with false, both in an empty container and in a
    // filled one.
    EXPECT_FALSE(container.HasAttr(AttrId()));
    container.SetAttr(Attribute(Attr::Name, "Tobin"));
    EXPECT_TRUE(container.HasAttr(Attr::Name));
    EXPECT_FALSE(container.HasAttr(AttrId()));
    container.Clear();
    EXPECT_FALSE(container.HasAttr(Attr::Name));
    EXPECT_EQ(0, container.GetAttrs().Size());
}

TEST(AttributeContainerDeathTest, AMissingAttributeIsFatalNamingIt)
{
    AttributeContainer container;
    EXPECT_ENGINE_DEATH(container.GetAttr(Attr::CurrentLevel),
                        testenv::EscapeRegex("Attr::AttributeContainer::GetAttr(): attr 'CurrentLevel' not found!"));
    // An invalid id has no name to report, so it is caught by an assertion before the lookup
    // message could be built.
    EXPECT_ENGINE_DEATH(container.GetAttr(AttrId()),
                        testenv::AssertionRegex("attrId.IsValid()", "attr/attributecontainer.cc"));
}

TEST(AttributeContainerDeathTest, AValueOfAnotherTypeIsFatalAndTheStoredValueStays)
{
    AttributeContainer container;
    container.SetAttr(Attribute(Attr::CurrentLevel, "cottage"));
    // an attribute of the same id whose value has another type
    Attribute wrong(Attr::CurrentLevel, 5);
    // The id is already present, so the call goes on to the stored attribute's SetValue(), and it
    // is that function's type check that fires.
    EXPECT_ENGINE_DEATH(container.SetAttr(wrong),
                        testenv::AssertionRegex("this->GetValueType() == val.GetType()", "attr/attribute.h"));
    EXPECT_STREQ("cottage", container.GetAttr(Attr::CurrentLevel).GetString().Get());
}
}
