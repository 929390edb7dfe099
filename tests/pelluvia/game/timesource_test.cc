/*
 * Checks how the game's clocks advance, scale, pause and rewind, and how the gui and system clocks
 * hand their time on to servers. The tests drive the clocks by hand: UpdateTime gets a fixed frame
 * time, so the expected times are plain sums and no wall clock is involved. Servers are created
 * before the source that writes to them is advanced, and the checks then read the time back from
 * those servers. Objects held in a Ptr go when the test body ends, while those made through the
 * kernel's New are released by hand.
 */
#include "game/timesource.h"

#include <gtest/gtest.h>

#include "audio/server.h"
#include "foundation/ptr.h"
#include "game/gametimesource.h"
#include "game/guitimesource.h"
#include "game/inputtimesource.h"
#include "game/systemtimesource.h"
#include "graphics/server.h"
#include "gui/zguiserver.h"
#include "kernel/zkernelserver.h"
#include "particle/zparticleserver2.h"
#include "physics/server.h"
#include "posteffects/server.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "vfx/server.h"
#include "ui/server.h"

namespace
{
// Gives each test a kernel server of its own. Locals of a test body are destroyed before TearDown
// runs, so sources and servers created there are gone by the time the kernel is deleted.
class TimeSourceTest : public testing::Test
{
protected:
    void SetUp() override { this->kernel = new zKernelServer; }
    void TearDown() override { delete this->kernel; }

    zKernelServer* kernel = nullptr;
};

// The servers the system clock writes every frame, made (not opened) and released in turn.
struct ClockedServers
{
    // Members are initialized in the order of their declaration, so the particle server comes
    // first. It is made by the kernel from a class name and a path, which is why it is a raw
    // pointer.
    ClockedServers(zKernelServer* kernel) :
        particles(static_cast<zParticleServer2*>(kernel->New("zparticleserver2", "/sys/servers/particle2"))),
        audio(Audio::Server::Create()),
        graphics(Graphics::Server::Create()),
        physics(Physics::Server::Create()),
        vfx(VFX::Server::Create())
    {
    }
    // The body runs before the members are destroyed: the particle server is released first, then
    // the Ptr members let go in reverse order, from vfx back to audio.
    ~ClockedServers() { this->particles->Release(); }

