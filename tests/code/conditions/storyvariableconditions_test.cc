// The counter, timer and random-number conditions on the game's own managers: the operator table,
// which right side wins, what a missing counter, timer or number reads as, the timer's termination
// and its console line, the default timer name, the fatal and reported argument faults, and the
// saved forms.
#include <gtest/gtest.h>

#include <string>

#include "conditions/counter/comparecounter.h"
#include "conditions/random/asknumber.h"
#include "conditions/timer/comparetimer.h"
#include "conditions/timer/istimeractive.h"
#include "conditions/timer/timerexists.h"
#include "game/systemtimesource.h"
#include "gameworld.h"
#include "managers/variables/countermanager.h"
#include "managers/variables/vekrandomnumbermanager.h"
#include "managers/variables/vektimermanager.h"
#include "recordingconsole.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "util/infolog.h"

namespace
{
using Strings = std::vector<std::string>;

// Runs the conditions against real counter, timer and random-number managers, with time moved only
// by the tests. Make() parses a condition, Saved() gives its written form and Report() its
// validation entries, while Frame() and SetCounter() prepare the values it reads. The managers are
// shared by these helpers and the conditions, and are built anew for each test.
class StoryVariableConditionsTest : public gametest::GameWorldTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because it sets up the world the managers and Frame() work
        // in; TearDown undoes the steps in reverse.
        gametest::GameWorldTest::SetUp();
        this->systemTime = Game::SystemTimeSource::Create();
        this->console = new gametest::RecordingConsole;
        this->counters = Managers::CounterManager::Create();
        this->counters->OnActivate();
        this->timers = Managers::VekTimerManager::Create();
        this->timers->OnActivate();
        this->numbers = Managers::VekRandomNumberManager::Create();
        this->numbers->OnActivate();
    }
    void TearDown() override
    {
        // Each manager is deactivated while the fixture still holds it, and only then released.
        this->numbers->OnDeactivate();
        this->numbers = 0;
        this->timers->OnDeactivate();
        this->timers = 0;
        this->counters->OnDeactivate();
        this->counters = 0;
        this->console = 0;
        this->systemTime = 0;
        gametest::GameWorldTest::TearDown();
    }
    static Ptr<Conditions::Condition> Make(const std::string& text)
    {
        Ptr<Conditions::Condition> c = Conditions::Condition::CreateConditionFromString(text.c_str());
        EXPECT_TRUE(c.isvalid()) << text;
        return c;
    }
    static std::string Saved(Conditions::Condition* c)
    {
        Story::ActionReader writer;
        c->Write(writer);
        return writer.GetText().Get();
    }
    // a frame of both clocks and the timer manager
    void Frame(double seconds)
    {
        // The qualified name calls the TimeSource version directly, past an override in
        // SystemTimeSource, so the clock moves by the seconds given.
        this->systemTime->Game::TimeSource::UpdateTime(seconds);
        this->clock->UpdateTime(seconds);
        // The timers run after both clocks have moved, so they count the new time within the same
        // call.
        this->timers->OnFrame();
    }
    void SetCounter(const char* name, int value)
    {
        if (!this->counters->HasCounterVariable(name))
        {
            this->counters->AddCounterVariable(name);
        }
        // Values can only be added, so the counter is reset first: going from 5 to 1 gives 0 + 1,
        // not 6. The reset needs an existing counter, which the check above provides.
        this->counters->ResetCounterVariable(name);
        this->counters->AddToCounterVariable(name, value);
    }
    // the entries of the validation report, or "valid"
    static Strings Report(Conditions::Condition* c)
    {
        Ptr<Util::InfoLog> log = Util::InfoLog::Create();
        const bool valid = c->Validate(log);
        Strings lines;
        for (int i = 0; i < log->GetLines().Size(); i++)
        {
            lines.push_back(log->GetLines()[i].Get());
        }
        // The result and the log must agree: a condition that fails has to say why, and one that
        // passes must stay silent.
        EXPECT_EQ(valid, lines.empty());
        return valid ? Strings{"valid"} : lines;
    }

    Ptr<Game::SystemTimeSource> systemTime;
    Ptr<gametest::RecordingConsole> console;
    Ptr<Managers::CounterManager> counters;
    Ptr<Managers::VekTimerManager> timers;
    Ptr<Managers::VekRandomNumberManager> numbers;
};

