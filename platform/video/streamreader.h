#pragma once
//------------------------------------------------------------------------------
//  One stream of a media file with a reader of its own: the file's demuxer,
//  set to skip every other stream, and the stream's decoder. The movie's
//  picture and its sound each have one, so neither waits for the other's
//  packets and a stream that breaks cannot stop the other.
//
//  Only local files are read: names of other protocols are refused.
//  Damaged packets are dropped and decoding goes on with the next; a decoder
//  that gives up on the data ends the stream. One thread at a time.
//------------------------------------------------------------------------------
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace platform::video
{
class StreamReader
{
public:
    StreamReader() = default;
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;
    ~StreamReader();

    // opens the file's best stream of the kind (an AVMediaType; kindName names it in the
    // reason); false, with the reason in error, when the file or a decoder for it is missing
    bool Open(const char* path, int mediaType, const char* kindName, std::string& error);
    // the next decoded frame into frame; false at the end of the stream
    bool Receive(AVFrame* frame);
    // every frame has been received
    bool IsDone() const { return this->decoderDone; }

    AVFormatContext* GetFormat() const { return this->format; }
    AVCodecContext* GetCodec() const { return this->codec; }
    AVStream* GetStream() const;

private:
    // gives the decoder the next packet of the stream, or the end of the stream
    void Feed();

    AVFormatContext* format = nullptr;  // owned
    AVCodecContext* codec = nullptr;    // owned
    AVPacket* packet = nullptr;         // owned
    int streamIndex = -1;
    bool inputDone = false;             // every packet read (or the file broke off)
    bool decoderDone = false;           // the decoder is drained or gave up
};
}
