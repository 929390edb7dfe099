/*
 * Checks the engine's clock under a live kernel: running, stopped, locked to a fixed step per
 * trigger, slowed by a wait, and read as frame time. The fixture fetches the server once the
 * kernel is up; a test then switches a mode, lets real time pass by sleeping and compares readings
 * taken before and after. Stopped and locked clocks are compared exactly, since sleeping must not
 * move them, while a running clock is held between bounds. The closing tests expect the program to
 * die on a negative step or wait, a second server or a missing one.
 */
#include "kernel/ztimeserver.h"

#include <string>

#include <gtest/gtest.h>

#include "kernelfixture.h"
#include "platform/sys/clock.h"
#include "support/testenv.h"

namespace
{
using kerneltest::Call;
using kerneltest::CaptureOutput;
using kerneltest::FindProto;

class TimeServerTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        // The base must run first, since it brings up the kernel that creates the server;
        // Instance() is fatal while there is none.
        KernelTest::SetUp();
        this->ts = zTimeServer::Instance();
    }

    // Borrowed from the kernel; the fixture never deletes it.
    zTimeServer* ts = nullptr;
};

TEST_F(TimeServerTest, TheKernelCreatesTheServerAtItsPathWithTheClockNearZero)
{
    zRoot* obj = this->ks->Lookup("/sys/servers/time");
    ASSERT_NE(nullptr, obj);
    EXPECT_TRUE(obj->IsInstanceOf("ztimeserver"));
    EXPECT_EQ(obj, this->ts);
    EXPECT_GE(this->ts->GetTime(), 0.0);
    EXPECT_LT(this->ts->GetTime(), 1.0);
    EXPECT_FALSE(this->ts->IsStopped());
    EXPECT_EQ(0.0, this->ts->GetLockDeltaT());
    EXPECT_EQ(0.0, this->ts->GetWaitDeltaT());
}

TEST_F(TimeServerTest, AStoppedClockStandsStillAndStartingContinuesFromThere)
{
    this->ts->StopTime();
    const double frozen = this->ts->GetTime();
    platform::SleepMilliseconds(30);
    EXPECT_EQ(frozen, this->ts->GetTime());
    EXPECT_TRUE(this->ts->IsStopped());

    this->ts->StartTime();
    const double resumed = this->ts->GetTime();
    EXPECT_GE(resumed, frozen);
    // 30 ms were slept while stopped, so counting that span would give at least 0.030 and break
    // the 0.025 limit.
    EXPECT_LT(resumed - frozen, 0.025) << "the stopped span must be left out";
    platform::SleepMilliseconds(10);
    EXPECT_GT(this->ts->GetTime(), resumed);
}

TEST_F(TimeServerTest, StoppingTwiceOrStartingARunningClockOnlyLogs)
{
    std::string out = CaptureOutput([this] { this->ts->StartTime(); });
    EXPECT_NE(std::string::npos, out.find("Time already started!\n"));
    EXPECT_FALSE(this->ts->IsStopped());

    this->ts->StopTime();
    const double frozen = this->ts->GetTime();
    // Gives a moved stop instant about 5 ms to show up in the exact comparison below.
    platform::SleepMilliseconds(5);
    out = CaptureOutput([this] { this->ts->StopTime(); });
    EXPECT_NE(std::string::npos, out.find("Time already stopped!\n"));
    EXPECT_EQ(frozen, this->ts->GetTime()) << "a second stop must not move the stop instant";
}

TEST_F(TimeServerTest, SetTimeWhileStoppedIsReadBackExactly)
{
    this->ts->StopTime();
    this->ts->SetTime(5.0);
    EXPECT_EQ(5.0, this->ts->GetTime());
    platform::SleepMilliseconds(5);
    EXPECT_EQ(5.0, this->ts->GetTime());
}

TEST_F(TimeServerTest, ResetTimeStartsTheClockAgainAtZero)
{
    this->ts->SetTime(100.0);
    this->ts->ResetTime();
    EXPECT_LT(this->ts->GetTime(), 0.5);
}

