#pragma once
//------------------------------------------------------------------------------
//  Movie files (AVI, MPEG and whatever else the demuxers know) decoded for
//  full-screen playing: the first video stream, frame by frame, as BGRA
//  pictures at the movie's own size.
//
//  The caller owns the clock: AdvanceTo(t) shows the frame whose time has come
//  at t seconds after the start; frames whose time passed while the caller
//  was busy are decoded and dropped, not converted. A damaged or truncated
//  file plays as far as it can be decoded and then finishes.
//
//  Sound: once StartSound has handed it an output, AdvanceTo also keeps the
//  output filled a little ahead of the clock with the file's sound track.
//  When the sound falls behind the clock (the caller was busy, or its clock
//  runs faster than the output's) it skips to the clock's time; when the
//  clock stands still it runs dry within that little lead. The sound stops
//  with the movie object.
//  One thread at a time.
//------------------------------------------------------------------------------
#include <cstdint>
#include <memory>
#include <string>

namespace platform
{
class SoundQueue;
}

namespace platform::video
{
class Movie
{
public:
    // null, with the reason in error, when the file cannot be opened or has no video
    // stream the decoders know
    static std::unique_ptr<Movie> Open(const char* path, std::string& error);
    ~Movie();

    int GetWidth() const;
    int GetHeight() const;
    // the file has a sound stream
    bool HasAudio() const;
    // decodes up to the frame that shows at seconds since the start; true when the
    // picture changed
    bool AdvanceTo(double seconds);
    // every frame has been shown and the last one's time is over
    bool IsFinished() const;
    // the newest picture, GetWidth x GetHeight pixels B, G, R, A (opaque), rows directly
    // one after the other; black before the first frame; owned by the movie, valid until
    // the next AdvanceTo
    const uint8_t* GetPicture() const;
    // frames decoded so far (shown or dropped)
    int GetFramesDecoded() const;
    // frames converted into the picture so far
    int GetFramesShown() const;

    //--- sound ----------------------------------------------------------------------------
    // plays the sound track into output (owned from now on) at volume (hundredths of a
    // decibel: 0 full, -10000 silent); false, with the reason, when the file has no sound
    // that can be decoded: the movie then plays silently
    bool StartSound(std::unique_ptr<SoundQueue> output, int32_t volume, std::string& error);
    void SetSoundVolume(int32_t volume);
    bool HasSoundOutput() const;
    // frames handed to the output so far, and the largest sample value (absolute) among them
    int64_t GetSoundFramesQueued() const;
    int GetSoundPeak() const;

    struct Data;

private:
    explicit Movie(Data* d);
    std::unique_ptr<Data> data;
};
}
