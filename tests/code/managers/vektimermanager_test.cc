// The timers: counting game time, ending by system time, pausing and continuing, several timers
// of one name, and how they travel through "TimerTable".
#include "managers/variables/vektimermanager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamedbfixture.h"

namespace
{
using Managers::VekTimerManager;
using Strings = std::vector<std::string>;

// Drives a timer manager by hand, with two clocks that the tests push forward themselves: system
// time decides when a timer ends, game time how far it has counted. Each frame step moves the
// clocks first and then lets the manager look at them, and the timer list is flattened into
// strings so that one comparison covers names, counts and order. A manager has to be created and
// activated before use, and deactivated before its pointer is dropped. The persistence tests save,
// usually swap in a new manager, load, and compare the list again.
class VekTimerManagerTest : public gamedbtest::GameDbTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, so that what it prepares is there when the manager is
        // created and activated.
        gamedbtest::GameDbTest::SetUp();
        this->timers = VekTimerManager::Create();
        this->timers->OnActivate();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the manager is deactivated and released while the base fixture
        // still stands.
        this->timers->OnDeactivate();
        this->timers = 0;
        gamedbtest::GameDbTest::TearDown();
    }
    // one frame: both clocks move on by the seconds, then the manager's frame
    void Frame(double seconds)
    {
        // Both clocks must move before OnFrame, because the manager judges the frame by the time
        // they show then.
        this->PassSystemTime(seconds);
        this->PassGameTime(seconds);
        this->timers->OnFrame();
    }
    // "name counted" per timer, in list order
    Strings Held() const
    {
        Strings held;
        for (int i = 0; i < this->timers->GetTimers().Size(); i++)
        {
            const VekTimerManager::Timer& t = this->timers->GetTimers()[i];
            char text[128];
            // %g drops trailing zeros, so a count of 4.0 reads "4" and 9.5 reads "9.5"; the
            // expected strings rely on this.
            snprintf(text, sizeof(text), "%s %g", t.name.Get(), t.currentTimerTime);
            held.push_back(text);
        }
        return held;
    }

    Ptr<VekTimerManager> timers;
};

TEST_F(VekTimerManagerTest, ATimerEndsInTheFirstFrameItsRunTimeHasPassedInSystemTime)
{
    // Starting at 100 rather than 0 shows that the end is start plus run time, 100 + 5 = 105.
    this->PassSystemTime(100.0);
    this->timers->StartTimer(5.0f, "bell");
    for (int frame = 0; frame < 4; frame++)
    {
        this->Frame(1.0);
        EXPECT_TRUE(this->timers->HasTimer("bell")) << "at " << 101 + frame;
    }
    // Four frames of 1 s led to 104, so this half second reaches 104.5, still short of the end.
    this->Frame(0.5);
    EXPECT_TRUE(this->timers->HasTimer("bell"));
    EXPECT_DOUBLE_EQ(4.5, this->timers->GetTimerTime("bell"));
    // This lands exactly on 105: a timer ends when its end time is reached, not only when it is
    // passed.
    this->Frame(0.5);
    EXPECT_FALSE(this->timers->HasTimer("bell")) << "at 105";
    EXPECT_EQ(0.0, this->timers->GetTimerTime("bell"));
}

TEST_F(VekTimerManagerTest, ATimerWithoutRunTimeLivesUntilTerminatedOrStartedAgain)
{
    // The flag true is what keeps a timer with a run time of 0 from ending.
    this->timers->AddTimer("globalCutscene", true);
    this->Frame(1000.0);
    EXPECT_TRUE(this->timers->HasTimer("globalCutscene"));
    EXPECT_DOUBLE_EQ(1000.0, this->timers->GetTimerTime("globalCutscene"));
    this->timers->TerminateTimer("globalCutscene");
    EXPECT_FALSE(this->timers->HasTimer("globalCutscene"));

    this->timers->AddTimer("globalCutscene", true);
    this->timers->AddTimer("globalCutscene", true);
    // Two entries of the name exist here; both go and one new entry counts from 0.
    this->timers->StartTimer(2.0f, "globalCutscene");
    EXPECT_EQ(Strings{"globalCutscene 0"}, this->Held()) << "StartTimer replaces every timer of the name";
    this->Frame(2.0);
    EXPECT_FALSE(this->timers->HasTimer("globalCutscene"));
}

