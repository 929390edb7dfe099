// Tabbed layouts and settings forms on the sample's skin: three tabs at their minimum width,
// a click on a tab showing only its form and drawn pressed, the tabs made again with their
// contents released, the index checks of the commands; a settings page in a tab loading its
// values from the preference store, Ok storing them (a slider's 57.9 as 57), Cancel storing
// nothing, a stored choice outside the options, and the controls centred on their labels.
#include "guifixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "corvane2/kernel/kernelfixture.h"
#include "gui/zguisettingsform.h"
#include "gui/zguitabbedlayout.h"
#include "input/zinputevent.h"
#include "misc/zprefserver.h"
#include "platform/sys/prefstore.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
using Events = std::vector<std::string>;

// Builds a hidden tabbed layout in a focused window that fills a 640 x 480 display, and keeps its
// kernel path in self for script commands and lookups. Tests drive it with Click, which plays
// mouse events frame by frame. The events it sends out reach a hidden listener, whose lines in the
// shared Log() are read back with Take. SettingsPageTest extends this by placing a settings form
// in the first tab. The layout starts hidden, so a test makes its tabs and contents first and then
// shows it.
class TabbedPageTest : public SampleGuiGlTest
{
protected:
    void SetUp() override
    {
        // the sample's tab brush is 32 pixels wide: about 0.05 of the display
        this->displayWidth = 640;
        this->displayHeight = 480;
        SampleGuiGlTest::SetUp();
        // The gui gets the same size as the fixture's display; the expected tab width of 32 / 640
        // = 0.05 depends on it.
        this->gui->SetDisplaySize(this->displayWidth, this->displayHeight);
        this->window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
        this->gui->GetRootWindowPointer()->SetFocusWindow(this->window);
        this->listener = static_cast<RecordingWidget*>(this->NewWidget(
            this->gui->GetRootWindowPointer(), "listener", rectangle(vector2(0.0f, 0.0f), vector2(0.0f, 0.0f))));
        // The listener is hidden and has an empty rectangle, so it covers nothing a click is aimed
        // at; it is there for the events it gets as a registered listener.
        this->listener->Hide();
        this->gui->RegisterEventListener(this->listener);
        this->tabs = static_cast<zGuiTabbedLayout*>(
            this->NewWidget(this->window, "Tabs", rectangle(vector2(0.1f, 0.1f), vector2(0.2f, 0.9f)), "zguitabbedlayout"));
        this->tabs->Hide();
        this->self = this->tabs->GetFullName().Get();
    }

    // the events of type (a prefix of the name) the listener got since the last call
    Events Take(const std::string& type)
    {
        // A line such as "listener: DialogOk Settings" matches the type "Dialog" and comes back as
        // "DialogOk Settings", since substr(10) cuts off the ten characters of "listener: ".
        Events events;
        const std::string prefix = "listener: " + type;
        for (const std::string& line : Log())
        {
            if (line.compare(0, prefix.size(), prefix) == 0)
            {
                events.push_back(line.substr(10));
            }
        }
        // The whole log goes, including lines of other types, so a second Take for another type
        // right after this one finds nothing.
        Log().clear();
        return events;
    }

    // Presses and releases the left button at the centre of r, given in screen space from 0 to 1.
    // Each event gets its own frame, so the move is handled before the press and the press before
    // the release.
    void Click(const rectangle& r)
    {
        const vector2 p((r.lo.x + r.hi.x) * 0.5f, (r.lo.y + r.hi.y) * 0.5f);
        this->Mouse(zInputEvent::MouseMove, 0, p.x, p.y);
        this->Frame();
        this->Mouse(zInputEvent::ButtonDown, 0, p.x, p.y);
        this->Frame();
        this->Mouse(zInputEvent::ButtonUp, 0, p.x, p.y);
        this->Frame();
    }

    // tab i's button on and form shown, every other one off and hidden
    void ExpectOnly(int active)
    {
        // Every tab is compared, so this fails both when the active one is off and when another is
        // still on. It does not look at GetActiveTab, and with no tabs it checks nothing.
        for (int i = 0; i < this->tabs->GetNumTabs(); i++)
        {
            EXPECT_EQ(i == active, this->tabs->GetTabButtonAt(i)->GetState()) << "tab " << i;
            EXPECT_EQ(i == active, this->tabs->GetChildLayoutAt(i)->IsShown()) << "tab " << i;
        }
    }

