// Character control windows over the viewer scene: the character found by its skin animator's
// class (the sample's Tobin, and a character3 character written by the test), clips switched on
// and off (at most four) and weighted in percent through the sliders, a character loaded in
// place of the scene (the window then reopens on it), skins toggled, skin lists loaded and
// variations picked, and the failures.
#include "viewerwindowfixture.h"

#include <filesystem>
#include <sstream>
#include <string>

#include "anim2/zanimclipscheduler.h"
#include "character/zcharacter2.h"
#include "character/zcharacter3node.h"
#include "character/zcharacter3set.h"
#include "gui/zguicharactercontrolwindow.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "variable/zvariableserver.h"

using namespace guitest;

namespace
{
const vector4 DarkGreen(0.0f, 0.5f, 0.0f, 1.0f);

class GuiCharacterControlWindowTest : public ViewerWindowTest
{
protected:
    zGuiCharacterControlWindow* OpenWindow()
    {
        auto* w = this->Open<zGuiCharacterControlWindow>("zguicharactercontrolwindow");
        this->Frame();
        return w;
    }

    // the scheduler of the character in viewer entry i
    zAnimClipScheduler& SchedulerOf(int entry)
    {
        const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName("charPointer");
        const zVariable* var = this->nodeList->GetRenderContextAt(entry).GetVariableContext().GetVariable(h);
        return static_cast<zCharacter2*>(var->GetObj())->GetClipScheduler();
    }

    // selects the line of the view with that text and lets the view report it
    void Select(zGuiTextView* view, const std::string& line)
    {
        const int i = LineOf(view, line);
        ASSERT_GE(i, 0) << line << " in " << Lines(view);
        view->SetSelectionIndex(i);
        this->Post(view, zGuiEvent::SelectionChanged);
    }

    void MoveSlider(zGuiHoriSliderGroup* group, float value)
    {
        group->GetSlider()->SetVisibleRangeStart(value - group->GetMinValue());
        this->Post(group->GetSlider(), zGuiEvent::SliderChanged);
    }

    // the labels of the shown clip sliders, in slider order
    std::string ShownSliders(zGuiCharacterControlWindow* w)
    {
        std::string out;
        for (int k = 0; k < zGuiCharacterControlWindow::MaxClips; k++)
        {
            zGuiHoriSliderGroup* s = w->GetClipSlider(k);
            if (s->IsShown())
            {
                out += std::string(out.empty() ? "" : " ") + s->GetLeftText();
            }
        }
        return out;
    }

    // the character windows under the root window, shown and not closing
    std::vector<zGuiCharacterControlWindow*> OpenWindows()
    {
        std::vector<zGuiCharacterControlWindow*> out;
        for (zRoot* c = this->gui->GetRootWindowPointer()->GetHead(); c; c = c->GetSucc())
        {
            auto* w = dynamic_cast<zGuiCharacterControlWindow*>(c);
            if (w && w->IsShown() && !w->IsClosing())
            {
                out.push_back(w);
            }
        }
        return out;
    }

    // a character3 character in "<temp>/chars/hero.z2" on the sample's person rig: skins head_a
    // and body_b, variations tall and wide, and the skin list "<temp>/chars/hero/skinlists/wide.xml"
    // (head_a shown, variation wide)
    std::string WriteCharacter3()
    {
        const std::string dir = testenv::MakeTempDir("char3");
        std::istringstream rig(testenv::ReadFile(BRINHOLT_DATA_DIR "/export/characters/skinanimator.z2"));
        std::string rigCommands;
        for (std::string line; std::getline(rig, line);)
        {
            if (!line.empty() && line[0] == '.')
            {
                rigCommands += line + "\n";
            }
        }
        EXPECT_FALSE(rigCommands.empty());
        std::filesystem::create_directories(dir + "/chars/hero/skinlists");
        const std::string script = "# $parser:ztclserver$ $class:zcharacter3node$\n"
                                   "new ztransformnode head_a\n"
                                   "new ztransformnode body_b\n"
                                   "new zcharacter3skinanimator skinanimator\nsel skinanimator\n" +
                                   rigCommands +
                                   ".setvariations export:anims/person.zax2\n"
                                   ".beginvariations 2\n.setvariation 0 0 tall\n.setvariation 1 1 wide\n"
                                   ".endvariations\nsel ..\n";
        EXPECT_TRUE(testenv::WriteFile(dir + "/chars/hero.z2", script));
        EXPECT_TRUE(testenv::WriteFile(dir + "/chars/hero/skinlists/wide.xml",
                                       "<skins><entry><any><head_a/></any></entry></skins>"
                                       "<variation><wide/></variation>"));
        return dir + "/chars/hero.z2";
    }

