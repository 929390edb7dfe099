/*
 * Tests the Theora video player with encoded clips written to disk. OpenPlayer creates a player
 * through the kernel, gives it a file, a loop type and a texture in memory, and opens it; a test
 * then moves the clock with Trigger or takes one picture with DecodeNextFrame. Default-filled
 * clips show their frame number as a grey level, so FrameAt can tell from a texture pixel which
 * frame was written last. Such clips hold ten frames at 25 per second, so 0.2 seconds gives five
 * frames, numbers 0 to 4. The fixture holds one player and one texture at a time, and both must be
 * released before OpenPlayer is called again.
 */
#include "video/zoggtheoraplayer.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "corvane2/video/theorafixture.h"
#include "corvane2/video/videofixture.h"
#include "platform/video/moviefixture.h"

namespace
{
using videotest::MemoryTexture;
using videotest::TheoraClip;

// The file with the first frame's packet turned into what the decoder refuses: its first byte
// gets the header bit, as a stray header in the data would have it (the page's checksum is
// set again, so the page itself reads as sound).
std::string WithFirstFrameRefused(const std::string& file)
{
    // Takes the file apart into Ogg pages, changes one of them and joins the pages again. The
    // whole file goes into the sync buffer in one piece, so pageout hands out page after page
    // until it returns 0 for lack of data.
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, long(file.size()));
    std::copy(file.begin(), file.end(), buffer);
    ogg_sync_wrote(&sync, long(file.size()));
    std::string out;
    bool damaged = false;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) > 0)
    {
        // header packets start with the high bit set, frames without it
        if (!damaged && !ogg_page_continued(&page) && page.body_len > 0 && !(page.body[0] & 0x80))
        {
            page.body[0] |= 0x80;
            // The checksum is stored in the page header, so it must be set before the header is
            // copied out below. With the old value a reader would drop the whole page, and the
            // decoder would never get to see the packet.
            ogg_page_checksum_set(&page);
            damaged = true;
        }
        // The header and body pointers lead into the sync buffer and are good only until the next
        // pageout, so both parts are copied at once.
        out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    }
    ogg_sync_clear(&sync);
    EXPECT_TRUE(damaged) << "the clip has a frame";
    return out;
}

class TheoraPlayerTest : public videotest::VideoTest
{
protected:
    void TearDown() override
    {
        // The player was created through the fixture's kernel server, so it has to go before the
        // base class takes its own things down.
        this->DropPlayer();
        VideoTest::TearDown();
    }

    // closes and releases the player and its texture, so that a test can open another
    void DropPlayer()
    {
        if (this->player)
        {
            // Close is called only on an open player, since a test may have closed it already or
            // never opened it.
            if (this->player->IsOpen())
            {
                this->player->Close();
            }
            this->player->Release();
            // Cleared so that a second call, such as the one from TearDown after a test has
            // dropped its player, finds nothing to release.
            this->player = nullptr;
        }
        if (this->texture)
        {
            this->texture->Release();
            this->texture = nullptr;
        }
    }

    // a player for the file, with a texture of the given size, opened
    zOggTheoraPlayer* OpenPlayer(const std::string& path, int texWidth, int texHeight, int loopType = 0)
    {
        // Overwrites both member pointers, so an earlier player and texture must have been dropped
        // by then. The file name, loop type and texture are set before Open. A failed Open is
        // reported but does not end the test, and the player is returned either way.
        this->player = static_cast<zOggTheoraPlayer*>(this->ks->New("zoggtheoraplayer", "/player"));
        this->player->SetFilename(path.c_str());
        this->player->SetLoopType(loopType);
        this->texture = new MemoryTexture(texWidth, texHeight);
        this->player->SetTexture(this->texture);
        EXPECT_TRUE(this->player->Open());
        return this->player;
    }

    // the frame number a texture pixel shows (default-filled clips)
    int FrameAt(int x, int y) const { return videotest::FrameOfGrey(this->texture->At(x, y)[0]); }

    // Null, or an object that the fixture has to release. A test that releases one by hand must
    // also set the pointer to null, or TearDown would release it a second time.
    zOggTheoraPlayer* player = nullptr;
    MemoryTexture* texture = nullptr;
};

