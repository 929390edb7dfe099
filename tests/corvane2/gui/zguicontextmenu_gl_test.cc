// Context menus with the sample skin at 1024 x 768: opened beside the mouse and kept on the
// screen, sized by their widest entry, one selection per release, ended by the first release
// after their first frame, rebuilt when shown again, and filled from a script.
#include "dialogfixture.h"

#include <algorithm>

#include "gui/zguicontextmenu.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
class GuiContextMenuTest : public DialogGuiTest
{
protected:
    // the mouse goes to p, then a menu with the entries is shown there
    zGuiContextMenu* Open(const vector2& p, std::initializer_list<const char*> entries)
    {
        this->MoveTo(p);
        auto* menu = static_cast<zGuiContextMenu*>(this->gui->NewWindow("zguicontextmenu", false));
        for (const char* e : entries)
        {
            menu->AddEntry(e);
        }
        menu->Show();
        return menu;
    }

    int Count(const std::vector<std::string>& events, const std::string& event)
    {
        return int(std::count(events.begin(), events.end(), event));
    }

    vector2 EntrySize() { return this->gui->ComputeScreenSpaceBrushSize("menu_n"); }
};
}

TEST_F(GuiContextMenuTest, TheMenuOpensOnePixelOffTheMouseAsWideAsItsWidestEntry)
{
    zGuiContextMenu* menu = this->Open(vector2(0.3f, 0.4f), {"Look", "Take the oil can", "Use"});
    ASSERT_EQ(3, menu->GetNumEntries());
    float widest = 0.0f;
    for (int i = 0; i < 3; i++)
    {
        ASSERT_TRUE(menu->GetEntryButton(i));
        widest = std::max(widest, menu->GetEntryButton(i)->GetTextExtent().x);
    }
    const rectangle r = menu->GetRect();
    EXPECT_NEAR(0.3f + 1.0f / 1024.0f, r.lo.x, 1e-6f);
    EXPECT_NEAR(0.4f + 1.0f / 768.0f, r.lo.y, 1e-6f);
    EXPECT_NEAR(widest + 0.01f, r.width(), 1e-6f);
    EXPECT_NEAR(3.0f * this->EntrySize().y, r.height(), 1e-6f);
    EXPECT_EQ(nullptr, menu->GetDefaultBrush());
    EXPECT_TRUE(menu->IsModal());
    EXPECT_FALSE(menu->HasTitleBar());
    EXPECT_FALSE(menu->HasCloseButton());
    EXPECT_EQ(-1, menu->GetSelectedIndex());
    // the entries stack from the top of the form (inside the skin's window border), each one
    // "menu_n" high and as wide as the menu
    const float top = menu->GetFormLayout()->GetScreenSpaceRect().lo.y;
    for (int i = 0; i < 3; i++)
    {
        SCOPED_TRACE(i);
        const zGuiTextButton* b = menu->GetEntryButton(i);
        EXPECT_STREQ(menu->GetEntry(i), const_cast<zGuiTextButton*>(b)->GetText());
        EXPECT_STREQ("menu_n", b->GetDefaultBrush());
        EXPECT_STREQ("menu_h", b->GetHighlightBrush());
        const rectangle e = const_cast<zGuiTextButton*>(b)->GetScreenSpaceRect();
        EXPECT_NEAR(top + float(i) * this->EntrySize().y, e.lo.y, 1e-5f);
        EXPECT_NEAR(widest + 0.01f, e.width(), 1e-5f);
    }
}

TEST_F(GuiContextMenuTest, AMenuOpenedAtTheBottomRightIsMovedToEndAtTheScreenEdges)
{
    zGuiContextMenu* menu = this->Open(vector2(0.99f, 0.99f), {"Look", "Take"});
    const rectangle r = menu->GetRect();
    EXPECT_FLOAT_EQ(1.0f, r.hi.x);
    EXPECT_FLOAT_EQ(1.0f, r.hi.y);
    EXPECT_NEAR(2.0f * this->EntrySize().y, r.height(), 1e-6f);
    EXPECT_LT(r.lo.x, 0.99f);
}

