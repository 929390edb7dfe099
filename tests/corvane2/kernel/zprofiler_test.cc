/*
 * Checks a profiler that measures the time between a start and a stop in milliseconds and
 * publishes it as a float variable under /sys/var. Initialize binds the profiler to its variable,
 * Stop publishes a single run, and StopAndAccumulate publishes the sum of the runs since
 * ResetAccumulator. Time moves through calls of Pass, not with the real clock, so the expected
 * numbers are known beforehand.
 */
#include "kernel/zprofiler.h"

#include <gtest/gtest.h>

#include "kernelfixture.h"
#include "kernel/zenv.h"
#include "kernel/ztimeserver.h"
#include "support/testenv.h"

namespace
{
// The clock is locked to steps of 1 ms, so every measurement is exact.
class ProfilerTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        zTimeServer::Instance()->LockDeltaT(0.001);
    }

    // lets n milliseconds of engine time pass
    static void Pass(int n)
    {
        for (int i = 0; i < n; i++)
        {
            // Each trigger moves the clock on by 0.001 s, so Pass(4) makes a run of 4 ms.
            zTimeServer::Instance()->Trigger();
        }
    }

    // The cast is unchecked, so the path must name a zenv. A missing object stays null, which one
    // test below relies on.
    zEnv* Var(const char* path) { return static_cast<zEnv*>(this->ks->Lookup(path)); }
};

TEST_F(ProfilerTest, InitializeCreatesAFloatZeroUnderSysVar)
{
    zProfiler prof;
    prof.Initialize("profSceneRender");
    zEnv* var = this->Var("/sys/var/profSceneRender");
    ASSERT_NE(nullptr, var);
    EXPECT_EQ(zArg::Float, var->GetType());
    EXPECT_EQ(0.0f, var->GetF());
    EXPECT_FALSE(prof.IsStarted());
}

TEST_F(ProfilerTest, InitializeKeepsTheValueOfAnExistingVariable)
{
    static_cast<zEnv*>(this->ks->New("zenv", "/sys/var/profKept"))->SetF(7.0f);
    zProfiler prof;
    prof.Initialize("profKept");
    EXPECT_EQ(7.0f, this->Var("/sys/var/profKept")->GetF());
}

TEST_F(ProfilerTest, StopPublishesTheMillisecondsOfOneRun)
{
    zProfiler prof;
    prof.Initialize("profRun");
    prof.Start();
    EXPECT_TRUE(prof.IsStarted());
    Pass(4);
    prof.Stop();
    EXPECT_FALSE(prof.IsStarted());
    EXPECT_NEAR(4.0, prof.GetLastTime(), 1e-6);
    // The variable is a float and the last time a double, hence the wider tolerance here.
    EXPECT_NEAR(4.0f, this->Var("/sys/var/profRun")->GetF(), 1e-4f);

    // one run, not a sum
    prof.Start();
    Pass(2);
    prof.Stop();
    EXPECT_NEAR(2.0f, this->Var("/sys/var/profRun")->GetF(), 1e-4f);
}

TEST_F(ProfilerTest, StartingARunningProfilerPublishesTheFirstRunAndStartsAnother)
{
    zProfiler prof;
    prof.Initialize("profRestart");
    prof.Start();
    Pass(3);
    // Acts as a stop followed by a start: 3 ms are published and the new run begins at zero, so
    // the later result is 5 and not 8.
    prof.Start();
    EXPECT_NEAR(3.0f, this->Var("/sys/var/profRestart")->GetF(), 1e-4f);
    EXPECT_TRUE(prof.IsStarted());
    Pass(5);
    prof.Stop();
    EXPECT_NEAR(5.0f, this->Var("/sys/var/profRestart")->GetF(), 1e-4f);
}

TEST_F(ProfilerTest, StopWithoutAStartChangesNothing)
{
    zProfiler prof;
    prof.Initialize("profIdle");
    this->Var("/sys/var/profIdle")->SetF(9.0f);
    prof.Stop();
    // A stop that published anyway would have replaced the 9 with the measured time.
    EXPECT_EQ(9.0f, this->Var("/sys/var/profIdle")->GetF());
    EXPECT_EQ(0.0, prof.GetLastTime());
}

TEST_F(ProfilerTest, AccumulatingStopsAfterAResetPublishTheRunningSum)
{
    zProfiler prof;
    prof.Initialize("profAccum");
    prof.ResetAccumulator();
    prof.Start();
    Pass(2);
    prof.StopAndAccumulate();
    EXPECT_NEAR(2.0f, this->Var("/sys/var/profAccum")->GetF(), 1e-4f);
    Pass(10);  // time between runs does not count
    prof.Start();
    Pass(3);
    prof.StopAndAccumulate();
    // 2 + 3 = 5; the 10 ms between the two runs would have made it 15.
    EXPECT_NEAR(5.0f, this->Var("/sys/var/profAccum")->GetF(), 1e-4f);
    EXPECT_FALSE(prof.IsStarted());

    prof.ResetAccumulator();
    prof.Start();
    Pass(1);
    prof.StopAndAccumulate();
    // Without the reset this would be 5 + 1 = 6.
    EXPECT_NEAR(1.0f, this->Var("/sys/var/profAccum")->GetF(), 1e-4f);
}

TEST_F(ProfilerTest, AProfilerWhoseValueWasDestroyedStillMeasures)
{
    zProfiler prof;
    prof.Initialize("profGone");
    // Destroys the variable while the profiler is still bound to it. Stop must then skip the
    // publishing, keep the time and not create the variable again.
    this->Var("/sys/var/profGone")->Release();
    prof.Start();
    Pass(2);
    prof.Stop();
    EXPECT_NEAR(2.0, prof.GetLastTime(), 1e-6);
    EXPECT_EQ(nullptr, this->Var("/sys/var/profGone"));
}

TEST_F(ProfilerTest, AnAccumulatingStopWithoutAStartNamesTheValue)
{
    zProfiler prof;
    prof.Initialize("profNotStarted");
    EXPECT_ENGINE_DEATH(prof.StopAndAccumulate(), "programmer says: profNotStarted\nexpression: this->isStarted");
}

TEST_F(ProfilerTest, AnUnboundProfilerFailsAtTheReference)
{
    zProfiler prof;
    // Without Initialize there is no variable to refer to, and this is noticed before the check
    // that the profiler is started.
    EXPECT_ENGINE_DEATH(prof.StopAndAccumulate(), "Null pointer access through zRef!");
}

TEST_F(ProfilerTest, ANullNameIsFatal)
{
    zProfiler prof;
    EXPECT_ENGINE_DEATH(prof.Initialize(nullptr), "expression: name");
}

TEST_F(ProfilerTest, AValueOfAnotherTypeAtThePathIsFatalWhenPublished)
{
    static_cast<zEnv*>(this->ks->New("zenv", "/sys/var/profInt"))->SetI(3);
    zProfiler prof;
    // The integer variable is accepted here; its type matters only when Stop writes a float to it.
    prof.Initialize("profInt");
    prof.Start();
    EXPECT_ENGINE_DEATH(prof.Stop(), "\\(Void == this->type\\) \\|\\| \\(Float == this->type\\)");
}

TEST_F(ProfilerTest, AnObjectThatIsNoValueAtThePathIsFatal)
{
    this->ks->New("zroot", "/sys/var/profFolder");
    zProfiler prof;
    // An object of the wrong class is caught at once, unlike a variable of the wrong type.
    EXPECT_ENGINE_DEATH(prof.Initialize("profFolder"), "expression: obj->IsA\\(\"zenv\"\\)");
}
}
