// Video textures: a texture named "*.ogg" loads through the resource server on an opened
// Direct3D 9 server and shows the frames that the video server's player writes into it.
#include "gfx2/zd3d9texture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "corvane2/video/theorafixture.h"
#include "kernel/ztimeserver.h"
#include "platform/gfx/ddsfixture.h"
#include "video/zdshowserver.h"
#include "video/zvideoplayer.h"

namespace
{
// One colour in studio range: black has luma 16, and 128 is the neutral value of both chroma
// parts.
struct Yuv
{
    uint8_t y, u, v;
};

// the colours of the clip: frames 0 to 4 show Early on the top half, later frames Late;
// the bottom half is always Bottom, so rows that come out upside down show
const Yuv Early{81, 90, 240};   // red
const Yuv Late{41, 240, 110};   // blue
const Yuv Bottom{145, 54, 34};  // green
// Two whole 16x16 blocks each way, so the coded frame is no larger than the picture. The colour
// change at row 16 falls on a block edge and between two chroma rows, which keeps the halves from
// bleeding into each other.
const int ClipSize = 32;

// B, G, R of a studio-range colour (the engine's conversion, within rounding)
void Expected(const Yuv& c, int bgr[3])
{
    // Fixed point with 8 fraction bits; the 128 added before each shift rounds. For Early, cy =
    // 298 * 65 = 19370, d = -38 and e = 112: red is 65306 >> 8 = 255, green is 2 >> 8 = 0, and
    // blue comes out just below zero, which the clamp lifts to 0.
    const int cy = 298 * (int(c.y) - 16);
    const int d = int(c.u) - 128;
    const int e = int(c.v) - 128;
    bgr[2] = std::clamp((cy + 409 * e + 128) >> 8, 0, 255);
    bgr[1] = std::clamp((cy - 100 * d - 208 * e + 128) >> 8, 0, 255);
    bgr[0] = std::clamp((cy + 516 * d + 128) >> 8, 0, 255);
}

class VideoTextureTest : public d3d9rsrc::D3D9ResourceFixture
{
protected:
    void SetUp() override
    {
        D3D9ResourceFixture::SetUp();
        // A 4x4 white texture where the resource server finds its fallback. The test with unusable
        // files recognises the fallback by its width of 4, which no clip here has.
        const std::vector<uint8_t> white =
            ddstest::MakeDdsFile(platform::gfx::DdsFormat::A8R8G8B8, platform::gfx::DdsKind::Texture2D, 4, 4, 1);
        mkdir((this->textureDir + "/system").c_str(), 0755);
        ASSERT_TRUE(testenv::WriteFile(this->textureDir + "/system/white.dds", std::string(white.begin(), white.end())));
        this->video = static_cast<zDShowServer*>(this->ks->New("zdshowserver", "/sys/servers/video"));
        ASSERT_TRUE(this->video->Open());
        // The clock is put at 0 and triggered once before any player exists, so the steps made by
        // Frame count from a known time.
        zTimeServer::Instance()->SetTime(0.0);
        this->video->Trigger();
    }
    void TearDown() override
    {
        // The pointer is null when a test has released the server itself, and the server may
        // already be closed by the test, so both are checked before anything is undone. The base
        // fixture goes last because the video server was made on top of it.
        if (this->video)
        {
            if (this->video->IsOpen())
            {
                this->video->Close();
            }
            this->video->Release();
        }
        D3D9ResourceFixture::TearDown();
    }

    void WriteClip(const std::string& name)
    {
        videotest::TheoraClip clip;
        clip.picWidth = ClipSize;
        clip.picHeight = ClipSize;
        // At the default 25 frames a second a frame lasts 0.04 s and the clip 0.4 s, so time t
        // shows frame t / 0.04, rounded down.
        clip.frames = 10;
        clip.pixel = [](int n, int, int y, uint8_t& yv, uint8_t& uv, uint8_t& vv) {
            // The row is tested first, so the bottom half stays the same in all ten frames and the
            // change from Early to Late at frame 5 touches the top half alone.
            const Yuv& c = (y >= ClipSize / 2) ? Bottom : (n < 5 ? Early : Late);
            yv = c.y;
            uv = c.u;
            vv = c.v;
        };
        ASSERT_TRUE(testenv::WriteFile(this->textureDir + "/" + name, videotest::EncodeTheora(clip)));
    }

