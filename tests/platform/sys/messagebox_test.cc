/*
 * Checks the text a message box leaves on standard error when there is no display, and that
 * minimising the main window calls the registered callback only while one is set.
 */
#include "platform/sys/messagebox.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
int minimizeCalls = 0;
void CountMinimize()
{
    minimizeCalls++;
}
}

TEST(MessageBoxTest, WithoutADisplayTheBoxGoesToStandardError)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    testing::internal::CaptureStderr();
    platform::ShowMessageBox("Brinholt", "the disk is full", platform::MessageBoxIcon::Error);
    platform::ShowMessageBox("Brinholt", "saved\n", platform::MessageBoxIcon::Information);
    // Each message ends in exactly one line end, whether or not its text brought one.
    EXPECT_EQ("Brinholt: the disk is full\nBrinholt: saved\n", testing::internal::GetCapturedStderr());
}

TEST(MessageBoxTest, TheMainWindowIsMinimisedOnlyWhileAMinimizerIsSet)
{
    minimizeCalls = 0;
    platform::MinimizeMainWindow();
    EXPECT_EQ(0, minimizeCalls);
    platform::SetMainWindowMinimizer(CountMinimize);
    platform::MinimizeMainWindow();
    EXPECT_EQ(1, minimizeCalls);
    // A null callback unregisters the counter, so the count stays at 1.
    platform::SetMainWindowMinimizer(nullptr);
    platform::MinimizeMainWindow();
    EXPECT_EQ(1, minimizeCalls);
}