// The five words, with the left side below, at and above the right side, for both conditions.
TEST_F(StoryVariableConditionsTest, TheOperatorsCompareTheLeftSideWithTheRightSide)
{
    // The columns are the expected answers for a left side of 1, 2 and 3 against a right side of
    // 2.
    const struct
    {
        const char* op;
        bool below, at, above;
    } rows[] = {
        {"equal", false, true, false},       {"greaterOrEqual", false, true, true}, {"lessOrEqual", true, true, false},
        {"greater", false, false, true},     {"less", true, false, false},
    };
    // One frame of 2 s brings this timer to exactly 2, the fixed left side of the CompareTimer
    // checks.
    this->timers->AddTimer("clock", true);
    this->Frame(2.0);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.op);
        const bool expected[] = {row.below, row.at, row.above};
        const int lefts[] = {1, 2, 3};
        for (int i = 0; i < 3; i++)
        {
            SCOPED_TRACE(lefts[i]);
            this->SetCounter("BellRings", lefts[i]);
            EXPECT_EQ(expected[i],
                      Make(std::string("CompareCounter counter=BellRings value=2 operator=") + row.op)->Evaluate());
            // the timer has counted 2 s: the right side moves instead
            const char* const rights[] = {"3", "2", "1"};
            // Against the timer's 2 s, a right side of 3, 2 and 1 puts the left side below, at and
            // above it, matching the same column as the counter. The timer must not be terminated
            // on a true answer, or the next checks would find no timer and read zero.
            EXPECT_EQ(expected[i], Make(std::string("CompareTimer timer=clock terminateTimerIfTrue=no value=") +
                                        rights[i] + " operator=" + row.op)
                                       ->Evaluate());
        }
    }
    // -3 is less than -2, while comparing the sizes 3 and 2 would give the opposite answer.
    this->SetCounter("BellRings", -3);
    EXPECT_TRUE(Make("CompareCounter counter=BellRings value=-2 operator=less")->Evaluate()) << "signed";
}

TEST_F(StoryVariableConditionsTest, CountersNeverSetCompareAsZeroAndExistAfterwards)
{
    Ptr<Conditions::Condition> equal = Make("CompareCounter counter=A counterToCompare=B operator=equal");
    // Parsing alone creates no counter; the ones checked further down appear through evaluation.
    EXPECT_FALSE(this->counters->HasCounterVariable("A"));
    EXPECT_TRUE(equal->Evaluate());
    EXPECT_EQ(0, this->counters->GetCounter("A"));
    EXPECT_EQ(0, this->counters->GetCounter("B"));
    // Both sides read as zero, and 0 > 0 is false.
    EXPECT_FALSE(Make("CompareCounter counter=C counterToCompare=D operator=greater")->Evaluate());
    // The missing timer and the missing counter both read as zero, so they are equal.
    EXPECT_TRUE(Make("CompareTimer timer=none counterToCompare=E operator=equal terminateTimerIfTrue=no")->Evaluate());
    EXPECT_TRUE(this->counters->HasCounterVariable("E"));
}

