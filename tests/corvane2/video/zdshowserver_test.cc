/*
 * Drives the video server without a window, through full-screen movies, their sound and the
 * players that feed textures. Movies and clips are written into a private folder, except for the
 * sample movies, which come from the data directory. Time is simulated: Frame replaces the input
 * events, moves the clock and triggers the server, so a test decides exactly which picture is due.
 * Results are read back from the server as the picture, the sound's peak and the playing state,
 * and from the graphics server as its dialog box mode.
 */
#include "video/zdshowserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "audio3/zaudioserver3.h"
#include "corvane2/video/theorafixture.h"
#include "corvane2/video/videofixture.h"
#include "gfx2/zgfxserver2.h"
#include "input/zinputevent.h"
#include "input/zinputserver.h"
#include "kernel/zenv.h"
#include "kernel/ztimeserver.h"
#include "platform/video/moviefixture.h"
#include "resource/zresourceserver.h"
#include "support/lightbands.h"
#include "video/zoggtheoraplayer.h"

namespace
{
using videotest::MovieClip;

// The servers a movie needs, without a window: the movie plays unseen, its pictures are
// read from the server.
class DShowServerTest : public videotest::VideoTest
{
protected:
    // No audio server is made here. Tests with sound make their own and release it, which leaves
    // the others to prove that a silent movie does without one.
    void SetUp() override
    {
        VideoTest::SetUp();
        this->ks->New("zenv", "/sys/env/hwnd");
        this->gfx = static_cast<zGfxServer2*>(this->ks->New("zgfxserver2", "/sys/servers/gfx"));
        this->ks->New("zresourceserver", "/sys/servers/resource");
        this->input = static_cast<zInputServer*>(this->ks->New("zinputserver", "/sys/servers/input"));
        this->video = static_cast<zDShowServer*>(this->ks->New("zdshowserver", "/sys/servers/video"));
        this->time = zTimeServer::Instance();
        this->time->SetTime(0.0);
        ASSERT_TRUE(this->video->Open());
    }
    void TearDown() override
    {
        this->input->FlushEvents();
        // Some tests close the server themselves, so it is closed here just when it is still open.
        if (this->video->IsOpen())
        {
            this->video->Close();
        }
        this->video->Release();
        VideoTest::TearDown();
    }

    std::string Movie(const std::string& name, const MovieClip& clip = MovieClip())
    {
        const std::string path = this->dir + "/" + name;
        EXPECT_TRUE(videotest::WriteMovie(path, clip));
        return path;
    }
    // one frame of the application: the clock moves on, the frame's input, the trigger
    bool Frame(double dt, int keyDown = -1, int type = zInputEvent::KeyDown)
    {
        // Last frame's events go first, so a key passed to one call is not seen again by the next.
        this->input->FlushEvents();
        // Index 0 is a valid key or button, so a negative number means no event.
        if (keyDown >= 0)
        {
            zInputEvent* e = this->input->NewEvent();
            e->SetType(type);
            e->SetDeviceId(zInputEvent::Keyboard);
            e->SetIndex(keyDown);
            this->input->LinkEvent(e);
        }
        this->now += dt;
        this->time->SetTime(this->now);
        // The result tells whether a movie is still playing after this trigger; the loops below
        // use it as their condition.
        return this->video->Trigger();
    }
    // Needs a movie that is playing: the picture is null after its end. The clip's frames are
    // plain grey, so the first byte is enough to tell the frame.
    int ShownFrame() const { return videotest::FrameOfGrey(this->video->GetMoviePicture()[0]); }

