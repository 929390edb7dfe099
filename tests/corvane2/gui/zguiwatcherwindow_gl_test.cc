// The "Debug Watcher" tool window: the environment values under "/sys/var" whose names match
// the typed pattern, one line each in the format of the value's type, sorted, refreshed every
// frame, and "no matches" when nothing matches.
#include "toolwindowfixture.h"

#include <algorithm>

#include "gui/zguiwatcherwindow.h"
#include "kernel/zenv.h"

using namespace guitest;

namespace
{
// Puts environment values of each listed type under "/sys/var", types a pattern into the watcher's
// entry and compares the lines its view holds after a frame. Env creates a value, and Listed sets
// the pattern, runs the frame that rebuilds the list and copies the lines. The names begin with
// "wt" so that a pattern can separate them from other values in the same place. Hiding the watcher
// drops its child widgets, so Listed fetches them anew on each call.
class GuiWatcherTest : public ToolWindowTest
{
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        this->Env("wtInt")->SetI(7);
        this->Env("wtFloat")->SetF(1.5f);
        this->Env("wtString")->SetS("hello");
        this->Env("wtBool")->SetB(true);
        this->Env("wtVec")->SetF4(1.0f, 2.0f, 3.0f, 4.0f);
        this->Env("wtObject")->SetO(this->gui);
        // Created but never set, so it has no type and shows how the list treats such a value.
        this->Env("wtVoid");
        // not a value: never listed
        this->ks->New("zroot", "/sys/var/wtPlain");
        this->watcher = this->Open<zGuiWatcherWindow>("zguiwatcherwindow");
    }

    zEnv* Env(const char* name)
    {
        return static_cast<zEnv*>(this->ks->New("zenv", (std::string("/sys/var/") + name).c_str()));
    }

    // the view's lines after one frame with the pattern
    std::vector<std::string> Listed(const char* pattern)
    {
        // Setting the text does not change the list yet. The watcher reads the pattern during the
        // frame, so the lines may only be read after it.
        this->watcher->GetTextEntry()->SetText(pattern);
        this->Frame();
        std::vector<std::string> lines;
        zGuiTextView* view = this->watcher->GetTextView();
        for (int i = 0; i < view->GetNumLines(); i++)
        {
            lines.push_back(view->GetLine(i));
        }
        return lines;
    }

    zGuiWatcherWindow* watcher = nullptr;
};

using Lines = std::vector<std::string>;
}

TEST_F(GuiWatcherTest, ThePatternLabelTheEntryAndTheViewFillTheWindow)
{
    EXPECT_STREQ("Debug Watcher", this->watcher->GetTitle());
    zGuiTextLabel* label = this->watcher->GetTextLabel();
    zGuiTextEntry* entry = this->watcher->GetTextEntry();
    zGuiTextView* view = this->watcher->GetTextView();
    ASSERT_NE(nullptr, label);
    ASSERT_NE(nullptr, entry);
    ASSERT_NE(nullptr, view);
    EXPECT_STREQ("Pattern:", label->GetText());
    EXPECT_EQ(zGuiTextLabel::Right, label->GetAlignment());
    EXPECT_STREQ("*", entry->GetText());
    EXPECT_STREQ("textentry_n", entry->GetDefaultBrush());
    // The label and the entry are one row, a quarter higher than the label's text.
    const float h = 1.25f * label->GetTextExtent().y;
    EXPECT_NEAR(h, label->GetScreenSpaceRect().height(), 1e-5f);
    EXPECT_NEAR(h, entry->GetScreenSpaceRect().height(), 1e-5f);
    // label, entry side by side; the view below them down to the bottom
    EXPECT_LE(label->GetScreenSpaceRect().hi.x, entry->GetScreenSpaceRect().lo.x + 1e-5f);
    EXPECT_GE(view->GetScreenSpaceRect().lo.y, label->GetScreenSpaceRect().hi.y);
    const rectangle form = this->watcher->GetFormLayout()->GetScreenSpaceRect();
    // The view leaves a margin of 0.005 to the bottom of the form.
    EXPECT_NEAR(form.hi.y - 0.005f, view->GetScreenSpaceRect().hi.y, 1e-5f);
}

