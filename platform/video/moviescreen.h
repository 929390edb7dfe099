#pragma once
//------------------------------------------------------------------------------
//  The movie screen: shows a movie's pictures on the engine's window while the
//  graphics device stands aside (its dialog-box mode).
//
//  It draws with a GL context of its own on the window's drawable and puts
//  back whatever context was current before, so the graphics device's context
//  and objects are never touched. The mouse cursor is hidden while a screen
//  exists. Main thread only.
//------------------------------------------------------------------------------
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::video
{
class MovieScreen
{
public:
    // a screen on the window of that handle (platform::WindowToHandle); null when there
    // is no such window or no GL context can be made on it
    static std::unique_ptr<MovieScreen> Create(uint64_t windowHandle);
    // shows the cursor again
    ~MovieScreen();

    // draws picture (B, G, R, A bytes, width x height, rows directly one after the other)
    // stretched into the rectangle x, y, w, h (client pixels from the top left), black
    // everywhere else, and presents the window
    void Show(const uint8_t* picture, int width, int height, int x, int y, int w, int h);
    // the window's pixels as last shown (R, G, B, A, rows from the top), for tests
    bool ReadBack(std::vector<uint8_t>& pixels, int& width, int& height);

    struct Data;

private:
    explicit MovieScreen(Data* d);
    std::unique_ptr<Data> data;
};
}
