// Text windows with the sample skin at 1024 x 768: a file shown line by line (long lines in
// pieces), the lines for a missing name or file, the Close button, and the file read again on
// each show.
#include "dialogfixture.h"

#include <string>

#include "file/zfileserver2.h"
#include "gui/zguitextwindow.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// Opens text windows on files written to a temporary folder and compares the lines in their view.
// SetUp maps the assign "texts" to that folder, and Open sets the filename before Show because the
// file is read while the window is being shown. Hiding removes the view and the button, so their
// pointers have to be fetched again after the next Show.
class GuiTextWindowTest : public DialogGuiTest
{
protected:
    void SetUp() override
    {
        DialogGuiTest::SetUp();
        this->folder = testenv::MakeTempDir("textwindow");
        // The slash is needed because the rest of the name follows the assign directly:
        // "texts:readme.txt" becomes the folder, "/" and "readme.txt".
        zFileServer2::Instance()->SetAssign("texts", (this->folder + "/").c_str());
    }

    zGuiTextWindow* Open(const char* filename)
    {
        auto* w = static_cast<zGuiTextWindow*>(this->gui->NewWindow("zguitextwindow", false));
        w->SetFilename(filename);
        w->Show();
        return w;
    }

    static std::string Lines(zGuiTextView* view)
    {
        std::string out;
        for (int i = 0; i < view->GetNumLines(); i++)
        {
            out += std::string(i ? "|" : "") + view->GetLine(i);
        }
        return out;
    }

    std::string folder;
};
}

TEST_F(GuiTextWindowTest, AFileIsShownLineByLineAboveACloseButton)
{
    ASSERT_TRUE(testenv::WriteFile(this->folder + "/readme.txt", "The Keeper's Cottage\n\nMara waits.\n"));
    zGuiTextWindow* w = this->Open("texts:readme.txt");
    ASSERT_TRUE(w->GetTextView());
    // The two bars in a row are the empty line of the file, which is kept. The newline at the end
    // of the file adds no further line.
    EXPECT_EQ("The Keeper's Cottage||Mara waits.", Lines(w->GetTextView()));
    const rectangle r = w->GetRect();
    EXPECT_NEAR(0.15f, r.lo.x, 1e-6f);
    EXPECT_NEAR(0.85f, r.hi.y, 1e-6f);
    ASSERT_TRUE(w->GetCloseTextButton());
    EXPECT_STREQ("Close", w->GetCloseTextButton()->GetText());
    const rectangle form = ScreenRect(w->GetFormLayout());
    const rectangle close = ScreenRect(w->GetCloseTextButton());
    // The button keeps 0.005 from the right edge of the form, and the view ends the same distance
    // above the button.
    EXPECT_NEAR(form.hi.x - 0.005f, close.hi.x, 1e-5f);
    EXPECT_NEAR(close.lo.y - 0.005f, ScreenRect(w->GetTextView()).hi.y, 1e-5f);

    this->Frame();
    this->Click(0, Middle(close));
    EXPECT_TRUE(w->IsClosing());
}

TEST_F(GuiTextWindowTest, ALineLongerThanTheBufferArrivesAsSeveralLines)
{
    const std::string longLine(2000, 'a');
    ASSERT_TRUE(testenv::WriteFile(this->folder + "/long.txt", longLine + "\nend\n"));
    zGuiTextWindow* w = this->Open("texts:long.txt");
    zGuiTextView* view = w->GetTextView();
    // One read takes at most 1023 characters, so 2000 arrive as 1023 + 977. The newline ends the
    // second piece and makes no line of its own.
    ASSERT_EQ(3, view->GetNumLines());
    EXPECT_EQ(std::string(1023, 'a'), view->GetLine(0));
    EXPECT_EQ(std::string(977, 'a'), view->GetLine(1));
    EXPECT_STREQ("end", view->GetLine(2));
}

TEST_F(GuiTextWindowTest, AMissingNameOrFileIsShownAsOneLine)
{
    // Both errors end up as text in the view, so the window opens normally and the program goes
    // on.
    EXPECT_EQ("No filename!", Lines(this->Open("")->GetTextView()));
    EXPECT_EQ("Could not open text file 'texts:missing.txt'!", Lines(this->Open("texts:missing.txt")->GetTextView()));
}

TEST_F(GuiTextWindowTest, TheFileIsReadAgainEachTimeTheWindowIsShown)
{
    ASSERT_TRUE(testenv::WriteFile(this->folder + "/log.txt", "first\n"));
    zGuiTextWindow* w = this->Open("texts:log.txt");
    EXPECT_EQ("first", Lines(w->GetTextView()));
    w->Hide();
    EXPECT_FALSE(w->GetTextView());
    EXPECT_FALSE(w->GetCloseTextButton());
    // The new file repeats the first line, so lines left over from the first show would appear as
    // a second "first".
    ASSERT_TRUE(testenv::WriteFile(this->folder + "/log.txt", "first\nsecond\n"));
    w->Show();
    EXPECT_EQ("first|second", Lines(w->GetTextView()));
}
