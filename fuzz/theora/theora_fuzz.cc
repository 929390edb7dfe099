// Ogg Theora movies as video textures: opened by the player (every header read), then driven
// frame by frame for a few frames into a texture in memory, then closed. Each frame is decoded
// and converted: more frames of the same movie check nothing the first ones did not, and cost
// the run most of its speed. A movie of fewer frames ends and loops within them, so the rewind
// is driven too, once.
#include <cmath>
#include <vector>

#include "fuzzinput.h"

#include "gfx2/ztexture2.h"
#include "kernel/zkernelserver.h"
#include "video/zoggtheoraplayer.h"

namespace
{
const int FramesPerInput = 4;

// the texture a video is played into, in memory
class FuzzTexture : public zTexture2
{
public:
    FuzzTexture(int w, int h) : pitch(w * 4 + 8), pixels(size_t(pitch) * size_t(h))
    {
        this->SetType(TEXTURE_2D);
        this->SetFormat(A8R8G8B8);
        this->SetWidth(uint16_t(w));
        this->SetHeight(uint16_t(h));
    }
    bool Lock(int, int, zLockInfo& info) override
    {
        info.surfPointer = this->pixels.data();
        info.surfPitch = this->pitch;
        return true;
    }
    void Unlock(int) override {}

private:
    int pitch;
    std::vector<uint8_t> pixels;
};

// The player and its texture, given back however the input ends: a stop of the kept engine
// unwinds through here.
struct Playing
{
    zOggTheoraPlayer* player;
    FuzzTexture* texture;
    ~Playing()
    {
        this->player->Release();
        this->texture->Release();
    }
};
}

// The decoder allocates its frame planes and tables anew for every movie (and again on every
// loop), several megabytes an input for the sizes a mutated header names. The address checks'
// default quarantine holds 256 MB of freed memory back, so nearly every allocation touched
// fresh pages, and the page faults and the clearing of those pages were most of an input's
// time. A small quarantine still catches a use after free within an input: only memory freed
// inputs ago is handed out again.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=8";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // read where libFuzzer keeps it, with the kernel kept across the player's stops
    const std::string path = fuzz::ServeInput(data, size, "movie.ogg");
    fuzz::Engine engine(fuzz::Engine::Kept, "zfuzzfileserver");
    return fuzz::Run([&] {
        Playing playing{static_cast<zOggTheoraPlayer*>(engine.Kernel()->New("zoggtheoraplayer", "/player")),
                        new FuzzTexture(64, 48)};
        zOggTheoraPlayer* player = playing.player;
        player->SetFilename(path.c_str());
        player->SetTexture(playing.texture);
        if (player->Open())
        {
            // one frame's time a step, at the movie's own rate: a step of fixed length would
            // decode as many frames as a forged rate asks for
            const float fps = player->GetFps();
            const double step = (std::isfinite(fps) && fps > 0.0f) ? 1.0 / double(fps) : 0.04;
            for (int frame = 0; frame < FramesPerInput && player->IsDecoding(); frame++)
            {
                player->Trigger(step);
                // The movie loops once at most: a loop reads the headers and makes the decoder
                // anew, as the opening did, so looping on every frame of a movie that ends at
                // once would check nothing new and take most of the input's time. A loop starts
                // the count of decoded frames again, while the frame index goes on.
                if (player->GetFramesDecoded() <= player->GetFrameIndex())
                {
                    player->SetLoopType(0);
                }
            }
            player->Close();
        }
    });
}
