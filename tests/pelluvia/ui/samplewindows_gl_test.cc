// The sample's load/save, tab-page and console windows opened on the built data folder with the
// graphics server up, so texts are measured: the controls they are made of, a text view's lines
// (an empty one a blank, a wrapped one as high as its text), a panning text entry keeping its
// cursor in view, the display-mode drop-down, the key names from "tables:locale.xml" and the
// tabs window's tooltip.
#include <gtest/gtest.h>

#include <string>

#include "appfixture.h"
#include "input2/key.h"
#include "locale/zlocaleserver.h"
#include "scene/zfloatanimator.h"
#include "ui/canvas.h"
#include "ui/directorylister.h"
#include "ui/dropdownlist.h"
#include "ui/gridframe.h"
#include "ui/list.h"
#include "ui/server.h"
#include "ui/tablayout.h"
#include "ui/textentry.h"
#include "ui/textview.h"
#include "ui/tooltip.h"
#include "ui/window.h"

namespace
{
class SampleWindowsGlTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(this->OpenApp());
    }

    void TearDown() override
    {
        if (this->window.isvalid() && this->window->IsOpen())
        {
            this->window->Close();
        }
        this->window = nullptr;
        AppTest::TearDown();
    }

    UI::Element* Open(const char* resource)
    {
        this->window = UI::Window::Create();
        this->window->SetResourceName(resource);
        this->window->Open();
        UI::Canvas* canvas = this->window->GetCanvas();
        EXPECT_NE(nullptr, canvas) << resource;
        return canvas;
    }

    // the element at the path of names below the element
    static UI::Element* At(UI::Element* e, std::initializer_list<const char*> path)
    {
        for (const char* name : path)
        {
            e = e ? e->FindChildElement(name) : nullptr;
        }
        return e;
    }

    Ptr<UI::Window> window;
};
}

TEST_F(SampleWindowsGlTest, TheLoadSaveWindowListsTheSavesAndSelectsOneByClick)
{
    UI::Element* canvas = this->Open("gui/loadsave");
    ASSERT_NE(nullptr, canvas);
    UI::Element* e = canvas->FindChildElement("slots");
    ASSERT_TRUE(e && e->IsA(UI::List::RTTI));
    auto* slots = static_cast<UI::List*>(e);
    EXPECT_EQ(7, slots->GetNumItems());
    slots->OnRender();
    // seven saves overflow the list: the scroll bar shows
    EXPECT_GT(slots->GetContentSize(), slots->GetPageSize());
    EXPECT_TRUE(slots->GetSlider()->IsVisible());
    EXPECT_FALSE(slots->OnLeftButtonDown(slots->GetItem(1)->GetScreenPosition()));
    EXPECT_EQ(slots->GetFirstListItem() + 1, slots->GetSelection());
    EXPECT_TRUE(canvas->FindChildElement("savename")->IsA(UI::TextEntry::RTTI));
}