    // the character3 entry loaded and its set set up, as the first drawing would
    zCharacter3Set* LoadCharacter3(const std::string& path, bool withResourcePath = true)
    {
        if (withResourcePath)
        {
            this->LoadEntry(path);
        }
        else
        {
            // an entry for a hard point gets no resource path
            this->nodeList->LoadHardpointObject(zString(path.c_str()), 0);
        }
        const int entry = this->nodeList->GetNumElements() - 1;
        auto* node = static_cast<zCharacter3Node*>(this->nodeList->GetNodeAt(entry)->GetHead());
        EXPECT_TRUE(node->LoadResources());
        zRenderContext& ctx = this->nodeList->GetRenderContextAt(entry);
        const zVariable::Handle setHandle = zVariableServer::Instance()->GetVariableHandleByName("charSetPointer");
        const zVariable::Handle charHandle = zVariableServer::Instance()->GetVariableHandleByName("charPointer");
        auto* set = static_cast<zCharacter3Set*>(ctx.GetVariableContext().GetVariable(setHandle)->GetObj());
        set->Init(node, static_cast<zCharacter2*>(ctx.GetVariableContext().GetVariable(charHandle)->GetObj()));
        return set;
    }
};
}

TEST_F(GuiCharacterControlWindowTest, FindsTheSampleCharacterByClassAndListsItsClips)
{
    this->LoadEntry("export:scenes/samplescene.z2");
    zGuiCharacterControlWindow* w = this->OpenWindow();
    EXPECT_STREQ("Character Control", w->GetTitle());
    ASSERT_TRUE(w->HasCharacter());
    EXPECT_FALSE(w->HasCharacter3());
    EXPECT_EQ(nullptr, w->GetCharacterSet());
    zRoot* tobin = this->nodeList->GetNodeAt(1)->GetHead()->Find("tobin");
    ASSERT_NE(nullptr, tobin);
    EXPECT_EQ(tobin->Find("skinanimator"), w->GetSkinAnimator());
    EXPECT_EQ(&this->nodeList->GetRenderContextAt(1), w->GetCharacterRenderContext());

    zGuiTabbedLayout* tabs = w->GetTabbedLayout();
    ASSERT_EQ(4, tabs->GetNumTabs());
    const char* texts[] = {"Char", "Anim", "Skin", "Var"};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_STREQ(texts[i], tabs->GetTabButtonAt(i)->GetText());
        EXPECT_STREQ("GuiSmall", tabs->GetTabButtonAt(i)->GetFont());
    }
    EXPECT_STREQ("proj:export/gfxlib/characters", w->GetCharacterLister()->GetDirectory());
    EXPECT_STREQ("*.z2", w->GetCharacterLister()->GetPattern());
    EXPECT_STREQ("Active clips", w->GetClipLabel()->GetText());
    // the sample scene keeps only Tobin's walk
    EXPECT_EQ("Gehen", Lines(w->GetAnimationsView()));
    EXPECT_EQ("", this->ShownSliders(w)) << "every clip slider starts hidden";
    EXPECT_EQ("", Lines(w->GetSkinsView())) << "a plain character has no skins to toggle";
    EXPECT_FLOAT_EQ(0.4f, w->GetRect().hi.x - w->GetRect().lo.x);
    EXPECT_FLOAT_EQ(0.8f, w->GetRect().hi.y - w->GetRect().lo.y);
}

