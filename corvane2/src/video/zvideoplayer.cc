/*
 * Holds the state shared by video players without decoding anything: Rewind, DecodeNextFrame and
 * Trigger are empty here, and the size, frame rate and frame count stay at the constructor's zeros
 * unless other code sets them. Open and Close must alternate, and a player must be closed before
 * it is destroyed; asserts check both.
 */
#include "video/zvideoplayer.h"

#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zmodule.h"

z_implement_class(zvideoplayer, zVideoPlayer, "zroot", nullptr)

//------------------------------------------------------------------------------
zVideoPlayer::zVideoPlayer() :
    isOpen(false),
    texturePtr(nullptr),
    width(0),
    height(0),
    fps(0.0f),
    numFrames(0),
    // a video texture hands the player its texture and expects the frames in it
    updateTexture(true),
    loopType(1)
{
}

zVideoPlayer::~zVideoPlayer()
{
    z_assert(!this->isOpen);
}

//------------------------------------------------------------------------------
bool zVideoPlayer::Open()
{
    z_assert(!this->isOpen);
    this->isOpen = true;
    return true;
}

void zVideoPlayer::Close()
{
    z_assert(this->isOpen);
    this->isOpen = false;
}

void zVideoPlayer::Rewind()
{
}

void zVideoPlayer::DecodeNextFrame()
{
}

void zVideoPlayer::Trigger(double)
{
}

int zVideoPlayer::GetWidth() const
{
    return this->width;
}

int zVideoPlayer::GetHeight() const
{
    return this->height;
}

float zVideoPlayer::GetFps() const
{
    return this->fps;
}

int zVideoPlayer::GetNumFrames() const
{
    return this->numFrames;
}

//------------------------------------------------------------------------------
void zVideoPlayer::SetFilename(const char* name)
{
    z_assert(name);
    // The path is mangled once, here, so filename holds the result and not the name as passed in.
    this->filename = zFileServer2::Instance()->ManglePath(name);
}
