#pragma once
// Small movie files made in code with FFmpeg's encoders, for the movie layer's and the
// video server's tests.
#include <cstdint>
#include <string>
#include <vector>

namespace videotest
{
struct MovieClip
{
    int width = 64;
    int height = 48;
    int fps = 25;
    int frames = 10;
    const char* container = "avi";   // "avi" or "mpeg"
    bool withSound = false;          // adds an MP2 track at 44100 Hz, stereo
    int toneHz = 0;                  // the track's sine tone (0: silence)
    int toneAmplitude = 8000;        // its peak sample value
    double soundSeconds = -1.0;      // the track's length (below 0: as long as the picture)
};

// Writes the movie to path; false when FFmpeg cannot make it. Frame n is flat grey with
// luma 16 + 8 n (full chroma 128), so a decoded picture tells its frame number.
bool WriteMovie(const std::string& path, const MovieClip& clip);
// Writes the movie as name into a new temporary folder and gives its path; a movie that
// cannot be made fails the running test.
std::string MakeMovie(const std::string& name, const MovieClip& clip);
// The frame number a grey picture's blue (= green = red) byte stands for, nearest.
int FrameOfGrey(int grey);
// How many cycles of a tone the left channel of interleaved stereo samples holds: rises
// through +threshold after a fall below -threshold (the encoders' near-silent start and
// their rounding do not count).
int ToneCycles(const std::vector<int16_t>& stereo, int threshold);
// Overwrites the payload of every sound chunk ("01wb") of an AVI file's bytes with noise,
// leaving the picture's chunks and every size field alone; how many chunks it changed.
int ScrambleAviSound(std::string& bytes);
}