TEST_F(GuiWatcherTest, EachValueIsListedInTheFormatOfItsType)
{
    // Booleans, numbers and strings follow a tab. Vectors and the types without a format follow a
    // space, and their lines keep a newline at the end, which is part of the expected text.
    EXPECT_EQ((Lines{
                  "wtBool:\ttrue",
                  "wtFloat:\t1.500000",
                  "wtInt:\t7",
                  "wtObject: <unknown data type>\n",
                  "wtString:\thello",
                  "wtVec: 1.000000 2.000000 3.000000 4.000000\n",
                  "wtVoid: <unknown data type>\n",
              }),
              this->Listed("wt*"));
}

TEST_F(GuiWatcherTest, ThePatternPicksTheValuesByWildcards)
{
    // The question mark stands for exactly one character. The range [B-F] takes wtBool and wtFloat
    // but not wtInt. The backslash makes the next character literal, so "wt\Int" still finds
    // wtInt. Upper and lower case differ, and an empty pattern matches no name. wtPlain exists but
    // is no zenv, so even its exact name finds nothing.
    const struct
    {
        const char* pattern;
        Lines lines;
    } cases[] = {
        {"", {"no matches"}},
        {"nothing*", {"no matches"}},
        {"wt?nt", {"wtInt:\t7"}},
        {"wt[B-F]*", {"wtBool:\ttrue", "wtFloat:\t1.500000"}},
        {"wtInt*", {"wtInt:\t7"}},
        {"wtPlain", {"no matches"}},
        {"wt\\Int", {"wtInt:\t7"}},
        {"WTINT", {"no matches"}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.lines, this->Listed(c.pattern)) << "pattern '" << c.pattern << "'";
    }
}

TEST_F(GuiWatcherTest, AStarListsEveryValueSortedByName)
{
    const Lines lines = this->Listed("*");
    // The expected number is counted from the tree, as there may be values here that the test did
    // not make. Children of other classes are skipped, as in the watcher.
    int values = 0;
    for (zRoot* child = this->ks->Lookup("/sys/var")->GetHead(); child; child = child->GetSucc())
    {
        values += child->IsA("zenv") ? 1 : 0;
    }
    EXPECT_EQ(size_t(values), lines.size());
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "wtInt:\t7"));
}

TEST_F(GuiWatcherTest, TheListFollowsTheValuesFrameByFrame)
{
    EXPECT_EQ(Lines{"wtInt:\t7"}, this->Listed("wtInt"));
    // The value exists already, so it is looked up and changed, while Env would create one.
    static_cast<zEnv*>(this->ks->Lookup("/sys/var/wtInt"))->SetI(8);
    this->Env("wtInteger")->SetI(9);
    // The star also matches nothing, so wtInt itself is still listed beside wtInteger.
    EXPECT_EQ((Lines{"wtInt:\t8", "wtInteger:\t9"}), this->Listed("wtInt*"));
}

TEST_F(GuiWatcherTest, AValueLongerThanALineIsCut)
{
    const std::string longText(600, 'x');
    this->Env("wtLong")->SetS(longText.c_str());
    const Lines lines = this->Listed("wtLong");
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(size_t(zGuiWatcherWindow::MaxLineLength), lines[0].size());
    // The name, the colon and the tab take 8 characters of the 511, so 503 of the 600 characters
    // remain.
    EXPECT_EQ("wtLong:\t" + longText.substr(0, 511 - 8), lines[0]);
}

TEST_F(GuiWatcherTest, AHiddenWatcherKeepsNoChildren)
{
    this->watcher->Hide();
    EXPECT_EQ(nullptr, this->watcher->GetTextLabel());
    EXPECT_EQ(nullptr, this->watcher->GetTextEntry());
    EXPECT_EQ(nullptr, this->watcher->GetTextView());
    // frames of a hidden watcher list nothing and do not fail
    this->Frame();
    // Show builds new child widgets, and the list works again with them.
    this->watcher->Show();
    EXPECT_EQ(Lines{"wtInt:\t7"}, this->Listed("wtInt"));
}
