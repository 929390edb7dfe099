// The loading window's progress, texts and message of the day (no device: nothing is drawn).
#include "uifixture.h"

#include "support/enginedeath.h"
#include "support/testenv.h"
#include "file/zfileserver2.h"
#include "scene/zscenenode.h"
#include "ui/progressbar.h"
#include "ui/progressbarwindow.h"

using namespace uitest;

namespace
{
// Each test gets its own window, created but not yet open, so it can write files or set values
// first and then choose when to call Open.
class ProgressBarWindowTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        this->WriteResource("gui/progressbar");
        this->window = UI::ProgressBarWindow::Create();
        this->window->SetResourceName("gui/progressbar");
    }
    void TearDown() override
    {
        // A test may end with the window open or already closed, so Close is called only on an
        // open one.
        if (this->window->IsOpen())
        {
            this->window->Close();
        }
        // The fixture lets go of its window before the base class tears down the environment the
        // window was made in.
        this->window = nullptr;
        UiTest::TearDown();
    }

    Ptr<UI::ProgressBarWindow> window;
};
}

TEST_F(ProgressBarWindowTest, OpeningStartsAtZeroOfAHundredWithoutTextAndWithTheMessageOfTheDay)
{
    // The line ends in a carriage return and a line feed; the text expected below has neither of
    // them and nothing of the second line.
    this->WriteData("messageoftheday.txt", "Mind the lighthouse steps.\r\nSecond line\n");
    // These three values differ from the ones expected after Open (7 against 100, 5 against 0, a
    // text against none), so the test fails if Open keeps any of them.
    this->window->SetMaxProgress(7);
    this->window->SetProgress(5);
    this->window->SetText("Loading cottage");
    this->window->Open();
    EXPECT_TRUE(this->window->IsOpen());
    EXPECT_NE(nullptr, this->window->GetResourceNode());
    EXPECT_EQ(100, this->window->GetMaxProgress());
    EXPECT_EQ(0, this->window->GetProgress());
    EXPECT_STREQ("", this->window->GetText().Get());
    EXPECT_STREQ("Mind the lighthouse steps.", this->window->GetMessageOfTheDay().Get());
    EXPECT_TRUE(this->window->IsProgressBarShown());
    // no device: no frame
    EXPECT_FALSE(this->window->Render());
}

TEST_F(ProgressBarWindowTest, WithoutAMessageFileTheMessageIsEmpty)
{
    this->window->Open();
    EXPECT_STREQ("", this->window->GetMessageOfTheDay().Get());
    this->window->Close();
    // The file appears only between the two openings: the second Open has to look for it again and
    // not keep the empty message of the first.
    this->WriteData("messageoftheday.txt", "Hello\n");
    this->window->Open();
    EXPECT_STREQ("Hello", this->window->GetMessageOfTheDay().Get());
}

TEST_F(ProgressBarWindowTest, ProgressNeverPassesTheMaximum)
{
    this->window->Open();
    this->window->SetMaxProgress(10);
    // The rows build on one another, so their order matters: 0 + 3 = 3, 3 + 0 = 3, 3 + 6 = 9, then
    // 9 + 5 = 14 is cut to 10, and one more step stays at 10.
    const struct
    {
        int advance;
        int expected;
    } steps[] = {{3, 3}, {0, 3}, {6, 9}, {5, 10}, {1, 10}};
    for (const auto& step : steps)
    {
        this->window->AdvanceProgress(step.advance);
        EXPECT_EQ(step.expected, this->window->GetProgress());
    }
    // Setting a value outright is held to the same maximum as advancing: 400 becomes 10.
    this->window->SetProgress(400);
    EXPECT_EQ(10, this->window->GetProgress());
    // Progress may also go back, and zero is a valid value.
    this->window->SetProgress(0);
    EXPECT_EQ(0, this->window->GetProgress());
}

// The loader shrinking its count of steps below those done: the bar never stands past full.
TEST_F(ProgressBarWindowTest, AMaximumBelowTheValueTakesTheValueDownWithIt)
{
    this->window->Open();
    this->window->SetMaxProgress(10);
    this->window->SetProgress(8);
    // The value 8 no longer fits under 5 and is lowered to 5.
    this->window->SetMaxProgress(5);
    EXPECT_EQ(5, this->window->GetMaxProgress());
    EXPECT_EQ(5, this->window->GetProgress());
    // a larger one leaves the value as it is
    this->window->SetMaxProgress(20);
    // The earlier 8 is not remembered: raising the maximum does not bring it back.
    EXPECT_EQ(5, this->window->GetProgress());
}

TEST_F(ProgressBarWindowTest, ANegativeProgressOrAMaximumBelowOneIsFatal)
{
    // The expected text names both the condition and the file of the assertion, so rewording the
    // check or moving it between header and source breaks this test. Zero is allowed as progress
    // but not as a maximum.
    EXPECT_ENGINE_DEATH(this->window->SetProgress(-1), testenv::AssertionRegex("v >= 0", "ui/progressbarwindow.h"));
    EXPECT_ENGINE_DEATH(this->window->SetMaxProgress(0), testenv::AssertionRegex("v > 0", "ui/progressbarwindow.cc"));
}

TEST_F(ProgressBarWindowTest, TheSampleLoadingWindowComesFromTheBuiltDataFolder)
{
    // The assigns must point at the built data before Open loads the window under the name given
    // in SetUp.
    zFileServer2::Instance()->SetAssign("gfxlib", BRINHOLT_DATA_DIR "/export/gfxlib/");
    zFileServer2::Instance()->SetAssign("meshes", BRINHOLT_DATA_DIR "/export/meshes/");
    // the lamp's animator reads the "time" variable
    this->ks->New("zvariableserver", "/sys/servers/variable");
    this->window->Open();
    zSceneNode* root = static_cast<zSceneNode*>(this->window->GetResourceNode());
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("progressbar", root->GetName());
    EXPECT_STREQ("Canvas", root->GetStringAttr("ysGuiType").Get());
    zSceneNode* bar = static_cast<zSceneNode*>(root->Find("bar"));
    // A fatal check, since the lines below call methods on the node.
    ASSERT_NE(nullptr, bar);
    EXPECT_STREQ("ProgressBar", bar->GetStringAttr("ysGuiType").Get());
    EXPECT_STREQ("Horizontal", bar->GetStringAttr("ysGuiProgressDirection").Get());
    EXPECT_NE(nullptr, root->Find("backdrop"));
    EXPECT_NE(nullptr, root->Find("lamp"));
    // the bar became the window's progress bar element, hidden at no progress
    UI::ProgressBar* element = this->window->FindProgressBar();
    ASSERT_NE(nullptr, element);
    EXPECT_FALSE(element->IsVisible());
}

TEST_F(ProgressBarWindowTest, AMessageLineOverTheBufferIsCutNeverOverrun)
{
    this->WriteData("messageoftheday.txt", std::string(3000, 'x') + "\nsecond\n");
    this->window->Open();
    // Of the 3000 characters 1023 remain; a change to the window's limit has to be matched here.
    EXPECT_EQ(1023, this->window->GetMessageOfTheDay().Length());
}

TEST_F(ProgressBarWindowTest, AdvanceIsAdvanceProgress)
{
    this->window->Open();
    this->window->SetMaxProgress(4);
    this->window->Advance(3);
    EXPECT_EQ(3, this->window->GetProgress());
    // 3 + 3 would be 6, so this second call shows that Advance stops at the maximum of 4 as
    // AdvanceProgress does.
    this->window->Advance(3);
    EXPECT_EQ(4, this->window->GetProgress());
}