    zGuiWindow* window = nullptr;
    RecordingWidget* listener = nullptr;
    zGuiTabbedLayout* tabs = nullptr;
    std::string self;
};

TEST_F(TabbedPageTest, ThreeTabsAtTheMinimumWidthAndAClickOnTheThirdShowsOnlyItsForm)
{
    // The tabs are made and queried through script commands here. The returned paths show how the
    // children are named: ChildForm or TabButton followed by the index, counted from 0.
    this->Run(this->self + ".setnumtabs 3");
    EXPECT_EQ("3", this->Run(this->self + ".getnumtabs"));
    EXPECT_EQ(this->self + "/ChildForm2", this->Run(this->self + ".getchildlayoutat 2"));
    EXPECT_EQ(this->self + "/TabButton1", this->Run(this->self + ".gettabbuttonat 1"));
    this->tabs->Show();
    this->tabs->SetRect(this->tabs->GetRect());
    ExpectOnly(0);

    // The layout is only 0.1 wide, so an equal share for three tabs would be about 0.033, less
    // than the brush's 0.05. The buttons keep the brush width instead and start at 0.1, 0.15 and
    // 0.2, the last one lying beyond the layout's right edge.
    const vector2 size = this->gui->ComputeScreenSpaceBrushSize("tabbutton_n");
    EXPECT_NEAR(0.05f, size.x, 0.001f);
    for (int i = 0; i < 3; i++)
    {
        const rectangle b = this->tabs->GetTabButtonAt(i)->GetScreenSpaceRect();
        EXPECT_NEAR(0.1f + size.x * float(i), b.lo.x, 1e-5f) << i;
        EXPECT_NEAR(size.x, b.hi.x - b.lo.x, 1e-5f) << i;
        EXPECT_NEAR(size.y, b.hi.y - b.lo.y, 1e-5f) << i;
        EXPECT_NEAR(0.1f, b.lo.y, 1e-5f) << i;
        // the form lies below its button, as wide as the three tabs although the layout is
        // narrower
        const rectangle f = this->tabs->GetChildLayoutAt(i)->GetScreenSpaceRect();
        EXPECT_NEAR(b.hi.y, f.lo.y, 1e-5f) << i;
        EXPECT_NEAR(0.1f, f.lo.x, 1e-5f) << i;
        // This is a lower bound only: the form has to be at least 3 * 0.05 = 0.15 wide, less the
        // tolerance.
        EXPECT_LE(3.0f * size.x - 1e-5f, f.hi.x - f.lo.x) << i;
    }

    const rectangle third = this->tabs->GetTabButtonAt(2)->GetScreenSpaceRect();
    this->Click(third);
    EXPECT_EQ(2, this->tabs->GetActiveTab());
    EXPECT_EQ("2", this->Run(this->self + ".getactivetab"));
    ExpectOnly(2);

    // drawn: the active tab pressed, the others in their normal look
    this->Mouse(zInputEvent::MouseMove, 0, 0.9f, 0.95f);
    // This frame handles the move away from the tabs before anything is drawn, so that no button
    // is read back with the mouse over it.
    this->Frame();
    this->RenderFrame();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    const float y = (third.lo.y + third.hi.y) * 0.5f;
    // The colours are read 0.01 in from a button's left edge, about 6 of its 32 pixels, at half
    // its height.
    const float firstX = this->tabs->GetTabButtonAt(0)->GetScreenSpaceRect().lo.x + 0.01f;
    const float thirdX = third.lo.x + 0.01f;
    // Tab 0 is off and must show the darker colour, tab 2 is on and must show the lighter one. On
    // a failure the pixel found is printed in hex.
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, firstX, y), 0xffb8c0cc)) << std::hex << this->PixelAt(pixels, firstX, y);
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, thirdX, y), 0xffe8ecf2)) << std::hex << this->PixelAt(pixels, thirdX, y);

    // Switching by command must have the same effect as the click: button 1 goes on, and button 2
    // and its form go off again.
    this->Run(this->self + ".setactivetab 1");
    ExpectOnly(1);
}

