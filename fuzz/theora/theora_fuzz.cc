// Ogg Theora movies as video textures: opened by the player, then driven for up to two
// seconds of frames at 25 per second into a texture in memory, then closed.
#include <vector>

#include "fuzzinput.h"

#include "gfx2/ztexture2.h"
#include "kernel/zkernelserver.h"
#include "video/zoggtheoraplayer.h"

namespace
{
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
            for (int frame = 0; frame < 50 && player->IsDecoding(); frame++)
            {
                player->Trigger(0.04);
            }
            player->Close();
        }
    });
}
