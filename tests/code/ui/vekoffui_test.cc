// The off-voice text window over the off-voice manager, without a screen (it runs undrawn), on the
// audio tests' stand-in sound engine whose cues have known lengths and a clock of the test's: the
// lines of a text in turn, each for its speech and delay and at least as long as it takes to read
// it (a second and a half, and a second for every fifteen letters); a right click after the first
// second; a delayed speech and the delays it drops; a silent line's five seconds, or its longer
// reading time; the dialog bar closed by a remark; a tooltip that goes when the mouse leaves its
// thing.
#include "ui/story/vekoffui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/managers/fakexactserver.h"
#include "managers/story/vekoffmanager.h"
#include "quietsystemclock.h"
#include "ui/story/vekdialogui.h"
#include "ui/story/vekdialoguiembedded2.h"

namespace
{
using Managers::VekOffManager;
using UI::VekOffUI;
using audiomanagertest::Strings;

class VekOffUITest : public audiomanagertest::AudioWorldTest
{
protected:
    void SetUp() override
    {
        audiomanagertest::AudioWorldTest::SetUp();
        this->clock = new gametest::QuietSystemClock;
        // the item world's off-voice manager, started as in a game
        this->off->OnActivate();
        this->off->OnStart();
        this->window = this->off->GetOffUI();
        ASSERT_NE(nullptr, this->window);
    }
    void TearDown() override
    {
        this->off->OnDeactivate();
        EXPECT_FALSE(VekOffUI::HasInstance()) << "the window goes with its manager";
        this->clock = nullptr;
        audiomanagertest::AudioWorldTest::TearDown();
    }
    // one frame of the window, the clock on by the seconds first
    void Frame(double seconds)
    {
        this->clock->UpdateTime(seconds);
        this->window->OnFrame();
    }
    // the lines shown, frame by frame (0.05 s), each with the seconds it stayed, until the text is
    // over or the seconds have passed
    std::vector<std::pair<std::string, double>> Watch(double seconds)
    {
        std::vector<std::pair<std::string, double>> shown;
        for (double t = 0.0; t < seconds; t += 0.05)
        {
            const std::string line = this->window->GetShownText().Get();
            if (!line.empty())
            {
                if (shown.empty() || (shown.back().first != line))
                {
                    shown.push_back({line, 0.0});
                }
                shown.back().second += 0.05;
            }
            if (!this->off->IsOffTextShown())
            {
                break;
            }
            this->Frame(0.05);
        }
        return shown;
    }
    void RightClick()
    {
        Input2::InputEvent e;
        e.SetType(Input2::InputEvent::MouseButtonUp);
        e.SetButton(Input2::InputEvent::RightButton);
        this->window->HandleInput(e);
    }

