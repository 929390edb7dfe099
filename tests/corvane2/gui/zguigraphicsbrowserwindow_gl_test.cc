// Graphics-object and hardpoint browsers over the sample's export library: the object scripts of
// a category loaded into the viewer scene (in place of it, or next to it), the time restarted,
// an object attached at a joint of the sample's Tobin, and what happens without a file, without
// a joint or without a viewer scene.
#include "viewerwindowfixture.h"

#include <string>

#include "gui/zguigraphicsbrowserwindow.h"
#include "gui/zguihardpointsbrowserwindow.h"
#include "scene/ztransformnode.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
class GuiBrowserWindowTest : public ViewerWindowTest
{
protected:
    // picks the category and, when given, the file of a shown category browser
    void Pick(zGuiCategoryBrowser* browser, const char* category, const char* file)
    {
        zGuiDirLister* cats = browser->GetCategoryLister();
        this->Frame();
        const int cat = LineOf(cats, category);
        ASSERT_GE(cat, 0) << category << " in " << Lines(cats);
        cats->SetSelectionIndex(cat);
        this->Post(cats, zGuiEvent::SelectionChanged);
        this->Frame();
        if (file)
        {
            zGuiDirLister* files = browser->GetFileLister();
            const int line = LineOf(files, file);
            ASSERT_GE(line, 0) << file << " in " << Lines(files);
            files->SetSelectionIndex(line);
            this->Post(files, zGuiEvent::SelectionChanged);
        }
    }

    // the names of the viewer scene's entries
    std::string Entries()
    {
        std::string out;
        for (int i = 0; i < this->nodeList->GetNumElements(); i++)
        {
            out += std::string(i ? " " : "") + this->nodeList->GetNodeAt(i)->GetName();
        }
        return out;
    }
};
}

TEST_F(GuiBrowserWindowTest, TheGraphicsBrowserBuildsItsButtonsOverTheExportLibrary)
{
    auto* w = this->Open<zGuiGraphicsBrowserWindow>("zguigraphicsbrowserwindow");
    EXPECT_STREQ("Graphics Object Browser", w->GetTitle());
    EXPECT_STREQ("Load", w->GetLoadButton()->GetText());
    EXPECT_STREQ("Append", w->GetAppendButton()->GetText());
    EXPECT_STREQ("Reset Time", w->GetTimeButton()->GetText());
    EXPECT_STREQ("proj:export/gfxlib", w->GetCategoryBrowser()->GetDirectory());
    // the buttons sit in a row along the bottom from the right, the browser above them
    const rectangle load = w->GetLoadButton()->GetRect();
    const rectangle append = w->GetAppendButton()->GetRect();
    const rectangle time = w->GetTimeButton()->GetRect();
    EXPECT_LT(append.hi.x, load.lo.x);
    EXPECT_LT(time.hi.x, append.lo.x);
    EXPECT_FLOAT_EQ(load.lo.y, time.lo.y);
    EXPECT_LT(w->GetCategoryBrowser()->GetRect().hi.y, load.lo.y);
    this->Frame();
    EXPECT_GE(LineOf(w->GetCategoryBrowser()->GetCategoryLister(), "gui"), 0);
}

