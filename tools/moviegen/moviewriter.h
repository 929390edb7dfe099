#pragma once
// Small movie files made in code: Ogg Theora (with a Vorbis sound track) through libtheoraenc
// and libvorbisenc, and AVI or MPEG (with an MP2 sound track) through FFmpeg's encoders. The
// sample movie generator writes the sample's movies with it, and tests make their fixtures.
#include <cstdint>
#include <functional>
#include <string>

namespace moviewriter
{
// the colour of one pixel of frame n: luma at (x, y) of the picture, chroma at (x/2, y/2)
using PixelFunction = std::function<void(int n, int x, int y, uint8_t& yv, uint8_t& uv, uint8_t& vv)>;
// the sound track's sample value (-32767 to 32767, the same on both channels) at a time in seconds
using SoundFunction = std::function<double(double seconds)>;

struct MovieSpec
{
    int width = 32;   // the picture; Theora codes it in whole 16x16 blocks around it
    int height = 32;
    int picX = 0;     // Theora only: the picture's place in the coded frame, from the top left
    int picY = 0;
    int fpsNum = 25;
    int fpsDen = 1;
    int frames = 10;
    int keyframeEvery = 64;
    // default: flat grey whose luma tells the frame (16 + 8 n), chroma 128
    PixelFunction pixel;

    bool withSound = false;     // a stereo sound track at 44100 Hz
    int toneHz = 0;             // its sine tone (0: silence), unless sound is set
    int toneAmplitude = 8000;   // the tone's peak sample value
    SoundFunction sound;        // the track itself, in place of the tone
    double soundSeconds = -1.0; // the track's length (below 0: as long as the picture)
};

// The bytes of an Ogg file: the Theora stream (4:2:0, best quality) and, with sound, a Vorbis
// stream, their pages interleaved by time.
std::string EncodeOgg(const MovieSpec& spec);

// Writes an "avi" (MPEG-4 part 2) or "mpeg" (MPEG-1) movie with an MP2 sound track to path;
// false when FFmpeg cannot make it. The picture's size must be even.
bool WriteFFmpegMovie(const std::string& path, const char* container, const MovieSpec& spec);
}