// counterToCompare over value over random; the random number is taken when the text is read.
TEST_F(StoryVariableConditionsTest, TheFirstPresentRightSideWinsAndARandomNumberIsTakenWhenRead)
{
    // The expected answers rely on this roll being 1.
    this->numbers->CreateRandomNumber("die", 1);
    // The values make the wrong source visible. In the first row A equals itself, 5 == 5, while
    // value and die are both 1 and would fail. In the second, value 5 has to beat the die's 1. In
    // the third only the die is left, and B is 1. In the timer rows t does not exist and reads 0:
    // the unset counter Zero matches it, while value 3 does not.
    this->SetCounter("A", 5);
    this->SetCounter("B", 1);
    const struct
    {
        const char* text;
        bool holds;
    } rows[] = {
        {"CompareCounter counter=A operator=equal counterToCompare=A value=1 random=die", true},
        {"CompareCounter counter=A operator=equal value=5 random=die", true},
        {"CompareCounter counter=B operator=equal random=die", true},
        {"CompareTimer timer=t operator=equal counterToCompare=Zero value=3 terminateTimerIfTrue=no", true},
        {"CompareTimer timer=t operator=equal value=3 terminateTimerIfTrue=no", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.holds, Make(row.text)->Evaluate());
    }
    Ptr<Conditions::Condition> rolled = Make("CompareCounter counter=B operator=equal random=die");
    this->numbers->CreateRandomNumber("die", 1);   // the same value: the roll is not read again anyway
    // The left side is read at each evaluation but the right side is fixed: the condition held 1
    // == 1 when it was made and now compares 2 with the stored 1.
    this->SetCounter("B", 2);
    EXPECT_FALSE(rolled->Evaluate());
    EXPECT_EQ(1, static_cast<Conditions::CompareCounter*>(rolled.get())->GetValue());
}

TEST_F(StoryVariableConditionsTest, CompareTimerReadsAMissingTimerAsZero)
{
    // The missing timer counts as 0, so 0 < 1 holds here and 0 >= 0 in the next line.
    EXPECT_TRUE(Make("CompareTimer timer=bell operator=less value=1 terminateTimerIfTrue=no")->Evaluate());
    EXPECT_TRUE(Make("CompareTimer timer=bell operator=greaterOrEqual value=0 terminateTimerIfTrue=no")->Evaluate());
    EXPECT_FALSE(this->timers->HasTimer("bell")) << "comparing creates no timer";
}

TEST_F(StoryVariableConditionsTest, CompareTimerEndsTheTimerOnlyWhenTheTestHoldsAndSaysSo)
{
    this->timers->AddTimer("globalCutscene", true);
    this->Frame(1.0);
    Ptr<Conditions::Condition> reached =
        Make("CompareTimer timer=globalCutscene operator=greaterOrEqual value=2 terminateTimerIfTrue=yes");
    // At 1 s the test 1 >= 2 fails, so the timer stays and nothing is printed, even though the
    // terminate flag is set.
    EXPECT_FALSE(reached->Evaluate());
    EXPECT_TRUE(this->timers->HasTimer("globalCutscene"));
    EXPECT_TRUE(this->console->lines.empty());
    this->Frame(1.0);
    // The second frame brings the timer to exactly 2 s and 2 >= 2 holds. That one evaluation gives
    // the answer, removes the timer and prints the line, so evaluating this condition has a side
    // effect and asking twice is not the same as asking once.
    EXPECT_TRUE(reached->Evaluate());
    EXPECT_FALSE(this->timers->HasTimer("globalCutscene"));
    EXPECT_EQ(Strings{"CompareTimer: timer 'globalCutscene' is terminated because GetTerminateTimerIfTrue flag was set"},
              this->console->lines);
}

TEST_F(StoryVariableConditionsTest, AskNumberIsFalseForANumberNeverRolled)
{
    // The condition is made before its number exists and is asked again after the roll, so the
    // number is looked up at each evaluation. CompareCounter differs: its random argument must
    // name an existing number when the text is parsed.
    Ptr<Conditions::Condition> ask = Make("AskNumber name=greeting number=1");
    EXPECT_FALSE(ask->Evaluate());
    EXPECT_FALSE(Make("AskNumber number=1")->Evaluate());
    this->numbers->CreateRandomNumber("greeting", 1);
    EXPECT_TRUE(ask->Evaluate());
    EXPECT_FALSE(Make("AskNumber name=greeting number=2")->Evaluate());
    EXPECT_FALSE(Make("AskNumber number=1")->Evaluate()) << "no name asks the number \"default\"";
    this->numbers->CreateRandomNumber("", 1);
    EXPECT_TRUE(Make("AskNumber number=1")->Evaluate());

    // "counter" is read when the text is
    this->SetCounter("Choice", 1);
    Ptr<Conditions::Condition> byCounter = Make("AskNumber name=greeting counter=Choice");
    // The condition took 1 from the counter when it was made, so the change to 4 does not reach it
    // and it still matches the roll of 1.
    this->SetCounter("Choice", 4);
    EXPECT_TRUE(byCounter->Evaluate());
    // Choice is 4 by now, so a true answer can only come from number=1.
    EXPECT_TRUE(Make("AskNumber name=greeting number=1 counter=Choice")->Evaluate()) << "number wins";
}