    zGfxServer2* gfx = nullptr;
    zInputServer* input = nullptr;
    zDShowServer* video = nullptr;
    zTimeServer* time = nullptr;
    double now = 0.0;
};

TEST_F(DShowServerTest, AMoviePlaysInDialogBoxModeUntilItsLastFrameIsOver)
{
    this->Frame(0.0);
    ASSERT_TRUE(this->video->PlayFile(this->Movie("intro.avi").c_str()));
    EXPECT_TRUE(this->video->IsPlaying());
    EXPECT_TRUE(this->gfx->InDialogBoxMode());
    EXPECT_EQ(64, this->video->GetMovieWidth());
    EXPECT_EQ(48, this->video->GetMovieHeight());

    EXPECT_TRUE(this->Frame(0.01));
    EXPECT_EQ(0, this->ShownFrame());
    // The movie is at 0.21 s, and with 0.04 s a frame 0.21 / 0.04 = 5.25 shows frame 5.
    EXPECT_TRUE(this->Frame(0.2));
    EXPECT_EQ(5, this->ShownFrame());
    EXPECT_TRUE(this->Frame(0.18));  // 0.39 s: the last frame shows
    EXPECT_EQ(9, this->ShownFrame());
    // 0.41 s is past the 0.4 s of ten frames, so this trigger ends the movie and also takes the
    // graphics server out of dialog box mode.
    EXPECT_FALSE(this->Frame(0.02));
    EXPECT_FALSE(this->video->IsPlaying());
    EXPECT_FALSE(this->gfx->InDialogBoxMode());
    EXPECT_EQ(nullptr, this->video->GetMoviePicture());
}

TEST_F(DShowServerTest, AKeyInTheFrameOfPlayFileDoesNotEndTheMovieButEscapeOrSpaceLaterDoes)
{
    const int keys[] = {zDShowServer::KeyEscape, zDShowServer::KeySpace};
    const std::string path = this->Movie("skip.avi");
    for (int key : keys)
    {
        SCOPED_TRACE(key);
        this->Frame(0.0);
        ASSERT_TRUE(this->video->PlayFile(path.c_str()));
        // The first trigger after PlayFile ignores the skip keys; otherwise the key press that
        // started a movie would end it at once.
        EXPECT_TRUE(this->Frame(0.01, key)) << "the key that started the movie";
        EXPECT_TRUE(this->video->IsPlaying());
        // The same key in the second trigger ends the movie. At 0.02 s the end of the file cannot
        // be the cause.
        EXPECT_FALSE(this->Frame(0.01, key));
        EXPECT_FALSE(this->video->IsPlaying());
        EXPECT_FALSE(this->gfx->InDialogBoxMode());
    }
}

TEST_F(DShowServerTest, OtherKeysKeyUpsAndMouseButtonsDoNotEndAMovie)
{
    ASSERT_TRUE(this->video->PlayFile(this->Movie("keys.avi").c_str()));
    // Uses up the first trigger, in which keys are ignored anyway, so the calls below really test
    // the kind of event. All five steps come to 0.05 s, well before the movie's end.
    this->Frame(0.01);
    EXPECT_TRUE(this->Frame(0.01, 6));  // return
    EXPECT_TRUE(this->Frame(0.01, zDShowServer::KeyEscape, zInputEvent::KeyUp));
    EXPECT_TRUE(this->Frame(0.01, 0, zInputEvent::ButtonDown));
    // Same index as the space key but a Char event, so the server has to look at the type as well
    // as the index.
    EXPECT_TRUE(this->Frame(0.01, zDShowServer::KeySpace, zInputEvent::Char));
    EXPECT_TRUE(this->video->IsPlaying());
}

TEST_F(DShowServerTest, PlayFileWhileAMoviePlaysStopsItAndStartsTheNext)
{
    MovieClip big;
    big.width = 96;
    big.height = 64;
    ASSERT_TRUE(this->video->PlayFile(this->Movie("first.avi").c_str()));
    // Takes the first movie to frame 2, so that frame 0 further down can only belong to a fresh
    // start.
    this->Frame(0.1);
    // Another size and container than the first movie, so the width of 96 shows which of the two
    // is playing.
    ASSERT_TRUE(this->video->PlayFile(this->Movie("second.mpg", [] {
        MovieClip c;
        c.container = "mpeg";
        c.width = 96;
        c.height = 64;
        return c;
    }()).c_str()));
    EXPECT_TRUE(this->video->IsPlaying());
    // Stopping the first movie leaves the mode and starting the second enters it again, so it must
    // be on here and off after a single Stop.
    EXPECT_TRUE(this->gfx->InDialogBoxMode());
    EXPECT_EQ(96, this->video->GetMovieWidth());
    this->Frame(0.01);
    EXPECT_EQ(0, this->ShownFrame()) << "the second movie starts at its beginning";
    this->video->Stop();
    EXPECT_FALSE(this->gfx->InDialogBoxMode());
}

TEST_F(DShowServerTest, CloseStopsTheMovie)
{
    ASSERT_TRUE(this->video->PlayFile(this->Movie("close.avi").c_str()));
    // No Stop before it: Close has to end the movie itself and leave dialog box mode.
    this->video->Close();
    EXPECT_FALSE(this->video->IsPlaying());
    EXPECT_FALSE(this->video->IsOpen());
    EXPECT_FALSE(this->gfx->InDialogBoxMode());
}

TEST_F(DShowServerTest, ATruncatedMoviePlaysToWhereItBreaksOffAndEnds)
{
    MovieClip clip;
    clip.frames = 20;
    clip.container = "mpeg";
    const std::string whole = testenv::ReadFile(this->Movie("whole.mpg", clip));
    // Half the bytes of a 20 frame movie, so the data breaks off without a proper end.
    const std::string path = this->Put("cut.mpg", whole.substr(0, whole.size() / 2));
    ASSERT_TRUE(this->video->PlayFile(path.c_str()));
    int frames = 0;
    // The bound of 100 steps keeps a movie that never ends from hanging the test. The whole movie
    // would take about 20 steps, so fewer than 25 means that the cut did not make it run on.
    while (this->Frame(0.04) && frames < 100)
    {
        frames++;
    }
    EXPECT_LT(frames, 25);
    EXPECT_FALSE(this->video->IsPlaying());
}

TEST_F(DShowServerTest, TheVideoRectangleFillsTheClientAreaOrCentresTheMovie)
{
    struct Row
    {
        // The edges of the client area, then the size of the movie. The expected rectangle is in
        // client coordinates including the left and top offset: for 10 to 110 and a width of 50, x
        // is 10 + (100 - 50) / 2 = 35.
        int left, top, right, bottom, w, h;
        bool scaling;
        zDShowServer::VideoRect r;
    };
    // An odd remainder loses its half pixel: (801 - 320) / 2 gives 240. A movie larger than the
    // window keeps its size and gets a negative origin: (320 - 640) / 2 = -160.
    const Row rows[] = {
        {0, 0, 1024, 768, 640, 480, true, {0, 0, 1024, 768}},
        {0, 0, 1024, 768, 640, 480, false, {192, 144, 640, 480}},
        {0, 0, 801, 601, 320, 240, false, {240, 180, 320, 240}},
        {0, 0, 320, 200, 640, 480, false, {-160, -140, 640, 480}},
        {10, 20, 110, 220, 50, 50, false, {35, 95, 50, 50}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.right << "x" << row.bottom << " scaling " << row.scaling);
        const zDShowServer::VideoRect r =
            zDShowServer::ComputeVideoRect(row.left, row.top, row.right, row.bottom, row.w, row.h, row.scaling);
        EXPECT_EQ(row.r.x, r.x);
        EXPECT_EQ(row.r.y, r.y);
        EXPECT_EQ(row.r.width, r.width);
        EXPECT_EQ(row.r.height, r.height);
    }
}

TEST_F(DShowServerTest, ScriptCommandsPlayAndReportAMovie)
{
    const std::string path = this->Movie("script.avi");
    // The first function fills in the command's arguments, the second reads its results.
    kerneltest::Call(this->video, kerneltest::FindProto(this->video, "setenablescaling"),
                     [](zCmd* c) { c->In()->SetB(true); }, [](zCmd*) {});
    EXPECT_TRUE(this->video->GetEnableScaling());
    bool played = false;
    kerneltest::Call(this->video, kerneltest::FindProto(this->video, "playfile"),
                     [&](zCmd* c) { c->In()->SetS(path.c_str()); }, [&](zCmd* c) { played = c->Out()->GetB(); });
    EXPECT_TRUE(played);
    bool playing = false;
    kerneltest::Call(this->video, kerneltest::FindProto(this->video, "isplaying"), [](zCmd*) {},
                     [&](zCmd* c) { playing = c->Out()->GetB(); });
    EXPECT_TRUE(playing);
    kerneltest::Call(this->video, kerneltest::FindProto(this->video, "stop"), [](zCmd*) {}, [](zCmd*) {});
    EXPECT_FALSE(this->video->IsPlaying());
}

TEST_F(DShowServerTest, PlayersAreMadeAsResourcesAndTriggeredWithTheClock)
{
    videotest::TheoraClip clip;
    // 20 frames last 0.8 s, so the clip does not reach its end at any of the times used here.
    clip.frames = 20;
    const std::string path = this->Put("tex.ogg", videotest::EncodeTheora(clip));
    zVideoPlayer* player = this->video->NewVideoPlayer(path.c_str());
    ASSERT_NE(nullptr, player);
    EXPECT_TRUE(player->IsA("zoggtheoraplayer"));
    // Players live in the pool for other resources, which is why they can be looked up there by
    // their file name.
    EXPECT_EQ(zResourceServer::Instance()->GetResourcePool(zResource::Other), player->GetParent());
    EXPECT_EQ(path, player->GetFilename());
    auto* tex = new videotest::MemoryTexture(32, 32);
    player->SetTexture(tex);
    player->Open();
    auto* theora = static_cast<zOggTheoraPlayer*>(player);

    this->Frame(0.0);
    this->Frame(0.21);  // the time server's clock runs on between frames: no frame boundaries
    // 0.21 / 0.04 = 5.25: the count is the number of whole frames that have passed, so it is still
    // 0 at time 0. The next step reaches 0.33 s, or 8.25 frames.
    EXPECT_EQ(5, theora->GetFramesDecoded());
    this->Frame(0.12);
    EXPECT_EQ(8, theora->GetFramesDecoded());
    // the clock goes back: the players start again
    this->now = 0.0;
    this->Frame(0.0);
    // The clock fell from 0.33 to 0, and the player must begin anew instead of waiting for the old
    // time to come round.
    EXPECT_EQ(0, theora->GetFramesDecoded());
    this->Frame(0.05);
    EXPECT_EQ(1, theora->GetFramesDecoded());

    // Deleting takes the player off the server's list and out of the resource pool; both are
    // checked. The texture belongs to the test and is released after the player that writes into
    // it is gone.
    this->video->DeleteVideoPlayer(player);
    EXPECT_EQ(0, this->video->GetNumVideoPlayers());
    EXPECT_EQ(nullptr, zResourceServer::Instance()->FindResource(path.c_str(), zResource::Other));
    tex->Release();
}

TEST_F(DShowServerTest, CloseDeletesEveryPlayer)
{
    const std::string path = this->Put("a.ogg", videotest::EncodeTheora(videotest::TheoraClip()));
    zVideoPlayer* a = this->video->NewVideoPlayer(path.c_str());
    // No texture was set on this player, so writing to one is switched off before it opens.
    a->SetUpdateTexture(false);
    a->Open();
    // There is no such file and the player is never opened, so Close has to delete opened and
    // unopened players alike.
    this->video->NewVideoPlayer((this->dir + "/b.ogg").c_str());
    EXPECT_EQ(2, this->video->GetNumVideoPlayers());
    this->video->Close();
    EXPECT_EQ(0, this->video->GetNumVideoPlayers());
    EXPECT_EQ(0, zResourceServer::Instance()->GetNumResources(zResource::Other));
}

TEST_F(DShowServerTest, AMoviesSoundPlaysAtTheMusicMasterVolume)
{
    auto* audio = static_cast<zAudioServer3*>(this->ks->New("zaudioserver3", "/sys/servers/audio"));
    MovieClip clip;
    clip.withSound = true;
    clip.toneHz = 440;  // peak 8000
    const std::string path = this->Movie("tone.avi", clip);
    struct Row
    {
        float music;
        int peak;
        int tolerance;
    };
    // 1.0 -> 0, 0.5 -> -3000 (-30 dB), 0 -> silent
    const Row rows[] = {{1.0f, 8000, 1200}, {0.5f, 253, 40}, {0.0f, 0, 0}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.music);
        // The effect volume stays at full, so a wrong choice of channel would show as a peak near
        // 8000 in the quieter rows.
        audio->SetMasterVolume(zAudioServer3::Effect, 1.0f);
        audio->SetMasterVolume(zAudioServer3::Music, r.music);
        this->Frame(0.0);
        ASSERT_TRUE(this->video->PlayFile(path.c_str()));
        ASSERT_TRUE(this->video->HasMovieSound()) << "the dummy audio driver is an output";
        this->Frame(0.05);
        EXPECT_GT(this->video->GetMovieSoundFrames(), 4000) << "a tenth of a second ahead of the movie";
        EXPECT_NEAR(r.peak, this->video->GetMovieSoundPeak(), r.tolerance);
        // Ends the movie, so the next row starts its own sound at the new volume.
        this->video->Stop();
        EXPECT_FALSE(this->video->HasMovieSound()) << "the sound stops with the movie";
    }
    audio->Release();
}

