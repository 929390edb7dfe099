// Drop-down lists on "ysGui" nodes made in the kernel (no device; the entries are bare controls,
// tabs without parts, so their clones load no textures): the head clone of the chosen entry, opening and closing
// through the focus, choosing with the mouse, outside clicks and an empty list.
#include <gtest/gtest.h>

#include <string>

#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/checkbutton.h"
#include "ui/dropdownlist.h"
#include "uifixture.h"

using Input2::InputEvent;

namespace
{
class DropDownListTest : public uitest::ControlTest
{
protected:
    // a list at the top of the screen: its drop button at the right, its reference plane of
    // 1.0 by 0.2 of the view space, and entries of the same size
    zTransformNode* ListNode(std::initializer_list<const char*> entries)
    {
        zTransformNode* node = this->NewNode(this->frameNode, "dd", "DropDownList", vector3(0.0f, 1.0f, 0.0f),
                                             vector3(0.0f, 0.0f, 0.0f), vector3(1.0f, 0.2f, 0.01f));
        node->SetBoolAttr("ysGuiHorizontal", false);
        node->SetStringAttr("ysGuiDirection", "Down");
        node->SetStringAttr("ysGuiListAlignment", "Center");
        this->NewButtonNode(node, "drop", "CheckButton", 0.8f, 0.0f);
        zTransformNode* plane = this->NewSized(node, "plane", "Label", vector3(0.0f, 0.0f, 0.0f), vector2(1.0f, 0.2f));
        this->NewShape(plane, "shape", "textures:system/white.dds");
        for (const char* e : entries)
        {
            this->NewSized(node, e, "Tab", vector3(0.0f, 0.0f, 0.0f), vector2(1.0f, 0.2f));
        }
        return node;
    }

    UI::DropDownList* NewList(std::initializer_list<const char*> entries)
    {
        this->ListNode(entries);
        this->Build();
        UI::DropDownList* l = this->Child<UI::DropDownList>("dd");
        l->OnRender();
        return l;
    }

    // a click at the centre of the element as the server and the frame pass it
    void Click(UI::Element* e)
    {
        this->MoveTo(e->GetScreenPosition());
        this->Put(InputEvent::MouseButtonDown);
        this->Put(InputEvent::MouseButtonUp);
    }

    // "1" for every visible entry, head first
    static std::string Shown(UI::DropDownList* l)
    {
        std::string s;
        for (int i = 0; i < l->GetNumItems(); i++)
        {
            s += l->GetItem(i)->IsVisible() ? "1" : "0";
        }
        return s;
    }

    int Count(const char* name) const
    {
        int n = 0;
        for (const std::string& e : this->events->names)
        {
            n += (e == name) ? 1 : 0;
        }
        return n;
    }
};
}

TEST_F(DropDownListTest, ANewListShowsAHeadCloneOfTheFirstEntryAndHidesTheSources)
{
    UI::DropDownList* l = this->NewList({"A", "B", "C"});
    EXPECT_EQ(4, l->GetNumItems());
    EXPECT_EQ(l->GetItem(1), l->GetChosenElement());
    EXPECT_EQ("A", std::string(l->GetItem(1)->GetName().Get()));
    EXPECT_NE("A", std::string(l->GetItem(0)->GetName().Get()));
    EXPECT_EQ("1000", Shown(l));
    EXPECT_FALSE(l->IsDropped());
    // the head lies on the reference plane
    const vector2 plane = l->GetReferencePlane()->GetScreenPosition();
    EXPECT_NEAR(plane.y, l->GetItem(0)->GetScreenPosition().y, 1e-4f);
    EXPECT_TRUE(l->GetDropButton()->IsEnabled());
}

TEST_F(DropDownListTest, OpeningAndChoosingBPostsOneSelectionAndClosesOnB)
{
    UI::DropDownList* l = this->NewList({"A", "B", "C"});
    this->Click(l->GetItem(0));
    EXPECT_TRUE(l->IsDropped());
    EXPECT_EQ(l, this->ui->GetFocusElement());
    EXPECT_TRUE(static_cast<UI::Button*>(l->GetDropButton())->IsPressed());
    EXPECT_EQ("1111", Shown(l));
    l->OnRender();
    UI::Element* b = l->GetItem(2);
    this->Click(b);
    EXPECT_FALSE(l->IsDropped());
    EXPECT_EQ(nullptr, this->ui->GetFocusElement());
    EXPECT_EQ(b, l->GetChosenElement());
    EXPECT_EQ(1, this->Count("UI_DLITEM_SEL"));
    EXPECT_EQ(4, l->GetNumItems());
    EXPECT_EQ("1000", Shown(l));
    EXPECT_FALSE(static_cast<UI::Button*>(l->GetDropButton())->IsPressed());
}

TEST_F(DropDownListTest, TheHeadOrTheChosenEntryOnlyCloses)
{
    UI::DropDownList* l = this->NewList({"A", "B", "C"});
    for (int entry : {0, 1})
    {
        SCOPED_TRACE(entry);
        this->Click(l->GetItem(0));
        ASSERT_TRUE(l->IsDropped());
        l->OnRender();
        this->Click(l->GetItem(entry));
        EXPECT_FALSE(l->IsDropped());
        EXPECT_EQ(l->GetItem(1), l->GetChosenElement());
    }
    EXPECT_EQ(0, this->Count("UI_DLITEM_SEL"));
}