TEST_F(TabbedPageTest, SettingTheNumberOfTabsAgainReleasesTheOldTabsWithTheirContents)
{
    this->tabs->SetNumTabs(3);
    // Index 2 is chosen because it is no longer valid once only two tabs are left, which forces
    // the layout to pick another active tab.
    this->tabs->SetActiveTab(2);
    zGuiFormLayout* form = this->tabs->GetChildLayoutAt(1);
    this->NewWidget(form, "content", rectangle(vector2(0.0f, 0.0f), vector2(0.1f, 0.1f)));
    // Finding the widget first proves that the path is right, so the null result after the change
    // means that it was released.
    ASSERT_NE(nullptr, this->ks->Lookup((this->self + "/ChildForm1/content").c_str()));

    // The form pointer must not be used after this call, because the old forms are released with
    // what they hold.
    this->tabs->SetNumTabs(2);
    // Index 1 exists before and after the change, so a ChildForm1 without its content shows that
    // the form was made anew and not kept. ChildForm2 has no successor at all.
    EXPECT_EQ(nullptr, this->ks->Lookup((this->self + "/ChildForm1/content").c_str()));
    EXPECT_EQ(nullptr, this->ks->Lookup((this->self + "/ChildForm2").c_str()));
    EXPECT_EQ(2, this->tabs->GetNumTabs());
    EXPECT_EQ(0, this->tabs->GetActiveTab()) << "the active tab was one of those that went";
    this->tabs->Show();
    this->tabs->SetRect(this->tabs->GetRect());
    ExpectOnly(0);
    // hiding keeps the tabs
    this->tabs->Hide();
    // Hiding drops the attachments, but the tab buttons and forms stay in place under the layout
    // for the next show.
    EXPECT_EQ(0, this->tabs->GetNumAttachments());
    EXPECT_NE(nullptr, this->ks->Lookup((this->self + "/TabButton1").c_str()));
}

TEST_F(TabbedPageTest, TabIndicesOutsideTheTabsAreLoggedAndChangeNothing)
{
    this->tabs->SetNumTabs(2);
    this->tabs->Show();
    this->tabs->SetActiveTab(1);
    // With two tabs the valid indices are 0 and 1, so these are the nearest wrong values on either
    // side.
    for (const char* cmd : {".setactivetab 2", ".setactivetab -1"})
    {
        EXPECT_NE(std::string::npos, kerneltest::CaptureOutput([&] { this->Run(this->self + cmd); }).find("does not exist")) << cmd;
        EXPECT_EQ(1, this->tabs->GetActiveTab()) << cmd;
    }
    ExpectOnly(1);
    // The getters answer null for an index outside the tabs, so a caller has to check the result
    // before using it.
    EXPECT_EQ(nullptr, this->tabs->GetTabButtonAt(2));
    EXPECT_EQ(nullptr, this->tabs->GetChildLayoutAt(-1));
    // A count of zero is treated more strictly than a bad index: it fails the numTabs > 0
    // assertion and ends the engine.
    EXPECT_ENGINE_DEATH(this->tabs->SetNumTabs(0), testenv::AssertionRegex("numTabs > 0", "gui/zguitabbedlayout.cc"));
}

//------------------------------------------------------------------------------
// A settings page in the first tab of a two-tab layout.
class SettingsPageTest : public TabbedPageTest
{
protected:
    // Places the settings form in tab 0 and gives it a preference file of its own. Tab 1 stays
    // empty, so a test can hide the page by switching to it. No settings are added yet; each test
    // does that before it shows the page.
    void SetUp() override
    {
        TabbedPageTest::SetUp();
        this->application = std::string("SettingsPage ") + testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove(platform::PrefKey::FilePath("Brinholt Tests", this->application));
        this->pref = static_cast<zPrefServer*>(this->ks->New("zwin32prefserver", "/sys/servers/pref"));
        this->tabs->SetNumTabs(2);
        this->tabs->SetRect(rectangle(vector2(0.05f, 0.05f), vector2(0.95f, 0.95f)));
        zGuiFormLayout* page = this->tabs->GetChildLayoutAt(0);
        this->form = static_cast<zGuiSettingsForm*>(this->NewWidget(page, "Settings", rectangle(), "zguisettingsform"));
        // The form is made with an empty rectangle and gets its size from being attached to all
        // four edges of the page at offset 0.
        for (int edge : {zGuiFormLayout::Top, zGuiFormLayout::Bottom, zGuiFormLayout::Left, zGuiFormLayout::Right})
        {
            page->AttachForm(this->form, edge, 0.0f);
        }
        this->form->SetCompanyName("Brinholt Tests");
        this->form->SetApplicationName(this->application.c_str());
    }