TEST_F(DShowServerTest, TheSampleLogoMoviesPlayTheirPictureAndSoundToTheEnd)
{
    auto* audio = static_cast<zAudioServer3*>(this->ks->New("zaudioserver3", "/sys/servers/audio"));
    for (const char* name : {"quorrel.mpg", "logo.ogg"})
    {
        SCOPED_TRACE(name);
        this->Frame(0.0);
        ASSERT_TRUE(this->video->PlayFile((std::string(BRINHOLT_DATA_DIR) + "/export/movies/" + name).c_str()));
        EXPECT_EQ(160, this->video->GetMovieWidth());
        EXPECT_EQ(120, this->video->GetMovieHeight());
        EXPECT_TRUE(this->video->HasMovieSound());
        int frames = 0;
        int peak = 0;
        // At most 200 steps, or 8 s, in case a movie does not end.
        while (this->Frame(0.04) && frames < 200)
        {
            // Overwritten in each step, so the value checked below is from the last step in which
            // the movie still played.
            peak = this->video->GetMovieSoundPeak();
            frames++;
        }
        // 1.5 s / 0.04 s = 37.5 steps.
        EXPECT_NEAR(38, frames, 3) << "a second and a half";
        EXPECT_NEAR(6000, peak, 1500) << "the tone";
    }
    audio->Release();
}

