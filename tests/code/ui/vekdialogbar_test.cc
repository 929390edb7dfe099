// The dialog bar's markup and its state machine over dialog tables made by the test, on the game's
// dialog manager and a clock of the test's, without a screen (the bar runs undrawn): one answer is
// chosen at once, one "<Next>" answer is passed without playing, no answer ends the dialog, the
// wheel moves the answers no further than the last, one skip per frame and none while a cut-scene
// plays, and speakers that name no character leave the take without speaker.
#include "ui/story/vekdialoguiembedded2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/actions/recordingconsole.h"
#include "quietsystemclock.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/timemanager.h"
#include "pelluvia/story/dialogtablesfixture.h"
#include "ui/story/vekdialogui.h"

namespace
{
using UI::VekDialogUIEmbedded2;

// The markup of one line: what shows, whether it may be skipped, its time tag's text, and what
// the state machine reads from the shown line
struct MarkupRow
{
    const char* line;
    const char* shown;
    bool noEsc;
    const char* time;
    float timeTagAfter;
};

TEST(DialogMarkupTest, EachLineShowsItsTextAndKeepsItsTimeAndSkipFlags)
{
    const MarkupRow rows[] = {
        // the tag goes and its seconds are added to the speech
        {"<t:2>word", "word", false, "2", 0.0f},
        // after "<Next>" the tag stays (the marker's ">" comes first) and the bar waits for it
        {"<Next><t:2>", "<Next><t:2>", false, "0.0", 2.0f},
        // before the marker the tag goes: nothing to wait for
        {"<t:2><Next>", "<Next>", false, "2", 0.0f},
        // "<i>" anywhere makes the whole line italic
        {"Say <i>this</i> now", "<i>Say this now</i>", false, "0.0", 0.0f},
        {"<NoESC>Stay", "Stay", true, "0.0", 0.0f},
        {"<NoESC>A <NoESC>B<t:1.5>", "A B", true, "1.5", 0.0f},
        // a tag that never closes, or whose ">" comes before it, is text
        {"<t:1.5 wait", "<t:1.5 wait", false, "0.0", 0.0f},
        {"a>b<t:3>", "a>b<t:3>", false, "0.0", 3.0f},
        {"", "", false, "0.0", 0.0f},
    };
    for (const MarkupRow& row : rows)
    {
        SCOPED_TRACE(row.line);
        zString line(row.line);
        bool noEsc = false;
        zString time;
        VekDialogUIEmbedded2::ApplyMarkup(line, noEsc, time);
        EXPECT_STREQ(row.shown, line.Get());
        EXPECT_EQ(row.noEsc, noEsc);
        EXPECT_STREQ(row.time, time.Get());
        EXPECT_FLOAT_EQ(row.timeTagAfter, VekDialogUIEmbedded2::ParseTimeTag(line));
    }
}

TEST(DialogMarkupTest, ATimeTagWithoutANumberIsNoTime)
{
    EXPECT_FLOAT_EQ(0.0f, VekDialogUIEmbedded2::ParseTimeTag("<t:soon>"));
    EXPECT_FLOAT_EQ(0.0f, VekDialogUIEmbedded2::ParseTimeTag("<t:>"));
    EXPECT_FLOAT_EQ(0.0f, VekDialogUIEmbedded2::ParseTimeTag("no tag"));
    EXPECT_FLOAT_EQ(2.5f, VekDialogUIEmbedded2::ParseTimeTag("x <t:2.5s>"));
}

class DialogBarTest : public dialogtablestest::DialogTablesTest
{
protected:
    void SetUp() override
    {
        dialogtablestest::DialogTablesTest::SetUp();
        this->console = new gametest::RecordingConsole;
        this->clock = new gametest::QuietSystemClock;
    }
    void TearDown() override
    {
        if (this->manager.isvalid() && this->manager->IsActive())
        {
            this->manager->OnDeactivate();
        }
        this->manager = nullptr;
        EXPECT_FALSE(VekDialogUIEmbedded2::HasInstance()) << "the bar goes with its manager";
        this->clock = nullptr;
        this->console = nullptr;
        dialogtablestest::DialogTablesTest::TearDown();
    }
    // the manager, with its bar, and Mara's dialog started
    void Start()
    {
        this->manager = Managers::VekDialogManager::Create();
        this->manager->OnActivate();
        this->manager->OnLoad();
        this->manager->OnStart();
        ASSERT_TRUE(VekDialogUIEmbedded2::HasInstance());
        this->bar = VekDialogUIEmbedded2::Instance();
        ASSERT_TRUE(this->manager->StartSpeakerDialog("Mara"));
        ASSERT_TRUE(this->bar->IsOpen());
    }
    // Mara's greeting of the text, then the answers (Tobin's), each ending the dialog
    void AddGreeting(const std::string& text, const std::vector<std::string>& answers)
    {
        this->AddDialog(100, "Talk", "Mara");
        this->AddTake(100, 100, "start", "StartState");
        this->AddStatus(100, "Talk", "start");
        this->AddTake(100, 101, "hello", "Take", "", text);
        this->AddStatus(101, "Talk", "hello");
        this->AddChild(100, "hello", 1);
        for (size_t i = 0; i < answers.size(); i++)
        {
            const std::string id = "a" + std::to_string(i);
            this->AddTake(100, 110 + int(i), id, "Response", "Tobin", answers[i]);
            this->AddStatus(110 + int(i), "Talk", id);
            this->AddChild(101, id, int(i) + 1);
        }
    }
    // one frame of the bar, the clock on by the seconds first
    void Frame(double seconds = 0.1)
    {
        this->clock->UpdateTime(seconds);
        this->bar->OnFrame();
    }
    // frames of 0.1 s until the state, at most the seconds; the seconds it took
    double FramesUntil(int state, double seconds = 10.0)
    {
        double waited = 0.0;
        while ((this->bar->GetDialogState() != state) && (waited < seconds))
        {
            this->Frame(0.1);
            waited += 0.1;
        }
        EXPECT_EQ(state, this->bar->GetDialogState());
        return waited;
    }
    void Input(Input2::InputEvent::Type type, int button = Input2::InputEvent::NoButton)
    {
        Input2::InputEvent e;
        e.SetType(type);
        e.SetButton(button);
        this->bar->HandleInput(e);
    }

