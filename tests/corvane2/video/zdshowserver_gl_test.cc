/*
 * Plays movies onto a real window and checks where the picture lands, both by the rectangle the
 * video server reports and by pixels read back from its screen. The fixture hands the window to
 * the servers through the kernel variable at /sys/env/hwnd, then opens the video server on it. A
 * test writes a movie file, starts it, moves the clock and triggers the server, and then samples
 * single pixels.
 */
#include "video/zdshowserver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane2/video/videofixture.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zenv.h"
#include "kernel/ztimeserver.h"
#include "platform/video/moviefixture.h"
#include "platform/video/moviescreen.h"
#include "platform/window/window.h"

namespace
{
// The video server over a real (headless) window of 128 x 96 client pixels.
class DShowServerWindowTest : public videotest::VideoTest
{
protected:
    // The order matters: the window handle is stored before the graphics and video servers are
    // made, and the video server is opened last, when all it works with exists.
    void SetUp() override
    {
        VideoTest::SetUp();
        this->window = platform::CreateMainWindow("video test");
        ASSERT_NE(nullptr, this->window);
        platform::PlaceWindow(this->window, 0, 0, 128, 96, false);
        auto* hwnd = static_cast<zEnv*>(this->ks->New("zenv", "/sys/env/hwnd"));
        hwnd->SetHandle(platform::WindowToHandle(this->window));
        this->ks->New("zgfxserver2", "/sys/servers/gfx");
        this->video = static_cast<zDShowServer*>(this->ks->New("zdshowserver", "/sys/servers/video"));
        zTimeServer::Instance()->SetTime(0.0);
        this->video->Open();
    }
    // The window is destroyed last, after the servers that drew into it are gone.
    void TearDown() override
    {
        if (this->video)
        {
            this->video->Close();
            this->video->Release();
        }
        VideoTest::TearDown();
        if (this->window)
        {
            platform::DestroyMainWindow(this->window);
        }
    }

    // the grey level of a screen pixel
    int ScreenGrey(int x, int y)
    {
        std::vector<uint8_t> pixels;
        int w = 0;
        int h = 0;
        platform::video::MovieScreen* screen = this->video->GetMovieScreen();
        EXPECT_NE(nullptr, screen);
        if (!screen || !screen->ReadBack(pixels, w, h) || x >= w || y >= h)
        {
            // No grey level is negative, so a failed read fails both the checks for black and
            // those for a bright pixel.
            return -1;
        }
        return pixels[size_t((y * w + x) * 4)];
    }

    platform::Window* window = nullptr;
    zDShowServer* video = nullptr;
};

TEST_F(DShowServerWindowTest, AnUnscaledMovieShowsAtItsOwnSizeInTheMiddleOfTheWindow)
{
    videotest::MovieClip clip;  // 64 x 48
    const std::string path = this->dir + "/centre.avi";
    ASSERT_TRUE(videotest::WriteMovie(path, clip));
    ASSERT_TRUE(this->video->PlayFile(path.c_str()));
    // Centred in 128 x 96: (128 - 64) / 2 = 32 and (96 - 48) / 2 = 24.
    const zDShowServer::VideoRect& r = this->video->GetVideoRect();
    EXPECT_EQ(32, r.x);
    EXPECT_EQ(24, r.y);
    EXPECT_EQ(64, r.width);
    EXPECT_EQ(48, r.height);
    zTimeServer::Instance()->SetTime(0.21);
    this->video->Trigger();
    zTimeServer::Instance()->SetTime(0.42);
    this->video->Trigger();
    // The movie must still be running, since GetMoviePicture, read below, gives null once a movie
    // has ended.
    ASSERT_TRUE(this->video->IsPlaying());
    const int grey = this->ScreenGrey(64, 48);
    // Both greys are turned into frame numbers first, so small differences from drawing do not
    // matter as long as they mean the same frame.
    EXPECT_NEAR(videotest::FrameOfGrey(this->video->GetMoviePicture()[0]), videotest::FrameOfGrey(grey), 0);
    EXPECT_GT(grey, 20);
    EXPECT_EQ(0, this->ScreenGrey(10, 10)) << "black around the movie";
    // The movie covers columns 32 to 95 and rows 24 to 71; this point lies beyond its lower right
    // corner, the one before it beyond the upper left.
    EXPECT_EQ(0, this->ScreenGrey(100, 80));
}

TEST_F(DShowServerWindowTest, AScaledMovieFillsTheWindow)
{
    videotest::MovieClip clip;
    const std::string path = this->dir + "/fill.avi";
    ASSERT_TRUE(videotest::WriteMovie(path, clip));
    // Set before PlayFile, as the rectangle is read straight after it.
    this->video->SetEnableScaling(true);
    ASSERT_TRUE(this->video->PlayFile(path.c_str()));
    const zDShowServer::VideoRect& r = this->video->GetVideoRect();
    EXPECT_EQ(0, r.x);
    EXPECT_EQ(0, r.y);
    EXPECT_EQ(128, r.width);
    EXPECT_EQ(96, r.height);
    zTimeServer::Instance()->SetTime(0.3);
    this->video->Trigger();
    zTimeServer::Instance()->SetTime(0.51);
    this->video->Trigger();
    // Two points near opposite corners, both outside the rectangle an unscaled movie would cover.
    EXPECT_GT(this->ScreenGrey(2, 2), 20);
    EXPECT_GT(this->ScreenGrey(125, 93), 20);
}
}