// The credits movie rolls the credits up the screen for long enough to read them, over its tune:
// in the middle of it the title and the credits' lines stand as separate lines of light text on
// the dark ground, each centred across the picture; its first frame is the bare ground.
TEST_F(DShowServerTest, TheSampleCreditsMovieRollsTheCreditsLongEnoughToRead)
{
    auto* audio = static_cast<zAudioServer3*>(this->ks->New("zaudioserver3", "/sys/servers/audio"));
    this->Frame(0.0);
    ASSERT_TRUE(this->video->PlayFile(BRINHOLT_DATA_DIR "/export/movies/credit.avi"));
    const int width = this->video->GetMovieWidth();
    const int height = this->video->GetMovieHeight();
    EXPECT_EQ(640, width);
    EXPECT_EQ(480, height);
    EXPECT_TRUE(this->video->HasMovieSound());
    int steps = 0;
    int peak = 0;
    bool bareFirst = false;
    while (this->Frame(0.04) && steps < 2000)
    {
        // Counts the step and lets the check for a bare picture run in the first one alone.
        if (0 == steps++)
        {
            bareFirst = testenv::LightBands(this->video->GetMoviePicture(), width, 0, height, 100).empty();
        }
        // The largest peak of the whole roll is kept, since a tune may be quiet at any single
        // moment.
        peak = std::max(peak, this->video->GetMovieSoundPeak());
    }
    const double seconds = 0.04 * steps;
    // In steps of 0.04 s the limits mean more than 200 and fewer than 500 steps. The loop's own
    // bound of 2000 lies far above them, so a movie that does not end fails the upper limit.
    EXPECT_GT(seconds, 8.0) << "long enough to read";
    EXPECT_LT(seconds, 20.0) << "and no longer than a roll of a few lines needs";
    EXPECT_NEAR(5500, peak, 2000) << "the tune";
    EXPECT_TRUE(bareFirst) << "the roll starts on the bare ground";

    // played again up to its middle
    this->Frame(0.0);
    ASSERT_TRUE(this->video->PlayFile(BRINHOLT_DATA_DIR "/export/movies/credit.avi"));
    // The first run measured the length, so half its steps lead to the middle whatever the length
    // is.
    for (int i = 0; i < steps / 2; i++)
    {
        // Stops the test if the movie ends early, as there would be no picture to look at.
        ASSERT_TRUE(this->Frame(0.04));
    }
    const uint8_t* middle = this->video->GetMoviePicture();
    ASSERT_NE(nullptr, middle);
    const std::vector<testenv::LightBand> bands = testenv::LightBands(middle, width, 0, height, 100);
    ASSERT_GE(bands.size(), 4u) << "the title and the credits' three lines";
    for (const testenv::LightBand& band : bands)
    {
        SCOPED_TRACE("the text of the rows " + std::to_string(band.top) + " to " + std::to_string(band.bottom));
        // The middle of columns 0 to 639 is 319.5; 4 pixels are allowed because letters do not
        // fill their line evenly on both sides.
        EXPECT_NEAR(0.5f * float(width - 1), band.Centre(), 4.0f);
        EXPECT_GT(band.pixels, 100) << "the strokes of a line of letters";
        EXPECT_GT(band.right - band.left, width / 10) << "a line of letters, not a spot";
    }
    this->video->Stop();
    audio->Release();
}

