// Decoding a 640 x 480 Ogg Theora clip frame by frame: the decoder alone (frames skipped to
// catch up with the clock), and the decoder with the conversion into a texture.
#include "video/zoggtheoraplayer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "corvane2/video/theorafixture.h"
#include "gfx2/ztexture2.h"
#include "kernel/zkernelserver.h"

namespace
{
const int NumFrames = 50;

// A texture in memory, as a video texture's locked surface would be.
class MemoryTexture : public zTexture2
{
public:
    MemoryTexture(int w, int h) : pixels(size_t(w * h * 4))
    {
        this->SetType(TEXTURE_2D);
        this->SetWidth(uint16_t(w));
        this->SetHeight(uint16_t(h));
    }
    bool Lock(int, int, zLockInfo& info) override
    {
        info.surfPointer = this->pixels.data();
        info.surfPitch = this->GetWidth() * 4;
        return true;
    }
    void Unlock(int) override {}

    std::vector<uint8_t> pixels;
};

// 640 x 480 at 25 frames per second: a moving diagonal gradient with coloured bands, so that
// every frame has detail and motion; a key frame every 25 frames.
const std::string& ClipPath()
{
    static std::string path;
    if (path.empty())
    {
        videotest::TheoraClip clip;
        clip.picWidth = 640;
        clip.picHeight = 480;
        clip.frames = NumFrames;
        clip.keyframeEvery = 25;
        clip.pixel = [](int n, int x, int y, uint8_t& yv, uint8_t& uv, uint8_t& vv) {
            yv = uint8_t(16 + ((x + y + 4 * n) % 220));
            uv = uint8_t(64 + ((x / 40 + n) % 8) * 16);
            vv = uint8_t(64 + ((y / 30) % 8) * 16);
        };
        const std::string bytes = videotest::EncodeTheora(clip);
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp ? tmp : "/tmp") + "/brinholt_bench_640x480.ogg";
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

void DecodeFrames(benchmark::State& state, bool convert)
{
    const std::string& path = ClipPath();
    zKernelServer* ks = new zKernelServer;
    auto* player = static_cast<zOggTheoraPlayer*>(ks->New("zoggtheoraplayer", "/player"));
    auto* texture = new MemoryTexture(640, 480);
    player->SetFilename(path.c_str());
    player->SetTexture(texture);
    player->SetUpdateTexture(convert);
    player->SetLoopType(1);
    player->Open();
    for (auto _ : state)
    {
        player->DecodeNextFrame();
    }
    state.SetItemsProcessed(state.iterations());
    player->Close();
    player->Release();
    texture->Release();
    delete ks;
}

void BM_TheoraDecodeFrame640x480(benchmark::State& state)
{
    DecodeFrames(state, false);
}

void BM_TheoraDecodeAndConvertFrame640x480(benchmark::State& state)
{
    DecodeFrames(state, true);
}
}

BENCHMARK(BM_TheoraDecodeFrame640x480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TheoraDecodeAndConvertFrame640x480)->Unit(benchmark::kMillisecond);