TEST_F(TheoraPlayerTest, OpenReadsThePictureSizeAndFrameRate)
{
    TheoraClip clip;
    clip.picWidth = 48;
    clip.picHeight = 32;
    // 30000 / 1001 is about 29.97, a rate that a whole number of frames per second could not hold.
    clip.fpsNum = 30000;
    clip.fpsDen = 1001;
    zOggTheoraPlayer* p = this->OpenPlayer(this->Put("a.ogg", videotest::EncodeTheora(clip)), 64, 64);
    EXPECT_TRUE(p->HasStream());
    EXPECT_TRUE(p->IsDecoding());
    EXPECT_EQ(48, p->GetWidth());
    EXPECT_EQ(32, p->GetHeight());
    EXPECT_NEAR(29.97f, p->GetFps(), 0.01f);
    // Open reads the headers but decodes no picture yet: the index is -1 until the first frame
    // makes it 0.
    EXPECT_EQ(-1, p->GetFrameIndex());
    EXPECT_EQ(255, p->GetFrameBuffer()[3]) << "the frame buffer starts opaque white";
}

TEST_F(TheoraPlayerTest, OneSecondAtTwentyFiveFramesDecodesTwentyFiveAndConvertsOnlyTheLast)
{
    TheoraClip clip;
    // 29 frames are more than the 25 that one second needs, so the end of the clip plays no part
    // here.
    clip.frames = 29;
    zOggTheoraPlayer* p = this->OpenPlayer(this->Put("pace.ogg", videotest::EncodeTheora(clip)), 32, 32);
    p->Trigger(1.0);
    EXPECT_EQ(25, p->GetFramesDecoded());
    // All 25 frames pass through the decoder, as later frames build on earlier ones, but only
    // frame 24 is converted to colour and written, with a single lock and unlock of the texture.
    EXPECT_EQ(1, p->GetFramesConverted());
    EXPECT_EQ(1, this->texture->locks);
    EXPECT_EQ(1, this->texture->unlocks);
    EXPECT_EQ(24, this->FrameAt(5, 5));
    EXPECT_EQ(255, this->texture->At(5, 5)[3]) << "alpha stays opaque";
    EXPECT_TRUE(p->GetUpdateTexture()) << "the texture update is switched back on";
}

TEST_F(TheoraPlayerTest, CatchesUpWithTheClockInSmallAndLargeSteps)
{
    TheoraClip clip;
    clip.frames = 29;
    zOggTheoraPlayer* p = this->OpenPlayer(this->Put("steps.ogg", videotest::EncodeTheora(clip)), 32, 32);
    struct Step
    {
        double dt;
        int decoded;
    };
    // The clock adds up to 0.01, 0.04, 0.04, 0.24 and 0.63 seconds; times 25 that is 0.25, 1, 1, 6
    // and 15.75, rounded down to the frames decoded so far.
    const Step steps[] = {{0.01, 0}, {0.03, 1}, {0.0, 1}, {0.2, 6}, {0.39, 15}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.dt);
        p->Trigger(s.dt);
        EXPECT_EQ(s.decoded, p->GetFramesDecoded());
        // After the first step no frame exists yet, so the texture has no frame number to read.
        if (s.decoded > 0)
        {
            EXPECT_EQ(s.decoded - 1, this->FrameAt(0, 0));
        }
    }
    // Five Triggers give four conversions: the first had no frame, while the step of 0.0 decoded
    // nothing new and still converted the current one.
    EXPECT_EQ(4, p->GetFramesConverted()) << "one conversion per Trigger once a frame exists";
}

TEST_F(TheoraPlayerTest, AClockInStepsOfOneFrameShowsEveryFrame)
{
    // 1/30 and 1001/30000 have no exact binary form, so their sums can fall a hair short of a
    // frame boundary. The count must still rise by exactly one per step, with no frame late and
    // none taken twice.
    const int rates[][2] = {{25, 1}, {30, 1}, {30000, 1001}};
    for (const auto& rate : rates)
    {
        SCOPED_TRACE(testing::Message() << rate[0] << "/" << rate[1]);
        TheoraClip clip;
        clip.fpsNum = rate[0];
        clip.fpsDen = rate[1];
        clip.frames = 29;
        zOggTheoraPlayer* p = this->OpenPlayer(this->Put("step.ogg", videotest::EncodeTheora(clip)), 32, 32);
        const double step = double(rate[1]) / double(rate[0]);
        // Ends at 28 steps for 29 frames, so the player does not run into the end of the clip.
        for (int k = 1; k < clip.frames; k++)
        {
            SCOPED_TRACE(k);
            p->Trigger(step);
            ASSERT_EQ(k, p->GetFramesDecoded());
            EXPECT_EQ(k - 1, this->FrameAt(0, 0));
        }
        EXPECT_EQ(clip.frames - 1, p->GetFramesConverted()) << "no frame is passed over";
        // The next rate opens a new player under the same name and writes the same file again, so
        // this one has to be gone first.
        this->DropPlayer();
    }
}

