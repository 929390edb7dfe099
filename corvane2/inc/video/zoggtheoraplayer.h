#pragma once
//------------------------------------------------------------------------------
//  zOggTheoraPlayer: plays an Ogg Theora file into a texture.
//
//  Trigger decodes as many frames as the accumulated time asks for (frames
//  skipped to catch up are decoded but never converted), then converts the
//  newest picture into the BGRA frame buffer and copies that into the
//  texture, at most once per Trigger. At the end of the file the player
//  loops (loop type 1) or stops decoding and keeps the last frame.
//
//  Only the picture area of a decoded frame is converted: Theora codes frames
//  in whole 16x16 blocks around it, and the frame buffer and the texture hold
//  the picture alone.
//------------------------------------------------------------------------------
#include <cstdint>

#include "video/zvideoplayer.h"

class zFile;

class zOggTheoraPlayer : public zVideoPlayer
{
public:
    zOggTheoraPlayer();
    ~zOggTheoraPlayer() override;

    //--- zVideoPlayer ------------------------------------------------------------------
    // opens the file and reads the stream headers; a file without a Theora stream (or
    // one that cannot be opened: logged) leaves the player open with nothing to decode
    bool Open() override;
    void Close() override;
    void Rewind() override;
    void DecodeNextFrame() override;
    void Trigger(double deltaTime) override;

    //--- state (tools and tests) ----------------------------------------------------------
    // a Theora stream was found in the file
    bool HasStream() const;
    // frames are still being decoded (false at the end of a non-looping file)
    bool IsDecoding() const { return this->decoding; }
    // frames decoded since the last rewind
    int GetFramesDecoded() const { return this->framesDecoded; }
    // frames decoded since Open (-1 before the first)
    int GetFrameIndex() const { return this->frameIndex; }
    // frames converted into the frame buffer since Open
    int GetFramesConverted() const { return this->framesConverted; }
    // the picture as BGRA pixels, GetWidth x GetHeight, rows directly one after the other;
    // owned by the player, valid while it is open
    const uint8_t* GetFrameBuffer() const { return this->frameBuffer; }

private:
    struct Stream;

    // reads one block of the file into the sync state; bytes read (0 at the end)
    int ReadData();
    // hands the current page to the Theora stream when there is one
    void QueuePage();
    // frees the stream and decoder states made by Rewind
    void ClearDecoder();
    // gives back the file, the states and the frame buffer the opening made
    void ReleaseOpened();
    // converts the newest picture and copies it into the texture
    void UpdateTexture();

    zFile* file;          // owned while open; null when the file could not be opened
    Stream* stream;       // owned: the Ogg and Theora states
    int frameIndex;
    uint8_t* frameBuffer; // owned, width x height x 4 bytes
    bool theoraLoaded;
    bool decoding;
    double videoTime;
    int framesDecoded;
    int framesConverted;
};
