// The game's lights: the name a light takes from its "_ID", and which names are on at the first
// start of a game.
#include "properties/location/veklightproperty.h"

#include <gtest/gtest.h>

namespace
{
using Properties::VekLightProperty;

TEST(VekLightPropertyTest, ALightIsNamedAfterTheLastPieceOfItsId)
{
    struct Case
    {
        const char* id;
        const char* name;
    };
    const Case cases[] = {
        {"a|b|c", "c"}, {"first_lamp", "first_lamp"}, {"cottage|first_daylight", "first_daylight"},
        {"a||b|", "b"}, {"", ""}, {"|", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(c.name, VekLightProperty::NameFromId(c.id).Get());
    }
}

TEST(VekLightPropertyTest, OnlyANameThatBeginsWithFirstIsOnAtTheFirstStart)
{
    struct Case
    {
        const char* name;
        bool on;
    };
    const Case cases[] = {
        {"first_x", true}, {"first_", true}, {"x_first_y", false}, {"First_x", false}, {"first", false}, {"", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.on, VekLightProperty::IsOnAtFirstStart(c.name));
    }
}
}
