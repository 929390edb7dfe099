/*
 * Checks that Open and Close of the base log handler must alternate, beginning with Open, and that
 * a call out of turn stops the program.
 */
#include "kernel/zloghandler.h"

#include <gtest/gtest.h>

#include "support/testenv.h"

TEST(LogHandlerTest, OpenAndCloseTrackTheOpenState)
{
    zLogHandler handler;
    EXPECT_FALSE(handler.IsOpen());
    EXPECT_TRUE(handler.Open());
    EXPECT_TRUE(handler.IsOpen());
    handler.Close();
    EXPECT_FALSE(handler.IsOpen());
    EXPECT_EQ(nullptr, handler.GetLineBuffer());
}

TEST(LogHandlerTest, OpeningTwiceIsFatal)
{
    zLogHandler handler;
    handler.Open();
    EXPECT_ENGINE_DEATH(handler.Open(), "expression: !this->isOpen\nfile: kernel/zloghandler.cc\n");
    // The second Open ran in a child process, so here the handler is open just once.
    handler.Close();
}

TEST(LogHandlerTest, ClosingAClosedHandlerIsFatal)
{
    zLogHandler handler;
    EXPECT_ENGINE_DEATH(handler.Close(), "expression: this->isOpen\n");
}
