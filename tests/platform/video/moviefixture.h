#pragma once
// Small movie files made in code with FFmpeg's encoders, for the movie layer's and the
// video server's tests.
#include <string>

namespace videotest
{
struct MovieClip
{
    int width = 64;
    int height = 48;
    int fps = 25;
    int frames = 10;
    const char* container = "avi";   // "avi" or "mpeg"
    bool withSound = false;          // adds a silent MP2 track
};

// Writes the movie to path; false when FFmpeg cannot make it. Frame n is flat grey with
// luma 16 + 8 n (full chroma 128), so a decoded picture tells its frame number.
bool WriteMovie(const std::string& path, const MovieClip& clip);
// The frame number a grey picture's blue (= green = red) byte stands for, nearest.
int FrameOfGrey(int grey);
}
