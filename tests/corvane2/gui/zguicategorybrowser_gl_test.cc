// Category browsers on a skin of their own: the category folders on the left, the chosen
// category's files on the right, the file selections posted as the browser's own events,
// the selected file's path, and the listers made on show and released on hide.
#include "widgetskinfixture.h"

#include <filesystem>
#include <string>

#include "file/zfileserver2.h"
#include "gui/zguicategorybrowser.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
using Events = std::vector<std::string>;

// Each test gets a temp library of two category folders and starts with the browser hidden. A test
// sets the directory, calls Show, and only then fetches the listers, because Hide releases them
// and pointers taken earlier are no longer valid. Select plays the user's part; TakeOwn reads back
// what the browser itself posted.
class CategoryBrowserTest : public WidgetSkinTest
{
protected:
    void SetUp() override
    {
        WidgetSkinTest::SetUp();
        const std::string folder = testenv::MakeTempDir("categories");
        // readme.txt lies beside the category folders, so a category list that let files through
        // would show it.
        for (const char* f : {"gfxlib/furniture/table.n2", "gfxlib/furniture/chair.n2", "gfxlib/plants/rose.n2",
                              "gfxlib/readme.txt"})
        {
            std::filesystem::create_directories(std::filesystem::path(folder + "/" + f).parent_path());
            ASSERT_TRUE(testenv::WriteFile(folder + "/" + f, "x"));
        }
        // A folder inside a category: the file list has to leave it out.
        std::filesystem::create_directories(folder + "/gfxlib/furniture/old");
        zFileServer2::Instance()->SetAssign("proj", (folder + "/").c_str());
        this->browser = static_cast<zGuiCategoryBrowser*>(
            this->NewInWindow("zguicategorybrowser", "browser", rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f))));
        // Hidden first, so that a test can choose the directory before Show makes the listers.
        this->browser->Hide();
    }

    static std::string Lines(zGuiTextView* view)
    {
        // Runs the view's frame step by hand, so the lines are read after it without drawing a
        // whole GUI frame.
        view->OnFrame();
        std::string out;
        for (int i = 0; i < view->GetNumLines(); i++)
        {
            // Two lines come out as "furniture plants"; an empty view gives "".
            out += std::string(i ? " " : "") + view->GetLine(i);
        }
        return out;
    }

    // selects a line the way a click does: the index, then the view's event
    void Select(zGuiTextView* view, int line, int type = zGuiEvent::SelectionChanged)
    {
        // The event carries only the view and the type, so the index must already be in place when
        // a receiver asks for it.
        view->SetSelectionIndex(line);
        this->gui->PutEvent(zGuiEvent(view, type));
    }

    // the browser's own events the listener got since the last call
    Events TakeOwn()
    {
        Events events;
        for (const std::string& line : Log())
        {
            // The listers post selection events of their own; the name check keeps those out.
            if (line.find("listener: Selection") == 0 && line.find(" browser") != std::string::npos)
            {
                // "listener: " is 10 characters long, which leaves "SelectionChanged browser".
                events.push_back(line.substr(10));
            }
        }
        // Drops the skipped lines too, so the next call sees only newer events.
        Log().clear();
        return events;
    }

    zGuiCategoryBrowser* browser = nullptr;
};
}