TEST_F(DropDownListTest, AnOutsideClickOrAnotherFocusCloses)
{
    UI::DropDownList* l = this->NewList({"A", "B"});
    this->Click(l->GetItem(0));
    ASSERT_TRUE(l->IsDropped());
    this->MoveTo(vector2(0.5f, 0.9f));
    this->Put(InputEvent::MouseButtonDown);
    this->Put(InputEvent::MouseButtonUp);
    EXPECT_FALSE(l->IsDropped());
    EXPECT_EQ("100", Shown(l));
    // another element taking the focus closes it through the focus change
    l->Toggle();
    ASSERT_TRUE(l->IsDropped());
    uitest::RecordingControl* other = this->AddControl(this->frame, "other", vector3(0.0f, -1.0f, 0.0f),
                                                       vector3(0.2f, 0.2f, 0.01f));
    other->SetFocus(true);
    EXPECT_FALSE(l->IsDropped());
    EXPECT_EQ(0, this->Count("UI_DLITEM_SEL"));
}

TEST_F(DropDownListTest, AnEmptyListDisablesItsPartsAtItsFirstRender)
{
    UI::DropDownList* l = this->NewList({});
    EXPECT_EQ(nullptr, l->GetChosenElement());
    EXPECT_FALSE(l->IsEnabled());
    EXPECT_FALSE(l->GetDropButton()->IsEnabled());
    EXPECT_FALSE(l->GetReferencePlane()->IsEnabled());
    EXPECT_EQ(nullptr, l->GetItem(0));
}

TEST_F(DropDownListTest, AListWithoutItsPartsStops)
{
    zTransformNode* node = this->ListNode({"A"});
    node->Find("drop")->Release();
    EXPECT_ENGINE_DEATH(this->Build(), testenv::EscapeRegex("Drop Button of DropDownList not found!"));
    this->TearDown();
    this->SetUp();
    node = this->ListNode({"A"});
    node->Find("plane")->Release();
    EXPECT_ENGINE_DEATH(this->Build(), testenv::EscapeRegex("Reference Plane of DropDownList not found!"));
}

TEST_F(DropDownListTest, AHandlerMayDestroyTheListThatPostedTheChoice)
{
    UI::DropDownList* l = this->NewList({"A", "B"});
    this->Click(l->GetItem(0));
    l->OnRender();
    this->MoveTo(l->GetItem(2)->GetScreenPosition());
    this->Put(InputEvent::MouseButtonDown);
    // the choice is the release's
    this->events->onceHook = [](UI::Event* event) {
        UI::Element* list = event->GetSender();
        list->GetParent()->RemoveChildElement(list);
    };
    this->Put(InputEvent::MouseButtonUp);
    EXPECT_EQ(nullptr, this->frame->FindChildElement("dd"));
    EXPECT_EQ(nullptr, this->ui->GetFocusElement());
    EXPECT_EQ(1, this->Count("UI_DLITEM_SEL"));
}

// A window closing while its list is open: the list closes through the focus loss before its
// parts go, whether the list itself or an element above it is destroyed.
TEST_F(DropDownListTest, AnOpenListDestroyedGivesUpTheFocusWhileItsPartsAreThere)
{
    for (bool whole : {false, true})
    {
        SCOPED_TRACE(whole ? "the frame above it destroyed" : "the list destroyed");
        this->TearDown();
        this->SetUp();
        UI::DropDownList* l = this->NewList({"A", "B"});
        Ptr<UI::DropDownList> held(l);
        Ptr<UI::Element> button(l->GetDropButton());
        this->Click(l->GetItem(0));
        ASSERT_TRUE(l->IsDropped());
        ASSERT_EQ(l, this->ui->GetFocusElement());
        if (whole)
        {
            this->frame->OnDestroy();
        }
        else
        {
            this->frame->RemoveChildElement(l);
        }
        EXPECT_FALSE(l->IsValid());
        EXPECT_FALSE(l->IsDropped());
        EXPECT_FALSE(static_cast<UI::CheckButton*>(button.get())->IsPressed());
        EXPECT_EQ(nullptr, this->ui->GetFocusElement());
        EXPECT_EQ(nullptr, this->input->GetKeyboardCapture());
    }
}

// A "UI_LUPDATE" handler that rebuilds the window: the list that posted it renders no further.
TEST_F(DropDownListTest, ALayoutHandlerMayDestroyTheList)
{
    UI::DropDownList* l = this->NewList({"A", "B"});
    l->SetLayoutDirty(0);
    this->events->onceHook = [](UI::Event* event) {
        UI::Element* list = event->GetSender();
        list->GetParent()->RemoveChildElement(list);
    };
    this->frame->OnRender();
    EXPECT_EQ("UI_LUPDATE", this->events->names.back());
    EXPECT_EQ(nullptr, this->frame->FindChildElement("dd"));
}