    zParticleServer2* particles;
    Ptr<Audio::Server> audio;
    Ptr<Graphics::Server> graphics;
    Ptr<Physics::Server> physics;
    Ptr<VFX::Server> vfx;
};

TEST_F(TimeSourceTest, ANewSourceStandsAtZeroRunningWithFactorOne)
{
    Ptr<Game::TimeSource> source = Game::TimeSource::Create();
    EXPECT_EQ(0.0, source->GetTime());
    // The frame time does not start at zero, so code that reads it before the first UpdateTime
    // already gets a small positive step.
    EXPECT_EQ(0.001, source->GetFrameTime());
    EXPECT_EQ(1.0f, source->GetTimeFactor());
    EXPECT_FALSE(source->IsPaused());
}

TEST_F(TimeSourceTest, ItAdvancesByTheFrameTimeTimesItsFactor)
{
    Ptr<Game::TimeSource> source = Game::TimeSource::Create();
    source->UpdateTime(0.1);
    EXPECT_DOUBLE_EQ(0.1, source->GetTime());
    source->SetTimeFactor(2.0f);
    source->UpdateTime(0.1);
    // The first step adds 0.1 at factor 1 and the second 0.1 * 2 = 0.2; the new factor does not
    // rescale time already counted. The sum is not exact in binary, hence the comparison with
    // tolerance.
    EXPECT_DOUBLE_EQ(0.3, source->GetTime()) << "factor 2 runs twice as fast";
    EXPECT_DOUBLE_EQ(0.1, source->GetFrameTime()) << "the frame time is the one handed in, unscaled";
}

TEST_F(TimeSourceTest, TwoPausesNeedTwoContinues)
{
    Ptr<Game::TimeSource> source = Game::TimeSource::Create();
    source->Pause();
    source->Pause();
    source->UpdateTime(0.1);
    EXPECT_EQ(0.0, source->GetTime());
    EXPECT_DOUBLE_EQ(0.1, source->GetFrameTime()) << "a paused source still records the frame time";

    source->Continue();
    EXPECT_TRUE(source->IsPaused()) << "one Continue undoes one Pause only";
    source->UpdateTime(0.1);
    EXPECT_EQ(0.0, source->GetTime());

    source->Continue();
    source->UpdateTime(0.1);
    // Three steps were handed in, but the first two fell into the pause and are not caught up, so
    // only the last 0.1 counts.
    EXPECT_DOUBLE_EQ(0.1, source->GetTime());
}

TEST_F(TimeSourceTest, ContinueOnARunningSourceDoesNotBankAPause)
{
    Ptr<Game::TimeSource> source = Game::TimeSource::Create();
    // If this took a pause count from 0 to -1, the Pause after it would only bring the count back
    // to 0 and the source would keep running.
    source->Continue();
    source->Pause();
    EXPECT_TRUE(source->IsPaused()) << "the earlier Continue must not cancel a later Pause";
}

TEST_F(TimeSourceTest, ResetAndActivationRewindAndUnpause)
{
    Ptr<Game::TimeSource> source = Game::TimeSource::Create();
    // Both methods have to pass the same checks, so they are called through member pointers. The
    // second round starts from the state the first one left: time zero and running.
    void (Game::TimeSource::*rewinds[])() = {&Game::TimeSource::Reset, &Game::TimeSource::OnActivate};
    for (auto rewind : rewinds)
    {
        source->UpdateTime(0.2);
        source->Pause();
        // With two pauses pending, a rewind that took back just one would leave the source paused
        // and fail the check below.
        source->Pause();
        (source.get()->*rewind)();
        EXPECT_EQ(0.0, source->GetTime());
        EXPECT_FALSE(source->IsPaused());
    }
}

TEST_F(TimeSourceTest, TheGuiSourceNeverPausesAndFeedsBothUserInterfaces)
{
    Ptr<UI::Server> ui = UI::Server::Create();
    zGuiServer* gui = static_cast<zGuiServer*>(this->kernel->New("zguiserver", "/sys/servers/gui"));
    Ptr<Game::GuiTimeSource> source = Game::GuiTimeSource::Create();

    source->Pause();
    source->UpdateTime(0.05);
    source->Continue();
    // Neither the Pause before the first step nor the surplus Continue calls may leave a trace in
    // this source.
    source->Continue();
    source->UpdateTime(0.05);
    EXPECT_FALSE(source->IsPaused());
    // Both steps of 0.05 count, including the one made right after Pause.
    EXPECT_DOUBLE_EQ(0.1, source->GetTime());
    EXPECT_DOUBLE_EQ(0.1, ui->GetTime());
    EXPECT_DOUBLE_EQ(0.05, ui->GetFrameTime());
    EXPECT_DOUBLE_EQ(0.1, gui->GetTime());
    // The gui server came from the kernel's New and no Ptr owns it, so it is released here, after
    // the last read.
    gui->Release();
}

// A reset (a level entered) goes to both interfaces at once: a window opened before the next
// advance (the level's fade-in) counts its animation from the reset clock, not from the old time,
// which the reset clock would take as long to reach.
TEST_F(TimeSourceTest, TheGuiSourcesResetReachesBothUserInterfacesAtOnce)
{
    Ptr<Game::GuiTimeSource> lone = Game::GuiTimeSource::Create();
    lone->Reset();
    EXPECT_EQ(0.0, lone->GetTime()) << "without the interfaces a reset only rewinds";
    // Lets the lone source go before another one is created below, so that the two do not live
    // side by side.
    lone = 0;

    Ptr<UI::Server> ui = UI::Server::Create();
    zGuiServer* gui = static_cast<zGuiServer*>(this->kernel->New("zguiserver", "/sys/servers/gui"));
    Ptr<Game::GuiTimeSource> source = Game::GuiTimeSource::Create();
    source->UpdateTime(8.0);
    // Makes sure the clocks had really moved; otherwise the zeros expected after the reset would
    // prove nothing.
    ASSERT_DOUBLE_EQ(8.0, ui->GetTime());
    source->Reset();
    // There is no UpdateTime between the reset and this check, so the zero must have been written
    // by Reset itself.
    EXPECT_EQ(0.0, ui->GetTime());
    EXPECT_EQ(0.0, gui->GetTime());
    gui->Release();
}

TEST_F(TimeSourceTest, TheSystemSourceWritesItsTimeIntoTheAnimatingServers)
{
    // The servers have to stand before the first UpdateTime, which is fatal without them. This
    // object keeps them alive; the plain pointers below only borrow them.
    ClockedServers servers(this->kernel);
    zParticleServer2* particles = servers.particles;
    Audio::Server* audio = servers.audio;
    Graphics::Server* graphics = servers.graphics;
    Physics::Server* physics = servers.physics;
    VFX::Server* vfx = servers.vfx;
    Ptr<Game::SystemTimeSource> source = Game::SystemTimeSource::Create();
    // Steps of 0.125 add up exactly in binary: 0.25 after two running steps, 0.375 after three.
    source->UpdateTime(0.125);
    EXPECT_DOUBLE_EQ(0.125, vfx->GetTime());
    EXPECT_DOUBLE_EQ(0.125, particles->GetTime());
    EXPECT_DOUBLE_EQ(0.125, audio->GetTime());
    EXPECT_DOUBLE_EQ(0.125, graphics->GetTime());
    EXPECT_DOUBLE_EQ(0.125, graphics->GetFrameTime());
    EXPECT_DOUBLE_EQ(0.125, physics->GetTime());

    source->Pause();
    source->UpdateTime(0.125);
    EXPECT_DOUBLE_EQ(0.125, particles->GetTime()) << "a paused system clock holds the servers' time";
    EXPECT_DOUBLE_EQ(0.125, audio->GetTime());
    EXPECT_DOUBLE_EQ(0.125, graphics->GetTime());
    EXPECT_DOUBLE_EQ(0.125, graphics->GetFrameTime()) << "the frame time is written while paused";
    EXPECT_DOUBLE_EQ(0.125, physics->GetTime());
    EXPECT_DOUBLE_EQ(0.125, vfx->GetTime());

    // while the game drives the effects from its own clock, only they keep their time
    source->Continue();
    source->SetSkipEffectsTime(true);
    source->UpdateTime(0.125);
    EXPECT_DOUBLE_EQ(0.125, vfx->GetTime());
    EXPECT_DOUBLE_EQ(0.25, audio->GetTime());
    EXPECT_DOUBLE_EQ(0.25, physics->GetTime());
    source->SetSkipEffectsTime(false);
    source->UpdateTime(0.125);
    // The effects go from 0.125 straight to 0.375, because they receive the source's total time
    // and not the single step. The skipped 0.125 is thus made up at once.
    EXPECT_DOUBLE_EQ(0.375, vfx->GetTime());
}

TEST_F(TimeSourceTest, TheSystemSourceWritesThePostEffectTimeOnlyWhileThatServerExists)
{
    ClockedServers servers(this->kernel);
    Ptr<Game::SystemTimeSource> source = Game::SystemTimeSource::Create();
    source->UpdateTime(0.125);  // no post-effect server: nothing to write, nothing fails
    Ptr<PostEffects::Server> post = PostEffects::Server::Create();
    source->UpdateTime(0.125);
    // The server missed the first step but still shows 0.25, as it is given the source's time and
    // does not add up steps itself.
    EXPECT_DOUBLE_EQ(0.25, post->GetTime());
}

TEST_F(TimeSourceTest, TheSystemSourceNeedsTheServersItWrites)
{
    Ptr<Game::SystemTimeSource> source = Game::SystemTimeSource::Create();
    // No server has been created in this test, so the update stops at a server's singleton
    // assertion.
    EXPECT_ENGINE_DEATH(source->UpdateTime(0.1), "Singleton");
}

TEST_F(TimeSourceTest, EachConcreteSourceIsASingleton)
{
    Ptr<Game::GameTimeSource> game = Game::GameTimeSource::Create();
    Ptr<Game::InputTimeSource> input = Game::InputTimeSource::Create();
    EXPECT_EQ(game.get(), Game::GameTimeSource::Instance());
    EXPECT_EQ(input.get(), Game::InputTimeSource::Instance());
    EXPECT_ENGINE_DEATH(Game::GameTimeSource::Create(), "0 == Singleton");
    // This Ptr holds the last reference, so clearing it destroys the source and frees the
    // singleton's place.
    game = 0;
    EXPECT_FALSE(Game::GameTimeSource::HasInstance());
    EXPECT_ENGINE_DEATH(Game::GameTimeSource::Instance(), "0 != Singleton");
}
}
