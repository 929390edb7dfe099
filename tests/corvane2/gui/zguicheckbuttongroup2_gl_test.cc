// Check-button groups and scroll button lists on a skin of their own: the group's size and
// button places, selection by click and by code, the highlight following the mouse, buttons
// kept across hiding; the scroll list's window of options moved and wrapped by its forward
// and backward buttons, filler buttons for empty places, and the failures.
#include "widgetskinfixture.h"

#include <algorithm>

#include "gui/zguicheckbuttongroup2.h"
#include "gui/zguiscrollbuttonlist.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
using Events = std::vector<std::string>;

// Fixture for both widgets: the helpers build a group or a scroll list with its options, put it on
// screen and hand it over with the recorded events already taken, while the static helpers turn
// its buttons into plain vectors that one comparison can check.
class GuiButtonGroupTest : public WidgetSkinTest
{
protected:
    void SetUp() override
    {
        // Assigned before the base SetUp runs, so that whatever it builds from the display size
        // sees 400 x 300.
        this->displayWidth = 400;
        this->displayHeight = 300;
        WidgetSkinTest::SetUp();
    }

    // Builds a shown group named "Choice" with numOptions buttons reading "option 0", "option 1"
    // and so on. The options go in before ShowAt because showing a group without options is fatal;
    // numOptions must therefore be at least 1.
    zGuiCheckButtonGroup2* NewGroup(int numOptions)
    {
        auto* g = static_cast<zGuiCheckButtonGroup2*>(
            this->NewInWindow("zguicheckbuttongroup2", "Choice", rectangle(vector2(0.1f, 0.1f), vector2(0.9f, 0.2f))));
        for (int i = 0; i < numOptions; i++)
        {
            g->AddOption(("option " + std::to_string(i)).c_str());
        }
        this->ShowAt(g, g->GetRect());
        this->Frame();
        // Drops whatever events building and showing left behind, so that a test counting "Action
        // Choice" starts from nothing.
        this->TakeEvents();
        return g;
    }

    // a horizontal scroll list of numOptions labelled options, half-wide buttons
    zGuiScrollButtonList* NewScrollList(int numOptions, int places)
    {
        auto* l = static_cast<zGuiScrollButtonList*>(
            this->NewInWindow("zguiscrollbuttonlist", "Pages", rectangle(vector2(0.05f, 0.5f), vector2(0.95f, 0.6f))));
        for (int i = 0; i < numOptions; i++)
        {
            l->AddOption("");
            // The label follows its option at once, which keeps option i and label i paired. The
            // label is the text the tests later read from the buttons, so it has to match what
            // Pages builds.
            l->AddLabel(("page " + std::to_string(i)).c_str());
        }
        // Direction, number of places, size factor and arrow brushes are settled before ShowAt, so
        // the first layout already uses them.
        l->SetHorizontal(true);
        l->SetVisibleCount(places);
        l->SetSizeFactor(vector2(0.5f, 1.0f));
        l->SetForwardBrushes("arrowright_n", "arrowright_h", "arrowright_p");
        l->SetBackwardBrushes("arrowleft_n", "arrowleft_h", "arrowleft_p");
        this->ShowAt(l, l->GetRect());
        this->Frame();
        this->TakeEvents();
        return l;
    }

    // Reads the buttons in place order. For a scroll list these are the options now inside the
    // window, without the two scroll buttons or the empty fillers: three options in five places
    // give three texts.
    static std::vector<std::string> Texts(zGuiCheckButtonGroup2* g)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < g->GetNumButtons(); i++)
        {
            texts.push_back(g->GetButton(i)->GetText());
        }
        return texts;
    }

    // One bool per button in place order, so a comparison with a full vector checks both that the
    // right button is on and that the others are off.
    static std::vector<bool> States(zGuiCheckButtonGroup2* g)
    {
        std::vector<bool> states;
        for (int i = 0; i < g->GetNumButtons(); i++)
        {
            states.push_back(g->GetButton(i)->GetState());
        }
        return states;
    }
};

// Builds the expected texts for a scroll list from page numbers, in the same "page N" form that
// NewScrollList gives its labels.
std::vector<std::string> Pages(std::initializer_list<int> pages)
{
    std::vector<std::string> v;
    for (int p : pages)
    {
        v.push_back("page " + std::to_string(p));
    }
    return v;
}
}