TEST_F(TimeServerTest, ALockedStepAdvancesExactlyOneStepPerTriggerWhateverTimePasses)
{
    this->ts->LockDeltaT(0.04);
    const double t0 = this->ts->GetTime();
    // Summed step by step as the clock does it, because three additions of 0.04 can round
    // differently from one addition of 0.12; hence the exact check inside the loop and the
    // tolerance after it.
    double expected = t0;
    for (int i = 0; i < 3; i++)
    {
        platform::SleepMilliseconds(7);
        this->ts->Trigger();
        expected += 0.04;
        EXPECT_EQ(expected, this->ts->GetTime()) << "after trigger " << i + 1;
    }
    EXPECT_NEAR(t0 + 0.12, this->ts->GetTime(), 1e-12);

    // unlocking continues the real clock from the locked time, without a jump
    this->ts->LockDeltaT(0.0);
    // About 21 ms of real time went by against 0.12 of locked time, so a clock that fell back to
    // its real count would read roughly 0.1 below the expected value.
    const double unlocked = this->ts->GetTime();
    EXPECT_GE(unlocked, expected);
    EXPECT_LT(unlocked - expected, 0.01);
    platform::SleepMilliseconds(10);
    EXPECT_GT(this->ts->GetTime(), unlocked);
}

TEST_F(TimeServerTest, ALockedClockThatIsStoppedDoesNotAdvance)
{
    this->ts->LockDeltaT(0.5);
    const double t0 = this->ts->GetTime();
    this->ts->StopTime();
    // Triggers on a stopped clock are not made up for later: had these two counted, the clock
    // would end at t0 + 1.5 instead of t0 + 0.5.
    this->ts->Trigger();
    this->ts->Trigger();
    EXPECT_EQ(t0, this->ts->GetTime());
    this->ts->StartTime();
    this->ts->Trigger();
    EXPECT_EQ(t0 + 0.5, this->ts->GetTime());
}

TEST_F(TimeServerTest, RelockingALockedClockKeepsItsLockedTime)
{
    this->ts->LockDeltaT(0.04);
    this->ts->Trigger();
    const double locked = this->ts->GetTime();
    // Separates real time from locked time, so that a relock sampling the real clock would not
    // match.
    platform::SleepMilliseconds(10);
    this->ts->LockDeltaT(0.02);
    EXPECT_EQ(locked, this->ts->GetTime());
    this->ts->Trigger();
    EXPECT_EQ(locked + 0.02, this->ts->GetTime());
}

// Unlocking goes back to the locked time; a clock that was never locked must not fall back to
// a stale locked time of 0.
TEST_F(TimeServerTest, UnlockingAClockThatIsNotLockedLeavesItRunningAsItIs)
{
    this->ts->SetTime(30.0);
    this->ts->LockDeltaT(0.0);
    EXPECT_GE(this->ts->GetTime(), 30.0);
}

TEST_F(TimeServerTest, AWaitSlowsEveryTriggerDown)
{
    this->ts->WaitDeltaT(0.03);
    EXPECT_EQ(0.03, this->ts->GetWaitDeltaT());
    const int64_t start = platform::QueryCounter();
    this->ts->Trigger();
    // Measured with the platform counter, not the clock under test; the limit below leaves 1 ms of
    // slack under the 30 ms wait.
    const double seconds = double(platform::QueryCounter() - start) / double(platform::CounterFrequency());
    EXPECT_GE(seconds, 0.029);
}

TEST_F(TimeServerTest, TheFrameTimeHoldsTheTimeSampledAtTheLastTrigger)
{
    EXPECT_NEAR(this->ts->GetTime(), this->ts->GetFrameTime(), 0.01) << "disabled: the clock itself";
    this->ts->EnableFrameTime();
    // A stored sample from here on: it stands through the sleep until Trigger takes a new one,
    // checked with 1 ms of slack.
    const double sampled = this->ts->GetFrameTime();
    platform::SleepMilliseconds(15);
    EXPECT_EQ(sampled, this->ts->GetFrameTime());
    this->ts->Trigger();
    EXPECT_GE(this->ts->GetFrameTime(), sampled + 0.014);

    this->ts->SetTime(8.0);
    EXPECT_EQ(8.0, this->ts->GetFrameTime()) << "SetTime also sets the frame time";

    this->ts->DisableFrameTime();
    platform::SleepMilliseconds(5);
    EXPECT_GT(this->ts->GetFrameTime(), 8.0);
}