    // Writes one value through the preference server and closes it again. It must be called before
    // ShowPage, because the form reads the store when it is shown. The ASSERT leaves only this
    // helper on failure, not the calling test.
    void Store(const char* key, int value)
    {
        this->pref->SetCompanyName("Brinholt Tests");
        this->pref->SetApplicationName(this->application.c_str());
        ASSERT_TRUE(this->pref->Open());
        this->pref->WriteInt(key, value);
        this->pref->Close();
    }

    // the stored text of a key, "<none>" when there is none
    std::string Stored(const char* key)
    {
        // The file is read directly and not through pref, so this checks what really reached the
        // store and leaves the server's names and open state alone. A key that is not found must
        // leave value as it was. EXPECT is used because ASSERT cannot return from a function with
        // a result.
        platform::PrefKey file;
        EXPECT_TRUE(file.Open("Brinholt Tests", this->application));
        std::string value = "<none>";
        file.GetValue(key, value);
        return value;
    }

    // The last argument is the default: for a choice the index of an option, so 1 means "Medium"
    // and "On", for a slider the value itself. Choices and sliders are counted separately, so
    // Music is slider 0 although it is added third.
    void AddSettings()
    {
        this->form->AddChoice("Quality", "Graphics", "Low|Medium|High", 1);
        this->form->AddChoice("Hotspots", "Show hotspots", "Off|On", 1);
        this->form->AddSlider("Music", "Music volume", 0, 100, 80);
        this->form->AddSlider("Speech", "Speech volume", 0, 100, 90);
    }

    void ShowPage()
    {
        this->tabs->Show();
        this->tabs->SetRect(this->tabs->GetRect());
        this->Frame();
        // Events from showing the page are dropped here, so that a later Take sees only what the
        // test itself causes.
        Log().clear();
    }

    std::string application;
    zPrefServer* pref = nullptr;
    zGuiSettingsForm* form = nullptr;
};

TEST_F(SettingsPageTest, StoredValuesAreLoadedAndMissingOnesTakeTheirDefaults)
{
    // Both stored values differ from the defaults, 2 against 1 and 42 against 80, so a form that
    // ignored the store would be noticed. Hotspots and Speech stay unset and must come up as 1 and
    // 90.
    this->Store("Quality", 2);
    this->Store("Music", 42);
    this->AddSettings();
    this->ShowPage();
    EXPECT_EQ(2, this->form->GetChoiceGroup(0)->GetSelection());
    EXPECT_EQ(1, this->form->GetChoiceGroup(1)->GetSelection());
    EXPECT_TRUE(this->form->GetChoiceGroup(0)->GetButton(2)->GetState());
    zGuiHoriSliderGroup* music = this->form->GetSliderGroup(0);
    EXPECT_FLOAT_EQ(42.0f, music->GetValue());
    EXPECT_FLOAT_EQ(90.0f, this->form->GetSliderGroup(1)->GetValue());
    EXPECT_FLOAT_EQ(10.0f, music->GetKnobSize());
    EXPECT_STREQ("%d", music->GetRightText());
    this->Frame();
    // The right label shows the value through the "%d" format, so 42.0 has to appear as "42"
    // without decimals.
    zRoot* right = this->ks->Lookup((std::string(music->GetFullName().Get()) + "/RightLabel").c_str());
    ASSERT_NE(nullptr, right);
    EXPECT_STREQ("42", static_cast<zGuiTextLabel*>(right)->GetText());
    EXPECT_STREQ("Graphics", this->form->GetChoiceLabel(0)->GetText());
    EXPECT_STREQ("Ok", this->form->GetOkButton()->GetText());
    EXPECT_STREQ("Cancel", this->form->GetCancelButton()->GetText());
    EXPECT_FALSE(this->pref->IsOpen()) << "the store is closed after loading";
}