TEST_F(TheoraPlayerTest, AVideoSmallerThanTheTextureFillsItsTopLeftCorner)
{
    TheoraClip clip;
    clip.picWidth = 16;
    clip.picHeight = 8;
    zOggTheoraPlayer* p = this->OpenPlayer(this->Put("small.ogg", videotest::EncodeTheora(clip)), 32, 16);
    p->Trigger(0.2);
    // (15, 7) is the last pixel of the 16 x 8 picture; the two checks below look at the first
    // pixel past each edge, which must still have the texture's fill value.
    EXPECT_EQ(4, this->FrameAt(15, 7)) << "five frames decoded";
    EXPECT_EQ(MemoryTexture::Fill, this->texture->At(16, 0)[0]) << "right of the picture";
    EXPECT_EQ(MemoryTexture::Fill, this->texture->At(0, 8)[0]) << "below the picture";
}

TEST_F(TheoraPlayerTest, AVideoLargerThanTheTextureIsCutToItsSize)
{
    TheoraClip clip;
    clip.picWidth = 64;
    clip.picHeight = 48;
    zOggTheoraPlayer* p = this->OpenPlayer(this->Put("large.ogg", videotest::EncodeTheora(clip)), 16, 8);
    p->Trigger(0.2);
    // The 64 x 48 picture is cut, not scaled: the texture's last pixel shows the picture's pixel
    // at the same place.
    EXPECT_EQ(4, this->FrameAt(15, 7));
    // the padding between the texture's rows is not written
    EXPECT_EQ(MemoryTexture::Fill, this->texture->pixels[size_t(16 * 4)]);
    EXPECT_EQ(size_t(this->texture->pitch * 8), this->texture->pixels.size());
}

TEST_F(TheoraPlayerTest, APictureWhoseSizeIsNoMultipleOfSixteenIsTakenFromItsPlaceInTheCodedFrame)
{
    // 37 x 21 pixels at (5, 6) in a 48 x 32 coded frame; luma rises to the right and down
    TheoraClip clip;
    clip.picWidth = 37;
    clip.picHeight = 21;
    clip.picX = 5;
    clip.picY = 6;
    clip.frames = 2;
    clip.pixel = [](int, int x, int y, uint8_t& yv, uint8_t& uv, uint8_t& vv) {
        // Runs from 30 at the top left to 30 + 4 * 36 + 2 * 20 = 214 at the bottom right. That
        // stays inside the studio range of 16 to 235, so no grey is clamped and a shifted picture
        // changes the values.
        yv = uint8_t(30 + 4 * x + 2 * y);
        uv = 128;
        vv = 128;
    };
    zOggTheoraPlayer* p = this->OpenPlayer(this->Put("odd.ogg", videotest::EncodeTheora(clip)), 64, 32);
    EXPECT_EQ(37, p->GetWidth());
    EXPECT_EQ(21, p->GetHeight());
    p->Trigger(0.0);
    p->DecodeNextFrame();
    // The four corners and the middle: a wrong offset or row length shows most clearly at the
    // corners.
    const int points[][2] = {{0, 0}, {36, 0}, {0, 20}, {36, 20}, {18, 10}};
    for (const auto& pt : points)
    {
        SCOPED_TRACE(testing::Message() << pt[0] << "," << pt[1]);
        const int luma = 30 + 4 * pt[0] + 2 * pt[1];
        // The integer form of the studio range conversion, with 298 / 256 as the scale: luma 30
        // gives (298 * 14 + 128) >> 8 = 16, luma 214 gives 230. The tolerance of 8 leaves room for
        // the loss in encoding.
        const int grey = ((298 * (luma - 16) + 128) >> 8);
        EXPECT_NEAR(grey, this->texture->At(pt[0], pt[1])[0], 8);
        // The frame buffer holds the picture alone, in rows of 37 pixels without padding, so pixel
        // (36, 20) starts at byte (20 * 37 + 36) * 4 = 3104.
        EXPECT_NEAR(grey, p->GetFrameBuffer()[size_t((pt[1] * 37 + pt[0]) * 4)], 8);
    }
    EXPECT_EQ(MemoryTexture::Fill, this->texture->At(37, 0)[0]);
    EXPECT_EQ(MemoryTexture::Fill, this->texture->At(0, 21)[0]);
}

