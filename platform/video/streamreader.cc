/*
 * Opens a media file and hands out the decoded frames of one chosen stream. Receive asks the
 * decoder for a frame and, when it wants more input, has Feed read packets from the file until one
 * of this stream has been sent. Two flags carry the end through: inputDone when the file gives no
 * more packets, then decoderDone when the decoder has no more frames. Open must have succeeded
 * before Receive or GetStream is called.
 */
#include "platform/video/streamreader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace platform::video
{
// These calls accept null pointers, so an Open that failed halfway is cleaned up here as well.
StreamReader::~StreamReader()
{
    av_packet_free(&this->packet);
    avcodec_free_context(&this->codec);
    avformat_close_input(&this->format);
}

bool StreamReader::Open(const char* path, int mediaType, const char* kindName, std::string& error)
{
    // a movie is a local file: a name that spells another protocol (network, pipes, nested
    // readers) is refused rather than followed
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // On failure this frees the format context and sets the pointer to null. Options it did not
    // use stay in the dictionary, which is freed either way.
    const int opened = avformat_open_input(&this->format, path, nullptr, &options);
    av_dict_free(&options);
    if (opened < 0)
    {
        error = "cannot open the file";
        return false;
    }
    if (avformat_find_stream_info(this->format, nullptr) < 0)
    {
        error = "cannot read the file's streams";
        return false;
    }
    const AVCodec* decoder = nullptr;
    this->streamIndex = av_find_best_stream(this->format, AVMediaType(mediaType), -1, -1, &decoder, 0);
    if (this->streamIndex < 0 || !decoder)
    {
        error = std::string("no ") + kindName + " stream with a known decoder";
        return false;
    }
    AVStream* st = this->format->streams[this->streamIndex];
    this->codec = avcodec_alloc_context3(decoder);
    if (!this->codec || avcodec_parameters_to_context(this->codec, st->codecpar) < 0 ||
        avcodec_open2(this->codec, decoder, nullptr) < 0)
    {
        error = std::string("cannot open the ") + kindName + " decoder";
        return false;
    }
    this->packet = av_packet_alloc();
    if (!this->packet)
    {
        error = "out of memory";
        return false;
    }
    // The demuxer may then drop the other streams' packets itself, sparing Feed from reading them.
    for (unsigned i = 0; i < this->format->nb_streams; i++)
    {
        if (int(i) != this->streamIndex)
        {
            this->format->streams[i]->discard = AVDISCARD_ALL;
        }
    }
    return true;
}

AVStream* StreamReader::GetStream() const
{
    return this->format->streams[this->streamIndex];
}

bool StreamReader::Receive(AVFrame* frame)
{
    while (!this->decoderDone)
    {
        const int ret = avcodec_receive_frame(this->codec, frame);
        if (ret == 0)
        {
            return true;
        }
        // EAGAIN only means that the decoder needs another packet; any other error ends the stream
        // for good.
        if (ret != AVERROR(EAGAIN))
        {
            this->decoderDone = true;  // the end, or a decoder that gave up on the data
            break;
        }
        this->Feed();
    }
    return false;
}

void StreamReader::Feed()
{
    while (!this->inputDone)
    {
        if (av_read_frame(this->format, this->packet) < 0)
        {
            this->inputDone = true;
            break;
        }
        // Packets of other streams can still turn up, so the index is checked before sending.
        const bool ours = this->packet->stream_index == this->streamIndex;
        int ret = 0;
        if (ours)
        {
            // a damaged packet is dropped; the decoder goes on with the next
            ret = avcodec_send_packet(this->codec, this->packet);
        }
        av_packet_unref(this->packet);
        if (ours && ret != AVERROR(EAGAIN))
        {
            return;
        }
    }
    // A null packet tells the decoder that the input is over. It then gives out the frames it held
    // back, and after them the end that Receive waits for.
    avcodec_send_packet(this->codec, nullptr);
}
}