    Ptr<gametest::RecordingConsole> console;
    Ptr<gametest::QuietSystemClock> clock;
    Ptr<Managers::VekDialogManager> manager;
    VekDialogUIEmbedded2* bar = nullptr;
};

TEST_F(DialogBarTest, ATimedTakeWithOneAnswerPlaysItAtOnceAndTheDialogEnds)
{
    this->AddGreeting("<t:2>Hello there.", {"<t:1>Fine."});
    this->Start();
    EXPECT_STREQ("Hello there.", this->bar->GetTakeLines()[0].Get());
    this->FramesUntil(VekDialogUIEmbedded2::TakePlaying);
    // no speech of its own: the tag's two seconds alone
    const double take = this->FramesUntil(VekDialogUIEmbedded2::ResponseChosen);
    EXPECT_NEAR(2.0, take, 0.15);
    // the only answer is chosen without the player
    EXPECT_EQ(0, this->bar->GetSelectedResponse());
    this->FramesUntil(VekDialogUIEmbedded2::ResponsePlaying, 0.5);
    // its own second, then the manager hears the choice, and with no take after it the dialog ends
    double answer = 0.0;
    while (this->bar->IsOpen() && (answer < 5.0))
    {
        this->Frame(0.1);
        answer += 0.1;
    }
    EXPECT_NEAR(1.0, answer, 0.15);
    EXPECT_FALSE(this->manager->IsDialogActive());
    EXPECT_FALSE(this->bar->IsOpen());
}

TEST_F(DialogBarTest, ALoneNextAnswerGoesToTheManagerWithoutPlaying)
{
    this->AddGreeting("Go on.", {"<Next>"});
    this->Start();
    this->FramesUntil(VekDialogUIEmbedded2::TakePlaying);
    // the greeting ends; the lone "<Next>" answer is handed over in the frame after, unplayed
    this->Frame(0.1);
    EXPECT_EQ(VekDialogUIEmbedded2::TakeEnded, this->bar->GetDialogState());
    this->Frame(0.1);
    EXPECT_EQ(VekDialogUIEmbedded2::Idle, this->bar->GetDialogState());
    EXPECT_FALSE(this->manager->IsDialogActive()) << "the manager took the answer: nothing follows it";
    EXPECT_FALSE(this->bar->IsOpen());
}

TEST_F(DialogBarTest, ATakeWithoutAnswersCancelsTheDialog)
{
    this->AddGreeting("That is all.", {});
    this->Start();
    this->FramesUntil(VekDialogUIEmbedded2::TakePlaying);
    this->FramesUntil(VekDialogUIEmbedded2::Idle);
    EXPECT_FALSE(this->manager->IsDialogActive());
    EXPECT_FALSE(this->bar->IsOpen());
}

TEST_F(DialogBarTest, TheWheelMovesSixAnswersToTheLastFourAndNoFurther)
{
    this->AddGreeting("Choose.", {"one", "two", "three", "four", "five", "six"});
    this->Start();
    this->FramesUntil(VekDialogUIEmbedded2::WaitingForChoice);
    ASSERT_EQ(6, this->bar->GetResponseTexts().Size());
    EXPECT_EQ(0, this->bar->GetFirstResponse());
    for (int expected : {1, 2, 2})
    {
        this->Input(Input2::InputEvent::MouseWheelForward);
        EXPECT_EQ(expected, this->bar->GetFirstResponse());
    }
    this->Input(Input2::InputEvent::MouseWheelBackward);
    EXPECT_EQ(1, this->bar->GetFirstResponse());
    // button presses never scroll
    this->Input(Input2::InputEvent::MouseButtonDown, Input2::InputEvent::MiddleButton);
    EXPECT_EQ(1, this->bar->GetFirstResponse());
}

TEST_F(DialogBarTest, OneRightClickSkipsATakeASecondInTheSameFrameDoesNothing)
{
    this->AddGreeting("<t:30>A long story.", {"a", "b"});
    this->Start();
    this->FramesUntil(VekDialogUIEmbedded2::TakePlaying);
    this->Input(Input2::InputEvent::MouseButtonDown, Input2::InputEvent::RightButton);
    EXPECT_FALSE(this->bar->IsTimerRunning()) << "skipped";
    EXPECT_FALSE(this->bar->IsSkipAllowed());
    // the next frame ends the take; skipping stays off until the clock has moved on
    this->Frame(0.0);
    EXPECT_EQ(VekDialogUIEmbedded2::TakeEnded, this->bar->GetDialogState());
    EXPECT_FALSE(this->bar->IsSkipAllowed());
    this->Frame(0.1);
    EXPECT_TRUE(this->bar->IsSkipAllowed());
}

// The dialog tables with a cut-scene of the story: a movie the test's machine cannot play, so
// that it plays until it is finished
class DialogBarInACutsceneTest : public DialogBarTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        DialogBarTest::AddTables(statements);
        statements.push_back("CREATE TABLE '_Template_CutScenes' ( \"Id\" TEXT, \"Name\" TEXT, \"FinishActions\" TEXT)");
        statements.push_back("INSERT INTO _Template_CutScenes VALUES ('harbour', 'harbour.avi', '')");
    }
};

