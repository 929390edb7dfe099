/*
 * Makes movies for tests and measures what comes back from decoding them. A MovieClip goes through
 * WriteMovie to the movie writer, and MakeMovie adds a temporary folder and a test failure.
 * FrameOfGrey and ToneCycles turn decoded pixels and samples into numbers a test can compare with
 * the clip. ScrambleAviSound changes bytes in memory, so its caller writes them to a file.
 */
#include "platform/video/moviefixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "moviegen/moviewriter.h"
#include "support/testenv.h"

namespace videotest
{
bool WriteMovie(const std::string& path, const MovieClip& clip)
{
    moviewriter::MovieSpec spec;
    spec.width = clip.width;
    spec.height = clip.height;
    spec.fpsNum = clip.fps;
    spec.frames = clip.frames;
    spec.keyframeEvery = 5;
    spec.withSound = clip.withSound;
    spec.toneHz = clip.toneHz;
    spec.toneAmplitude = clip.toneAmplitude;
    spec.soundSeconds = clip.soundSeconds;
    return moviewriter::WriteFFmpegMovie(path, clip.container, spec);
}

std::string MakeMovie(const std::string& name, const MovieClip& clip)
{
    const std::string path = testenv::MakeTempDir("movie") + "/" + name;
    EXPECT_TRUE(WriteMovie(path, clip)) << "could not encode " << path;
    return path;
}

int FrameOfGrey(int grey)
{
    // grey = (luma - 16) * 255 / 219 for flat grey with chroma 128
    const double luma = 16.0 + double(grey) * 219.0 / 255.0;
    // Frame 3 has luma 40, which decodes to grey 28; that gives luma 40.05 here, and 24.05 / 8
    // rounds to 3.
    return int(std::lround((luma - 16.0) / 8.0));
}

int ToneCycles(const std::vector<int16_t>& stereo, int threshold)
{
    int cycles = 0;
    bool low = false;
    for (size_t i = 0; i < stereo.size(); i += 2)
    {
        // The two thresholds keep ripple from counting twice: with 2000, the samples -3000, 2500,
        // 1500, 2500 make one cycle.
        if (stereo[i] < -threshold)
        {
            low = true;
        }
        else if (stereo[i] > threshold && low)
        {
            low = false;
            cycles++;
        }
    }
    return cycles;
}

int ScrambleAviSound(std::string& bytes)
{
    auto u32 = [&bytes](size_t at) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + at);
        return size_t(p[0]) | (size_t(p[1]) << 8) | (size_t(p[2]) << 16) | (size_t(p[3]) << 24);
    };
    const size_t movi = bytes.find("movi");
    if (movi == std::string::npos || movi < 8)
    {
        return 0;
    }
    // The list's size stands just before "movi" and counts from that tag, so the list ends at movi
    // + size; a truncated file ends it sooner.
    const size_t end = std::min(bytes.size(), movi - 4 + u32(movi - 4) + 4);
    int changed = 0;
    uint32_t noise = 12345;
    for (size_t at = movi + 4; at + 8 <= end;)
    {
        const std::string id = bytes.substr(at, 4);
        const size_t size = u32(at + 4);
        if (id == "LIST")
        {
            at += 12;  // a group of chunks: walk into it
            continue;
        }
        if (id == "01wb")
        {
            for (size_t i = 0; i < size && at + 8 + i < end; i++)
            {
                noise = noise * 1103515245u + 12345u;
                bytes[at + 8 + i] = char(noise >> 16);
            }
            changed++;
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1.
        at += 8 + size + (size & 1);
    }
    return changed;
}
}