TEST_F(SampleWindowsGlTest, AConsoleLineIsAsHighAsItsTextAndAnEmptyOneIsABlank)
{
    UI::Element* canvas = this->Open("gui/console");
    ASSERT_NE(nullptr, canvas);
    UI::Element* e = canvas->FindChildElement("output");
    ASSERT_TRUE(e && e->IsA(UI::TextView::RTTI));
    auto* view = static_cast<UI::TextView*>(e);
    EXPECT_FALSE(view->GetTemplateLine()->IsVisible());
    view->AppendText("Tobin arrives at the cottage.", "short");
    view->AppendText("", "empty");
    std::string longText;
    for (int i = 0; i < 40; i++)
    {
        longText += "The lighthouse bell rings over the sea. ";
    }
    view->AppendText(longText.c_str(), "long");
    ASSERT_EQ(3, view->GetNumItems());
    auto* shortLine = static_cast<UI::TextLabel*>(view->GetItem(0));
    auto* emptyLine = static_cast<UI::TextLabel*>(view->GetItem(1));
    auto* longLine = static_cast<UI::TextLabel*>(view->GetItem(2));
    EXPECT_EQ(" ", std::string(emptyLine->GetText().Get()));
    const float one = shortLine->GetScreenSpaceRect().height();
    EXPECT_GT(one, 0.0f);
    EXPECT_NEAR(one, emptyLine->GetScreenSpaceRect().height(), one * 0.05f);
    vector2 extent;
    longLine->GetTextPosition(extent, 1, 0, -1);
    EXPECT_GT(longLine->GetScreenSpaceRect().height(), 3.0f * one);
    EXPECT_NEAR(extent.y, longLine->GetScreenSpaceRect().height(), extent.y * 0.05f);
    // the lines lie one below the other from the top of the text view's rectangle
    view->OnRender();
    EXPECT_NEAR(shortLine->GetScreenSpaceRect().hi.y, emptyLine->GetScreenSpaceRect().lo.y, 1e-4f);
    // a new colour reaches every line still in the template's colour; others keep theirs
    emptyLine->SetColor(vector4(0.0f, 0.0f, 1.0f, 1.0f));
    view->SetTextColor(vector4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(0.0f, longLine->GetTextRenderer()->GetColor().y);
    EXPECT_FLOAT_EQ(1.0f, longLine->GetTextRenderer()->GetColor().x);
    EXPECT_FLOAT_EQ(1.0f, emptyLine->GetTextRenderer()->GetColor().z);
    EXPECT_FLOAT_EQ(1.0f, view->GetTemplateLine()->GetTextRenderer()->GetColor().x);
}

TEST_F(SampleWindowsGlTest, APanningEntryKeepsTheCursorInViewAndHomeShowsTheStart)
{
    UI::Element* canvas = this->Open("gui/loadsave");
    ASSERT_NE(nullptr, canvas);
    auto* entry = static_cast<UI::TextEntry*>(canvas->FindChildElement("savename"));
    ASSERT_NE(nullptr, entry);
    entry->SetEditing(true);
    const std::string typed = "The garden gate opened at last, after the key was oiled";
    for (char c : typed)
    {
        entry->OnChar(c);
    }
    const std::string text = entry->GetText().Get();
    ASSERT_EQ(std::string("New save") + typed.substr(0, 47 - 8), text);
    // the shown window ends at the cursor and starts past the text's start
    EXPECT_EQ(47, entry->GetPanEnd());
    EXPECT_GT(entry->GetPanStart(), 0);
    const std::string shown = entry->GetTextLabel()->GetText().Get();
    EXPECT_EQ(text.substr(size_t(entry->GetPanStart())), shown);
    EXPECT_TRUE(entry->OnKeyDown(Input2::Home));
    EXPECT_EQ(0, entry->GetPanStart());
    EXPECT_EQ(0, text.find(entry->GetTextLabel()->GetText().Get()));
    // the text cursor sits inside the label
    entry->OnRender();
    EXPECT_TRUE(entry->IsEditing());
}

TEST_F(SampleWindowsGlTest, TheTabsWindowHasThreePagesADisplayDropDownAndKeyNames)
{
    // the game adds the sample's texts; the framework's application alone does not
    ASSERT_NE(nullptr, zLocaleServer::Instance());
    zLocaleServer::Instance()->AddLocaleTable("tables:locale.xml", "Text");
    UI::Element* canvas = this->Open("gui/sampletabs");
    ASSERT_NE(nullptr, canvas);
    UI::Element* e = canvas->FindChildElement("pages");
    ASSERT_TRUE(e && e->IsA(UI::TabLayout::RTTI));
    auto* pages = static_cast<UI::TabLayout*>(e);
    ASSERT_EQ(3, pages->GetNumTabs());
    EXPECT_EQ(0, pages->GetSelectedTab());
    EXPECT_TRUE(pages->GetTab(0)->GetFrame()->IsVisible());
    EXPECT_FALSE(pages->GetTab(1)->GetFrame()->IsVisible());

    UI::Element* m = At(canvas, {"pages", "display", "page", "mode"});
    ASSERT_TRUE(m && m->IsA(UI::DropDownList::RTTI));
    auto* mode = static_cast<UI::DropDownList*>(m);
    EXPECT_EQ(5, mode->GetNumItems());
    EXPECT_EQ("mode640", std::string(mode->GetChosenElement()->GetName().Get()));

    UI::Element* w = At(canvas, {"pages", "keys", "page", "walk"});
    ASSERT_TRUE(w && w->IsA(UI::TextEntry::RTTI));
    auto* walk = static_cast<UI::TextEntry*>(w);
    EXPECT_EQ("(none)", std::string(walk->GetText().Get()));
    walk->SetKey(Input2::Space);
    EXPECT_EQ("Space", std::string(walk->GetTextLabel()->GetText().Get()));
    walk->SetText("Shift");
    EXPECT_EQ(Input2::Shift, walk->GetKey());
    EXPECT_EQ("Shift", std::string(walk->GetText().Get()));
    walk->SetKey(Input2::Q_Key);
    EXPECT_EQ("Q", std::string(walk->GetText().Get()));
}

TEST_F(SampleWindowsGlTest, TheTabsWindowsTooltipFitsItsBackgroundAroundItsText)
{
    UI::Element* canvas = this->Open("gui/sampletabs");
    ASSERT_NE(nullptr, canvas);
    UI::Server* ui = UI::Server::Instance();
    UI::Tooltip* tip = ui->GetToolTipElement();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(canvas->FindChildElement("tooltip"), tip);
    ui->SetToolTipFading(false);
    const float created = tip->GetTextLabel()->GetScreenSpaceRect().width();
    ui->ShowToolTip("Click, then press a key");
    tip->OnFrame();
    // the label grew to its text; the background's corners frame it, 0.005 wider on each side
    const rectangle text = tip->GetTextLabel()->GetScreenSpaceRect();
    EXPECT_GT(text.width(), created);
    UI::TiledLabel* back = tip->GetBackground();
    const float left = back->GetCorner(UI::TiledLabel::TopLeft)->GetScreenSpaceRect().lo.x;
    const float right = back->GetCorner(UI::TiledLabel::TopRight)->GetScreenSpaceRect().hi.x;
    // the middle pieces step by whole corner sizes: the frame is within a corner of the wish
    const float corner = back->GetCorner(UI::TiledLabel::TopLeft)->GetScreenSpaceRect().width();
    EXPECT_NEAR(text.lo.x - 0.005f, left, corner);
    EXPECT_NEAR(text.hi.x + 0.005f, right, corner);
    EXPECT_GT(right - left, text.width());
    // hidden at creation, the background shows with the tooltip
    tip->OnRender();
    EXPECT_TRUE(back->IsVisible());
    EXPECT_TRUE(tip->GetGfxNode()->IsActive());
    // the window's close forgets it
    this->window->Close();
    EXPECT_EQ(nullptr, ui->GetToolTipElement());
}

namespace
{
// the names of the events the window's handler heard
class Names : public UI::EventHandler
{
public:
    void HandleEvent(UI::Event* event) override
    {
        this->names.push_back(event->GetEventName().Get());
    }
    std::vector<std::string> names;
};
}

TEST_F(SampleWindowsGlTest, TheQuestLogIsAFoldingTreeThatKeepsItsSelectionVisible)
{
    UI::Element* canvas = this->Open("gui/questtree");
    Ptr<Names> names = new Names;
    this->window->SetEventHandler(names.get());
    auto* tree = static_cast<UI::DirectoryLister*>(At(canvas, {"quests"}));
    ASSERT_NE(nullptr, tree);
    ASSERT_TRUE(tree->IsA(UI::DirectoryLister::RTTI));
    UI::DirectoryFrame* templ = tree->GetTemplateFrame();
    ASSERT_NE(nullptr, templ);
    EXPECT_FALSE(templ->IsVisible());
    // the horizontal step is a row's length, the vertical one a row's height
    EXPECT_NEAR(templ->GetSize().x, tree->GetSliderStep(0), 1e-3f);
    EXPECT_NEAR(templ->GetSize().y, tree->GetSliderStep(1), 1e-3f);

    UI::DirectoryFrame* gate = tree->CreateDirectoryFrame("gate", nullptr);
    UI::DirectoryFrame* letter = tree->CreateDirectoryFrame("letter", nullptr);
    // no tasks yet: no open/close button, and two rows fit: neither slider can move
    EXPECT_FALSE(gate->GetOpenClose()->IsVisible());
    canvas->OnFrame();
    EXPECT_FALSE(tree->GetSlider(0)->GetKnob()->IsEnabled());
    EXPECT_FALSE(tree->GetSlider(1)->GetKnob()->IsEnabled());
    UI::DirectoryFrame* key = tree->CreateDirectoryFrame("key", gate);
    UI::DirectoryFrame* oil = tree->CreateDirectoryFrame("oil", gate);
    EXPECT_TRUE(gate->GetOpenClose()->IsVisible());
    EXPECT_EQ(1, key->GetDepth());
    // folded when made: the tasks hidden until the quest is opened
    EXPECT_FALSE(key->IsVisible());
    canvas->OnFrame();
    // a press on the row beside the button folds nothing, one on the button opens the quest
    const vector2 button = gate->GetOpenClose()->GetScreenPosition();
    EXPECT_FALSE(gate->OnLeftButtonDown(vector2(gate->GetScreenPosition().x + 0.2f, button.y)));
    EXPECT_FALSE(gate->IsOpen());
    EXPECT_FALSE(gate->OnLeftButtonDown(button));
    EXPECT_TRUE(gate->IsOpen());
    EXPECT_TRUE(oil->IsVisible());
    EXPECT_TRUE(gate->GetOpenClose()->IsClickThrough());
    canvas->OnFrame();
    EXPECT_EQ(0, gate->GetRowIndex());
    EXPECT_EQ(1, key->GetRowIndex());
    EXPECT_EQ(2, oil->GetRowIndex());
    EXPECT_EQ(3, letter->GetRowIndex());
    // the rows go down one row height each, the tasks indented
    const vector2 g = gate->GetScreenPosition(), k = key->GetScreenPosition(), l = letter->GetScreenPosition();
    EXPECT_GT(k.y, g.y);
    EXPECT_GT(l.y, k.y);
    EXPECT_GT(k.x, g.x);
    EXPECT_NEAR(l.x, g.x, 1e-4f);
    // four rows fit the list's height, but an indented row is longer than the list is wide
    EXPECT_FALSE(tree->GetSlider(1)->GetKnob()->IsEnabled());
    EXPECT_TRUE(tree->GetSlider(0)->GetKnob()->IsEnabled());

    // selecting a task posts once; selecting it again posts nothing
    tree->OnLeftButtonUp(k);
    EXPECT_EQ(key, tree->GetSelectedFrame());
    tree->OnLeftButtonUp(k);
    EXPECT_EQ(std::vector<std::string>{"UI_DLITEM_SEL"}, names->names);
    // folding the quest moves the selection to it, and the letter's row moves up
    gate->SetOpen(false);
    canvas->OnFrame();
    canvas->OnRender();
    EXPECT_EQ(gate, tree->GetSelectedFrame());
    EXPECT_EQ((std::vector<std::string>{"UI_DLITEM_SEL", "UI_DLITEM_SEL"}), names->names);
    EXPECT_EQ(1, letter->GetRowIndex());
    EXPECT_LT(letter->GetScreenPosition().y, l.y);
}

TEST_F(SampleWindowsGlTest, ManyRowsScrollTheTreeByTheVerticalSlider)
{
    UI::Element* canvas = this->Open("gui/questtree");
    auto* tree = static_cast<UI::DirectoryLister*>(At(canvas, {"quests"}));
    ASSERT_NE(nullptr, tree);
    UI::DirectoryFrame* first = tree->CreateDirectoryFrame("q0", nullptr);
    for (int i = 1; i < 12; i++)
    {
        tree->CreateDirectoryFrame(zString(("q" + std::to_string(i)).c_str()), nullptr);
    }
    canvas->OnFrame();
    UI::Slider* v = tree->GetSlider(1);
    EXPECT_TRUE(v->GetKnob()->IsEnabled());
    const float before = first->GetScreenPosition().y;
    v->SetValue(tree->GetSliderStep(1) * 2.0f);
    canvas->OnFrame();
    // two rows up: the view space's 3 units of height are the screen's 1
    EXPECT_NEAR(2.0f * tree->GetSliderStep(1) / 3.0f, before - first->GetScreenPosition().y, 1e-3f);
}

TEST_F(SampleWindowsGlTest, TheInventoryGridStartsWithEmptyDisabledSlots)
{
    UI::Element* canvas = this->Open("gui/inventorygrid");
    auto* grid = static_cast<UI::GridFrame*>(At(canvas, {"items"}));
    ASSERT_NE(nullptr, grid);
    ASSERT_TRUE(grid->IsA(UI::GridFrame::RTTI));
    EXPECT_EQ(8, grid->GetNumSlots());
    EXPECT_STREQ("textures:system/white.dds", grid->GetEmptySlotTexture().Get());
    EXPECT_EQ(vector4(0.0f, 0.0f, 0.0f, 0.0f), grid->GetEmptySlotColor());
    for (int i = 0; i < 8; i++)
    {
        EXPECT_FALSE(grid->GetSlot(i)->IsEnabled()) << i;
    }
    EXPECT_TRUE(grid->FillSlot(2, "textures:gui/progressbar.dds"));
    EXPECT_TRUE(grid->GetSlot(2)->IsEnabled());
    EXPECT_TRUE(grid->EmptySlot(2));
    EXPECT_FALSE(grid->GetSlot(2)->IsEnabled());
}

// The camera's fade windows: a veil over the whole screen whose opacity ("MatTransparency")
// changes from its first key at the window's opening to its last within one GUI second, and then
// holds; the black screen stays opaque.
TEST_F(SampleWindowsGlTest, TheFadeWindowsChangeTheirVeilWithinOneGuiSecond)
{
    const struct
    {
        const char* resource;
        float from;
        float to;
    } fades[] = {{"gui/fadeout", 0.0f, 1.0f}, {"gui/fadein", 1.0f, 0.0f}, {"gui/black_screen", 1.0f, 1.0f}};
    for (const auto& fade : fades)
    {
        SCOPED_TRACE(fade.resource);
        UI::Element* canvas = this->Open(fade.resource);
        ASSERT_NE(nullptr, canvas);
        zRoot* veil = canvas->GetGfxNode()->Find("veil");
        ASSERT_NE(nullptr, veil);
        zRoot* shape = veil->Find("shape");
        ASSERT_NE(nullptr, shape);
        auto* opacity = static_cast<zFloatAnimator*>(shape->Find("opacity"));
        ASSERT_NE(nullptr, opacity);
        EXPECT_STREQ("MatTransparency", opacity->GetParamName());
        EXPECT_EQ(zAnimator::Clamp, opacity->GetLoopType()) << "the last key holds";
        ASSERT_GE(opacity->GetNumKeys(), 2);
        float time = 0.0f;
        float value = 0.0f;
        opacity->GetKeyAt(0, time, value);
        EXPECT_EQ(0.0f, time);
        EXPECT_EQ(fade.from, value);
        opacity->GetKeyAt(opacity->GetNumKeys() - 1, time, value);
        EXPECT_LE(time, 1.0f) << "done within one GUI second";
        EXPECT_EQ(fade.to, value);
        this->window->Close();
        this->window = nullptr;
    }
}