TEST_F(DialogBarInACutsceneTest, NoRightClickSkipsALineWhileACutscenePlays)
{
    this->AddGreeting("<t:30>A long story.", {"a", "b"});
    this->Start();
    this->FramesUntil(VekDialogUIEmbedded2::TakePlaying);
    Ptr<Managers::TimeManager> time = Managers::TimeManager::Create();
    Ptr<Managers::VekCutsceneManager> cutscenes = Managers::VekCutsceneManager::Create();
    cutscenes->OnLoad();
    cutscenes->StartCutscene("harbour", false);
    ASSERT_TRUE(cutscenes->IsCutscenePlaying());
    this->Input(Input2::InputEvent::MouseButtonDown, Input2::InputEvent::RightButton);
    EXPECT_TRUE(this->bar->IsTimerRunning()) << "the line goes on";
    EXPECT_TRUE(this->bar->IsSkipAllowed());
    this->Frame(0.1);
    EXPECT_EQ(VekDialogUIEmbedded2::TakePlaying, this->bar->GetDialogState());

    // the scene over, the same click skips
    cutscenes->FinishCutscene();
    ASSERT_FALSE(cutscenes->IsCutscenePlaying());
    this->Input(Input2::InputEvent::MouseButtonDown, Input2::InputEvent::RightButton);
    EXPECT_FALSE(this->bar->IsTimerRunning());
    this->Frame(0.0);
    EXPECT_EQ(VekDialogUIEmbedded2::TakeEnded, this->bar->GetDialogState());
    cutscenes = nullptr;
    time = nullptr;
}

TEST_F(DialogBarTest, ATakeMarkedNoEscCannotBeSkipped)
{
    this->AddGreeting("<NoESC><t:30>Listen.", {"a", "b"});
    this->Start();
    this->FramesUntil(VekDialogUIEmbedded2::TakePlaying);
    this->Input(Input2::InputEvent::MouseButtonDown, Input2::InputEvent::RightButton);
    EXPECT_TRUE(this->bar->IsTimerRunning());
    this->Frame(1.0);
    EXPECT_EQ(VekDialogUIEmbedded2::TakePlaying, this->bar->GetDialogState());
}

TEST_F(DialogBarTest, ASpeakerNamingNoCharacterLeavesTheTakeWithoutSpeakerAndTheDefaultColour)
{
    this->AddGreeting("Hello.", {"a", "b"});
    this->Start();
    // no entity manager, no character of the name: logged, the bar goes on
    EXPECT_EQ(0, this->bar->GetNumParticipants());
    EXPECT_EQ(vector4(0.0f, 0.95f, 0.95f, 1.0f), this->bar->GetTakeColor());
    this->FramesUntil(VekDialogUIEmbedded2::WaitingForChoice);
}

TEST_F(DialogBarTest, ATakeWithoutLinesIsShownAsOneEmptyLine)
{
    this->AddGreeting("", {"a", "b"});
    this->Start();
    ASSERT_EQ(1, this->bar->GetTakeLines().Size());
    EXPECT_STREQ("", this->bar->GetTakeLines()[0].Get());
    this->FramesUntil(VekDialogUIEmbedded2::WaitingForChoice);
}
}