TEST_F(DShowServerTest, ASoundlessMovieNeedsNoAudioServerAndPlaysWithoutSound)
{
    // The fixture makes no audio server, so this call would stop the program if a silent movie
    // asked for one, as the test of a movie with sound shows.
    ASSERT_TRUE(this->video->PlayFile(this->Movie("mute.avi").c_str()));
    this->Frame(0.05);
    EXPECT_FALSE(this->video->HasMovieSound());
    EXPECT_EQ(0, this->video->GetMovieSoundFrames());
}

TEST_F(DShowServerTest, ADamagedSoundStreamDoesNotStopThePicture)
{
    auto* audio = static_cast<zAudioServer3*>(this->ks->New("zaudioserver3", "/sys/servers/audio"));
    MovieClip clip;
    clip.withSound = true;
    clip.toneHz = 440;
    std::string bytes = testenv::ReadFile(this->Movie("clean.avi", clip));
    // Changes the bytes in place; the count makes sure that enough of the sound was hit for the
    // test to mean something.
    ASSERT_GT(videotest::ScrambleAviSound(bytes), 3);
    ASSERT_TRUE(this->video->PlayFile(this->Put("damaged.avi", bytes).c_str()));
    int frames = 0;
    int shown = 0;
    // Steps of half a frame, so no picture is skipped and the last one, number 9 of 0 to 9, is
    // seen before the movie ends.
    while (this->Frame(0.02) && frames < 100)
    {
        shown = std::max(shown, this->ShownFrame());
        frames++;
    }
    EXPECT_FALSE(this->video->IsPlaying());
    EXPECT_EQ(9, shown) << "the picture played to its end";
    audio->Release();
}