TEST_F(GuiCharacterControlWindowTest, ClipsAreSwitchedOnAtFullWeightAtMostFourAtATime)
{
    this->LoadEntry("export:characters/tobin.z2");
    zGuiCharacterControlWindow* w = this->OpenWindow();
    zAnimClipScheduler& clips = this->SchedulerOf(1);
    this->timeServer->SetTime(42.0);
    clips.weightsChanged = false;
    this->Select(w->GetAnimationsView(), "Gehen");
    EXPECT_FLOAT_EQ(1.0f, clips.GetClip(1).weight);
    EXPECT_FLOAT_EQ(42.0f, clips.GetClip(1).startTime);
    EXPECT_FLOAT_EQ(0.0f, clips.GetClip(1).endFraction);
    EXPECT_TRUE(clips.weightsChanged);
    EXPECT_EQ("Gehen", this->ShownSliders(w));
    EXPECT_FLOAT_EQ(100.0f, w->GetClipSlider(0)->GetValue());
    // the view marks the switched-on clips
    this->Frame();
    const vector4& c = w->GetAnimationsView()->GetLineColor(1);
    EXPECT_TRUE(c.isequal(DarkGreen, 1e-6f));
    EXPECT_FALSE(w->GetAnimationsView()->GetLineColor(0).isequal(DarkGreen, 1e-6f));

    for (const char* clip : {"Talk", "Idle", "Turn"})
    {
        this->Select(w->GetAnimationsView(), clip);
    }
    EXPECT_EQ("Gehen Talk Idle Turn", this->ShownSliders(w));
    // a fifth clip is not switched on
    this->Select(w->GetAnimationsView(), "Laufen");
    EXPECT_FLOAT_EQ(0.0f, clips.GetClip(2).weight);
    EXPECT_EQ(4, w->GetNumActiveClips());

    // switching one off zeroes the last slider and relabels the rest from the switched-on clips
    this->Select(w->GetAnimationsView(), "Talk");
    EXPECT_FLOAT_EQ(0.0f, clips.GetClip(3).weight);
    EXPECT_EQ("Gehen Idle Turn", this->ShownSliders(w));
    EXPECT_FALSE(w->GetClipSlider(3)->IsShown());
    EXPECT_FLOAT_EQ(0.0f, w->GetClipSlider(3)->GetValue());
    EXPECT_TRUE(w->IsClipSwitchedOn("Idle"));
    EXPECT_FALSE(w->IsClipSwitchedOn("Talk"));
    // now there is room for it
    this->Select(w->GetAnimationsView(), "Laufen");
    EXPECT_FLOAT_EQ(1.0f, clips.GetClip(2).weight);
    EXPECT_EQ("Gehen Idle Turn Laufen", this->ShownSliders(w));
}

TEST_F(GuiCharacterControlWindowTest, ClipSlidersWeightTheirClipInPercent)
{
    this->LoadEntry("export:characters/tobin.z2");
    zGuiCharacterControlWindow* w = this->OpenWindow();
    zAnimClipScheduler& clips = this->SchedulerOf(1);
    this->timeServer->SetTime(10.0);
    this->Select(w->GetAnimationsView(), "Idle");
    this->Select(w->GetAnimationsView(), "Talk");
    zGuiHoriSliderGroup* talk = w->GetClipSlider(1);
    ASSERT_STREQ("Talk", talk->GetLeftText());

    this->timeServer->SetTime(20.0);
    this->MoveSlider(talk, 50.0f);
    EXPECT_FLOAT_EQ(0.5f, clips.GetClip(3).weight);
    EXPECT_STREQ("0.50", talk->GetRightText());
    EXPECT_FLOAT_EQ(10.0f, clips.GetClip(3).startTime) << "a running clip keeps its time";

    // down to 0 the clip stays switched on; up again it starts anew
    this->MoveSlider(talk, 0.0f);
    EXPECT_FLOAT_EQ(0.0f, clips.GetClip(3).weight);
    EXPECT_STREQ("0.00", talk->GetRightText());
    EXPECT_TRUE(w->IsClipSwitchedOn("Talk"));
    this->timeServer->SetTime(30.0);
    this->MoveSlider(talk, 100.0f);
    EXPECT_FLOAT_EQ(1.0f, clips.GetClip(3).weight);
    EXPECT_STREQ("1.00", talk->GetRightText());
    EXPECT_FLOAT_EQ(30.0f, clips.GetClip(3).startTime);
    EXPECT_FLOAT_EQ(1.0f, clips.GetClip(0).weight) << "the other slider's clip is left alone";
}

