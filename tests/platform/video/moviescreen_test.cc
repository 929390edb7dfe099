/*
 * Shows a tiny four-colour picture in a window through MovieScreen and reads the pixels back to
 * check placement, scaling, channel order and the black surround. The screen lives in an inner
 * scope: the cursor must be hidden during its life and back after it, and the window must outlast
 * it.
 */
#include "platform/video/moviescreen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/window/window.h"

namespace
{
using platform::video::MovieScreen;

TEST(MovieScreen, DrawsThePictureIntoItsRectangleOnBlack)
{
    platform::Window* window = platform::CreateMainWindow("movie screen test");
    ASSERT_NE(nullptr, window);
    platform::PlaceWindow(window, 0, 0, 64, 48, false);
    {
        auto screen = MovieScreen::Create(platform::WindowToHandle(window));
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(SDL_DISABLE, SDL_ShowCursor(SDL_QUERY)) << "no cursor over a movie";
        // a 2x2 picture: blue, green / red, white (B, G, R, A bytes)
        const uint8_t picture[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        // The rectangle covers x 16 to 47 and y 8 to 39, so a source pixel becomes a 16 by 16
        // block; the coloured points read below lie near its corners, away from the seams at 32
        // and 24.
        screen->Show(picture, 2, 2, 16, 8, 32, 32);
        std::vector<uint8_t> pixels;
        int w = 0;
        int h = 0;
        ASSERT_TRUE(screen->ReadBack(pixels, w, h));
        ASSERT_EQ(64, w);
        ASSERT_EQ(48, h);
        auto at = [&](int x, int y) {
            // Read-back pixels start with red, while the picture's bytes start with blue.
            const uint8_t* p = &pixels[size_t((y * w + x) * 4)];
            return std::vector<int>{p[0], p[1], p[2]};
        };
        EXPECT_EQ((std::vector<int>{0, 0, 0}), at(2, 2)) << "outside the rectangle";
        EXPECT_EQ((std::vector<int>{0, 0, 0}), at(60, 44));
        EXPECT_EQ((std::vector<int>{0, 0, 255}), at(18, 10)) << "top left: blue";
        EXPECT_EQ((std::vector<int>{0, 255, 0}), at(45, 10)) << "top right: green";
        EXPECT_EQ((std::vector<int>{255, 0, 0}), at(18, 37)) << "bottom left: red";
        EXPECT_EQ((std::vector<int>{255, 255, 255}), at(45, 37));
    }
    EXPECT_EQ(SDL_ENABLE, SDL_ShowCursor(SDL_QUERY)) << "the cursor comes back";
    platform::DestroyMainWindow(window);
}
}