TEST_F(StoryVariableConditionsTest, TheTimerTestsAskWhetherATimerOfTheNameExists)
{
    Ptr<Conditions::Condition> unnamed = Make("IsTimerActive");
    EXPECT_FALSE(unnamed->Evaluate());
    this->timers->StartTimer(5.0f, "defaultTimer");
    // The same condition turns true once a timer with the default name is started, and the saved
    // form below shows that the default is stored like a given name.
    EXPECT_TRUE(unnamed->Evaluate());
    EXPECT_EQ("Conditions::IsTimerActive;none*;false;defaultTimer*;", Saved(unnamed));
    EXPECT_FALSE(Make("IsTimerActive timer=DefaultTimer")->Evaluate()) << "names are compared exactly";
    EXPECT_TRUE(Make("TimerExists timerName=defaultTimer")->Evaluate());
    // A timer switched off still exists, and existence is what both conditions ask for; only
    // terminating it turns the answer to false.
    this->timers->SetTimerActive("defaultTimer", false);
    EXPECT_TRUE(Make("IsTimerActive timer=defaultTimer")->Evaluate()) << "whatever its flags";
    this->timers->TerminateTimer("defaultTimer");
    EXPECT_FALSE(Make("TimerExists timerName=defaultTimer")->Evaluate());
}