TEST_F(GuiBrowserWindowTest, LoadReplacesTheViewerSceneAppendAddsAndBothRestartTheTime)
{
    auto* w = this->Open<zGuiGraphicsBrowserWindow>("zguigraphicsbrowserwindow");
    this->Pick(w->GetCategoryBrowser(), "gui", "progressbar.z2");
    ASSERT_EQ("proj:export/gfxlib/gui/progressbar.z2", std::string(w->GetCategoryBrowser()->GetSelectedFile().Get()));

    const struct
    {
        zGuiWidget* widget;
        int event;
        const char* entries;
    } steps[] = {
        {w->GetLoadButton(), zGuiEvent::ButtonUp, "default progressbar.1"},
        {w->GetAppendButton(), zGuiEvent::ButtonUp, "default progressbar.1 progressbar.2"},
        {w->GetAppendButton(), zGuiEvent::ButtonUp, "default progressbar.1 progressbar.2 progressbar.3"},
        {w->GetLoadButton(), zGuiEvent::ButtonUp, "default progressbar.1"},
        // a double click on the file loads it as Load does
        {w->GetCategoryBrowser(), zGuiEvent::SelectionDblClicked, "default progressbar.1"},
        // other events of the buttons load nothing
        {w->GetAppendButton(), zGuiEvent::ButtonDown, "default progressbar.1"},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.entries);
        this->timeServer->SetTime(100.0);
        this->Post(s.widget, s.event);
        EXPECT_EQ(s.entries, this->Entries());
        if (zGuiEvent::ButtonDown != s.event)
        {
            EXPECT_NEAR(0.0, this->timeServer->GetTime(), 1e-3);
        }
    }
    // the object script was run into its entry
    zRoot* loaded = this->nodeList->GetNodeAt(1)->GetHead();
    ASSERT_NE(nullptr, loaded);
    EXPECT_NE(nullptr, loaded->Find("backdrop"));

    this->timeServer->SetTime(100.0);
    this->Post(w->GetTimeButton(), zGuiEvent::ButtonUp);
    EXPECT_NEAR(0.0, this->timeServer->GetTime(), 1e-3);

    // closing the browser leaves what it loaded
    w->Hide();
    EXPECT_EQ("default progressbar.1", this->Entries());
}

TEST_F(GuiBrowserWindowTest, WithoutASelectedFileNothingIsLoaded)
{
    auto* w = this->Open<zGuiGraphicsBrowserWindow>("zguigraphicsbrowserwindow");
    this->Frame();
    // the library's one category is chosen on showing; no file is
    w->GetCategoryBrowser()->GetFileLister()->SetSelectionIndex(-1);
    ASSERT_TRUE(w->GetCategoryBrowser()->GetSelectedFile().IsEmpty());
    this->timeServer->SetTime(100.0);
    for (zGuiWidget* button : {static_cast<zGuiWidget*>(w->GetLoadButton()), static_cast<zGuiWidget*>(w->GetAppendButton())})
    {
        this->Post(button, zGuiEvent::ButtonUp);
    }
    this->Post(w->GetCategoryBrowser(), zGuiEvent::SelectionDblClicked);
    EXPECT_EQ("default", this->Entries());
    EXPECT_NEAR(100.0, this->timeServer->GetTime(), 1e-3);
}

TEST_F(GuiBrowserWindowTest, LoadingNeedsAPathAndAViewerScene)
{
    EXPECT_ENGINE_DEATH(zGuiGraphicsBrowserWindow::LoadObject(zString()),
                        testenv::AssertionRegex("!objPath.IsEmpty()", "gui/zguigraphicsbrowserwindow.cc"));
    EXPECT_ENGINE_DEATH(zGuiHardpointsBrowserWindow::AttachObject(zString(), 1),
                        testenv::AssertionRegex("!objPath.IsEmpty()", "gui/zguigraphicsbrowserwindow.cc"));
    zNodeList::Destroy();
    EXPECT_ENGINE_DEATH(zGuiGraphicsBrowserWindow::AppendObject(zString("gfxlib:gui/progressbar.z2")),
                        testenv::AssertionRegex("nodeList != 0", "gui/zguigraphicsbrowserwindow.cc"));
}