TEST_F(GuiContextMenuTest, ReleasingOverTheSecondEntrySelectsItOnceAndEndsTheMenu)
{
    zGuiContextMenu* menu = this->Open(vector2(0.3f, 0.4f), {"Look", "Take", "Use"});
    const std::string name = menu->GetName();
    this->Frame();
    this->TakeEvents();
    this->Click(0, Middle(menu->GetEntryButton(1)->GetScreenSpaceRect()));
    const std::vector<std::string> events = this->TakeEvents();
    EXPECT_EQ(1, this->Count(events, "MenuEntrySelected " + name));
    EXPECT_EQ(1, menu->GetSelectedIndex());
    EXPECT_TRUE(menu->IsClosing());
    this->Settle();
    EXPECT_FALSE(this->gui->GetRootWindowPointer()->Find(name.c_str()));
}

TEST_F(GuiContextMenuTest, TheReleaseOfTheOpeningClickSelectsButDoesNotEndTheMenu)
{
    // the menu opens while the button is held; it is released before the menu's first frame
    zGuiContextMenu* menu = this->Open(vector2(0.3f, 0.4f), {"Look", "Take"});
    const vector2 second = Middle(menu->GetEntryButton(1)->GetScreenSpaceRect());
    this->TakeEvents();
    this->Mouse(3, 0, second.x, second.y);
    this->Mouse(6, 0, second.x, second.y);
    this->Frame();
    EXPECT_EQ(1, this->Count(this->TakeEvents(), std::string("MenuEntrySelected ") + menu->GetName()));
    EXPECT_FALSE(menu->IsClosing());
    // the next release, here outside every entry, ends it without a selection
    this->Click(1, vector2(0.05f, 0.05f));
    EXPECT_EQ(0, this->Count(this->TakeEvents(), std::string("MenuEntrySelected ") + menu->GetName()));
    EXPECT_TRUE(menu->IsClosing());
}

TEST_F(GuiContextMenuTest, AnEmptyMenuHasNoHeightPostsNothingAndEndsOnTheNextRelease)
{
    zGuiContextMenu* menu = this->Open(vector2(0.5f, 0.5f), {});
    EXPECT_FLOAT_EQ(0.0f, menu->GetRect().height());
    this->Frame();
    this->TakeEvents();
    this->Click(0, vector2(0.5f, 0.5f));
    EXPECT_EQ(0, this->Count(this->TakeEvents(), std::string("MenuEntrySelected ") + menu->GetName()));
    EXPECT_EQ(-1, menu->GetSelectedIndex());
    EXPECT_TRUE(menu->IsClosing());
}

TEST_F(GuiContextMenuTest, AScriptFillsTheMenuAndShowingAgainRebuildsTheSameEntries)
{
    this->MoveTo(vector2(0.2f, 0.2f));
    auto* menu = static_cast<zGuiContextMenu*>(this->gui->NewWindow("zguicontextmenu", false));
    const std::string path = menu->GetFullName().Get();
    this->Run(path + ".addentry Look");
    this->Run(path + ".addentry {Talk to Mara}");
    menu->Show();
    ASSERT_EQ(2, menu->GetNumEntries());
    EXPECT_STREQ("Talk to Mara", menu->GetEntryButton(1)->GetText());
    menu->Hide();
    EXPECT_FALSE(menu->GetEntryButton(0));
    menu->Show();
    ASSERT_TRUE(menu->GetEntryButton(1));
    EXPECT_STREQ("Talk to Mara", menu->GetEntryButton(1)->GetText());
    EXPECT_FALSE(menu->GetEntryButton(2));
}

TEST_F(GuiContextMenuTest, ANullEntryIsFatal)
{
    auto* menu = static_cast<zGuiContextMenu*>(this->gui->NewWindow("zguicontextmenu", false));
    EXPECT_ENGINE_DEATH(menu->AddEntry(nullptr), testenv::AssertionRegex("entry", "gui/zguicontextmenu.cc"));
}