    Ptr<gametest::QuietSystemClock> clock;
    VekOffUI* window = nullptr;
};

// The stand-in cues are shorter than any line's reading time: each line stays for its reading
// time, however long the line (a long one longer than a silent line's five seconds).
TEST_F(VekOffUITest, ThreeLinesShowInTurnEachForTheTimeToReadIt)
{
    const std::string longLine(90, 'a');
    this->off->ShowText(zString(("one|two|" + longLine).c_str()), VekOffManager::Combine, "bell;theme;line",
                        "0;-0.2;0");
    ASSERT_TRUE(this->window->IsOpen());
    const auto shown = this->Watch(20.0);
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ("one", shown[0].first);
    EXPECT_NEAR(1.7, shown[0].second, 0.06) << "read in 1.5 s and 3 letters, spoken in 0.25 s";
    EXPECT_EQ("two", shown[1].first);
    EXPECT_NEAR(1.7, shown[1].second, 0.06) << "read in 1.5 s and 3 letters, spoken in 0.6 s less 0.2 s";
    EXPECT_EQ(longLine, shown[2].first);
    EXPECT_NEAR(7.5, shown[2].second, 0.06) << "1.5 s and 90 letters, spoken in 1.2 s";
    // over: nothing holds the voice any more
    EXPECT_FALSE(this->off->IsOffTextShown());
    EXPECT_EQ(VekOffManager::Nothing, this->off->GetTextKind());
    EXPECT_EQ(-1, this->off->GetCurrentPriority());
}

TEST_F(VekOffUITest, ARightClickOnNothingGoesOnOnlyAfterTheFirstSecond)
{
    this->off->ShowText("one|two", VekOffManager::Combine, "line;line", "0;0");
    this->Frame(0.5);
    this->RightClick();
    EXPECT_STREQ("one", this->window->GetShownText().Get()) << "too early";
    this->Frame(0.55);
    ASSERT_TRUE(this->window->AcceptsInput());
    this->RightClick();
    EXPECT_STREQ("two", this->window->GetShownText().Get());
    this->RightClick();
    EXPECT_FALSE(this->window->IsOpen()) << "past the last line";
    EXPECT_FALSE(this->off->IsOffTextShown());
}

TEST_F(VekOffUITest, ADelayedSpeechStartsLateAndLaterLinesKeepNoDelay)
{
    this->off->ShowText("one|two", VekOffManager::Combine, "bell;bell", "2;2");
    this->Heard();
    EXPECT_STREQ("one", this->window->GetShownText().Get()) << "shown at once";
    EXPECT_TRUE(this->window->IsDelayWaiting());
    this->Frame(1.9);
    EXPECT_EQ(Strings{}, this->Heard()) << "silent for two seconds";
    this->Frame(0.2);
    EXPECT_EQ(Strings{"start bell"}, this->Heard());
    EXPECT_NEAR(2.25, this->window->GetTimerDuration(), 1e-3) << "its speech and its delay";
    const auto shown = this->Watch(10.0);
    ASSERT_EQ(2u, shown.size());
    EXPECT_NEAR(1.7, shown[1].second, 0.06) << "the second line without its delay: its reading time";
}

// A line without speech stays five seconds, or its reading time where that is longer.
TEST_F(VekOffUITest, ASilentLineShowsForFiveSecondsOrTheTimeToReadIt)
{
    const struct
    {
        std::string line;
        double seconds;
    } rows[] = {{"Hm.", 5.0}, {std::string(90, 'a'), 7.5}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.line);
        this->off->ShowText(zString(row.line.c_str()), VekOffManager::Combine, "dummy", "0");
        const auto shown = this->Watch(10.0);
        ASSERT_EQ(1u, shown.size());
        EXPECT_NEAR(row.seconds, shown[0].second, 0.06);
        EXPECT_TRUE(this->window->IsOpen()) << "a one-line text leaves the window open, its line hidden";
        EXPECT_FALSE(this->window->IsLineShown());
    }
}

TEST_F(VekOffUITest, ARemarkClosesTheDialogBar)
{
    Ptr<UI::VekDialogUI> dialog = UI::VekDialogUI::Create();
    dialog->OpenDialog();
    ASSERT_TRUE(dialog->IsDialogOpen());
    this->off->ShowText("Look at that.", VekOffManager::Combine);
    EXPECT_FALSE(dialog->IsDialogOpen());
    dialog->ReleaseReceiver();
}

TEST_F(VekOffUITest, ATooltipShowsWhileItsThingIsUnderTheMouseAndGoesAfter)
{
    // a game frame: the thing under the mouse asks for its name first, then the manager's frame
    this->off->OnFrame();
    for (int i = 0; i < 4; i++)
    {
        this->off->ShowTooltip("Oil Can");
        this->off->OnFrame();
        EXPECT_STREQ("Oil Can", this->window->GetShownText().Get());
    }
    EXPECT_FALSE(this->off->IsOffTextShown()) << "a name is no remark";
    // the mouse left it: the first frame without it takes the name away
    this->off->OnFrame();
    EXPECT_FALSE(this->window->IsLineShown());
    EXPECT_FALSE(this->window->IsOpen());
    EXPECT_EQ(-1, this->off->GetCurrentPriority());
}

// A cue the sound bank cannot measure is logged and takes no time: its line stays its reading
// time, where a line as short with a known speech longer than that stays for its speech.
TEST_F(VekOffUITest, ACueOfNoKnownLengthTakesNoTime)
{
    ASSERT_LT(VekOffUI::ReadingSeconds("a") + 1.0, VekOffUI::CueSeconds("speech"))
        << "the known speech outlasts the reading";
    this->off->ShowText("a|b", VekOffManager::Combine, "nosuchcue;speech", "0;0");
    const auto shown = this->Watch(10.0);
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("a", shown[0].first);
    EXPECT_NEAR(VekOffUI::ReadingSeconds("a"), shown[0].second, 0.06) << "no speech time: the reading time alone";
    EXPECT_EQ("b", shown[1].first);
    EXPECT_NEAR(3.0, shown[1].second, 0.06) << "the known speech's three seconds";
}
}