TEST_F(GuiButtonGroupTest, AGroupIsAsWideAsItsButtonsAndSpacingAndAClickSelectsOneButton)
{
    zGuiCheckButtonGroup2* g = this->NewGroup(3);
    // The expected sizes are derived from the brush as the GUI measures it, not from fixed
    // numbers, so they hold whatever size the skin's button has.
    const vector2 b = this->gui->ComputeScreenSpaceBrushSize("button_n");
    // Three buttons have two gaps between them, each 0.005 wide, and there is no gap at the outer
    // ends. The height is that of a single button.
    EXPECT_NEAR(3.0f * b.x + 2.0f * 0.005f, g->GetMinSize().x, 1e-6);
    EXPECT_NEAR(b.y, g->GetMaxSize().y, 1e-6);
    for (int i = 0; i < 3; i++)
    {
        const rectangle r = g->GetButton(i)->GetScreenSpaceRect();
        // 0.1 is the left edge NewGroup asked for; each further button starts one button width
        // plus one gap later, so button 2 lies at 0.1 + 2 * (b.x + 0.005).
        EXPECT_NEAR(0.1f + float(i) * (b.x + 0.005f), r.lo.x, 1e-5) << i;
        EXPECT_NEAR(0.1f, r.lo.y, 1e-5) << i;
        EXPECT_TRUE(g->GetButton(i)->GetExternalHighlight());
    }
    // Nothing has been clicked yet: a freshly shown group has its first option selected.
    EXPECT_EQ((std::vector<bool>{true, false, false}), States(g));

    struct Step
    {
        int button;
        int selection;
    };
    // the selected button clicked again stays on
    const Step steps[] = {{1, 1}, {1, 1}, {2, 2}, {0, 0}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.button);
        this->Click(0, Center(g->GetButton(s.button)->GetScreenSpaceRect()));
        EXPECT_EQ(s.selection, g->GetSelection());
        std::vector<bool> expected(3, false);
        expected[size_t(s.selection)] = true;
        EXPECT_EQ(expected, States(g));
        const Events events = this->TakeEvents();
        // Exactly one action per click, also for the second click on button 1, which leaves the
        // selection as it was. TakeEvents empties the record, so earlier clicks are not counted
        // again.
        EXPECT_EQ(1, std::count(events.begin(), events.end(), "Action Choice"));
    }
    // Selecting by code has to switch the buttons just as a click does: 2 goes on and 0, left on
    // by the last step, goes off.
    g->SetSelection(2);
    EXPECT_EQ((std::vector<bool>{false, false, true}), States(g));
}

TEST_F(GuiButtonGroupTest, TheHighlightFollowsTheMouseAndTheButtonsSurviveHiding)
{
    zGuiCheckButtonGroup2* g = this->NewGroup(3);
    this->MoveTo(Center(g->GetButton(2)->GetScreenSpaceRect()));
    EXPECT_TRUE(g->GetButton(2)->GetMouseOver());
    EXPECT_FALSE(g->GetButton(0)->GetMouseOver());
    this->MoveTo(Center(g->GetButton(0)->GetScreenSpaceRect()));
    EXPECT_TRUE(g->GetButton(0)->GetMouseOver());
    EXPECT_FALSE(g->GetButton(2)->GetMouseOver());
    // The group ends at y = 0.2, so this point is well below it and no button may keep its
    // highlight.
    this->MoveTo(vector2(0.5f, 0.9f));
    EXPECT_FALSE(g->GetButton(0)->GetMouseOver());

    // The pointer is kept across Hide to show that the same button object comes back, not a new
    // one with the same text.
    zGuiCheckButton* first = g->GetButton(0);
    g->Hide();
    // Hiding drops the layout attachments although the buttons themselves stay; ShowAt then has to
    // attach them anew.
    EXPECT_EQ(0, g->GetNumAttachments());
    this->ShowAt(g, g->GetRect());
    EXPECT_EQ(first, g->GetButton(0));
    EXPECT_EQ(3, g->GetNumButtons());
    EXPECT_EQ((std::vector<std::string>{"option 0", "option 1", "option 2"}), Texts(g));
}

