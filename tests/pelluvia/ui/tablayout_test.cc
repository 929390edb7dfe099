// Tab layouts on "ysGui" nodes made in the kernel (no device): the first tab selected at
// creation, clicks on tab buttons (also the selected one) and outside them, and copying.
#include <gtest/gtest.h>

#include <string>

#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/tablayout.h"
#include "uifixture.h"

using Input2::InputEvent;

namespace
{
class TabLayoutTest : public uitest::ControlTest
{
protected:
    // a layout of n tabs, each a text button in a row at the top and a page frame below
    zTransformNode* LayoutNode(int n, const char* name = "tabs")
    {
        zTransformNode* node = this->NewNode(this->frameNode, name, "TabLayout", vector3(0.0f, 0.0f, 0.0f),
                                             vector3(0.0f, 0.0f, 0.0f), vector3(1.5f, 1.0f, 0.01f));
        for (int i = 0; i < n; i++)
        {
            const std::string name = "tab" + std::to_string(i);
            zTransformNode* tab = this->NewNode(node, name, "Tab", vector3(0.0f, 0.0f, 0.0f),
                                                vector3(0.0f, 0.0f, 0.0f), vector3(1.5f, 1.0f, 0.01f));
            this->SetCaptionSettings(this->NewButtonNode(tab, "button", "TextButton", -1.0f + 0.5f * i, 0.8f), false);
            this->NewNode(tab, "page", "Frame", vector3(0.0f, -0.2f, 0.0f), vector3(0.0f, 0.0f, 0.0f),
                          vector3(1.0f, 0.6f, 0.01f));
        }
        return node;
    }

    UI::TabLayout* NewLayout(int n)
    {
        this->LayoutNode(n);
        this->Build();
        return this->Child<UI::TabLayout>("tabs");
    }

    // "1" for each tab whose page shows and whose button is pressed, "0" for the others
    static std::string Shown(UI::TabLayout* l)
    {
        std::string s;
        for (int i = 0; i < l->GetNumTabs(); i++)
        {
            const bool page = l->GetTab(i)->GetFrame()->IsVisible();
            const bool pressed = l->GetTab(i)->GetButton()->IsPressed();
            s += (page && pressed) ? "1" : ((!page && !pressed) ? "0" : "?");
        }
        return s;
    }

    int Selections() const
    {
        int n = 0;
        for (const std::string& e : this->events->names)
        {
            n += (e == "UI_TAB_SEL") ? 1 : 0;
        }
        return n;
    }
};
}

TEST_F(TabLayoutTest, ThreeTabsStartWithTheFirstSelectedAndOneEvent)
{
    UI::TabLayout* l = this->NewLayout(3);
    EXPECT_EQ(0, l->GetSelectedTab());
    EXPECT_EQ("100", Shown(l));
    EXPECT_EQ(1, this->Selections());
    EXPECT_TRUE(l->GetTab(1)->GetButton()->GetToggleMode());
}

TEST_F(TabLayoutTest, AClickOnATabButtonSelectsItAgainEvenWhenSelected)
{
    UI::TabLayout* l = this->NewLayout(3);
    for (int i : {2, 2, 0})
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(l->OnLeftButtonDown(l->GetTab(i)->GetButton()->GetScreenPosition()));
        EXPECT_EQ(i, l->GetSelectedTab());
    }
    EXPECT_EQ("100", Shown(l));
    EXPECT_EQ(4, this->Selections());
}

TEST_F(TabLayoutTest, AClickOutsideEveryTabButtonReturnsFalseAndChangesNothing)
{
    UI::TabLayout* l = this->NewLayout(3);
    l->SelectTab(1);
    EXPECT_FALSE(l->OnLeftButtonDown(Screen(0.0f, -0.5f)));
    EXPECT_EQ("010", Shown(l));
    EXPECT_EQ(2, this->Selections());
}

TEST_F(TabLayoutTest, ACopySelectsTheSameTabAndALayoutWithoutTabsCopiesNoSelection)
{
    this->LayoutNode(2, "a");
    this->LayoutNode(2, "b");
    this->LayoutNode(0, "empty");
    this->Build();
    auto* a = this->Child<UI::TabLayout>("a");
    auto* b = this->Child<UI::TabLayout>("b");
    auto* empty = this->Child<UI::TabLayout>("empty");
    EXPECT_EQ(2, this->Selections());
    a->SelectTab(1);
    a->CopyValuesTo(b);
    EXPECT_EQ(1, b->GetSelectedTab());
    EXPECT_EQ("01", Shown(b));
    // nothing selected to give: the copy keeps its own tab, no event
    EXPECT_EQ(-1, empty->GetSelectedTab());
    empty->CopyValuesTo(a);
    EXPECT_EQ(1, a->GetSelectedTab());
    EXPECT_EQ(4, this->Selections());
}

TEST_F(TabLayoutTest, SelectingOutsideTheTabsStops)
{
    UI::TabLayout* l = this->NewLayout(2);
    EXPECT_ENGINE_DEATH(l->SelectTab(2), testenv::EscapeRegex("i >= 0 && i < this->tabs.Size()"));
}
