/*
 * Copies a clip's settings into the movie writer's spec and turns a grey frame's luma back into
 * its number.
 */
#include "corvane2/video/theorafixture.h"

#include "moviegen/moviewriter.h"

namespace videotest
{
std::string EncodeTheora(const TheoraClip& clip)
{
    moviewriter::MovieSpec spec;
    spec.width = clip.picWidth;
    spec.height = clip.picHeight;
    spec.picX = clip.picX;
    spec.picY = clip.picY;
    spec.fpsNum = clip.fpsNum;
    spec.fpsDen = clip.fpsDen;
    spec.frames = clip.frames;
    spec.keyframeEvery = clip.keyframeEvery;
    spec.pixel = clip.pixel;
    return moviewriter::EncodeOgg(spec);
}

int FrameOfLuma(int luma)
{
    // Adding half a step rounds to the nearest: luma 37 gives 25 / 8 = 3.
    return (luma - 16 + 4) / 8;
}
}
