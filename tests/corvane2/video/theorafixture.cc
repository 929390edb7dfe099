#include "corvane2/video/theorafixture.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <vector>

namespace videotest
{
namespace
{
void AppendPages(ogg_stream_state& os, std::string& out, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page))
    {
        out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    }
}
}

std::string EncodeTheora(const TheoraClip& clip)
{
    th_info info;
    th_info_init(&info);
    info.frame_width = uint32_t((clip.picX + clip.picWidth + 15) & ~15);
    info.frame_height = uint32_t((clip.picY + clip.picHeight + 15) & ~15);
    info.pic_width = uint32_t(clip.picWidth);
    info.pic_height = uint32_t(clip.picHeight);
    info.pic_x = uint32_t(clip.picX);
    info.pic_y = uint32_t(clip.picY);
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.fps_numerator = uint32_t(clip.fpsNum);
    info.fps_denominator = uint32_t(clip.fpsDen);
    info.quality = 63;
    info.target_bitrate = 0;
    int shift = 0;
    while ((1 << shift) < clip.keyframeEvery)
    {
        shift++;
    }
    info.keyframe_granule_shift = shift;
    th_enc_ctx* enc = th_encode_alloc(&info);
    int kf = clip.keyframeEvery;
    th_encode_ctl(enc, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &kf, sizeof(kf));

    ogg_stream_state os;
    ogg_stream_init(&os, 0x5eed);
    std::string out;
    th_comment tc;
    th_comment_init(&tc);
    ogg_packet op;
    bool first = true;
    while (th_encode_flushheader(enc, &tc, &op) > 0)
    {
        ogg_stream_packetin(&os, &op);
        if (first)
        {
            AppendPages(os, out, true);  // the beginning page stands alone
            first = false;
        }
    }
    AppendPages(os, out, true);
    th_comment_clear(&tc);

    const int fw = int(info.frame_width);
    const int fh = int(info.frame_height);
    std::vector<uint8_t> yPlane(size_t(fw * fh), 16);
    std::vector<uint8_t> uPlane(size_t(fw * fh / 4), 128);
    std::vector<uint8_t> vPlane(size_t(fw * fh / 4), 128);
    for (int n = 0; n < clip.frames; n++)
    {
        for (int y = 0; y < clip.picHeight; y++)
        {
            for (int x = 0; x < clip.picWidth; x++)
            {
                uint8_t yv = uint8_t(16 + 8 * n);
                uint8_t uv = 128;
                uint8_t vv = 128;
                if (clip.pixel)
                {
                    clip.pixel(n, x, y, yv, uv, vv);
                }
                const int fx = clip.picX + x;
                const int fy = clip.picY + y;
                yPlane[size_t(fy * fw + fx)] = yv;
                if (0 == (fx & 1) && 0 == (fy & 1))
                {
                    uPlane[size_t((fy / 2) * (fw / 2) + fx / 2)] = uv;
                    vPlane[size_t((fy / 2) * (fw / 2) + fx / 2)] = vv;
                }
            }
        }
        th_ycbcr_buffer buf;
        buf[0] = {fw, fh, fw, yPlane.data()};
        buf[1] = {fw / 2, fh / 2, fw / 2, uPlane.data()};
        buf[2] = {fw / 2, fh / 2, fw / 2, vPlane.data()};
        th_encode_ycbcr_in(enc, buf);
        const bool last = (n == clip.frames - 1);
        while (th_encode_packetout(enc, last ? 1 : 0, &op) > 0)
        {
            ogg_stream_packetin(&os, &op);
        }
        AppendPages(os, out, false);
    }
    AppendPages(os, out, true);
    ogg_stream_clear(&os);
    th_encode_free(enc);
    return out;
}

int FrameOfLuma(int luma)
{
    return (luma - 16 + 4) / 8;
}
}