    // Makes the texture without loading it; each test calls Load itself and releases the texture
    // at its end.
    zD3D9Texture* VideoTexture(const std::string& name)
    {
        auto* tex = static_cast<zD3D9Texture*>(this->gfx->NewTexture(name.c_str()));
        tex->SetFilename(("textures:" + name).c_str());
        return tex;
    }

    // the clock moves on and the video server drives its players
    void Frame(double seconds)
    {
        // The time adds up over the calls, so the arguments are steps and not absolute times: 0.1
        // followed by 0.2 puts the clock at 0.3.
        this->now += seconds;
        zTimeServer::Instance()->SetTime(this->now);
        this->video->Trigger();
    }

    // how far a texel read back from the device is from a colour, the largest of B, G, R
    static int Distance(zD3D9Texture* tex, int x, int y, const Yuv& colour)
    {
        zTexture2::zLockInfo info;
        if (!tex->Lock(zTexture2::ReadOnly, 0, info))
        {
            // Larger than the 255 two bytes can differ by, so a failed lock fails every tolerance
            // check.
            return 1000;
        }
        // Rows are surfPitch bytes apart, which may be more than width * 4, so the row offset must
        // come from the pitch.
        const uint8_t* p = static_cast<const uint8_t*>(info.surfPointer) + y * info.surfPitch + x * 4;
        int bgr[3];
        Expected(colour, bgr);
        int worst = 0;
        for (int i = 0; i < 3; i++)
        {
            worst = std::max(worst, std::abs(int(p[i]) - bgr[i]));
        }
        tex->Unlock(0);
        return worst;
    }

