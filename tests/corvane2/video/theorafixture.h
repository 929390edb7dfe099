#pragma once
// Ogg Theora files made in code with libtheoraenc, for the player's tests and benchmark.
#include <cstdint>
#include <functional>
#include <string>

namespace videotest
{
struct TheoraClip
{
    int picWidth = 32;     // any size; the coded frame is rounded up to whole 16x16 blocks
    int picHeight = 32;
    int picX = 0;          // the picture's place in the coded frame, from the top left
    int picY = 0;
    int fpsNum = 25;
    int fpsDen = 1;
    int frames = 10;
    int keyframeEvery = 64;
    // fills frame n: luma at (x, y) of the picture, chroma at (x/2, y/2); default: flat grey
    // whose luma tells the frame (16 + 8 n), chroma 128
    std::function<void(int n, int x, int y, uint8_t& yv, uint8_t& uv, uint8_t& vv)> pixel;
};

// The whole file's bytes (4:2:0, best quality).
std::string EncodeTheora(const TheoraClip& clip);
// The frame number a default-filled frame's luma stands for (rounded to the nearest).
int FrameOfLuma(int luma);
}
