// The main window under the x11 video driver and a real X server, started as xvfb-run starts
// one: it serves the program alone and resets when its last client leaves. The program probes
// the graphics device first and makes its window a moment later; the display must still take
// the window then.
#include "platform/sys/deviceprobe.h"
#include "platform/window/videosystem.h"
#include "platform/window/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "support/scopedenv.h"
#include "support/xserver.h"

namespace
{
// Before the probe kept its display connection, the server's reset between probe and window
// refused the window in about one round of eight: forty rounds let that fault pass once in some
// two hundred runs. (WindowLifetimeTest shows the hold itself, every time.)
const int Rounds = 40;

TEST(X11WindowTest, TheWindowIsMadeOnTheDisplayTheProbeFound)
{
    if (!testenv::XServer::Available())
    {
        GTEST_SKIP() << "Xvfb is not installed (tools/install-deps.sh installs it)";
    }
    ASSERT_EQ(0u, SDL_WasInit(SDL_INIT_VIDEO));
    testenv::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    for (int round = 0; round < Rounds; round++)
    {
        SCOPED_TRACE(round);
        // a server of each round's own: the last round's window was its last client
        testenv::XServer server;
        ASSERT_FALSE(server.Display().empty());
        testenv::ScopedEnv display("DISPLAY", server.Display());
        ASSERT_TRUE(platform::ProbeGraphicsDevice());
        platform::Window* window = platform::CreateMainWindow("Brinholt x11");
        ASSERT_NE(nullptr, window) << SDL_GetError();
        EXPECT_STREQ("x11", SDL_GetCurrentVideoDriver());
        platform::DestroyMainWindow(window);
        EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_VIDEO));
    }
}

// Without a display there is no window, and the reason is on standard error: the caller
// ends the start rather than waiting on anything.
TEST(X11WindowTest, NoDisplayMeansNoWindowAndItsReasonOnStandardError)
{
    testenv::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    // a display number no server here uses
    testenv::ScopedEnv display("DISPLAY", ":4095");
    testing::internal::CaptureStderr();
    platform::Window* window = platform::CreateMainWindow("Brinholt x11");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nullptr, window);
    EXPECT_NE(std::string::npos, errors.find("platform: cannot start the video system: the video driver 'x11' that "
                                             "SDL_VIDEODRIVER names does not start: x11 not available"))
        << errors;
    EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_VIDEO));
}

// Without SDL_VIDEODRIVER only a driver that shows windows on a screen starts: no display means no
// video system at all (SDL would fall back on its offscreen driver), and a display means x11.
// Set again, the variable decides again, whatever an earlier start chose.
TEST(X11WindowTest, WithoutADriverNamedOnlyADisplayServesAndOnceNamedTheDriverDecides)
{
    ASSERT_EQ(0u, SDL_WasInit(SDL_INIT_VIDEO));
    testenv::ScopedEnv wayland("WAYLAND_DISPLAY");
    std::string why;
    {
        testenv::ScopedEnv driver("SDL_VIDEODRIVER");
        testenv::ScopedEnv display("DISPLAY", ":4095");  // a display number no server here uses
        EXPECT_FALSE(platform::StartVideoSystem(why));
        EXPECT_EQ("the display ':4095' cannot be reached", why);
        EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_VIDEO));
    }
    {
        testenv::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
        ASSERT_TRUE(platform::StartVideoSystem(why)) << why;
        EXPECT_STREQ("offscreen", SDL_GetCurrentVideoDriver());
        EXPECT_FALSE(platform::VideoSystemShowsWindows());
        platform::StopVideoSystem();
    }
    if (!testenv::XServer::Available())
    {
        GTEST_SKIP() << "Xvfb is not installed (tools/install-deps.sh installs it)";
    }
    testenv::XServer server;
    ASSERT_FALSE(server.Display().empty());
    testenv::ScopedEnv display("DISPLAY", server.Display());
    testenv::ScopedEnv driver("SDL_VIDEODRIVER");
    ASSERT_TRUE(platform::StartVideoSystem(why)) << why;
    EXPECT_STREQ("x11", SDL_GetCurrentVideoDriver());
    EXPECT_TRUE(platform::VideoSystemShowsWindows());
    platform::StopVideoSystem();
    EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_VIDEO));
}
}