TEST_F(StoryVariableConditionsTest, EachSavesItsFieldsAndReadsThemBack)
{
    // The random row needs this number to exist already when its text is parsed.
    this->numbers->CreateRandomNumber("die", 1);
    // Every form starts with the class name and two fields common to all conditions, followed by
    // the condition's own fields in a fixed order that reading depends on. A random argument is
    // saved as the rolled value, here 1, without the name die, so a loaded condition keeps its old
    // roll. A yes or no word such as on is saved as true, and 2.5 as 2.500000.
    const struct
    {
        const char* text;
        const char* saved;
    } rows[] = {
        {"CompareCounter counter=BellRings operator=greater value=2",
         "Conditions::CompareCounter;none*;false;2;greater*;BellRings*;*;"},
        {"CompareCounter counter=BellRings operator=equal counterToCompare=Other",
         "Conditions::CompareCounter;none*;false;0;equal*;BellRings*;Other*;"},
        {"CompareCounter counter=BellRings operator=equal random=die",
         "Conditions::CompareCounter;none*;false;1;equal*;BellRings*;*;"},
        {"CompareTimer timer=bell operator=less value=2.5 terminateTimerIfTrue=on",
         "Conditions::CompareTimer;none*;false;2.500000;less*;bell*;*;true;"},
        {"AskNumber name=die number=3", "Conditions::AskNumber;none*;false;3;die*;"},
        {"AskNumber number=3", "Conditions::AskNumber;none*;false;3;*;"},
        {"TimerExists timerName=bell", "Conditions::TimerExists;none*;false;bell*;"},
        {"IsTimerActive timer=bell", "Conditions::IsTimerActive;none*;false;bell*;"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        Ptr<Conditions::Condition> c = Make(row.text);
        EXPECT_EQ(row.saved, Saved(c));
        Story::ActionReader reader;
        reader.SetText(row.saved);
        // The reader picks the class from the name at the start of the text, so no type is given
        // here.
        Ptr<Conditions::Condition> read = reader.ReadCondition();
        ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
        // Writing the loaded condition again compares all saved fields at once; a field read in
        // the wrong order or skipped would change the text.
        EXPECT_EQ(row.saved, Saved(read));
    }
}

TEST_F(StoryVariableConditionsTest, MissingArgumentsStopAtParsing)
{
    // Each text lacks one needed argument, leaves it empty, or names a counter or random number
    // that does not exist. Unlike the left-hand counter of CompareCounter, which may be missing, a
    // counter given to AskNumber must exist at parsing because its value is taken there.
    const struct
    {
        const char* text;
        const char* fatal;
    } rows[] = {
        {"CompareCounter operator=equal value=1", "'counter' not found"},
        {"CompareCounter counter=A value=1", "'operator' not found"},
        {"CompareCounter counter=A operator=equal", "CompareCounter: value, counterToCompare or random argument must be valid"},
        {"CompareTimer timer=t operator=equal terminateTimerIfTrue=no", "CompareTimer. value or counterToCompare argument must be valid"},
        {"CompareTimer timer=t operator=equal value=1", "'terminateTimerIfTrue' not found"},
        {"CompareTimer operator=equal value=1 terminateTimerIfTrue=no", "'timer' not found"},
        {"AskNumber name=die", "AskNumber: number or counter argument must be valid"},
        {"TimerExists", "'timerName' not found"},
        {"CompareCounter counter=A operator=equal random=never", "HasRandomNumberVariable"},
        {"AskNumber counter=never", "HasCounterVariable"},
        {"CompareCounter counter=\"\" operator=equal value=1", "s.IsValid()"},
        {"CompareTimer timer=t operator=\"\" value=1 terminateTimerIfTrue=no", "op.IsValid()"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        // The messages hold dots and parentheses, which a regular expression would read as
        // operators, so they are escaped first.
        EXPECT_ENGINE_DEATH(Make(row.text), testenv::EscapeRegex(row.fatal));
    }
}

// An operator outside the five is reported by Validate and stops evaluation; so do empty names.
TEST_F(StoryVariableConditionsTest, BrokenArgumentsAreReportedAndStopEvaluation)
{
    // An unknown operator word gets through parsing, unlike an empty one; Validate reports it
    // between an opening and a closing entry, and Evaluate stops on it.
    Ptr<Conditions::Condition> word = Make("CompareCounter counter=A operator=notEqual value=1");
    EXPECT_EQ((Strings{"$beg$<Conditions::CompareCounter>", "Operator 'notEqual' is not valid!",
                       "$end$</Conditions::CompareCounter>"}),
              Report(word));
    EXPECT_ENGINE_DEATH(word->Evaluate(), "greaterOrEqual, lessOrEqual");
    Ptr<Conditions::Condition> timer = Make("CompareTimer timer=t operator=bigger value=1 terminateTimerIfTrue=no");
    EXPECT_EQ((Strings{"$beg$<Conditions::CompareTimer>", "Operator 'bigger' is not valid!",
                       "$end$</Conditions::CompareTimer>"}),
              Report(timer));
    EXPECT_ENGINE_DEATH(timer->Evaluate(), "greaterOrEqual, lessOrEqual");

    // Create() without any text leaves both names empty, which parsing would refuse. Both faults
    // are reported in one pass, the name before the operator.
    Ptr<Conditions::CompareCounter> blank = Conditions::CompareCounter::Create();
    EXPECT_EQ((Strings{"$beg$<Conditions::CompareCounter>", "Counter name is empty!", "Operator name is empty!",
                       "$end$</Conditions::CompareCounter>"}),
              Report(blank));
    Ptr<Conditions::CompareTimer> blankTimer = Conditions::CompareTimer::Create();
    EXPECT_EQ((Strings{"$beg$<Conditions::CompareTimer>", "Timer name is empty!", "Operator name is empty!",
                       "$end$</Conditions::CompareTimer>"}),
              Report(blankTimer));
    EXPECT_EQ(Strings{"valid"}, Report(Make("CompareCounter counter=A operator=less value=1")));

    EXPECT_ENGINE_DEATH(Make("TimerExists timerName=\"\"")->Evaluate(), testenv::EscapeRegex("this->GetTimerName().IsValid()"));
    // Numbers to ask for start at 1, so zero is refused.
    EXPECT_ENGINE_DEATH(Make("AskNumber number=0")->AssertValid(), testenv::EscapeRegex("this->compareNumber > 0"));
}
}