TEST_F(GuiCharacterControlWindowTest, AWindowWithoutACharacterReopensOnceOneIsLoaded)
{
    zGuiCharacterControlWindow* w = this->OpenWindow();
    EXPECT_FALSE(w->HasCharacter());
    EXPECT_EQ("", Lines(w->GetAnimationsView()));
    this->Frame();
    EXPECT_FALSE(w->IsClosing()) << "nothing to find yet";

    // Mara chosen in the character lister replaces the viewer scene
    w->GetCharacterLister()->SetDirectory("export:characters");
    this->Frame();
    this->timeServer->SetTime(100.0);
    this->Select(w->GetCharacterLister(), "mara.z2");
    ASSERT_EQ(2, this->nodeList->GetNumElements());
    EXPECT_STREQ("mara.1", this->nodeList->GetNodeAt(1)->GetName());
    EXPECT_NEAR(0.0, this->timeServer->GetTime(), 1e-3);

    this->Frame();
    EXPECT_TRUE(w->IsClosing());
    const std::vector<zGuiCharacterControlWindow*> open = this->OpenWindows();
    ASSERT_EQ(1u, open.size());
    EXPECT_TRUE(open[0]->HasCharacter());
    // Mara's rig is her character node's
    EXPECT_EQ(this->nodeList->GetNodeAt(1)->GetHead()->Find("character")->Find("skinanimator"),
              open[0]->GetSkinAnimator());

    // loading another character from there: its window goes with the old scene too
    open[0]->GetCharacterLister()->SetDirectory("export:characters");
    this->Frame();
    this->Select(open[0]->GetCharacterLister(), "tobin.z2");
    EXPECT_FALSE(open[0]->HasCharacter());
    this->Frame();
    const std::vector<zGuiCharacterControlWindow*> next = this->OpenWindows();
    ASSERT_EQ(1u, next.size());
    EXPECT_NE(open[0], next[0]);
    EXPECT_STREQ("tobin.1", this->nodeList->GetNodeAt(1)->GetName());
    EXPECT_EQ(this->nodeList->GetNodeAt(1)->GetHead()->Find("skinanimator"), next[0]->GetSkinAnimator());
}

TEST_F(GuiCharacterControlWindowTest, AnEntryAddedLaterKeepsTheWindowOnItsCharacter)
{
    this->LoadEntry("export:characters/tobin.z2");
    zGuiCharacterControlWindow* w = this->OpenWindow();
    ASSERT_TRUE(w->HasCharacter());
    // more entries move the viewer scene's contexts; the window still reaches Tobin's
    for (int i = 0; i < 8; i++)
    {
        this->LoadEntry("gfxlib:gui/progressbar.z2");
    }
    ASSERT_TRUE(w->HasCharacter());
    this->Select(w->GetAnimationsView(), "Turn");
    EXPECT_FLOAT_EQ(1.0f, this->SchedulerOf(1).GetClip(5).weight);
}

TEST_F(GuiCharacterControlWindowTest, ACharacter3ShowsItsSkinsSkinListsAndVariations)
{
    const std::string path = this->WriteCharacter3();
    zCharacter3Set* set = this->LoadCharacter3(path);
    zGuiCharacterControlWindow* w = this->OpenWindow();
    ASSERT_TRUE(w->HasCharacter3());
    EXPECT_EQ(set, w->GetCharacterSet());
    std::string skinLists = path.substr(0, path.size() - 3) + "/skinlists";
    EXPECT_EQ(skinLists, w->GetSkinListLister()->GetDirectory());
    EXPECT_EQ("head_a body_b", Lines(w->GetSkinsView()));
    EXPECT_EQ("none tall wide", Lines(w->GetVariationsView()));
    EXPECT_EQ("Idle Gehen Laufen Talk PickUp Turn", Lines(w->GetAnimationsView()));

    // a click on a skin toggles it; the view marks the shown ones
    this->Select(w->GetSkinsView(), "body_b");
    EXPECT_TRUE(set->GetSkinAt(1).visible);
    this->Frame();
    EXPECT_TRUE(w->GetSkinsView()->GetLineColor(1).isequal(DarkGreen, 1e-6f));
    EXPECT_FALSE(w->GetSkinsView()->GetLineColor(0).isequal(DarkGreen, 1e-6f));
    this->Select(w->GetSkinsView(), "body_b");
    EXPECT_FALSE(set->GetSkinAt(1).visible);

    // variations by line: "none" is no variation
    const struct
    {
        const char* line;
        int variation;
    } variations[] = {{"wide", 1}, {"tall", 0}, {"none", -1}};
    for (const auto& v : variations)
    {
        this->Select(w->GetVariationsView(), v.line);
        EXPECT_EQ(v.variation, set->GetVariation()) << v.line;
        EXPECT_TRUE(set->IsVariationDirty()) << v.line;
    }

    // a skin list chosen in its lister (on the Skin tab) shows its skins and picks its variation
    w->GetTabbedLayout()->SetActiveTab(2);
    this->Frame();
    this->Select(w->GetSkinListLister(), "wide.xml");
    EXPECT_EQ(skinLists + "/wide.xml", std::string(set->GetSkinListFileName().Get()));
    EXPECT_TRUE(set->GetSkinAt(0).visible);
    EXPECT_FALSE(set->GetSkinAt(1).visible);
    EXPECT_EQ(1, set->GetVariation());

    // lines beyond the lists change nothing
    w->GetSkinsView()->SetSelectionIndex(7);
    this->Post(w->GetSkinsView(), zGuiEvent::SelectionChanged);
    w->GetVariationsView()->SetSelectionIndex(3);
    this->Post(w->GetVariationsView(), zGuiEvent::SelectionChanged);
    EXPECT_EQ(1, set->GetVariation());
    EXPECT_TRUE(set->GetSkinAt(0).visible);
}