TEST_F(TheoraPlayerTest, APictureAtAnOddOffsetIsTakenFromItsOwnRowsAndColumns)
{
    // 70 x 50 pixels in an 80 x 64 coded frame, placed nearer the top, nearer the bottom and
    // between; every row and column of the picture has a luma of its own, the frame around
    // it is black
    struct Case
    {
        int picX;
        int picY;
    };
    // The coded frame leaves 10 free columns and 14 free rows. An offset of (1, 13) leaves one row
    // below the picture and (5, 1) leaves one above it, so counting rows from the wrong edge would
    // take the wrong ones.
    const Case cases[] = {{3, 5}, {1, 13}, {5, 1}, {9, 7}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "picture at " << c.picX << "," << c.picY);
        TheoraClip clip;
        clip.picWidth = 70;
        clip.picHeight = 50;
        clip.picX = c.picX;
        clip.picY = c.picY;
        clip.frames = 1;
        clip.pixel = [](int, int x, int y, uint8_t& yv, uint8_t& uv, uint8_t& vv) {
            yv = uint8_t(30 + 3 * y + x);
            uv = 128;
            vv = 128;
        };
        zOggTheoraPlayer* p = this->OpenPlayer(this->Put("offset.ogg", videotest::EncodeTheora(clip)), 80, 64);
        ASSERT_EQ(70, p->GetWidth());
        ASSERT_EQ(50, p->GetHeight());
        // Decodes and writes the clip's only frame without moving the clock.
        p->DecodeNextFrame();
        for (int y = 0; y < 50; y++)
        {
            for (int x = 0; x < 70; x++)
            {
                // Luma reaches 30 + 3 * 49 + 69 = 246, above studio white, where the formula gives
                // 268; hence the cap at 255. One row further down adds about 3.5 to the grey, more
                // than the tolerance of 3.
                const int grey = std::min(255, (298 * (30 + 3 * y + x - 16) + 128) >> 8);
                ASSERT_NEAR(grey, this->texture->At(x, y)[0], 3) << "pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(MemoryTexture::Fill, this->texture->At(70, 0)[0]);
        EXPECT_EQ(MemoryTexture::Fill, this->texture->At(0, 50)[0]);
        this->DropPlayer();
    }
}

TEST_F(TheoraPlayerTest, WithoutLoopingTheLastFrameStaysAndDecodingEnds)
{
    TheoraClip clip;  // 10 frames
    zOggTheoraPlayer* p = this->OpenPlayer(this->Put("end.ogg", videotest::EncodeTheora(clip)), 32, 32, 0);
    // 100 seconds would be 2500 frames, but the file ends after ten. The player stops there, and a
    // later Trigger changes neither the count nor the picture.
    p->Trigger(100.0);
    EXPECT_FALSE(p->IsDecoding());
    EXPECT_EQ(10, p->GetFramesDecoded());
    EXPECT_EQ(9, this->FrameAt(0, 0));
    p->Trigger(1.0);
    EXPECT_EQ(10, p->GetFramesDecoded());
    EXPECT_EQ(9, this->FrameAt(0, 0));
}

TEST_F(TheoraPlayerTest, LoopingStartsAgainFromTheFirstFrame)
{
    TheoraClip clip;  // 10 frames
    zOggTheoraPlayer* p = this->OpenPlayer(this->Put("loop.ogg", videotest::EncodeTheora(clip)), 32, 32, 1);
    p->Trigger(0.4);  // frames 0..9
    EXPECT_EQ(9, this->FrameAt(0, 0));
    // Nothing is left in the file, so this call goes back to the start and still delivers a
    // picture, frame 0. The two counters part here: GetFramesDecoded restarts and is 1, while
    // GetFrameIndex goes on from 9 to 10.
    p->DecodeNextFrame();
    EXPECT_TRUE(p->IsDecoding());
    EXPECT_EQ(0, this->FrameAt(0, 0)) << "after the last frame comes the first";
    EXPECT_EQ(1, p->GetFramesDecoded()) << "the rewind starts the count again";
    EXPECT_EQ(10, p->GetFrameIndex()) << "frames since Open go on";
}

TEST_F(TheoraPlayerTest, RewindGoesBackToTheFirstFrame)
{
    TheoraClip clip;
    zOggTheoraPlayer* p = this->OpenPlayer(this->Put("rewind.ogg", videotest::EncodeTheora(clip)), 32, 32);
    p->Trigger(0.2);
    EXPECT_EQ(4, this->FrameAt(0, 0));
    p->Rewind();
    // Rewind sets the count back at once; frame 0 reaches the texture with the DecodeNextFrame
    // below.
    EXPECT_EQ(0, p->GetFramesDecoded());
    p->Trigger(0.0);
    p->DecodeNextFrame();
    EXPECT_EQ(0, this->FrameAt(0, 0));
}

TEST_F(TheoraPlayerTest, AFrameTheDecoderRefusesGivesNoPictureToConvert)
{
    TheoraClip clip;
    clip.frames = 1;
    zOggTheoraPlayer* p =
        this->OpenPlayer(this->Put("refused.ogg", WithFirstFrameRefused(videotest::EncodeTheora(clip))), 32, 32);
    // The clip's single packet is the refused one, so no earlier picture exists that could be
    // shown in its place. The texture is not even locked.
    p->Trigger(1.0);
    EXPECT_EQ(1, p->GetFramesDecoded()) << "the refused packet still takes its frame's time";
    EXPECT_EQ(0, p->GetFramesConverted()) << "no picture: nothing converted";
    EXPECT_EQ(0, this->texture->locks);
    EXPECT_EQ(255, p->GetFrameBuffer()[0]) << "the frame buffer keeps its initial white";
}

TEST_F(TheoraPlayerTest, AMissingFileIsLoggedAndLeavesAnOpenPlayerWithNothingToDecode)
{
    // The player is opened inside the capture so that the message can be checked. OpenPlayer's
    // result is lost in the lambda, and the test takes the player from the fixture's member
    // instead.
    std::string out = kerneltest::CaptureOutput(
        [&] { this->OpenPlayer(this->dir + "/missing.ogg", 16, 16, 1); });
    EXPECT_NE(std::string::npos, out.find("could not open video file")) << out;
    zOggTheoraPlayer* p = this->player;
    EXPECT_TRUE(p->IsOpen());
    EXPECT_FALSE(p->HasStream());
    EXPECT_FALSE(p->IsDecoding());
    EXPECT_EQ(0, p->GetWidth());
    // Looping is on, so a player that rewound whenever it found no frame would never return from
    // here.
    p->Trigger(1.0);
    p->DecodeNextFrame();
    EXPECT_EQ(0, p->GetFramesDecoded());
    EXPECT_EQ(MemoryTexture::Fill, this->texture->At(0, 0)[0]);
}

TEST_F(TheoraPlayerTest, AFileWithoutATheoraStreamDecodesNothingEvenWhenLooping)
{
    // Neither plain bytes nor the four letters that begin an Ogg page with zeros behind them hold
    // a stream. Open succeeds all the same, and the loop type of 1 must not keep the player
    // searching.
    const std::string rows[] = {std::string(10000, 'x'), std::string("OggS") + std::string(200, '\0'),
                                std::string()};
    for (size_t i = 0; i < 3; i++)
    {
        SCOPED_TRACE(i);
        zOggTheoraPlayer* p =
            this->OpenPlayer(this->Put("none" + std::to_string(i) + ".ogg", rows[i]), 16, 16, 1);
        EXPECT_FALSE(p->HasStream());
        p->Trigger(2.0);
        p->DecodeNextFrame();
        EXPECT_EQ(0, p->GetFramesDecoded());
        p->Close();
        p->Release();
        // Both pointers are cleared after the release by hand, so that TearDown skips them and the
        // next round can open a new player.
        this->player = nullptr;
        this->texture->Release();
        this->texture = nullptr;
    }
}

TEST_F(TheoraPlayerTest, AFileCutAfterItsHeadersPlaysTheFramesItHoldsAndNeverReadsPastItsEnd)
{
    TheoraClip clip;
    clip.frames = 20;
    clip.keyframeEvery = 4;
    const std::string whole = videotest::EncodeTheora(clip);
    TheoraClip headersOnly = clip;
    headersOnly.frames = 0;
    // The same clip encoded without frames gives the size of the headers, so that the cuts below
    // fall into the frame data and leave the headers whole.
    const size_t headers = videotest::EncodeTheora(headersOnly).size();
    ASSERT_GT(whole.size(), headers + 100);
    // Half of the frame data, all but the last three bytes, and only 30 bytes of it. The ASSERT
    // above makes sure that there is enough data for three different cuts.
    const size_t cuts[] = {headers + (whole.size() - headers) / 2, whole.size() - 3, headers + 30};
    for (size_t cut : cuts)
    {
        for (int loop = 0; loop < 2; loop++)
        {
            SCOPED_TRACE(testing::Message() << "cut " << cut << " loop " << loop);
            zOggTheoraPlayer* p =
                this->OpenPlayer(this->Put("cut.ogg", whole.substr(0, cut)), 32, 32, loop);
            p->Trigger(0.5);  // 12 frames
            p->Trigger(5.0);
            // The index goes on over rewinds, so the bound of 120 also limits how often a looping
            // player may go through the file.
            EXPECT_LT(p->GetFrameIndex(), 20 * 6);
            p->Close();
            p->Release();
            this->player = nullptr;
            this->texture->Release();
            this->texture = nullptr;
        }
    }
}

TEST_F(TheoraPlayerTest, AFileOfHeadersOnlyDoesNotLoopForever)
{
    TheoraClip clip;
    clip.frames = 0;
    zOggTheoraPlayer* p = this->OpenPlayer(this->Put("headers.ogg", videotest::EncodeTheora(clip)), 16, 16, 1);
    // The headers alone make a stream, so unlike a file without Theora data this one starts out
    // ready to decode. The first search for a frame finds the end, rewinding cannot help, and
    // decoding has to be switched off.
    EXPECT_TRUE(p->HasStream());
    p->Trigger(1.0);
    EXPECT_FALSE(p->IsDecoding());
    EXPECT_EQ(0, p->GetFramesDecoded());
}

TEST_F(TheoraPlayerTest, TheSampleVideoTexturePlaysItsLogoAndSkipsTheSoundStream)
{
    this->OpenPlayer(std::string(BRINHOLT_DATA_DIR) + "/export/movies/logo.ogg", 160, 120);
    EXPECT_TRUE(this->player->HasStream());
    EXPECT_EQ(160, this->player->GetWidth());
    EXPECT_EQ(120, this->player->GetHeight());
    EXPECT_FLOAT_EQ(25.0f, this->player->GetFps());
    this->player->Trigger(1.0);
    EXPECT_EQ(25, this->player->GetFramesDecoded());
    // Pixels are stored as blue, green, red, alpha, so index 0 is blue and index 2 is red.
    const uint8_t* centre = this->texture->At(80, 52);
    const uint8_t* corner = this->texture->At(2, 2);
    EXPECT_GT(centre[0] + centre[1] + centre[2], 3 * 200) << "the light square";
    EXPECT_LT(corner[1], 60) << "the dark ground";
    EXPECT_GT(corner[0], corner[2]) << "blue, not red";
}

using TheoraPlayerDeathTest = TheoraPlayerTest;

TEST_F(TheoraPlayerDeathTest, AFileCutInsideItsHeadersStopsTheProgram)
{
    // The identification header fills a page of 70 bytes (27 fixed, one segment length, a packet
    // of 42), so 100 bytes end inside the next page, with two headers still to come. A stream that
    // has begun but lacks headers is fatal, unlike a file with no stream at all.
    const std::string whole = videotest::EncodeTheora(TheoraClip());
    const std::string path = this->Put("cuthead.ogg", whole.substr(0, 100));
    EXPECT_ENGINE_DEATH(this->OpenPlayer(path, 16, 16), "expression: ret != 0");
}

TEST_F(TheoraPlayerDeathTest, AnUpdateWithoutATextureStopsTheProgram)
{
    const std::string path = this->Put("notex.ogg", videotest::EncodeTheora(TheoraClip()));
    // Set up by hand because OpenPlayer would give the player a texture. Open itself works without
    // one; the assertion comes with the first update, here after 0.1 seconds, when two frames are
    // due.
    this->player = static_cast<zOggTheoraPlayer*>(this->ks->New("zoggtheoraplayer", "/player"));
    this->player->SetFilename(path.c_str());
    this->player->Open();
    EXPECT_ENGINE_DEATH(this->player->Trigger(0.1), "expression: this->texturePtr != 0");
}
}