TEST_F(SettingsPageTest, OkStoresTheShownValuesAndCancelStoresNothing)
{
    this->AddSettings();
    this->ShowPage();
    // a choice by click, a slider value between two integers
    this->Click(this->form->GetChoiceGroup(0)->GetButton(2)->GetScreenSpaceRect());
    this->form->GetSliderGroup(0)->SetValue(57.9f);
    this->Frame();
    Log().clear();

    // Cancel comes first and Ok follows on the same page: Cancel only reports itself and must
    // neither write nor undo the changes, since Ok stores them afterwards.
    this->Click(this->form->GetCancelButton()->GetScreenSpaceRect());
    EXPECT_EQ(Events{"DialogCancel Settings"}, this->Take("Dialog"));
    EXPECT_FALSE(this->form->IsSaved());
    EXPECT_EQ("<none>", this->Stored("Quality"));
    EXPECT_EQ("<none>", this->Stored("Music"));

    this->Click(this->form->GetOkButton()->GetScreenSpaceRect());
    EXPECT_EQ(Events{"DialogOk Settings"}, this->Take("Dialog"));
    EXPECT_TRUE(this->form->IsSaved());
    EXPECT_EQ("2", this->Stored("Quality"));
    EXPECT_EQ("1", this->Stored("Hotspots"));
    // The fraction is cut off and not rounded: 57.9 is stored as 57, where rounding would give 58.
    EXPECT_EQ("57", this->Stored("Music"));
    EXPECT_EQ("90", this->Stored("Speech"));

    // a new show starts unsaved and shows what was stored
    this->tabs->Hide();
    this->ShowPage();
    EXPECT_FALSE(this->form->IsSaved());
    EXPECT_EQ(2, this->form->GetChoiceGroup(0)->GetSelection());
    // The slider now holds 57 and not the 57.9 set before, which shows that the value came from
    // the store.
    EXPECT_FLOAT_EQ(57.0f, this->form->GetSliderGroup(0)->GetValue());
}

TEST_F(SettingsPageTest, AStoredChoiceOutsideTheOptionsSelectsNothingAndOkLeavesItsKey)
{
    // Quality has three options, so 7 lies past the last index, 2, while -1 lies before the first.
    this->Store("Quality", 7);
    this->Store("Hotspots", -1);
    this->AddSettings();
    std::string log;
    // The output is captured around the show because the values are loaded, and the bad ones
    // reported, at that moment.
    log = kerneltest::CaptureOutput([&] { this->ShowPage(); });
    EXPECT_NE(std::string::npos, log.find("the stored choice 7 of 'Quality' is not one of its 3 options")) << log;
    EXPECT_NE(std::string::npos, log.find("the stored choice -1 of 'Hotspots'")) << log;
    for (int c = 0; c < 2; c++)
    {
        zGuiCheckButtonGroup2* group = this->form->GetChoiceGroup(c);
        for (int b = 0; b < group->GetNumButtons(); b++)
        {
            // No button may be on, not even the default one: a bad stored value is not replaced by
            // the default.
            EXPECT_FALSE(group->GetButton(b)->GetState()) << c << " " << b;
        }
    }
    // Saving skips a choice without a selection, so 7 and -1 survive in the file. Music had no key
    // and is written with its default of 80.
    EXPECT_TRUE(this->form->SaveSettings());
    EXPECT_EQ("7", this->Stored("Quality"));
    EXPECT_EQ("-1", this->Stored("Hotspots"));
    EXPECT_EQ("80", this->Stored("Music"));
}

TEST_F(SettingsPageTest, AStoreThatCannotBeOpenedLoadsNothingAndSavesNothing)
{
    // Without an application name the store cannot be opened, neither for loading nor for saving.
    this->form->SetApplicationName("");
    this->AddSettings();
    this->ShowPage();
    EXPECT_FLOAT_EQ(0.0f, this->form->GetSliderGroup(0)->GetValue()) << "no default either: nothing is loaded";
    EXPECT_FALSE(this->form->SaveSettings());
    this->Click(this->form->GetOkButton()->GetScreenSpaceRect());
    // DialogOk is sent although nothing could be saved, so a listener must not take it as proof
    // that the values were stored; IsSaved tells that.
    EXPECT_EQ(Events{"DialogOk Settings"}, this->Take("Dialog"));
}

TEST_F(SettingsPageTest, TheStoreOpenForSomeoneElseIsOpenUnderTheirNamesAfterwards)
{
    this->pref->SetCompanyName("Brinholt Tests");
    this->pref->SetApplicationName("SettingsPage elsewhere");
    // The server is left open under another application's name, so both the load and the save
    // below have to borrow it and then restore its names and open state.
    ASSERT_TRUE(this->pref->Open());
    this->AddSettings();
    this->ShowPage();
    EXPECT_TRUE(this->form->SaveSettings());
    EXPECT_EQ("80", this->Stored("Music"));
    EXPECT_TRUE(this->pref->IsOpen());
    EXPECT_STREQ("SettingsPage elsewhere", this->pref->GetApplicationName().Get());
    // The server now looks at the other application's file; a Music key there would mean that the
    // form had saved under the wrong names.
    EXPECT_FALSE(this->pref->KeyExists("Music"));
    this->pref->Close();
}