TEST_F(GuiCharacterControlWindowTest, FindingTheNodeByClassSearchesFollowingSiblingsBeforeChildren)
{
    // a
    // +- b (zcharacter3node)           c (ztransformnode)
    //    +- d (ztransformnode)           +- e (zcharacter3node)   y (zlightnode)
    //       +- x (zlightnode)               +- f (zcharacter3node)
    this->ks->New("zroot", "/usr/tree");
    this->ks->New("ztransformnode", "/usr/tree/a");
    this->ks->New("zcharacter3node", "/usr/tree/a/b");
    this->ks->New("ztransformnode", "/usr/tree/a/b/d");
    this->ks->New("zlightnode", "/usr/tree/a/b/d/x");
    this->ks->New("ztransformnode", "/usr/tree/a/c");
    this->ks->New("zcharacter3node", "/usr/tree/a/c/e");
    this->ks->New("zcharacter3node", "/usr/tree/a/c/e/f");
    this->ks->New("zlightnode", "/usr/tree/a/c/y");
    const zClass* char3 = this->ks->FindClass("zcharacter3node");
    const zClass* transform = this->ks->FindClass("ztransformnode");
    const zClass* light = this->ks->FindClass("zlightnode");
    const struct
    {
        const char* start;
        const zClass* cl;
        const char* found;
    } cases[] = {
        {"/usr/tree/a", char3, "/usr/tree/a/b"},
        {"/usr/tree/a/b", char3, "/usr/tree/a/b"},
        {"/usr/tree/a/b/d", char3, nullptr},            // never above the start
        {"/usr/tree/a/b", transform, "/usr/tree/a/c"},  // the following sibling before b's child d
        {"/usr/tree/a/b", light, "/usr/tree/a/c/y"},    // the sibling's subtree before b's own
        {"/usr/tree/a/c/e", transform, nullptr},        // the exact class only
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.start) + " " + c.cl->GetName());
        zRoot* found = zGuiCharacterControlWindow::FindNodeByClass(this->ks->Lookup(c.start), c.cl);
        EXPECT_EQ(c.found ? this->ks->Lookup(c.found) : nullptr, found);
    }
}

TEST_F(GuiCharacterControlWindowTest, ACharacter3EntryWithoutResourcePathIsFatal)
{
    const std::string path = this->WriteCharacter3();
    this->LoadCharacter3(path, false);
    EXPECT_ENGINE_DEATH(this->OpenWindow(),
                        testenv::EscapeRegex("zGuiCharacterControlWindow::OnFrame(): Missing resource path variable."));
}

TEST_F(GuiCharacterControlWindowTest, HidingReleasesTheChildrenAndTheCharacterButKeepsTheSwitchedOnClips)
{
    this->LoadEntry("export:characters/tobin.z2");
    zGuiCharacterControlWindow* w = this->OpenWindow();
    this->Select(w->GetAnimationsView(), "PickUp");
    w->Hide();
    EXPECT_EQ(nullptr, w->GetTabbedLayout());
    EXPECT_EQ(nullptr, w->GetAnimationsView());
    EXPECT_EQ(nullptr, w->GetClipSlider(0));
    EXPECT_EQ(nullptr, w->GetSkinAnimator());
    EXPECT_FALSE(w->HasCharacter());
    EXPECT_EQ(1, w->GetNumActiveClips());
    // a hidden window neither refreshes nor reopens itself
    this->Frame();
    EXPECT_FALSE(w->IsClosing());

    w->Show();
    this->Frame();
    ASSERT_TRUE(w->HasCharacter());
    EXPECT_EQ(1, w->GetNumActiveClips());
    EXPECT_TRUE(w->IsClipSwitchedOn("PickUp"));
    EXPECT_TRUE(w->GetAnimationsView()->GetLineColor(4).isequal(DarkGreen, 1e-6f));
}