// A timer without run time that is not terminated (TimerTerminate false) ends in its first frame.
TEST_F(VekTimerManagerTest, AnAddedTimerThatMayEndEndsAtOnce)
{
    this->timers->AddTimer("blink", false);
    EXPECT_TRUE(this->timers->HasTimer("blink"));
    // With a run time of 0 the end equals the start, so a frame of zero seconds is enough.
    this->Frame(0.0);
    EXPECT_FALSE(this->timers->HasTimer("blink"));
}

TEST_F(VekTimerManagerTest, WhileGameTimeStandsTimersDoNotCountButStillEndBySystemTime)
{
    this->timers->StartTimer(3.0f, "bell");
    this->timers->AddTimer("clock", true);
    this->Frame(1.0);
    // Only the game clock stops; the system part of each Frame still passes.
    this->gameTime->Pause();
    this->Frame(1.0);
    EXPECT_EQ((Strings{"bell 1", "clock 1"}), this->Held());
    // System time reaches 3 while game time stays at 1, so the bell ends although it counted only
    // 1 s.
    this->Frame(1.0);
    EXPECT_EQ(Strings{"clock 1"}, this->Held()) << "the bell's 3 s of system time have passed";
    this->gameTime->Continue();
    // Counting resumes from 1 and gives 1.5; the 2 s that passed during the pause are not caught
    // up.
    this->Frame(0.5);
    EXPECT_EQ(Strings{"clock 1.5"}, this->Held());
}

// A paused timer neither counts nor ends; continued, it counts on and runs what was left of its
// run time from then on.
TEST_F(VekTimerManagerTest, APausedTimerStandsAndContinuedRunsTheRestOfItsTime)
{
    this->timers->StartTimer(10.0f, "bell");
    this->Frame(4.0);
    // Pausing rewrites secondsToRun to what is left: 10 - 4 = 6.
    this->timers->PauseTimer("bell");
    EXPECT_TRUE(this->timers->IsTimerPaused("bell"));
    this->Frame(20.0);
    this->timers->PauseTimer("bell");   // again: the rest stays 6 s
    this->Frame(20.0);
    EXPECT_EQ(Strings{"bell 4"}, this->Held());
    EXPECT_FLOAT_EQ(6.0f, this->timers->GetTimers()[0].secondsToRun);

    // System time is 44 here, so the remaining 6 s run out at 50; the next two frames reach 49.5
    // and 50.
    this->timers->ContinueTimer("bell");
    EXPECT_FALSE(this->timers->IsTimerPaused("bell"));
    this->Frame(5.5);
    EXPECT_EQ(Strings{"bell 9.5"}, this->Held()) << "5.5 s of the 6 left";
    this->Frame(0.5);
    EXPECT_FALSE(this->timers->HasTimer("bell"));
}

TEST_F(VekTimerManagerTest, TimersEndingInOneFrameAllEndAndTheNextStillCountsTheFrame)
{
    this->timers->StartTimer(1.0f, "a");
    this->timers->StartTimer(1.0f, "b");
    this->timers->StartTimer(5.0f, "c");
    // "a" and "b" are neighbours in the list, so removing one during the walk must not skip the
    // next; "c 1" proves that "c" got its frame too.
    this->Frame(1.0);
    EXPECT_EQ(Strings{"c 1"}, this->Held());
}

// Several timers of one name (AddTimer only): the queries answer for the last; the operations
// act on all of them.
TEST_F(VekTimerManagerTest, OfSeveralTimersOfOneNameTheLastAnswers)
{
    this->timers->AddTimer("t", true);
    this->Frame(2.0);
    this->timers->AddTimer("t", true);
    this->Frame(1.0);
    // The first timer has counted 3 s and the second 1 s, so the 1 shows which of them answers.
    EXPECT_DOUBLE_EQ(1.0, this->timers->GetTimerTime("t"));
    this->timers->PauseTimer("t");
    EXPECT_TRUE(this->timers->GetTimers()[0].timerPaused);
    this->timers->SetTimerActive("t", false);
    EXPECT_FALSE(this->timers->GetTimers()[0].isTimerActive);
    EXPECT_FALSE(this->timers->GetTimers()[1].isTimerActive);
    this->timers->TerminateTimer("t");
    EXPECT_TRUE(this->timers->GetTimers().IsEmpty());
}

