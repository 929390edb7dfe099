/*
 * Builds sound files as byte strings, without touching the disk. The wave side is layered: U16 and
 * U32 write little-endian fields, PcmFormat and Ramp make payloads, and Riff wraps them in chunks,
 * with Wav as the usual combination. The Ogg side encodes a sine through libvorbisenc and libogg,
 * collecting finished pages with AppendPage.
 */
#include "corvane2/audio3/soundfixture.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <vorbis/vorbisenc.h>

namespace soundtest
{
namespace
{
// Lowest byte first, as RIFF wants it: 22050, which is 0x5622, becomes 22 56 00 00.
std::string U32(uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; i++)
    {
        s[size_t(i)] = char((v >> (8 * i)) & 0xFF);
    }
    return s;
}

std::string U16(uint32_t v)
{
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)};
}

// libogg keeps the header and body in separate buffers that belong to the stream and may change
// with its next call, so both are copied at once.
void AppendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}
}

std::string Riff(const std::vector<Chunk>& chunks, int64_t riffSize)
{
    std::string body = "WAVE";
    for (const Chunk& c : chunks)
    {
        body += c.id;
        // A declared size of 0 or more replaces the real one in the size field alone; payload and
        // padding still follow the payload's own length, so a test can make the two disagree.
        body += U32(uint32_t(c.declaredSize >= 0 ? c.declaredSize : int64_t(c.payload.size())));
        body += c.payload;
        // The pad byte is not counted in the size field: a 3-byte payload is written with size 3
        // and takes 4 bytes.
        if (c.payload.size() & 1)
        {
            body += '\0';
        }
    }
    // The size covers "WAVE" and the chunks but not the first 8 bytes. A plain wave file with 100
    // data bytes gives 4 + 24 + 108 = 136.
    return "RIFF" + U32(uint32_t(riffSize >= 0 ? riffSize : int64_t(body.size()))) + body;
}

std::string PcmFormat(int channels, int rate, int bits, bool withExtraSize)
{
    const int align = channels * bits / 8;
    std::string f = U16(1) + U16(uint32_t(channels)) + U32(uint32_t(rate)) + U32(uint32_t(rate * align)) +
                    U16(uint32_t(align)) + U16(uint32_t(bits));
    if (withExtraSize)
    {
        f += U16(0);
    }
    return f;
}

std::string Wav(int channels, int rate, int bits, const std::string& data)
{
    return Riff({{"fmt ", PcmFormat(channels, rate, bits)}, {"data", data}});
}

std::string Ramp(int n, int start)
{
    std::string s(size_t(n), '\0');
    for (int i = 0; i < n; i++)
    {
        s[size_t(i)] = char((start + i) & 0xFF);
    }
    return s;
}

std::string OggTone(int channels, int rate, int frames, double hz)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, channels, rate, 0.3f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "test tone");
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);

    std::string out;
    ogg_packet header, comments, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    // Flushing forces the headers out here, so the sound packets begin on a fresh page as Vorbis
    // requires.
    while (ogg_stream_flush(&os, &page))
    {
        AppendPage(out, page);
    }

    const int block = 1024;
    // The loop runs once more when done equals frames, to signal the end. For 3000 frames the
    // steps are 1024, 1024, 952 and 0.
    for (int done = 0; done <= frames;)
    {
        const int n = (frames - done < block) ? (frames - done) : block;
        if (n > 0)
        {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; i++)
            {
                // The phase counts from the start of the tone, not of the block, so the wave has
                // no jumps at block borders.
                const float v = 0.5f * float(std::sin(2.0 * M_PI * hz * (done + i) / rate));
                for (int c = 0; c < channels; c++)
                {
                    buffer[c][i] = v;
                }
            }
            vorbis_analysis_wrote(&vd, n);
            done += n;
        }
        else
        {
            // Writing 0 samples tells the encoder that the stream ends; the loop below then drains
            // its last blocks.
            vorbis_analysis_wrote(&vd, 0);
            done++;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            // The packet argument is null because the packets are fetched through the bitrate
            // calls that follow.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet))
            {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page))
                {
                    AppendPage(out, page);
                }
            }
        }
    }
    while (ogg_stream_flush(&os, &page))
    {
        AppendPage(out, page);
    }
    // The info structure goes last because the encoder state refers to it, and the block goes
    // before the state it was made from.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}
}
