#pragma once
//------------------------------------------------------------------------------
//  A movie file's sound track: its first audio stream, read with a reader of
//  its own (streamreader.h), decoded and resampled to 16-bit stereo at the
//  caller's rate.
//
//  Frames count from the track's own start; GetStartTime says where that lies
//  on the movie's clock. Damaged packets are dropped and decoding goes on with
//  the next; a stream the decoder gives up on simply ends. One thread at a time.
//------------------------------------------------------------------------------
#include <cstdint>
#include <memory>
#include <string>

namespace platform::video
{
class MovieSound
{
public:
    // null, with the reason in error, when the file has no audio stream that can be decoded
    static std::unique_ptr<MovieSound> Open(const char* path, uint32_t rate, std::string& error);
    ~MovieSound();

    uint32_t GetRate() const;
    // seconds between the start of the file's first video stream (the movie's clock zero)
    // and the first sound frame; negative when the sound begins earlier
    double GetStartTime() const;
    // the next frames into out (2 x maxFrames samples, left then right); fewer only at the end
    int Read(int16_t* out, int maxFrames);
    // drops the next frames; how many there were
    int64_t Skip(int64_t frames);
    // every frame has been read
    bool IsFinished() const;
    // frames read or skipped so far
    int64_t GetPosition() const;

    struct Data;

private:
    explicit MovieSound(Data* d);
    std::unique_ptr<Data> data;
};
}
