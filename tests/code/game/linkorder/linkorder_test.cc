// Built twice, with the two classes' source files linked in either order: whichever file's
// static objects come first, the factory and the records end the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/factory.h"
#include "foundation/ptr.h"
#include "heron.h"

TEST(LinkOrder, EitherOrderGivesOneFactoryWithBothNamesOnceAndTheParentLinked)
{
    Foundation::Factory* factory = Foundation::Factory::Instance();
    std::vector<std::string> ours;
    const zArray<zString>& names = factory->GetClassNames();
    for (int i = 0; i < names.Size(); i++)
    {
        if (0 == std::string(names[i].Get()).rfind("LinkOrderTest::", 0))
        {
            ours.push_back(names[i].Get());
        }
    }
    ASSERT_EQ(2u, ours.size());
    EXPECT_EQ(&LinkOrderTest::Animal::RTTI, factory->FindClass("LinkOrderTest::Animal"));
    EXPECT_EQ(&LinkOrderTest::Heron::RTTI, factory->FindClass("LinkOrderTest::Heron"));
    EXPECT_EQ(&LinkOrderTest::Animal::RTTI, LinkOrderTest::Heron::RTTI.GetParent());
    EXPECT_STREQ("LinkOrderTest::Heron", LinkOrderTest::Heron::RTTI.GetName().Get());
    Ptr<Foundation::RefCounted> heron = factory->Create("LinkOrderTest::Heron");
    EXPECT_TRUE(heron->IsA(LinkOrderTest::Animal::RTTI));
    EXPECT_TRUE(heron->IsInstanceOf(LinkOrderTest::Heron::RTTI));
}