    zDShowServer* video = nullptr;
    double now = 0.0;
};

TEST_F(VideoTextureTest, AnOggTextureIsADynamicVideoTextureOfTheVideosSize)
{
    this->WriteClip("clip.ogg");
    zD3D9Texture* tex = this->VideoTexture("clip.ogg");
    ASSERT_TRUE(tex->Load());
    EXPECT_EQ(zResource::Valid, tex->GetState());
    EXPECT_EQ(ClipSize, tex->GetWidth());
    EXPECT_EQ(ClipSize, tex->GetHeight());
    EXPECT_EQ(zTexture2::A8R8G8B8, tex->GetFormat());
    EXPECT_EQ(zTexture2::TEXTURE_2D, tex->GetType());
    // An exact match of the flags: a further usage bit would fail as well.
    EXPECT_EQ(zTexture2::Dynamic | zTexture2::Video, tex->GetUsage());
    ASSERT_NE(nullptr, tex->GetVideoPlayer());
    EXPECT_TRUE(tex->GetVideoPlayer()->IsOpen());
    // Texture and player point at each other, and both directions have to be set up by Load.
    EXPECT_EQ(tex, tex->GetVideoPlayer()->GetTexture());
    EXPECT_EQ(1, this->video->GetNumVideoPlayers());

    tex->Unload();
    EXPECT_EQ(nullptr, tex->GetVideoPlayer());
    EXPECT_EQ(0, this->video->GetNumVideoPlayers()) << "unloading deletes the player";
    tex->Release();
}

TEST_F(VideoTextureTest, TheTextureShowsTheFramesAsTheVideoServersClockAdvances)
{
    this->WriteClip("clip.ogg");
    zD3D9Texture* tex = this->VideoTexture("clip.ogg");
    ASSERT_TRUE(tex->Load());
    // The clip went through a lossy codec and two colour conversions, so texels are compared
    // within a margin. It is far smaller than the distance between the three colours.
    const int tolerance = 12;
    this->Frame(0.1);  // frame 2
    EXPECT_LE(Distance(tex, 4, 4, Early), tolerance);
    EXPECT_LE(Distance(tex, ClipSize - 4, ClipSize - 4, Bottom), tolerance) << "the bottom rows stay at the bottom";
    this->Frame(0.2);  // frame 7
    // The clock is at 0.3, and 0.3 / 0.04 = 7.5 gives frame 7, past the change at frame 5.
    EXPECT_LE(Distance(tex, 4, 4, Late), tolerance);
    // Row 18 lies just below the border, so this also catches a picture shifted downwards by a few
    // rows.
    EXPECT_LE(Distance(tex, ClipSize - 4, ClipSize / 2 + 2, Bottom), tolerance);
    zTexture2::zLockInfo info;
    ASSERT_TRUE(tex->Lock(zTexture2::ReadOnly, 0, info));
    EXPECT_EQ(255, static_cast<const uint8_t*>(info.surfPointer)[3]) << "video frames are opaque";
    tex->Unlock(0);
    tex->Release();
}

TEST_F(VideoTextureTest, ALostDeviceGivesTheTextureANewPlayerThatStartsAgain)
{
    this->WriteClip("clip.ogg");
    zD3D9Texture* tex = this->VideoTexture("clip.ogg");
    ASSERT_TRUE(tex->Load());
    this->Frame(0.3);  // frame 7
    // Late has to be on the texture first, otherwise seeing Early after the restore would not
    // prove a restart.
    ASSERT_LE(Distance(tex, 4, 4, Late), 12);
    tex->OnLost();
    EXPECT_EQ(zResource::Lost, tex->GetState());
    EXPECT_EQ(0, this->video->GetNumVideoPlayers());
    tex->OnRestored();
    EXPECT_EQ(zResource::Valid, tex->GetState());
    ASSERT_NE(nullptr, tex->GetVideoPlayer());
    EXPECT_EQ(1, this->video->GetNumVideoPlayers());
    // The clock now stands at 0.35, which would be frame 8 and Late if the new player took up the
    // old position. Early shows that it counts from its own start.
    this->Frame(0.05);  // frame 1 of the new player
    EXPECT_LE(Distance(tex, 4, 4, Early), 12);
    tex->Release();
}

TEST_F(VideoTextureTest, AMissingOrForeignOggFileIsLoggedAndShowsTheWhiteFallback)
{
    // The file exists but holds no Ogg data, so the failure comes from reading its content and not
    // from finding it.
    ASSERT_TRUE(testenv::WriteFile(this->textureDir + "/noise.ogg", std::string(5000, 'n')));
    for (const char* name : {"missing.ogg", "noise.ogg"})
    {
        SCOPED_TRACE(name);
        zD3D9Texture* tex = this->VideoTexture(name);
        // Load still succeeds, because the fallback takes the place of the video; the error can be
        // seen in the log and in the absence of a player.
        ASSERT_TRUE(tex->Load());
        EXPECT_EQ(zResource::Valid, tex->GetState());
        EXPECT_EQ(4, tex->GetWidth()) << "the fallback's size";
        EXPECT_EQ(nullptr, tex->GetVideoPlayer());
        EXPECT_EQ(0, this->video->GetNumVideoPlayers());
        EXPECT_NE(std::string::npos, this->log.text.find(std::string("*** RESOURCE ERROR: couldn't load texture file "
                                                                     "'textures:") +
                                                         name + "'!\n"));
        // The server must get through a trigger while a video texture has no player.
        this->Frame(0.1);
        tex->Release();
    }
}

TEST_F(VideoTextureTest, ClosingTheVideoServerFirstLeavesTheTextureWithoutAPlayer)
{
    this->WriteClip("clip.ogg");
    zD3D9Texture* tex = this->VideoTexture("clip.ogg");
    ASSERT_TRUE(tex->Load());
    // Closing deletes the players while the texture is still loaded. The texture must drop its
    // pointer then, or the Unload below would use a deleted player.
    this->video->Close();
    EXPECT_EQ(nullptr, tex->GetVideoPlayer());
    tex->Unload();
    EXPECT_TRUE(tex->IsUnloaded());
    tex->Release();
}

using VideoTextureDeathTest = VideoTextureTest;

TEST_F(VideoTextureDeathTest, AVideoTextureWithoutAVideoServerIsAnAssertion)
{
    this->WriteClip("clip.ogg");
    this->video->Close();
    this->video->Release();
    // Cleared so that TearDown does not close and release the server a second time.
    this->video = nullptr;
    zD3D9Texture* tex = this->VideoTexture("clip.ogg");
    this->ks->SetLogHandler(nullptr);
    EXPECT_ENGINE_DEATH(tex->Load(), "Singleton");
    tex->Release();
}
}
