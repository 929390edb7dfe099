/*
 * Moves the effect server's clock by hand and checks what attached effects do at chosen times:
 * when they wait, start, finish and leave the server, and how strongly shakes are felt at a point.
 * A test sets the time, attaches effects, which activates them at that time, then runs frames and
 * reads the state back. Delay, duration and time source are set before attaching, since activation
 * already reads the clock and may start the effect at once. Tests hold their effects in a Ptr
 * where they still look at them after the server has dropped them.
 */
#include "vfx/effect.h"

#include <gtest/gtest.h>

#include <vector>

#include "corvane2/kernel/kernelfixture.h"
#include "game/gametimesource.h"
#include "kernel/zenv.h"
#include "effectserverfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "vfx/server.h"
#include "vfx/shakeeffect.h"

namespace
{
// The effect server over a bare kernel; the test moves the server's clock.
class EffectTest : public vfxtest::WithEffectServer<kerneltest::KernelTest>
{
protected:
    // one frame of the server at that time
    void FrameAt(double t)
    {
        // The time is set before the frame begins, so that effects started or finished in this
        // frame see the new time.
        this->server->SetTime(t);
        this->server->BeginFrame();
        this->server->EndFrame();
    }
    static matrix44 At(float x, float y, float z)
    {
        matrix44 m;
        m.set_translation(vector3(x, y, z));
        return m;
    }
    // Reads the count that the server publishes as a kernel variable. The result of the lookup is
    // not checked, so the variable has to exist when this is called.
    int WatchedCount() const
    {
        return static_cast<zEnv*>(this->ks->Lookup("/sys/var/vfxNumEffects"))->GetI();
    }
};

// The state an effect is in after a frame at a time, for an effect attached at time 10.
struct Timeline
{
    // Names the case in failure messages.
    const char* what;
    // The hotspot is taken off the delay: the effect starts once more than startDelay - hotspot
    // seconds have passed since it was attached. A duration of 0 means that it does not end by
    // itself.
    double startDelay;
    double hotspot;
    double duration;
    // frame times and the state expected after each: 'w' waiting, 'p' playing, 'f' finished
    std::vector<std::pair<double, char>> frames;
};

// Gives the letter used in the timelines. An effect that was not activated yet is in none of the
// three states and gives '-', which no timeline expects.
char StateOf(const VFX::Effect* e)
{
    if (e->IsFinished())
    {
        return 'f';
    }
    return e->IsPlaying() ? 'p' : (e->IsWaiting() ? 'w' : '-');
}

TEST_F(EffectTest, AnEffectWaitsPlaysAndFinishesOnItsClock)
{
    // Both limits are exclusive. With delay 2 and hotspot 0.5 the effect is due at 10 + 1.5 = 11.5
    // and still waits at exactly 11.5. It starts in the frame at 11.51, has played 0.99 s at 12.5
    // and 1.01 s at 12.52, which ends its duration of 1. In the case that goes back while playing,
    // the start moves to 3.0, so 3.9 is 0.9 s in and 4.01 is past the end.
    const std::vector<Timeline> cases = {
        {"no delay plays at once, finishes after its duration", 0.0, 0.0, 1.0,
         {{10.5, 'p'}, {11.0, 'p'}, {11.01, 'f'}}},
        {"delay 2, hotspot 0.5: waits up to 1.5 s, starts just after", 2.0, 0.5, 1.0,
         {{11.0, 'w'}, {11.5, 'w'}, {11.51, 'p'}, {12.5, 'p'}, {12.52, 'f'}}},
        {"a clock gone back starts a waiting effect at once", 2.0, 0.0, 1.0, {{10.5, 'w'}, {9.0, 'p'}}},
        // the effect clock follows another clock during a screen fade: an effect started on the
        // one may be seen on the other, which stands far behind
        {"a clock gone back before its start plays a playing effect its duration from there", 0.0, 0.0, 1.0,
         {{10.5, 'p'}, {3.0, 'p'}, {3.9, 'p'}, {4.01, 'f'}}},
        {"duration 0 plays on", 0.0, 0.0, 0.0, {{10.0, 'p'}, {100.0, 'p'}, {10000.0, 'p'}}},
    };
    for (const Timeline& c : cases)
    {
        // The previous case has left the clock elsewhere, up to 10000, so it is put back before
        // the effect is attached and takes its activation time.
        this->server->SetTime(10.0);
        Ptr<VFX::Effect> effect = VFX::Effect::Create();
        effect->SetStartDelay(c.startDelay);
        effect->SetHotspot(c.hotspot);
        effect->SetDuration(c.duration);
        this->server->AttachEffect(effect);
        // Attaching alone decides the first state: without a delay the effect plays before a frame
        // has run.
        EXPECT_EQ(c.startDelay > 0.0 ? 'w' : 'p', StateOf(effect)) << c.what << " after Activate";
        EXPECT_DOUBLE_EQ(10.0, effect->GetActivateTime()) << c.what;
        for (const auto& frame : c.frames)
        {
            this->FrameAt(frame.first);
            EXPECT_EQ(frame.second, StateOf(effect)) << c.what << ", frame at " << frame.first;
        }
        // Some cases end with the effect finished and already dropped by the server; removing it
        // again is then ignored. The others are still attached and would otherwise be counted in
        // the next case.
        this->server->RemoveEffect(effect);
        EXPECT_EQ(0, this->server->GetNumEffects()) << c.what;
    }
}

// The start comes at the frame time, not at the planned time: the playing time counts from there.
TEST_F(EffectTest, TheStartTimeIsTheFrameThatStartedIt)
{
    this->server->SetTime(0.0);
    Ptr<VFX::Effect> effect = VFX::Effect::Create();
    effect->SetStartDelay(1.0);
    effect->SetDuration(1.0);
    this->server->AttachEffect(effect);
    // The effect was due at 1.0 but the first frame after that is at 1.25. Counted from 1.0 it
    // would have played 1.2 s at time 2.2 and be finished; counted from 1.25 it has played 0.95 s,
    // and 1.05 s at time 2.3.
    this->FrameAt(1.25);
    EXPECT_DOUBLE_EQ(1.25, effect->GetStartTime());
    this->FrameAt(2.2);
    EXPECT_TRUE(effect->IsPlaying()) << "only 0.95 s of its one second played";
    this->FrameAt(2.3);
    EXPECT_TRUE(effect->IsFinished());
}

TEST_F(EffectTest, AnEffectWithATimeSourceRunsOnThatClock)
{
    Ptr<Game::GameTimeSource> clock = Game::GameTimeSource::Create();
    Ptr<VFX::Effect> effect = VFX::Effect::Create();
    // The source has to be set before attaching, because the start time is taken from it there.
    effect->SetTimeSource(clock);
    effect->SetDuration(1.0);
    this->server->SetTime(50.0);
    this->server->AttachEffect(effect);
    EXPECT_DOUBLE_EQ(0.0, effect->GetStartTime()) << "the game clock's time, not the server's";
    this->FrameAt(100.0);
    EXPECT_TRUE(effect->IsPlaying()) << "the server's clock does not age it";
    // Two steps of 0.6 bring the game clock to 1.2, past the duration of 1. The server's time
    // stays at 100, so only the game clock can end the effect.
    clock->UpdateTime(0.6);
    clock->UpdateTime(0.6);
    this->FrameAt(100.0);
    EXPECT_TRUE(effect->IsFinished());
    this->server->EndFrame();
    effect = 0;
}

TEST_F(EffectTest, FinishedEffectsLeaveInTheirFrameAndTheOthersKeepTheirOrder)
{
    this->server->SetTime(0.0);
    Ptr<VFX::Effect> a = VFX::Effect::Create();
    Ptr<VFX::Effect> b = VFX::Effect::Create();
    Ptr<VFX::Effect> c = VFX::Effect::Create();
    a->SetDuration(5.0);
    b->SetDuration(1.0);
    c->SetDuration(5.0);
    for (VFX::Effect* e : {a.get(), b.get(), c.get()})
    {
        this->server->AttachEffect(e);
    }
    this->FrameAt(0.5);
    EXPECT_EQ(3, this->WatchedCount());
    // At time 2.0 only b has outlived its duration. The effect behind it moves up, so c is now at
    // index 1.
    this->FrameAt(2.0);
    ASSERT_EQ(2, this->server->GetNumEffects());
    EXPECT_EQ(a.get(), this->server->GetEffectAt(0));
    EXPECT_EQ(c.get(), this->server->GetEffectAt(1));
    // The server has dropped b by now; the Ptr of this test is what keeps it alive to be asked.
    EXPECT_TRUE(b->IsFinished());
    EXPECT_EQ(2, this->WatchedCount());
}

TEST_F(EffectTest, RemovingFinishesAnAttachedEffectAndIgnoresOthers)
{
    Ptr<VFX::Effect> attached = VFX::Effect::Create();
    Ptr<VFX::Effect> stranger = VFX::Effect::Create();
    this->server->AttachEffect(attached);
    // The effect was never attached, so this call must change neither the server's list nor the
    // effect.
    this->server->RemoveEffect(stranger);
    EXPECT_EQ(1, this->server->GetNumEffects());
    EXPECT_FALSE(stranger->IsFinished()) << "an effect that is not attached is left alone";
    this->server->RemoveEffect(attached);
    EXPECT_TRUE(attached->IsFinished());
    EXPECT_EQ(0, this->server->GetNumEffects());
}

// The server's own last count goes with RemoveEffect: the effect must live through it.
TEST_F(EffectTest, RemovingTheLastHolderOfAnEffectIsSafe)
{
    // Held by a plain pointer on purpose, so that the server has the only reference. The pointer
    // must not be used after RemoveEffect.
    VFX::Effect* effect = VFX::Effect::Create();
    this->server->AttachEffect(effect);
    this->server->RemoveEffect(effect);
    EXPECT_EQ(0, this->server->GetNumEffects());
}

TEST_F(EffectTest, ClosingFinishesEveryEffectAndTheServerOpensAgain)
{
    Ptr<VFX::Effect> waiting = VFX::Effect::Create();
    waiting->SetStartDelay(3.0);
    Ptr<VFX::Effect> playing = VFX::Effect::Create();
    this->server->AttachEffect(waiting);
    this->server->AttachEffect(playing);
    this->server->Close();
    // Closing finishes an effect that is still waiting as well, although it has never played.
    EXPECT_TRUE(waiting->IsFinished());
    EXPECT_TRUE(playing->IsFinished());
    EXPECT_EQ(0, this->server->GetNumEffects());
    EXPECT_EQ(0, this->WatchedCount());
    EXPECT_TRUE(this->server->Open());
    EXPECT_EQ(nullptr, this->server->CreateEffect("bell_flash", matrix44())) << "no bank: no templates";
    EXPECT_EQ(nullptr, this->server->FindEffect("bell_flash"));
}

TEST_F(EffectTest, ContractViolationsAreFatal)
{
    // The steps build on each other. An attached effect without a delay is playing, which makes
    // both Activate and OnStart illegal; OnFinish then makes OnFrame illegal; and the first Close
    // makes the second one fail.
    Ptr<VFX::Effect> effect = VFX::Effect::Create();
    EXPECT_ENGINE_DEATH(this->server->AttachEffect(0), testenv::AssertionRegex("0 != effect", "vfx/server.cc"));
    EXPECT_ENGINE_DEATH(this->server->RemoveEffect(0), testenv::AssertionRegex("0 != effect", "vfx/server.cc"));
    EXPECT_ENGINE_DEATH(effect->SetEntity(0), testenv::AssertionRegex("0 != e", "vfx/effect.cc"));
    // The fixture has already opened the server, and its existing instance is also what makes
    // creating a second one fail below.
    EXPECT_ENGINE_DEATH(this->server->Open(), testenv::AssertionRegex("!this->isOpen", "vfx/server.cc"));
    EXPECT_ENGINE_DEATH(VFX::Server::Create(), testenv::AssertionRegex("0 == Singleton", "vfx/server.cc"));
    EXPECT_ENGINE_DEATH(this->server->LoadEffectBank(""),
                        testenv::EscapeRegex("VFX::Bank::SetFilename(): got no filename!"));
    this->server->AttachEffect(effect);
    EXPECT_ENGINE_DEATH(effect->Activate(),
                        testenv::AssertionRegex("!this->IsWaiting() && !this->IsPlaying() && !this->IsFinished()",
                                                "vfx/effect.cc"));
    EXPECT_ENGINE_DEATH(effect->OnStart(),
                        testenv::AssertionRegex("!this->IsPlaying() && !this->IsFinished()", "vfx/effect.cc"));
    effect->OnFinish();
    EXPECT_ENGINE_DEATH(effect->OnFrame(), testenv::AssertionRegex("!this->IsFinished()", "vfx/effect.cc"));
    this->server->Close();
    EXPECT_ENGINE_DEATH(this->server->Close(), testenv::AssertionRegex("this->isOpen", "vfx/server.cc"));
}

// A shake's strength falls linearly over its duration and with the distance from it.
TEST_F(EffectTest, AShakeDecaysOverTimeAndDistance)
{
    this->server->SetTime(0.0);
    // The numbers after the transform are range, duration and strength, here 4 units, 4 seconds
    // and 2.
    Ptr<VFX::ShakeEffect> shake = this->server->CreateShakeEffect(At(1.0f, 0.0f, 0.0f), 4.0f, 4.0f, 2.0f);
    EXPECT_EQ(0, this->server->GetNumEffects()) << "created, not attached";
    // A shake has no effect until it is attached, even at its very centre.
    EXPECT_EQ(0.0f, this->server->ComputeShakeIntensity(vector3(1.0f, 0.0f, 0.0f)));
    this->server->AttachEffect(shake);
    EXPECT_FLOAT_EQ(2.0f, shake->GetCurrentIntensity()) << "full strength at the start";
    this->FrameAt(2.0);
    // Half of the 4 seconds are over, which leaves 2 * (1 - 2/4) = 1. The strengths expected at
    // the points below are this value times 1 - distance/4, and 0 from the range outwards.
    EXPECT_FLOAT_EQ(1.0f, shake->GetCurrentIntensity());

    struct
    {
        vector3 at;
        float expected;
    } const points[] = {
        {vector3(1.0f, 0.0f, 0.0f), 1.0f},    // at the shake
        {vector3(2.0f, 0.0f, 0.0f), 0.75f},   // 1 of 4 away
        {vector3(1.0f, 3.0f, 0.0f), 0.25f},   // 3 of 4 away
        {vector3(5.0f, 0.0f, 0.0f), 0.0f},    // at its range
        {vector3(1.0f, 0.0f, -9.0f), 0.0f},   // beyond it
    };
    for (const auto& p : points)
    {
        EXPECT_FLOAT_EQ(p.expected, this->server->ComputeShakeIntensity(p.at))
            << p.at.x << " " << p.at.y << " " << p.at.z;
    }

    Ptr<VFX::ShakeEffect> second = this->server->CreateShakeEffect(At(1.0f, 0.0f, 0.0f), 2.0f, 10.0f, 1.0f);
    this->server->AttachEffect(second);
    // The first shake gives 1 * (1 - 1/4) = 0.75. The second was attached at this same time and
    // still has its full strength of 1, but its range is only 2, so 1 unit away it gives 0.5.
    EXPECT_FLOAT_EQ(0.75f + 0.5f, this->server->ComputeShakeIntensity(vector3(2.0f, 0.0f, 0.0f)))
        << "the shakes in range add up";
    this->FrameAt(3.0);
    EXPECT_FLOAT_EQ(0.5f, shake->GetCurrentIntensity());
    this->FrameAt(4.5);
    EXPECT_TRUE(shake->IsFinished());
    // The second shake started at time 2 and lasts 10 seconds, so it is still attached.
    EXPECT_EQ(1, this->server->GetNumEffects());
}

TEST_F(EffectTest, WaitingAndOtherEffectsDoNotShake)
{
    this->server->SetTime(0.0);
    Ptr<VFX::ShakeEffect> waiting = this->server->CreateShakeEffect(matrix44(), 10.0f, 1.0f, 1.0f);
    waiting->SetStartDelay(5.0);
    Ptr<VFX::Effect> plain = VFX::Effect::Create();
    this->server->AttachEffect(waiting);
    this->server->AttachEffect(plain);
    // The point lies at the centre of the waiting shake, where a playing one would be felt at its
    // full strength of 1. The plain effect is playing but is no shake, so the sum has to pass over
    // it.
    EXPECT_EQ(0.0f, this->server->ComputeShakeIntensity(vector3(0.0f, 0.0f, 0.0f)));
}

TEST_F(EffectTest, AShakeWithoutDurationKeepsItsStrengthUntilRemoved)
{
    this->server->SetTime(0.0);
    // With a duration of 0 there is no span over which the strength could fall, so it stays at 2,
    // and the shake does not finish by itself either.
    Ptr<VFX::ShakeEffect> shake = this->server->CreateShakeEffect(matrix44(), 1.0f, 0.0f, 2.0f);
    this->server->AttachEffect(shake);
    for (double t : {0.0, 0.5, 60.0})
    {
        this->FrameAt(t);
        EXPECT_FLOAT_EQ(2.0f, shake->GetCurrentIntensity()) << t;
    }
    this->server->RemoveEffect(shake);
    EXPECT_EQ(0.0f, this->server->ComputeShakeIntensity(vector3(0.0f, 0.0f, 0.0f)));
}

TEST_F(EffectTest, LookAtModeTurnsTheZAxisAwayFromThePoint)
{
    Ptr<VFX::Effect> effect = VFX::Effect::Create();
    effect->SetTransform(At(0.0f, 0.0f, 5.0f));
    effect->SetLookAtPoint(vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(effect->GetTransform().isequal(At(0.0f, 0.0f, 5.0f), 0.0f)) << "not in look-at mode";
    // The effect stands at (0, 0, 5) and this point 5 units along +x from it. The direction from
    // the point to the effect is therefore (-1, 0, 0), which the z axis has to take once the mode
    // is on.
    effect->SetLookAtPoint(vector3(5.0f, 0.0f, 5.0f));
    effect->SetLookAtMode(1);
    const matrix44 m = effect->GetTransform();
    EXPECT_NEAR(-1.0f, m.z_axis().x, 1e-6f);
    EXPECT_NEAR(0.0f, m.z_axis().z, 1e-6f);
    EXPECT_NEAR(5.0f, m.translation().z, 1e-6f) << "it stays where it is";
}
}