TEST_F(TimeServerTest, ScriptCommandsDriveTheClockWithFloats)
{
    Call(this->ts, FindProto(this->ts, "stoptime"), [](zCmd*) {}, [](zCmd*) {});
    Call(this->ts, FindProto(this->ts, "settime"), [](zCmd* c) { c->In()->SetF(2.5f); }, [](zCmd*) {});
    Call(this->ts, FindProto(this->ts, "gettime"), [](zCmd*) {}, [](zCmd* c) { EXPECT_EQ(2.5f, c->Out()->GetF()); });
    Call(this->ts, FindProto(this->ts, "isstopped"), [](zCmd*) {}, [](zCmd* c) { EXPECT_TRUE(c->Out()->GetB()); });
    Call(this->ts, FindProto(this->ts, "lockdeltat"), [](zCmd* c) { c->In()->SetF(0.25f); }, [](zCmd*) {});
    Call(this->ts, FindProto(this->ts, "getlockdeltat"), [](zCmd*) {},
         [](zCmd* c) { EXPECT_EQ(0.25f, c->Out()->GetF()); });
    // A stopped clock ignores its lock, so it must run again before the trigger can add 0.25 to
    // 2.5; these values are exact in binary, so floats and doubles compare equal.
    Call(this->ts, FindProto(this->ts, "starttime"), [](zCmd*) {}, [](zCmd*) {});
    Call(this->ts, FindProto(this->ts, "enableframetime"), [](zCmd*) {}, [](zCmd*) {});
    this->ts->Trigger();
    Call(this->ts, FindProto(this->ts, "getframetime"), [](zCmd*) {},
         [](zCmd* c) { EXPECT_EQ(2.75f, c->Out()->GetF()); });
}

TEST_F(TimeServerTest, TheClassCarriesItsCommandsWithTheirIds)
{
    struct Row
    {
        const char* name;
        // Four characters and the terminating zero.
        const char fourcc[5];
    };
    const Row rows[] = {
        {"resettime", "REST"},     {"stoptime", "STOP"},          {"starttime", "STRT"},
        {"gettime", "GETT"},       {"settime", "SETT"},           {"lockdeltat", "LDLT"},
        {"waitdeltat", "WTDT"},    {"getlockdeltat", "GLDT"},     {"getwaitdeltat", "GWDT"},
        {"enableframetime", "ENFT"}, {"disableframetime", "DSFT"}, {"getframetime", "GTFT"},
        {"isstopped", "ISTP"},
    };
    zClass* cl = this->ts->GetClass();
    EXPECT_STREQ("zTimeServer", cl->GetProperName());
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        zCmdProto* proto = FindProto(this->ts, row.name);
        // Ends the test on a missing command; otherwise two null results would compare equal
        // below.
        ASSERT_NE(nullptr, proto);
        EXPECT_EQ(proto, cl->FindCmdById(FourCC(row.fourcc)));
    }
}

TEST_F(TimeServerTest, ANegativeStepOrWaitIsFatal)
{
    EXPECT_ENGINE_DEATH(this->ts->LockDeltaT(-0.1), "expression: dt >= 0.0");
    EXPECT_ENGINE_DEATH(this->ts->WaitDeltaT(-0.1), "expression: dt >= 0.0");
}

TEST_F(TimeServerTest, ASecondTimeServerIsFatal)
{
    EXPECT_ENGINE_DEATH(this->ks->NewUnnamedObject("ztimeserver"), "expression: 0 == Singleton");
}

// Uses no fixture, so no kernel is set up here and the singleton is expected to be null.
TEST(TimeServerDeathTest, AskingForTheServerBeforeItExistsIsFatal)
{
    EXPECT_ENGINE_DEATH(zTimeServer::Instance(), "expression: 0 != Singleton");
}
}