using DShowServerDeathTest = DShowServerTest;

TEST_F(DShowServerDeathTest, AMovieWithSoundNeedsTheAudioServer)
{
    MovieClip clip;
    clip.withSound = true;
    const std::string path = this->Movie("sound.avi", clip);
    // The movie has a sound track and no audio server exists, so PlayFile itself must fail, before
    // any trigger.
    EXPECT_ENGINE_DEATH(this->video->PlayFile(path.c_str()), "0 != Singleton");
}

TEST_F(DShowServerDeathTest, AMovieThatCannotBeOpenedStopsTheProgram)
{
    const std::string missing = this->dir + "/missing.avi";
    EXPECT_ENGINE_DEATH(this->video->PlayFile(missing.c_str()), "could not render file '.*missing.avi'");
    // A file that exists but is no movie has to end in the same message as one that is not there.
    const std::string text = this->Put("text.avi", std::string(5000, 't'));
    EXPECT_ENGINE_DEATH(this->video->PlayFile(text.c_str()), "could not render file '.*text.avi'");
}

TEST_F(DShowServerDeathTest, StoppingWithoutAMovieIsAnAssertion)
{
    // Stop requires a playing movie, so callers must check IsPlaying first, also because a movie
    // may have ended by itself in an earlier trigger.
    EXPECT_ENGINE_DEATH(this->video->Stop(), "this->IsPlaying\\(\\)");
}
}
