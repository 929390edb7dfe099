/*
 * Puts a mode and a frame's flags on a mapping by hand and asks IsActive, with no server and no
 * events involved. The first test walks a table of mode and flag pairs. The second leaves the
 * state invalidated, where the same question ends the process instead of being answered.
 */
#include "input/zinputmapping.h"

#include <gtest/gtest.h>

#include "support/testenv.h"

namespace
{
struct Row
{
    int mode;
    int flags;
    bool active;
};

TEST(zInputMapping, IsActiveWhenTheFramesFlagsShareABitWithTheMode)
{
    const Row rows[] = {
        {zInputMapping::ModePressed, zInputMapping::Held, true},
        {zInputMapping::ModePressed, zInputMapping::Held | zInputMapping::WentDown, true},
        {zInputMapping::ModePressed, zInputMapping::WentUp, false},
        {zInputMapping::ModeDown, zInputMapping::Held, false},
        {zInputMapping::ModeDown, zInputMapping::Held | zInputMapping::WentDown, true},
        {zInputMapping::ModeUp, zInputMapping::WentUp, true},
        {zInputMapping::ModeUp, zInputMapping::WentDown, false},
        {zInputMapping::ModeNone, zInputMapping::Held | zInputMapping::WentDown | zInputMapping::WentUp, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << ", flags " << row.flags);
        zInputMapping m;
        m.SetMode(row.mode);
        m.SetFlags(row.flags);
        EXPECT_EQ(row.active, m.IsActive());
    }
}

TEST(zInputMappingDeathTest, AskingDuringTheFrameUpdateIsFatal)
{
    zInputMapping m;
    m.SetMode(zInputMapping::ModeDown);
    m.SetFlags(zInputMapping::WentDown);
    // Mode and flags above match, so the answer would be true; only the invalidated state stops
    // the call.
    m.InvalidateState();
    EXPECT_ENGINE_DEATH(m.IsActive(), "expression: this->state_valid");
}
}