TEST_F(SettingsPageTest, EachControlIsCentredOnItsLabelAndTheRowsFollowOneAnother)
{
    this->AddSettings();
    this->ShowPage();
    const std::string path = this->form->GetFullName().Get();
    for (const char* child : {"ChoiceLabel0", "CheckButton1", "SliderLabel1", "Slider0", "OkButton", "CancelButton"})
    {
        EXPECT_NE(nullptr, this->ks->Lookup((path + "/" + child).c_str())) << child;
    }
    const rectangle page = this->form->GetScreenSpaceRect();
    // The pairs are listed from top to bottom as the form stacks them: first the choices, then the
    // sliders.
    std::vector<std::pair<zGuiWidget*, zGuiWidget*>> rows;
    for (int i = 0; i < 2; i++)
    {
        rows.emplace_back(this->form->GetChoiceLabel(i), this->form->GetChoiceGroup(i));
    }
    for (int i = 0; i < 2; i++)
    {
        rows.emplace_back(this->form->GetSliderLabel(i), this->form->GetSliderGroup(i));
    }
    float previousBottom = page.lo.y;
    for (size_t i = 0; i < rows.size(); i++)
    {
        const rectangle label = rows[i].first->GetScreenSpaceRect();
        const rectangle control = rows[i].second->GetScreenSpaceRect();
        EXPECT_NEAR((label.lo.y + label.hi.y) * 0.5f, (control.lo.y + control.hi.y) * 0.5f, 1e-5f) << "row " << i;
        // Labels end at 40% of the form's width and the controls start there; on a form from 0.05
        // to 0.95 that is 0.05 + 0.4 * 0.9 = 0.41.
        EXPECT_NEAR(page.lo.x + 0.4f * (page.hi.x - page.lo.x), label.hi.x, 1e-5f) << "row " << i;
        EXPECT_NEAR(label.hi.x, control.lo.x, 1e-5f) << "row " << i;
        // the row's top is the taller of the two; rows are 0.01 apart
        const float top = std::min(label.lo.y, control.lo.y);
        // y grows downwards, so the smaller lo.y is the row's top. The first row starts at the
        // form's top edge; after a row ending at 0.20 the next one starts at 0.21.
        EXPECT_NEAR(i ? previousBottom + 0.01f : page.lo.y, top, 1e-5f) << "row " << i;
        previousBottom = std::max(label.hi.y, control.hi.y);
    }
    const rectangle ok = this->form->GetOkButton()->GetScreenSpaceRect();
    const rectangle cancel = this->form->GetCancelButton()->GetScreenSpaceRect();
    // Ok sits in the bottom left corner and Cancel in the bottom right one, each 0.005 in from the
    // edges.
    EXPECT_NEAR(page.lo.x + 0.005f, ok.lo.x, 1e-5f);
    EXPECT_NEAR(page.hi.y - 0.005f, ok.hi.y, 1e-5f);
    EXPECT_NEAR(page.hi.x - 0.005f, cancel.hi.x, 1e-5f);
    EXPECT_NEAR(page.hi.y - 0.005f, cancel.hi.y, 1e-5f);

    // hiding releases every control
    this->tabs->SetActiveTab(1);
    // Pointers to the controls do not outlive the show: the getters answer null now, and the
    // widgets collected in rows must not be used any more.
    EXPECT_EQ(nullptr, this->form->GetChoiceGroup(0));
    EXPECT_EQ(nullptr, this->form->GetOkButton());
    EXPECT_EQ(nullptr, this->ks->Lookup((std::string(this->form->GetFullName().Get()) + "/Slider1").c_str()));
}

TEST_F(SettingsPageTest, AFormOfSlidersOnlyStartsAtTheTop)
{
    // With no choices there is no row above the first slider to follow, so it has to be placed
    // against the form's top edge.
    this->form->AddSlider("Music", "Music volume", 0, 100, 80);
    this->ShowPage();
    const rectangle label = this->form->GetSliderLabel(0)->GetScreenSpaceRect();
    const rectangle control = this->form->GetSliderGroup(0)->GetScreenSpaceRect();
    EXPECT_NEAR(this->form->GetScreenSpaceRect().lo.y, std::min(label.lo.y, control.lo.y), 1e-5f);
    EXPECT_FLOAT_EQ(80.0f, this->form->GetSliderGroup(0)->GetValue());
}
}