TEST_F(CategoryBrowserTest, ChoosingACategoryListsItsFilesAndAChosenFileIsPostedByTheBrowser)
{
    EXPECT_STREQ("home:export/gfxlib", this->browser->GetDirectory());
    this->browser->SetDirectory("proj:gfxlib");
    // Set before Show, and expected to reach the category lister made there.
    this->browser->SetKeyboardInput(true);
    this->browser->Show();
    zGuiDirLister* cats = this->browser->GetCategoryLister();
    zGuiDirLister* files = this->browser->GetFileLister();
    ASSERT_NE(nullptr, cats);
    ASSERT_NE(nullptr, files);
    EXPECT_TRUE(cats->GetKeySelection());
    EXPECT_STREQ("list_background", cats->GetDefaultBrush());
    EXPECT_STREQ("list_selection", files->GetHighlightBrush());
    EXPECT_EQ("furniture plants", Lines(cats)) << "folders only";
    // the first category starts selected
    EXPECT_STREQ("proj:gfxlib/furniture", files->GetDirectory());
    // Index -1 means no selection, for which the path is an empty string.
    files->SetSelectionIndex(-1);
    EXPECT_STREQ("", this->browser->GetSelectedFile().Get());

    this->Select(cats, 1);
    EXPECT_EQ("rose.n2", Lines(files));
    this->Select(cats, 0);
    EXPECT_STREQ("proj:gfxlib/furniture", files->GetDirectory());
    // Sorted by name: SetUp writes table.n2 before chair.n2.
    EXPECT_EQ("chair.n2 table.n2", Lines(files)) << "files only";
    // The first TakeOwn of this test, so it covers Show as well as both category choices.
    EXPECT_EQ(Events{}, this->TakeOwn()) << "a category is the browser's own business";
    EXPECT_STREQ("", this->browser->GetSelectedFile().Get()) << "no file chosen yet";

    this->Select(files, 1);
    EXPECT_EQ(Events{"SelectionChanged browser"}, this->TakeOwn());
    EXPECT_STREQ("proj:gfxlib/furniture/table.n2", this->browser->GetSelectedFile().Get());
    this->Select(files, 1, zGuiEvent::SelectionDblClicked);
    EXPECT_EQ(Events{"SelectionDblClicked browser"}, this->TakeOwn());
    // a double click on a category is not a chosen file
    this->Select(cats, 1, zGuiEvent::SelectionDblClicked);
    EXPECT_EQ(Events{}, this->TakeOwn());
}

TEST_F(CategoryBrowserTest, WithoutACategoryTheFileListerKeepsItsFolder)
{
    // a library without category folders
    this->browser->SetDirectory("proj:gfxlib/plants");
    this->browser->Show();
    EXPECT_EQ("", Lines(this->browser->GetCategoryLister()));
    // With no category to select, the file lister is never pointed at a folder and still has the
    // one it started with.
    EXPECT_STREQ("xxx:", this->browser->GetFileLister()->GetDirectory());
    this->browser->Hide();

    this->browser->SetDirectory("proj:gfxlib");
    this->browser->Show();
    zGuiDirLister* cats = this->browser->GetCategoryLister();
    zGuiDirLister* files = this->browser->GetFileLister();
    this->Select(cats, 1);
    EXPECT_STREQ("proj:gfxlib/plants", files->GetDirectory());
    // a selection off the end of the list is no category
    this->Select(cats, 7);
    EXPECT_STREQ("proj:gfxlib/plants", files->GetDirectory());
    this->browser->UpdateFileLister();
    EXPECT_STREQ("proj:gfxlib/plants", files->GetDirectory());
}

TEST_F(CategoryBrowserTest, HidingReleasesTheListersAndShowingMakesThemAgain)
{
    this->browser->SetDirectory("proj:gfxlib");
    this->browser->Show();
    const std::string self = this->browser->GetFullName().Get();
    // Proves the path is right while the lister exists; otherwise the null lookups after Hide
    // could just mean a misspelt name.
    EXPECT_NE(nullptr, this->ks->Lookup((self + "/CatLister").c_str()));
    this->browser->Hide();
    EXPECT_EQ(nullptr, this->browser->GetCategoryLister());
    EXPECT_EQ(nullptr, this->browser->GetFileLister());
    // The getters could return null while the objects lived on; the lookup by name shows they have
    // left the object tree.
    EXPECT_EQ(nullptr, this->ks->Lookup((self + "/CatLister").c_str()));
    EXPECT_EQ(nullptr, this->ks->Lookup((self + "/FileLister").c_str()));
    EXPECT_EQ(0, this->browser->GetNumAttachments());
    EXPECT_STREQ("", this->browser->GetSelectedFile().Get());

    this->browser->Show();
    EXPECT_EQ("furniture plants", Lines(this->browser->GetCategoryLister()));
    // Eight, as Hide brought the count to 0; attachments left behind would add to those of the
    // second Show.
    EXPECT_EQ(8, this->browser->GetNumAttachments());
    // A null directory stops the engine on an assertion instead of being taken as empty.
    EXPECT_ENGINE_DEATH(this->browser->SetDirectory(nullptr),
                        testenv::AssertionRegex("dir", "gui/zguicategorybrowser.cc"));
}