TEST_F(GuiBrowserWindowTest, TheHardpointBrowserAttachesAnObjectAtTheSelectedJointOfTobin)
{
    this->LoadEntry("export:characters/tobin.z2");
    auto* w = this->Open<zGuiHardpointsBrowserWindow>("zguihardpointsbrowserwindow");
    EXPECT_STREQ("Attach Object to Hardpoint - Browser", w->GetTitle());
    EXPECT_STREQ("Attach", w->GetAttachButton()->GetText());
    EXPECT_STREQ("Reset Time", w->GetTimeButton()->GetText());
    zGuiHardpointsLister* lister = w->GetHardpointsLister();
    // the lister fills the left, the category browser the rest
    EXPECT_LT(lister->GetRect().hi.x, w->GetCategoryBrowser()->GetRect().lo.x);
    ASSERT_EQ(13, lister->GetNumLines()) << Lines(lister);
    const int hand = LineOf(lister, "forearm_r");
    ASSERT_GE(hand, 0);

    this->Pick(w->GetCategoryBrowser(), "gui", "progressbar.z2");
    lister->SetSelectionIndex(hand);
    this->Post(lister, zGuiEvent::SelectionChanged);
    EXPECT_EQ(0, this->nodeList->GetNumHardpointObjects()) << "choosing a joint attaches nothing yet";

    this->timeServer->SetTime(100.0);
    this->Post(w->GetAttachButton(), zGuiEvent::ButtonUp);
    ASSERT_EQ(1, this->nodeList->GetNumHardpointObjects());
    EXPECT_EQ(6, this->nodeList->GetHardpointAt(0)) << "forearm_r is joint 6 of the person rig";
    EXPECT_STREQ("progressbar.2", this->nodeList->GetHardpointObjectAt(0)->GetName());
    EXPECT_NEAR(0.0, this->timeServer->GetTime(), 1e-3);

    // a double click on the file attaches once more, at the joint then selected
    lister->SetSelectionIndex(LineOf(lister, "head"));
    this->Post(w->GetCategoryBrowser(), zGuiEvent::SelectionDblClicked);
    ASSERT_EQ(2, this->nodeList->GetNumHardpointObjects());
    EXPECT_EQ(2, this->nodeList->GetHardpointAt(1));

    this->timeServer->SetTime(100.0);
    this->Post(w->GetTimeButton(), zGuiEvent::ButtonUp);
    EXPECT_NEAR(0.0, this->timeServer->GetTime(), 1e-3);
    EXPECT_EQ(2, this->nodeList->GetNumHardpointObjects());
}

TEST_F(GuiBrowserWindowTest, TheHardpointBrowserAttachesNothingWithoutAJointOrAFile)
{
    // no character: no joint to attach at
    auto* w = this->Open<zGuiHardpointsBrowserWindow>("zguihardpointsbrowserwindow");
    this->Pick(w->GetCategoryBrowser(), "gui", "progressbar.z2");
    EXPECT_EQ(0, w->GetHardpointsLister()->GetNumLines());
    this->Post(w->GetAttachButton(), zGuiEvent::ButtonUp);
    this->Post(w->GetCategoryBrowser(), zGuiEvent::SelectionDblClicked);
    EXPECT_EQ(0, this->nodeList->GetNumHardpointObjects());
    EXPECT_EQ("default", this->Entries());
    w->Close();

    // a joint but no file
    this->LoadEntry("export:characters/tobin.z2");
    auto* second = this->Open<zGuiHardpointsBrowserWindow>("zguihardpointsbrowserwindow");
    this->Frame();
    second->GetCategoryBrowser()->GetFileLister()->SetSelectionIndex(-1);
    this->Post(second->GetAttachButton(), zGuiEvent::ButtonUp);
    EXPECT_EQ(0, this->nodeList->GetNumHardpointObjects());

    // the character goes while the browser stays open: its joints attach nothing
    this->Pick(second->GetCategoryBrowser(), "gui", "progressbar.z2");
    this->nodeList->Clear();
    this->nodeList->AddDefaultEntry();
    this->Post(second->GetAttachButton(), zGuiEvent::ButtonUp);
    EXPECT_EQ(0, this->nodeList->GetNumHardpointObjects());
    EXPECT_EQ("default", this->Entries());
}