TEST_F(VekTimerManagerTest, ANameWithoutATimerReadsAsZeroAndItsOperationsDoNothing)
{
    this->timers->StartTimer(9.0f, "bell");
    // "Bell" differs from "bell" only in its capital, so this also shows that names are matched by
    // case.
    this->timers->PauseTimer("Bell");
    this->timers->ContinueTimer("Bell");
    this->timers->SetTimerActive("Bell", false);
    this->timers->TerminateTimer("Bell");
    EXPECT_FALSE(this->timers->HasTimer("Bell"));
    EXPECT_EQ(0.0, this->timers->GetTimerTime("Bell"));
    EXPECT_FALSE(this->timers->IsTimerPaused("Bell"));
    ASSERT_EQ(1, this->timers->GetTimers().Size());
    EXPECT_FALSE(this->timers->GetTimers()[0].timerPaused);
    EXPECT_TRUE(this->timers->GetTimers()[0].isTimerActive);
}

TEST_F(VekTimerManagerTest, SavedTimersComeBackWithEveryField)
{
    this->PassSystemTime(50.0);
    this->timers->StartTimer(30.0f, "bell");
    this->timers->AddTimer("globalCutscene", true);
    this->Frame(2.5);
    this->timers->PauseTimer("globalCutscene");
    this->timers->OnSave();
    // The bell's row reads: not paused, 2.5 counted, may end, started at 50, active, 30 s to run.
    EXPECT_EQ((Strings{"bell 0 2.5 0 50.0 1 30.0", "globalCutscene 1 2.5 1 50.0 1 0.0"}),
              this->Rows("TimerTable", "Id || ' ' || TimerPaused || ' ' || CurrentTimerTime || ' ' || "
                                       "TimerTerminate || ' ' || StartTimerTime || ' ' || IsTimerActive || ' ' || "
                                       "SecondsToRun"));

    // A new manager starts with an empty list, so what it holds after OnLoad can only come from
    // the table.
    this->timers->OnDeactivate();
    this->timers = 0;
    this->timers = VekTimerManager::Create();
    this->timers->OnActivate();
    this->timers->OnLoad();
    ASSERT_EQ((Strings{"bell 2.5", "globalCutscene 2.5"}), this->Held());
    const VekTimerManager::Timer& bell = this->timers->GetTimers()[0];
    EXPECT_FALSE(bell.timerPaused);
    EXPECT_FALSE(bell.timerTerminate);
    EXPECT_TRUE(bell.isTimerActive);
    EXPECT_DOUBLE_EQ(50.0, bell.startTimerTime);
    EXPECT_FLOAT_EQ(30.0f, bell.secondsToRun);
    EXPECT_TRUE(this->timers->IsTimerPaused("globalCutscene"));
    EXPECT_TRUE(this->timers->GetTimers()[1].timerTerminate);
    // System time goes from 52.5 to 80, which is the saved start 50 plus 30; the saved start is
    // therefore still valid for the new manager.
    this->Frame(27.5);
    EXPECT_EQ(Strings{"globalCutscene 2.5"}, this->Held()) << "the bell ends at 80, the paused clock stands";
}

// The table holds the timers running at the save: one that ended before is not read back, and
// the load after a level change (every saved timer still running) doubles none.
TEST_F(VekTimerManagerTest, ALoadBringsBackNoEndedTimerAndDoublesNoRunningOne)
{
    this->timers->StartTimer(1.0f, "short");
    this->timers->StartTimer(60.0f, "long");
    this->timers->OnSave();
    this->Frame(2.0);
    EXPECT_FALSE(this->timers->HasTimer("short"));
    // The first save stored "short" as well; this one must remove that row, or the load below
    // would bring the ended timer back.
    this->timers->OnSave();
    this->timers->OnLoad();
    EXPECT_EQ(Strings{"long 2"}, this->Held());

    this->timers->OnDeactivate();
    this->timers = 0;
    this->timers = VekTimerManager::Create();
    this->timers->OnActivate();
    this->timers->OnLoad();
    EXPECT_EQ(Strings{"long 2"}, this->Held());
}

TEST_F(VekTimerManagerTest, ATableWithoutOneOfItsColumnsIsLoggedAndReadAsEmpty)
{
    this->Run("CREATE TABLE TimerTable (\"Id\" TEXT PRIMARY KEY, \"TimerPaused\" INTEGER)");
    this->Run("INSERT INTO TimerTable VALUES ('bell', 0)");
    this->Reopen();
    this->timers->OnLoad();
    // The row for the bell is there, but no half-filled timer is made from it.
    EXPECT_TRUE(this->timers->GetTimers().IsEmpty());
    EXPECT_TRUE(this->log.Contains("table 'TimerTable' lacks the column 'CurrentTimerTime'")) << this->log.text;
}
}