TEST_F(GuiButtonGroupTest, AGroupWithoutOptionsIsFatalAScrollListWithoutOptionsStaysEmpty)
{
    auto* g = static_cast<zGuiCheckButtonGroup2*>(
        this->NewInWindow("zguicheckbuttongroup2", "Empty", rectangle(vector2(0.1f, 0.1f), vector2(0.5f, 0.2f))));
    // The expected message is a regular expression, hence the escaped parentheses around the empty
    // argument list.
    EXPECT_ENGINE_DEATH(g->Show(), "this->options.Size\\(\\) > 0");
    auto* l = static_cast<zGuiScrollButtonList*>(
        this->NewInWindow("zguiscrollbuttonlist", "NoPages", rectangle(vector2(0.1f, 0.3f), vector2(0.5f, 0.4f))));
    // In contrast to the plain group, showing the list without options must return normally and
    // create neither scroll buttons nor option buttons.
    l->Show();
    EXPECT_EQ(nullptr, l->GetForwardButton());
    EXPECT_EQ(0, l->GetNumButtons());
}

//------------------------------------------------------------------------------
TEST_F(GuiButtonGroupTest, TheScrollButtonsMoveTheWindowOfOptionsAndWrap)
{
    zGuiScrollButtonList* l = this->NewScrollList(10, 5);
    EXPECT_EQ(Pages({0, 1, 2, 3, 4}), Texts(l));
    EXPECT_EQ(0, l->GetNumEmptyButtons());
    ASSERT_NE(nullptr, l->GetForwardButton());
    ASSERT_NE(nullptr, l->GetBackwardButton());
    // the forward button first, the options after it
    const rectangle fwd = l->GetForwardButton()->GetScreenSpaceRect();
    // 0.05 is the list's left edge from NewScrollList. The scroll button takes the first place and
    // option button 0 starts one 0.005 gap after it.
    EXPECT_NEAR(0.05f, fwd.lo.x, 1e-5);
    EXPECT_NEAR(fwd.hi.x + 0.005f, l->GetButton(0)->GetScreenSpaceRect().lo.x, 1e-5);

    const int forward[] = {1, 2, 3, 4, 0};
    for (int expected : forward)
    {
        this->Click(0, Center(l->GetForwardButton()->GetScreenSpaceRect()));
        EXPECT_EQ(expected, l->GetFirstOption());
        // The reported start and the visible texts have to agree: with first option 3 the five
        // places read page 3 to page 7.
        EXPECT_EQ(Pages({expected, expected + 1, expected + 2, expected + 3, expected + 4}), Texts(l));
        const Events events = this->TakeEvents();
        EXPECT_EQ(1, std::count(events.begin(), events.end(), "Action Pages"));
    }
    this->Click(0, Center(l->GetBackwardButton()->GetScreenSpaceRect()));
    EXPECT_EQ(4, l->GetFirstOption());
    this->Click(0, Center(l->GetBackwardButton()->GetScreenSpaceRect()));
    EXPECT_EQ(3, l->GetFirstOption());

    // the selection marks a place
    this->Click(0, Center(l->GetButton(2)->GetScreenSpaceRect()));
    // The selection counts places, not options. The window now starts at option 3, so place 2
    // holds option 3 + 2 = 5.
    EXPECT_EQ(2, l->GetSelection());
    EXPECT_STREQ("page 5", l->GetButton(l->GetSelection())->GetText());
}

TEST_F(GuiButtonGroupTest, FewerOptionsThanPlacesLeaveEmptyButtons)
{
    zGuiScrollButtonList* l = this->NewScrollList(3, 5);
    EXPECT_EQ(3, l->GetNumButtons());
    // Five places less three options leaves two fillers, which are counted apart from the real
    // buttons.
    EXPECT_EQ(2, l->GetNumEmptyButtons());
    EXPECT_EQ(Pages({0, 1, 2}), Texts(l));
    // with no more options than places the window stays at the start
    this->Click(0, Center(l->GetBackwardButton()->GetScreenSpaceRect()));
    EXPECT_EQ(0, l->GetFirstOption());
    this->Click(0, Center(l->GetForwardButton()->GetScreenSpaceRect()));
    EXPECT_EQ(0, l->GetFirstOption());
    EXPECT_EQ(2, l->GetNumEmptyButtons());
    // the first empty place after the last option
    zGuiWidget* empty = static_cast<zGuiWidget*>(l->Find("EmptyButton0"));
    ASSERT_NE(nullptr, empty);
    // The filler continues the row: it starts one gap after the last real button, so the row keeps
    // its spacing when options run out.
    EXPECT_NEAR(l->GetButton(2)->GetScreenSpaceRect().hi.x + 0.005f, empty->GetScreenSpaceRect().lo.x, 1e-5);
}
